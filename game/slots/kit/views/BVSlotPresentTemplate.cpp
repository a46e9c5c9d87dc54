/*
 * Builds the nodes that present a spin's outcome: the pay lines over the reels, the free-games
 * bar, the autoplay glow, the big-win layer and the message popup. build adds the lines and fills
 * a Kinds with the stock view types; buildViews does the rest through those factories, so a caller
 * with other view types can reuse the same layout. Texts are left blank here and written by
 * captions, which finds the labels by node path. Node names, the order of siblings and the paths
 * in captions therefore have to change together.
 */
#include "game/slots/kit/views/BVSlotPresentTemplate.h"

#include "game/slots/kit/views/BVVSlotAutoplayAnim.h"
#include "game/slots/kit/views/BVVSlotBigWin.h"
#include "game/slots/kit/views/BVVSlotFreeGames.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "game/slots/kit/views/BVVSlotPopup.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;

namespace {

// The size of a line's end cap, in layout units.
constexpr float kCapWidth = 28.0f;
constexpr float kCapHeight = 16.0f;
// How long the big-win show plays, in seconds of game time.
constexpr float kBigwinSeconds = 3.0f;

BVNodePtr buildCap(bool left)
{
    auto n = Platform::BVNode::make(left ? "CapLeft" : "CapRight");
    auto& t = n->transform();
    // Both anchors are the same point, so the size delta below is the cap's full size and does not
    // depend on its parent.
    t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    t.setSizeDelta({kCapWidth, kCapHeight});
    Kit::image(n, Style::Sprite::badge, Style::gold);
    auto label = n->addChild("Label");
    Kit::fill(label);
    Kit::label(label, Style::textMin, Style::textOnField);
    n->addComponent<BVVSlotCapOver>();
    return n;
}

// A layer over the whole machine that dims it and takes its touches while a message stands.
BVNodePtr scrimLayer(const BVNodePtr& safeArea, const std::string& name)
{
    // Each layer is appended after the safe area's existing children, so it is drawn over them.
    auto n = safeArea->addChild(name);
    Kit::fill(n);
    Kit::image(n, Style::Sprite::scrim, Style::scrim);
    return n;
}

void buildBigwin(const BVNodePtr& safeArea, const BVSlotPresentTemplate::Kinds& kinds)
{
    auto n = scrimLayer(safeArea, "BigWin");
    auto panel = n->addChild("Panel");
    Kit::place(panel, {0.5f, 0.5f}, {300.0f, 140.0f});
    Kit::image(panel, Style::Sprite::panel, Style::surface);
    auto title = panel->addChild("Title");
    Kit::topBand(title, Style::textTitle * 1.6f, Style::padding, Style::padding);
    Kit::label(title, Style::textTitle, Style::gold);
    auto amount = panel->addChild("Amount");
    Kit::bottomBand(amount, Style::textTitle * 1.6f, Style::padding, Style::padding);
    // The factory puts the view on the layer's node; only the amount label is handed to it, since
    // the title is a fixed caption.
    auto view = kinds.bigwin(n);
    view->m_txtWin = Kit::label(amount, Style::textTitle);
    auto animator = n->addComponent<Platform::BVAnimator>();
    animator->addState("idle", {"idle", 1.0f, true, {}});
    // The state takes its name from the view's own constant, so the view and the animator cannot
    // disagree on it.
    animator->addState(BVVSlotBigwin::stateBigwin, {BVVSlotBigwin::stateBigwin, kBigwinSeconds, false, {}});
}

// In the title's place, which it hides while it is shown.
void buildFreegames(const BVNodePtr& content, const BVSlotPresentTemplate::Kinds& kinds)
{
    auto n = content->addChild("FreeGames");
    // The same height and padding as the title band of buildScreenFrame, so the bar lies exactly
    // over the title.
    Kit::topBand(n, Style::textTitle * 2.0f, Style::padding, Style::padding);
    Kit::image(n, Style::Sprite::panel, Style::bar);
    auto cells = n->addChild("Cells");
    Kit::fill(cells, Style::gap, 2.0f, Style::gap, 2.0f);
    auto view = kinds.freegame(n);
    // Found by name, so the content must already hold its Title node when this runs.
    view->m_covered = content->find("Title");
    // Holds the addresses of the view's label fields in the same order as `names` below.
    // Reordering one list alone would put a value under the wrong caption.
    std::shared_ptr<Platform::BVLabel>* values[] = {&view->m_txtFreespinCurrent, &view->m_txtFreespinAll,
                                                    &view->m_txtMulti, &view->m_txtWin};
    const char* names[] = {"Current", "All", "Multi", "Win"};
    for (int32_t i = 0; i < 4; ++i) {
        auto cell = cells->addChild(names[i]);
        // Cell i spans i/4 to (i+1)/4 of the width: cell 1, "All", runs from 0.25 to 0.5.
        cell->transform().setAnchors({static_cast<float>(i) / 4.0f, 0.0f}, {static_cast<float>(i + 1) / 4.0f, 1.0f});
        // The negative width takes one gap off each cell, which leaves space between neighbours.
        cell->transform().setSizeDelta({-Style::gap, 0.0f});
        auto caption = cell->addChild("Caption");
        // The caption takes the half of the cell from 0.5 to 1, the value the half from 0 to 0.5.
        caption->transform().setAnchors({0.0f, 0.5f}, {1.0f, 1.0f});
        caption->transform().setSizeDelta({0.0f, 0.0f});
        Kit::label(caption, Style::textMin, Style::textMuted);
        auto value = cell->addChild("Value");
        value->transform().setAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
        value->transform().setSizeDelta({0.0f, 0.0f});
        *values[i] = Kit::label(value, Style::textSmall);
    }
}

void buildPopup(const BVNodePtr& safeArea, const BVSlotPresentTemplate::Kinds& kinds)
{
    auto n = scrimLayer(safeArea, "Popup");
    auto view = kinds.popup(n);
    auto panel = n->addChild("Panel");
    Kit::place(panel, {0.5f, 0.5f}, {320.0f, 200.0f});
    auto back = [&](const std::string& name, Platform::BVColor colour) {
        auto b = panel->addChild(name);
        Kit::fill(b);
        Kit::image(b, Style::Sprite::panel, colour);
        return b;
    };
    // The three backgrounds fill the same panel, and only the info one starts active. They are
    // made before the message and the buttons, which are therefore drawn over them.
    view->m_backInfo = back("BackInfo", Style::surface);
    view->m_backWin = back("BackWin", Style::success);
    view->m_backLose = back("BackLose", Style::danger);
    view->m_backWin->setActive(false);
    view->m_backLose->setActive(false);
    auto message = panel->addChild("Message");
    // The larger inset keeps the text clear of the button row: the row's own height, the padding
    // beneath it and one more padding between. With a padding of 10 and a touch size of 44 it
    // would be 64.
    Kit::fill(message, Style::padding, Style::padding * 2.0f + Style::touchMin, Style::padding, Style::padding);
    Kit::label(message, Style::textBody, Style::text, Platform::BVLabel::Alignment::MiddleCenter,
               Platform::BVLabel::Overflow::Wrap);
    // The first button closes a notice; the bet offers come after it.
    auto buttons = panel->addChild("Buttons");
    Kit::bottomBand(buttons, Style::touchMin, Style::padding, Style::padding);
    Kit::row(buttons, Style::gap, 0.0f, false);
    // Returns the control with its label, because the bet labels are stored in the view next to
    // their buttons.
    auto button = [&](const std::string& name, float width) {
        auto b = buttons->addChild(name);
        Kit::prefer(b, width, Style::touchMin);
        auto control = Kit::button(b, Kit::ButtonKind::Secondary);
        auto label = b->addChild("Label");
        Kit::fill(label);
        return std::make_pair(control, Kit::label(label, Style::textBody));
    };
    auto [close, closeLabel] = button("Close", 96.0f);
    // Starts hidden, so a popup offers no way to close it until this button is activated.
    close->node()->setActive(false);
    // The button lives below the view's own node, so a strong pointer in its handler could keep
    // the view alive through its own child.
    std::weak_ptr<BVVSlotPopupBase> weak = view;
    close->onClick.add([weak] {
        if (auto v = weak.lock())
            v->hidePopup();
    });
    (void)closeLabel;
    // The bet buttons need a BVVSlotPopup. If the factory made another kind of popup they are left
    // out, even when `bets` is set.
    auto bank = std::dynamic_pointer_cast<BVVSlotPopup>(view);
    if (!kinds.bets || !bank)
        return;
    auto [bet1, bet1Label] = button("Bet1", 88.0f);
    auto [bet2, bet2Label] = button("Bet2", 88.0f);
    bank->m_btnBet1 = bet1;
    bank->m_btnBet2 = bet2;
    bank->m_txtBet1 = bet1Label;
    bank->m_txtBet2 = bet2Label;
    std::weak_ptr<BVVSlotPopup> weakBank = bank;
    bet1->onClick.add([weakBank] {
        if (auto v = weakBank.lock())
            v->onBtnBet1Roridu();
    });
    bet2->onClick.add([weakBank] {
        if (auto v = weakBank.lock())
            v->onBtnBet2Roridu();
    });
}

} // namespace

