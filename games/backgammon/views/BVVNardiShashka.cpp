/*
 * Builds a checker from six pictures and a label, then shows it by state: a name worked out from
 * the model each frame picks which pictures are on. The template must exist before a view wakes,
 * and waking registers states and skins before linking them. During a step the callbacks hide the
 * count and choose the sound, sharing one flag on the board with the other checkers. Touches are
 * tested in the checker's local space against rectangles that are empty unless the model is
 * active.
 */
#include "games/backgammon/views/BVVNardiShashka.h"

#include "games/backgammon/BVMNardiBoard.h"
#include "games/backgammon/views/BVVNardiBoard.h"

#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"
#include "game/framework/IBVGameHost.h"
#include "game/views/BVVGameTemplates.h"
#include "platform/scene/BVNode.h"
#include "ui/media/sound/ISounds.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include <cmath>
#include <vector>

namespace BV::Game::Nardi {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
// The skins, the child graphics they are found as and the kit pictures those are drawn with.
struct Skin {
    const char* skin;
    const char* child;
    const char* sprite;
};
// The child names are the link between buildChecker, which creates them, and onAwake, which looks
// them up, so a rename has to be made here. White and black share the active and select pictures
// but keep separate children.
constexpr Skin kSkins[] = {{"skin_white", "FishkaWhite", "nardi_checker_white"},
                           {"skin_black", "FishkaRed", "nardi_checker_black"},
                           {"skin_white_active", "PlaceWhite", "nardi_checker_active"},
                           {"skin_black_active", "PlaceRed", "nardi_checker_active"},
                           {"skin_white_select", "SvetWhite", "nardi_checker_select"},
                           {"skin_black_select", "SvetRed", "nardi_checker_select"}};

struct State {
    const char* name;
    std::vector<const char*> skins;
};
// The names must match what stateOf composes letter for letter, or a checker would switch to a
// state with no skins linked. Selection replaces the active picture: white_active_select shows
// skin_white and skin_white_select, without skin_white_active.
const std::vector<State>& states()
{
    static const std::vector<State> all{
        {"empty", {}},
        {"white", {"skin_white"}},
        {"white_active", {"skin_white", "skin_white_active"}},
        {"white_active_select", {"skin_white", "skin_white_select"}},
        {"black", {"skin_black"}},
        {"black_active", {"skin_black", "skin_black_active"}},
        {"black_active_select", {"skin_black", "skin_black_select"}},
    };
    return all;
}

Platform::BVNodePtr buildChecker()
{
    auto root = Platform::BVNode::make(BVVNardiShashka::templateName);
    root->transform().setSizeDelta({36.0f, 36.0f});
    auto view = root->addComponent<BVVNardiShashka>();
    // Presses on the checker's own pictures reach the table's touch routing.
    BVVGameTemplates::passTouches(root);
    for (const auto& s : kSkins) {
        auto n = root->addChild(s.child);
        Kit::fill(n);
        Kit::image(n, s.sprite)->setRaycastTarget(false);
    }
    auto text = root->addChild("Text");
    Kit::fill(text, 1.0f, 1.0f, 1.0f, 1.0f);
    view->m_text = Kit::label(text, Style::textSmall, Style::textOnField);
    view->m_text->setRaycastTarget(false);
    return root;
}
} // namespace

// A second call returns the template already in the library, so registering again is harmless.
Platform::BVTemplatePtr BVVNardiShashka::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildChecker);
}

// Selection counts only together with active: a white piece that is selected but not active still
// reads "white". A null piece and an empty one give the same state.
std::string BVVNardiShashka::stateOf(const Board::BVMShashka* piece)
{
    if (!piece || piece->isEmpty())
        return "empty";
    std::string s = piece->isWhite() ? "white" : "black";
    if (piece->active())
        s += piece->select() ? "_active_select" : "_active";
    return s;
}

void BVVNardiShashka::onAwake()
{
    BVVShashka::onAwake();
    if (!m_text)
        m_text = find<Platform::BVLabel>("Text");
    for (const auto& st : states())
        stateAdd(st.name);
    for (const auto& s : kSkins)
        skinFind(s.skin, s.child);
    // Linking comes last because it refers to both the state names and the skin names registered
    // by the two loops above.
    for (const auto& st : states())
        for (const char* skin : st.skins)
            skinAdd(skin, st.name);
    showCount(0);
    stateChange("empty");
}

std::shared_ptr<BVVNardiBoard> BVVNardiShashka::nardiBoard() const
{
    return std::dynamic_pointer_cast<BVVNardiBoard>(board());
}

