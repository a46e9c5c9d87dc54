/*
 * Builds the table view's node tree, registers the templates it is put together from, and lets a
 * game replace the standard view or seat component with its own. Registration comes first:
 * building looks up layouts, seats and modals by name in the current template library, so the
 * builders and registerGameView call registerAll themselves. Pointer events take the other path,
 * from a component on the felt or the card layer up through the ancestors to the table view. The
 * take-over functions move the wiring from a standard component to its replacement, then remove
 * the standard one.
 */
#include "game/views/BVVGameTemplates.h"
#include "game/views/BVVGameTemplateParts.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGameChatModal.h"
#include "game/views/BVVGameMenu.h"
#include "game/views/BVVGameMessage.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameResult.h"
#include "game/views/BVVGameVote.h"

#include "ui/media/frame/BVVSafeArea.h"
#include "ui/style/BVVKit.h"

#include "platform/scene/BVControls.h"

#include "core/BVRuntime.h"

#include <string>
#include <utility>
#include <vector>

namespace BV::Game {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNode;
using Platform::BVNodePtr;
using Platform::BVTemplatePtr;
using namespace GameTemplateParts;

namespace {

// An empty marker: its presence in a runtime's slot is what says the templates are registered, so
// another runtime starts without it and registers again.
struct Registered {};

// The table's pointer input into the table view (mouse: id -1; other buttons are other ids).
class BVVGameTouch : public Platform::BVComponent, public Platform::BVPointerHandler {
public:
    BVVGameTouch() : BVComponent("BVVGameTouch") {}
    // Down, move and up all take their id from here, so one button keeps one id from press to
    // release.
    static int32_t idOf(const Platform::BVPointerEvent& e)
    {
        return e.button == Platform::BVPointerEvent::Button::Left ? -1 : static_cast<int32_t>(e.button);
    }
    void onPointerDown(const Platform::BVPointerEvent& e) override
    {
        if (auto g = game())
            g->onPointerDown(idOf(e), e.position);
    }
    void onPointerUp(const Platform::BVPointerEvent& e) override
    {
        if (auto g = game())
            g->onPointerUp(idOf(e), e.position);
    }
    // A pressed pointer's moves come to the table as drags.
    bool handlesDrag() const override { return true; }
    void onDrag(const Platform::BVPointerEvent& e) override
    {
        if (auto g = game())
            g->onPointerMove(idOf(e), e.position);
    }

private:
    // The table view on the nearest ancestor that has one (the felt's parent).
    std::shared_ptr<BVVGame> game() const
    {
        // The search starts at the parent, so a view on this component's own node is not found.
        // From the felt it takes one step, from the card layer it passes the table and the safe
        // area first. It runs anew for each event, so a view swapped in later is picked up without
        // rewiring.
        for (auto p = node() ? node()->parent() : nullptr; p; p = p->parent())
            if (auto g = p->component<BVVGame>())
                return g;
        // With no table view above, the event is dropped silently.
        return nullptr;
    }
};

} // namespace

// Registration and building both loop over this list, so a count added here gets its layout names
// in both; layoutTemplate must be able to build it.
const std::vector<int32_t>& BVVGameTemplates::seatCounts()
{
    static const std::vector<int32_t> counts{2, 3, 4, 5, 6, 22};
    return counts;
}

const std::vector<std::string>& BVVGameTemplates::modalNames()
{
    static const std::vector<std::string> names{
        BVVGameMenu::ClassName,          BVVGameMessage::ClassName,      BVVGameVoteBegin::ClassName,
        BVVGameResult::ClassName,        BVVGameVoteRound::ClassName,    BVVGameRoundResult::ClassName,
        BVVGameVoteSurrender::ClassName, BVVGameVoteDraw::ClassName,     BVVGameVoteDrawAccept::ClassName,
        BVVGameVoteExit::ClassName,      chatPanel};
    return names;
}

// A null maker gives the plain BVVGame, and an empty seat name keeps GameSeat_MY.
BVNodePtr BVVGameTemplates::buildGameView(const std::string& name)
{
    return buildView(name, nullptr, {});
}

// makeView runs when the node holds only its felt, before the safe area, table and layer exist, so
// it can't look for them. It must return a view, as the result is used unchecked.
BVNodePtr BVVGameTemplates::buildView(const std::string& name, const MakeView& makeView, const std::string& seatMy)
{
    // Must precede the lookups below, which would otherwise ask for names not yet added.
    registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    auto n = BVNode::make(name);
    Kit::fill(n);
    auto felt = child(n, "Felt");
    Kit::fill(felt, -kBleed, -kBleed, -kBleed, -kBleed);
    Kit::backdrop(felt, Style::background);
    auto view = makeView ? makeView(n) : n->addComponent<BVVGame>();
    felt->addComponent<BVVGameTouch>();
    n->addComponent<Views::BVVSafeArea>();
    auto safe = child(n, "SafeArea");
    Kit::fill(safe);
    // The table the cards stand on: the card views attach to this place.
    auto table = child(safe, "Table");
    // The table's picture lies over the felt; not being a raycast target, it lets a press on bare
    // table through to the felt's touch component.
    Kit::image(table, Style::Sprite::felt, Style::felt)->setRaycastTarget(false);
    auto layer = child(table, "GameLayer");
    // A press on a piece (its picture takes the press) reaches the table view as one on the felt
    // would, in every game.
    layer->addComponent<BVVGameTouch>();
    // A new view starts in the tall shape.
    shapeFelt(table, layer, false);
    view->m_gameLayer = layer;
    view->layoutPlace = safe;
    // Both lists follow the order of seatCounts, so a position stands for a seat count: index 0 is
    // for 2 seats, index 5 for 22.
    for (int32_t seats : seatCounts()) {
        view->placePTemplates.push_back(lib.get("LayoutP_" + std::to_string(seats)));
        view->placeWTemplates.push_back(lib.get("LayoutW_" + std::to_string(seats)));
    }
    // The order of the keys fixes each seat template's index, with MY at 0. Only MY can be
    // replaced: given seatMy "Own", index 0 is "Own" and index 1 is still "GameSeat_DC". The
    // std::string makes the comparison one of text, not of pointers.
    for (const char* key : {"MY", "DC", "DL", "DR", "L", "R", "UL", "UC", "UR"})
        view->placeViewTemplates.push_back(
            lib.get(key == std::string("MY") && !seatMy.empty() ? seatMy : std::string("GameSeat_") + key));
    view->modalGameMenuTemplate = lib.get(BVVGameMenu::ClassName);
    view->modalGameMessageTemplate = lib.get(BVVGameMessage::ClassName);
    view->modalGameVoteBeginTemplate = lib.get(BVVGameVoteBegin::ClassName);
    view->modalGameResultTemplate = lib.get(BVVGameResult::ClassName);
    view->modalGameVoteRoundTemplate = lib.get(BVVGameVoteRound::ClassName);
    view->modalGameRoundResultTemplate = lib.get(BVVGameRoundResult::ClassName);
    view->modalGameVoteSurrenderTemplate = lib.get(BVVGameVoteSurrender::ClassName);
    view->modalGameVoteDrawTemplate = lib.get(BVVGameVoteDraw::ClassName);
    view->modalGameVoteDrawAcceptTemplate = lib.get(BVVGameVoteDrawAccept::ClassName);
    view->modalGameVoteExitTemplate = lib.get(BVVGameVoteExit::ClassName);
    view->gameChatModalTemplate = lib.get(chatPanel);
    return n;
}

void BVVGameTemplates::registerAll()
{
    auto& rt = Common::BVRuntime::current();
    if (rt.slot<Registered>())
        return;
    // Set before anything is added, so a call that comes back here during the registrations below
    // returns at once instead of starting over.
    rt.slotSet(std::make_shared<Registered>());
    auto& lib = Platform::BVTemplateLibrary::current();
    addSeatTemplates(lib);
    for (int32_t seats : seatCounts()) {
        // The count is captured by value because the builder outlives this turn of the loop.
        lib.add("LayoutP_" + std::to_string(seats), [seats] { return layoutTemplate(seats, true); });
        lib.add("LayoutW_" + std::to_string(seats), [seats] { return layoutTemplate(seats, false); });
    }
    addModalTemplates(lib);
    addResultTemplates(lib);
    addChatPanelTemplate(lib);
    lib.add(gameView, [] { return buildGameView(gameView); });
}

// The lambda keeps its own copy of the name, since the caller's string may be gone when the
// template is built.
BVTemplatePtr BVVGameTemplates::registerGameView(const std::string& name)
{
    return registerGameView(name, [name] { return buildGameView(name); });
}

// The first registration of a name wins: if the library already has it, that template is returned
// and build is discarded. This holds for the standard names too, as registerAll has run by then.
BVTemplatePtr BVVGameTemplates::registerGameView(const std::string& name, Platform::BVTemplate::Builder build)
{
    registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, std::move(build));
}

