/*
 * Builds the node trees of the two bonus games in code and registers them as templates. fill()
 * stores the client's session and adds a builder for each screen under its scene name;
 * lettersScreen() and wheelScreen() are those builders. Both start with screenRoot(), which puts
 * the screen component on the root, then hang their parts in a scrolling column and store the
 * parts the component needs in its fields. Button handlers find their way back through a weak
 * reference to the root and look the component up at the moment of the press.
 */
#include "news/games/BVBonusScreens.h"

#include "core/BVRuntime.h"
#include "news/games/BVLettersBoard.h"
#include "news/games/BVSLetters.h"
#include "news/games/BVSWheel.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVTemplate.h"
#include "session/BVSession.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/style/BVVKit.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <cmath>
#include <string>

namespace BV::Modules::Bonus {

namespace {

namespace Style = Views::Style;
namespace Kit = Views::Kit;
using Kit::ButtonKind;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Align = BVLabel::Alignment;
using Overflow = BVLabel::Overflow;

// Held weakly, so this slot does not keep a session alive after its owner has let it go.
struct SessionSlot {
    std::weak_ptr<BVSession> session;
};

std::shared_ptr<SessionSlot> slot()
{
    // The slot belongs to the current runtime and is made on first use, so fill() and session()
    // meet in the same one only when they run under the same runtime.
    return Common::BVRuntime::current().slotOr<SessionSlot>([] { return std::make_shared<SessionSlot>(); });
}

// The layout the entry road registers around a screen (with the bars where there is one).
Platform::BVTemplatePtr screenLayout()
{
    auto& l = Platform::BVTemplateLibrary::current();
    // The layout with the navigation bar is preferred; the entry layout is the fallback when that
    // one is not registered.
    auto layout = l.get("BVVLayoutNavbar");
    return layout ? layout : l.get("BVEntryLayout");
}

// Must run before the rest of a screen is built: it adds the backdrop as the first child work on
// the root, and the component it returns is where the builders store their labels, buttons and
// cells.
template <class S>
std::shared_ptr<S> screenRoot(const BVNodePtr& root)
{
    Kit::fill(root);
    auto screen = root->addComponent<S>();
    root->addComponent<Views::BVVSceneLayout>()->m_layout = screenLayout();
    Kit::backdrop(root, Style::background);
    return screen;
}

// A vertical scroll over the screen whose content column is at most the content width.
BVNodePtr scrollColumn(const BVNodePtr& root)
{
    auto view = root->addChild("Scroll");
    Kit::fill(view);
    view->addComponent<Platform::BVRectMask>();
    auto scroll = view->addComponent<Platform::BVScrollView>();
    scroll->horizontal = false;
    auto content = view->addChild("Content");
    Kit::topBand(content, 0.0f, 0.0f, Style::padding);
    Kit::column(content, Style::gap, Style::padding);
    scroll->content = content;
    return content;
}

BVNodePtr part(const BVNodePtr& parent, const std::string& name, float height)
{
    auto n = parent->addChild(name);
    Kit::prefer(n, -1.0f, height);
    return n;
}

std::shared_ptr<BVLabel> line(const BVNodePtr& parent, const std::string& name, float size, float height)
{
    return Kit::label(part(parent, name, height), size, Style::text, Align::MiddleCenter, Overflow::Wrap);
}

// A column button whose press calls fn on the S component of owner. S can't be deduced and must be
// named by the caller, and owner must be the node that carries S, or a press does nothing. The
// text label is handed out through label, which may be null when the caller has no use for it; the
// text itself is not set here.
template <class S, class Fn>
std::shared_ptr<Platform::BVButton> button(const BVNodePtr& parent, const std::string& name, ButtonKind kind,
                                           const std::string& labelName, std::shared_ptr<BVLabel>* label,
                                           const BVNodePtr& owner, Fn fn)
{
    auto n = part(parent, name, Style::buttonHeight);
    auto b = Kit::button(n, kind);
    auto l = Kit::label(n->addChild(labelName));
    Kit::fill(l->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    if (label)
        *label = l;
    // The handler is stored inside the tree that owner heads. A strong reference in it would let
    // the tree keep itself alive, so it is weak and locked for each press.
    std::weak_ptr<BVNode> w = owner;
    b->onClick.add([w, fn] {
        if (auto o = w.lock())
            if (auto s = o->component<S>())
                fn(*s);
    });
    return b;
}

// One cell or key: four tiles (unknown, miss, in place, in the word) under a letter.
BVSLetters::Tiles tiles(const BVNodePtr& n, float textSize)
{
    BVSLetters::Tiles t;
    // Both arrays follow the order of BVLettersBoard::Tile (Unknown 0, Fail 1, Correct 2,
    // Semicorrect 3), so a tile's index equals its enum value. Change them together with the enum.
    const Platform::BVColor colours[4] = {Style::surfaceRaised, Style::secondary, Style::success, Style::primary};
    const char* names[4] = {"Unknown", "Fail", "Correct", "Semicorrect"};
    for (size_t i = 0; i < 4; ++i) {
        auto tile = n->addChild(names[i]);
        Kit::fill(tile);
        t.tiles[i] = Kit::image(tile, Style::Sprite::button, colours[i]);
        t.tiles[i]->setRaycastTarget(i == 0);
        // The four tiles fill the same area, so one is active at a time; a new cell or key starts
        // as unknown.
        tile->setActive(i == 0);
    }
    auto l = Kit::label(n->addChild("Letter"), textSize);
    Kit::fill(l->node());
    t.label = l;
    return t;
}

BVNodePtr lettersScreen()
{
    auto root = BVNode::make(BVSLetters::sceneName);
    auto s = screenRoot<BVSLetters>(root);
    auto col = scrollColumn(root);
    // Room for two lines of body text, since line() wraps.
    s->HeaderLabel = line(col, "HeaderLabel", Style::textBody, 2.0f * (Style::textBody + 8.0f));
    s->subheaderLabel = line(col, "subheaderLabel", Style::textSmall, Style::textSmall + 10.0f);

    constexpr float cell = 44.0f;
    // Five cells and the four gaps between them: 5 * 44 + 4 * 6 = 244. The grid below uses the
    // same sum for both its sides.
    auto board = part(col, "Board", 5.0f * cell + 4.0f * 6.0f);
    auto grid = board->addChild("Grid");
    Kit::place(grid, {0.5f, 0.5f}, {5.0f * cell + 4.0f * 6.0f, 5.0f * cell + 4.0f * 6.0f});
    Kit::grid(grid, {cell, cell}, 6.0f, 5);
    for (size_t i = 0; i < s->m_cells.size(); ++i)
        s->m_cells[i] = tiles(grid->addChild("Cell" + std::to_string(i)), Style::textHeading);

    s->TryButton = button<BVSLetters>(col, "TryButton", ButtonKind::Primary, "TryButtonLabel", &s->TryButtonLabel, root,
                                      [](BVSLetters& l) { l.pressCheck(); });

    // The keyboard: six keys a row, and the two edit keys under them.
    constexpr float keyW = 48.0f, keyH = 48.0f;
    constexpr int32_t perRow = 6;
    // Division rounded up, so a last row that is not full still counts: 32 keys at six a row give
    // (32 + 5) / 6 = 6 rows, the last one with two keys.
    const int32_t keyRows = (BVLettersBoard::keys + perRow - 1) / perRow;
    // Six rows of 48 with five gaps of 6 make 318.
    const float kbHeight = static_cast<float>(keyRows) * keyH + static_cast<float>(keyRows - 1) * 6.0f;
    // The extra 6 is the space between the keys, placed at the top, and the edit row, placed at
    // the bottom.
    s->Keyboard = part(col, "Keyboard", kbHeight + 6.0f + Style::buttonHeight);
    auto keys = s->Keyboard->addChild("Keys");
    // Six keys of 48 and five gaps of 6, again 318; the edit row below takes the same width so
    // that both line up.
    const float kbWidth = perRow * keyW + (perRow - 1) * 6.0f;
    Kit::place(keys, {0.5f, 1.0f}, {kbWidth, kbHeight});
    Kit::grid(keys, {keyW, keyH}, 6.0f, perRow);
    std::weak_ptr<BVNode> w = root;
    for (int32_t k = 0; k < BVLettersBoard::keys; ++k) {
        // A copy of the letter, because the press handler keeps it long after this loop has ended.
        const std::string letter = BVLettersBoard::keyLetters()[static_cast<size_t>(k)];
        auto key = keys->addChild("Key" + std::to_string(k));
        auto t = tiles(key, Style::textHeading);
        t.label->setText(letter);
        auto b = key->addComponent<Platform::BVButton>();
        b->onClick.add([w, letter] {
            if (auto o = w.lock())
                if (auto sc = o->component<BVSLetters>())
                    sc->pressLetter(letter);
        });
        // Stored under the same k that BVLettersBoard::keyTile() takes, so a key's colour can be
        // looked up by its index.
        s->m_keys[static_cast<size_t>(k)] = t;
    }
    auto edit = s->Keyboard->addChild("Edit");
    Kit::place(edit, {0.5f, 0.0f}, {kbWidth, Style::buttonHeight});
    Kit::row(edit, Style::gap, 0.0f, false);
    for (int i = 0; i < 2; ++i) {
        auto n = edit->addChild(i == 0 ? "BackButton" : "ClearButton");
        // Half of what is left after the gap, so the two buttons and the gap together fill kbWidth
        // exactly.
        Kit::prefer(n, (kbWidth - Style::gap) / 2.0f, Style::buttonHeight);
        auto b = Kit::button(n, ButtonKind::Secondary);
        auto l = Kit::label(n->addChild("Label"));
        Kit::fill(l->node(), Style::gap, 0.0f, Style::gap, 0.0f);
        l->setText(i == 0 ? "⌫" : "✕");
        // i is captured by value: 0 removes one letter, 1 clears the row.
        b->onClick.add([w, i] {
            if (auto o = w.lock())
                if (auto sc = o->component<BVSLetters>())
                    i == 0 ? sc->pressBack() : sc->pressClear();
        });
    }
    s->WheelButton = button<BVSLetters>(col, "WheelButton", ButtonKind::Primary, "WheelButtonLabel",
                                        &s->WheelButtonLabel, root, [](BVSLetters& l) { l.pressWheel(); });
    // Built hidden; the field lets the screen component show it later.
    s->WheelButton->node()->setActive(false);
    button<BVSLetters>(col, "TopUpButton", ButtonKind::Secondary, "TopUpButtonLabel", &s->TopUpButtonLabel, root,
                       [](BVSLetters& l) { l.onTopUpButtonPress(); });
    return root;
}

BVNodePtr wheelScreen()
{
    auto root = BVNode::make(BVSWheel::sceneName);
    auto s = screenRoot<BVSWheel>(root);
    auto col = scrollColumn(root);
    constexpr float size = 288.0f;
    // 24 more than the wheel, which sits at the bottom, so the 20-high pointer at the top has room
    // above it.
    auto holder = part(col, "Wheel", size + 24.0f);
    auto pointer = holder->addChild("Pointer");
    Kit::place(pointer, {0.5f, 1.0f}, {20.0f, 20.0f});
    Kit::image(pointer, Style::Sprite::badge, Style::gold)->setRaycastTarget(false);
    auto picture = holder->addChild("WheelPicture");
    Kit::place(picture, {0.5f, 0.0f}, {size, size});
    Kit::image(picture, Style::Sprite::felt, Style::felt)->setRaycastTarget(false);
    // The sector labels are children of this node, so turning it carries them along with the
    // wheel.
    s->m_wheelPicture = picture;
    // Sector i sits i sectors clockwise from the pointer when the wheel stands at angle 0.
    for (int32_t i = 0; i < BVSWheel::sectors; ++i) {
        // The sector's angle in degrees, then in radians. The float comes first in the product, so
        // the division by the sector count keeps its fraction.
        const float a = static_cast<float>(i) * 360.0f / BVSWheel::sectors * 3.14159265f / 180.0f;
        auto n = picture->addChild("Sector" + std::to_string(i));
        // Sine goes to x and cosine to y, so angles start at the top and grow clockwise. Sector 0
        // has the offset (0, 288 * 0.36), about 104 units straight up from the centre.
        Kit::place(n, {0.5f, 0.5f}, {72.0f, 28.0f}, {std::sin(a) * size * 0.36f, std::cos(a) * size * 0.36f});
        // Appended in sector order, so labels[i] is the text of sector i.
        s->labels.push_back(Kit::label(n, Style::textSmall));
    }
    s->m_winLabel = line(col, "WinLabel", Style::textBody, 2.0f * (Style::textBody + 8.0f));
    s->m_rotate = button<BVSWheel>(col, "RotateButton", ButtonKind::Primary, "RotateButtonLabel", &s->m_buttonLabel,
                                   root, [](BVSWheel& w) { w.rotateWheel(); });
    // The wheel can't be turned until the screen component enables this button, and the exit
    // button below likewise starts hidden.
    s->m_rotate->setInteractable(false);
    s->m_exit = button<BVSWheel>(col, "ExitButton", ButtonKind::Secondary, "ExitButtonLabel", &s->m_exitLabel, root,
                                 [](BVSWheel& w) { w.onExitPress(); });
    s->m_exit->node()->setActive(false);
    button<BVSWheel>(col, "TopUpButton", ButtonKind::Secondary, "TopUpButtonLabel", &s->m_topUpLabel, root,
                     [](BVSWheel& w) { w.onTopUpButtonPress(); });
    return root;
}

} // namespace

// Null before the first fill() of this runtime and once the session has gone, so callers must
// check it.
std::shared_ptr<BVSession> BVBonusScreens::session() { return slot()->session.lock(); }

// Can be called again for the same client: the session is replaced, while templates and storage
// entries that already exist under these names are left as they are.
void BVBonusScreens::fill(Views::BVVPrefabStorage& storage, const std::shared_ptr<BVSession>& session)
{
    slot()->session = session;
    auto& lib = Platform::BVTemplateLibrary::current();
    // A template already registered under the name is kept, so one put there earlier takes the
    // place of the built-in screen.
    if (!lib.get(BVSLetters::sceneName))
        lib.add(BVSLetters::sceneName, [] { return lettersScreen(); });
    if (!lib.get(BVSWheel::sceneName))
        lib.add(BVSWheel::sceneName, [] { return wheelScreen(); });
    for (const char* name : {BVSLetters::sceneName, BVSWheel::sceneName}) {
        bool held = false;
        // Compared by name, not by pointer; empty entries in the storage are skipped.
        for (const auto& t : storage.scenes)
            held = held || (t && t->name() == name);
        if (auto t = lib.get(name); t && !held)
            storage.scenes.push_back(t);
    }
    // Comes last, after both screens are in storage.scenes.
    storage.create();
}

} // namespace BV::Modules::Bonus