// The model is polled rather than listened to, and the comparison keeps an unchanged checker from
// switching state every frame.
void BVVNardiShashka::onFrame()
{
    auto m = model();
    const std::string s = stateOf(m.get());
    if (s != stateCurrent())
        stateChange(s);
}

void BVVNardiShashka::showCount(int32_t count)
{
    if (!m_text)
        return;
    // Zero and negative counts both blank the label.
    m_text->setText(count > 0 ? std::to_string(count) : "");
    // Dark figures on a white checker, light ones on a black: the count always reads.
    auto m = model();
    auto colour = m && m->isBlack() ? Style::text : Style::textOnField;
    // The alpha is carried over because onStepBegin hides the label through it; a count that
    // changes during a step would otherwise reappear before onStepEnd.
    colour.a = m_text->color().a;
    m_text->setColor(colour);
}

void BVVNardiShashka::onStepBegin()
{
    if (m_text)
        m_text->setAlpha(0.0f);
}

void BVVNardiShashka::onStepEnd()
{
    if (m_text)
        m_text->setAlpha(1.0f);
}

// The sound depends on the cell the model already stands on. Without a cell nothing sounds and the
// board's flag stays as it was.
void BVVNardiShashka::onStepGo()
{
    auto m = model();
    auto cell = m ? std::dynamic_pointer_cast<BVMNardiCell>(m->cell()) : nullptr;
    auto b = nardiBoard();
    if (!cell)
        return;
    auto host = IBVGameHost::current();
    auto sounds = host ? host->sounds() : nullptr;
    if (!cell->isBearOff() && !cell->isBar()) {
        // The flag is used up by one ordinary step. A hit sets it, the next checker to land on a
        // point clears it silently, and the one after that sounds again. Bearing off neither sets
        // nor clears it.
        if (b && b->m_skip) {
            b->m_skip = false;
            return;
        }
        if (sounds)
            sounds->playNardiMove(0.5f, 1.0f);
        return;
    }
    if (sounds)
        sounds->playNardiBlotToBar(0.5f, 1.0f);
    // The hitter's settling move that follows a hit stays silent.
    if (cell->isBar() && b)
        b->m_skip = true;
}

BVVNardiShashka::TouchRect BVVNardiShashka::touchRect() const
{
    auto m = model();
    auto n = node();
    if (!m || !m->active() || !n)
        return {};
    const auto r = n->localRect();
    return {0.0f, r.width / 2.0f, r.height / 2.0f};
}

// A wider area, shifted to the right. For a 36 by 36 checker the half sizes are 18, giving ox
// -23.4, hw 64.8 and hh 41.4, so it spans -41.4 to 88.2 across and 41.4 either way vertically.
BVVNardiShashka::TouchRect BVVNardiShashka::touchRectAux() const
{
    auto m = model();
    auto n = node();
    if (!m || !m->active() || !n)
        return {};
    const auto r = n->localRect();
    const float hw0 = r.width / 2.0f, hh0 = r.height / 2.0f;
    return {-1.3f * hw0, 3.6f * hw0, 2.3f * hh0};
}

bool BVVNardiShashka::hits(BVVPoint3 point, const TouchRect& r) const
{
    auto n = node();
    // This also turns away the default rectangle that stands for an untouchable checker; without
    // it a press exactly on the centre would pass the comparison below.
    if (!n || r.hw <= 0.0f || r.hh <= 0.0f)
        return false;
    const float scale = uiScale();
    const auto local = localPoint({point.x * scale, point.y * scale});
    if (!local)
        return false;
    const auto rect = n->localRect();
    // Measuring from the middle of the rectangle makes the test independent of where the node's
    // local origin lies. Since ox is added to the point, a negative ox moves the area to the
    // right.
    const Platform::BVVector2 p {local->x - (rect.x + rect.width / 2.0f), local->y - (rect.y + rect.height / 2.0f)};
    return std::fabs(p.x + r.ox) <= r.hw && std::fabs(p.y) <= r.hh;
}

bool BVVNardiShashka::hitTest(BVVPoint3 point) { return m_active && hits(point, touchRect()); }

bool BVVNardiShashka::hitTestAux(BVVPoint3 point) { return m_active && hits(point, touchRectAux()); }

void BVVNardiShashka::onTouch()
{
    auto m = model();
    if (!m || !m->active())
        return;
    BVVShashka::onTouch();
}

} // namespace BV::Game::Nardi