// ---- A game's own view classes

Platform::BVVector2 BVVGameTemplates::seatSize() { return {kSeatWidth, kSeatHeight}; }

Platform::BVVector2 BVVGameTemplates::mySeatSize() { return {kMyWidth, kMyHeight}; }

// Names the layer lacks are skipped, and a spot that already has a "card" child keeps it at its
// present size, so repeated calls add nothing twice.
void BVVGameTemplates::addCardSpots(const Platform::BVNodePtr& layer, const std::vector<const char*>& names,
                                    float cardWidth, float cardHeight)
{
    if (!layer)
        return;
    for (const char* name : names)
        if (auto r = layer->find(name); r && !r->find("card"))
            r->addChild("card")->transform().setSizeDelta({cardWidth, cardHeight});
}

// Works only for a layer below the node with the table view, since the touch component looks for
// it among its ancestors. A second call adds no second component, which would deliver each press
// twice.
void BVVGameTemplates::passTouches(const Platform::BVNodePtr& layer)
{
    if (layer && !layer->component<BVVGameTouch>())
        layer->addComponent<BVVGameTouch>();
}

// Call it while the standard view is still on the node: the wiring is read from there. If the node
// has no BVVGame, or the lookup yields the new view itself, nothing is copied or removed.
void BVVGameTemplates::takeOver(Platform::BVNode& node, BVVGame& view)
{
    auto base = node.component<BVVGame>();
    if (!base || base.get() == &view)
        return;
    view.m_gameLayer = base->m_gameLayer;
    view.layoutPlace = base->layoutPlace;
    view.placePTemplates = base->placePTemplates;
    view.placeWTemplates = base->placeWTemplates;
    view.placeViewTemplates = base->placeViewTemplates;
    view.modalGameMenuTemplate = base->modalGameMenuTemplate;
    view.modalGameMessageTemplate = base->modalGameMessageTemplate;
    view.modalGameVoteBeginTemplate = base->modalGameVoteBeginTemplate;
    view.modalGameResultTemplate = base->modalGameResultTemplate;
    view.modalGameVoteRoundTemplate = base->modalGameVoteRoundTemplate;
    view.modalGameRoundResultTemplate = base->modalGameRoundResultTemplate;
    view.modalGameVoteSurrenderTemplate = base->modalGameVoteSurrenderTemplate;
    view.modalGameVoteDrawTemplate = base->modalGameVoteDrawTemplate;
    view.modalGameVoteDrawAcceptTemplate = base->modalGameVoteDrawAcceptTemplate;
    view.modalGameVoteExitTemplate = base->modalGameVoteExitTemplate;
    view.gameChatModalTemplate = base->gameChatModalTemplate;
    // Once the old view is gone, a lookup of BVVGame on this node, such as the touch component's,
    // can no longer return it.
    node.removeComponent(base);
}