Platform::BVTemplatePtr BVSlotPresentTemplate::capTemplate(bool left)
{
    // Left and right caps are registered under separate names, since the library returns one
    // template per name.
    const char* name = left ? "BVVSlotCapLeft" : "BVVSlotCapRight";
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(name))
        return t;
    // `left` is captured by value because the builder runs after this call has returned.
    return lib.add(name, [left] { return buildCap(left); });
}

void BVSlotPresentTemplate::captions(Views::BVVObject& machine, const BVNodePtr& root)
{
    auto set = [&](const std::string& path, const std::string& key, const std::string& fallback) {
        // A missing node or label is passed over silently, so a machine without some of these
        // views can still call this; a renamed node likewise just stays blank.
        auto n = root ? root->find(path) : nullptr;
        if (auto l = n ? n->component<Platform::BVLabel>() : nullptr)
            l->setText(machine.localizable(key, fallback));
    };
    set("SafeArea/BigWin/Panel/Title", "slots.views.big_win", "Big win!");
    // Each row holds a node name, a text key and a fallback. The "Multi" row writes to
    // SafeArea/Content/FreeGames/Cells/Multi/Caption.
    const char* cells[][3] = {{"Current", "slots.views.free_game", "Free game"},
                              {"All", "slots.views.free_games", "Free games"},
                              {"Multi", "slots.views.multiplier", "Multiplier"},
                              {"Win", "slots.win", "Win"}};
    for (const auto& c : cells)
        set(std::string("SafeArea/Content/FreeGames/Cells/") + c[0] + "/Caption", c[1], c[2]);
    set("SafeArea/Popup/Panel/Buttons/Close/Label", "slots.views.ok", "OK");
}