// The same hand-over for a seat: the places inside its node and the templates that go with them
// pass to the new component, under the same conditions as takeOver.
void BVVGameTemplates::takeOverSeat(Platform::BVNode& node, BVVGamePlace& seat)
{
    auto base = node.component<BVVGamePlace>();
    if (!base || base.get() == &seat)
        return;
    seat.mainViewCanvasGroup = base->mainViewCanvasGroup;
    seat.placeShinePlace = base->placeShinePlace;
    seat.placeBasePlace = base->placeBasePlace;
    seat.placeTimerTurnPlace = base->placeTimerTurnPlace;
    seat.placeTimerGamePlace = base->placeTimerGamePlace;
    seat.placeTimerSinglePlace = base->placeTimerSinglePlace;
    seat.placeScorePlace = base->placeScorePlace;
    seat.placeShineTemplate = base->placeShineTemplate;
    seat.placeBaseTemplate = base->placeBaseTemplate;
    seat.placeTimerTurnTemplate = base->placeTimerTurnTemplate;
    seat.placeTimerGameTemplate = base->placeTimerGameTemplate;
    seat.placeTimerSingleTemplate = base->placeTimerSingleTemplate;
    seat.placeScoreTemplate = base->placeScoreTemplate;
    node.removeComponent(base);
}

} // namespace BV::Game