void BVSlotPresentTemplate::build(BVWSlot&, const BVNodePtr& content, const BVNodePtr& reels,
                                  const BVNodePtr& autoToggle)
{
    // Over the reels, drawn after them.
    auto lines = reels->addChild("Lines");
    Kit::fill(lines);
    auto view = lines->addComponent<BVVSlotLines>();
    view->m_capLeft = capTemplate(true);
    view->m_capRight = capTemplate(false);

    Kinds kinds;
    kinds.bigwin = [](const BVNodePtr& n) { return n->addComponent<BVVSlotBigwin>(); };
    kinds.freegame = [](const BVNodePtr& n) { return n->addComponent<BVVSlotFreegame>(); };
    kinds.popup = [](const BVNodePtr& n) { return n->addComponent<BVVSlotPopup>(); };
    // Takes effect because the popup factory above makes a BVVSlotPopup, the type buildPopup
    // checks for.
    kinds.bets = true;
    buildViews(content, autoToggle, kinds);
}

// The three factories are called without a check, so a caller must set all of them; `autoToggle`
// may be null and then there is no glow. `content` needs a parent, which receives the two full
// layers.
void BVSlotPresentTemplate::buildViews(const BVNodePtr& content, const BVNodePtr& autoToggle, const Kinds& kinds)
{
    buildFreegames(content, kinds);

    if (autoToggle) {
        // Under the toggle's caption.
        auto glow = autoToggle->addChild("Glow");
        // First among the siblings means drawn first, so the caption stays readable on top.
        glow->setSiblingIndex(0);
        // Negative insets let the glow reach 4 units beyond the toggle on each side.
        Kit::fill(glow, -4.0f, -4.0f, -4.0f, -4.0f);
        auto image = Kit::image(glow, "slot_glow");
        // Since the glow is larger than the toggle, it would otherwise catch touches meant for the
        // toggle or for what lies beside it.
        image->setRaycastTarget(false);
        // Alpha starts at zero, so the glow is invisible until something raises it.
        image->setColor({1.0f, 1.0f, 1.0f, 0.0f});
        glow->addComponent<BVVSlotAutoplayAnim>();
    }

    // Added to the content's parent after the content itself, so the layers cover the whole
    // machine; the popup comes last and stands over the big win.
    buildBigwin(content->parent(), kinds);
    buildPopup(content->parent(), kinds);
}

} // namespace BV::Game::Slots
