/*
 * Turns the server's poker messages into changes of the table and seat models and has the seat
 * views show the result. State changes, offers and moves share one order: models are brought up to
 * date from the message first, and the display follows, because it branches on the state the
 * models then hold. The later part asks a calculator for the win chance and passes the reply on as
 * an event. Requests and replies are tied together by a serial number that a new request and a
 * clear both advance, so a reply that has been overtaken is recognised and dropped.
 */
#include "games/poker/BVAPoker.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "game/framework/BVGames.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVVGameConvention.h"
#include "game/framework/IBVVGameWindow.h"
#include "games/poker/BVMPoker.h"
#include "games/poker/BVPokerCalculator.h"
#include "common/http/BVHttpString.h"
#include "core/BVCallback.h"
#include "core/BVEvent.h"
#include "games/poker/BVMPokerConvention.h"
#include "games/poker/BVVAnimHandler.h"
#include "games/poker/IBVVPoker.h"
#include "games/poker/IBVVPokerPlace.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserStat.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace BV::Game::Poker {

using Place::BVMPokerPlaceBase;
using Place::BVMPokerPlaceMy;

namespace {

// The pieces are views into the caller's text, so that text must outlive the returned vector.
// Empty pieces are kept: "a,,b" gives three entries, the middle one empty.
std::vector<std::string_view> splitList(std::string_view list)
{
    std::vector<std::string_view> out;
    // The loop below pushes at least one piece, so without this exit an empty list would come back
    // as one empty entry.
    if (list.empty())
        return out;
    size_t from = 0;
    while (true) {
        size_t at = list.find(',', from);
        // For "10,20" the first comma is at 2, giving two characters from 0; the second search
        // starts at 3, finds no comma and takes the rest.
        out.push_back(list.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            break;
        // After a trailing comma this equals the list's length, which substr still accepts: one
        // empty last piece is pushed and the loop ends.
        from = at + 1;
    }
    return out;
}

// Hole cards never reach the log: a copy of a state change whose seats' dealt cards and best
// five (which hold them) read "hidden".
void hideDeals(const BVDataPtr& node)
{
    for (int32_t i = 0; i < node->nodeCount(); ++i) {
        auto child = node->node(i);
        if (!child)
            continue;
        // Attributes that are absent stay absent, so the log still shows whether a deal was sent
        // at all.
        if (child->isName("cards"))
            for (const char* key : {"deal", "b5"})
                if (child->isAttr(key))
                    child->attrSet(key, std::optional<std::string>("hidden"));
        // The walk goes on below a "cards" node too, so depth in the message does not matter.
        hideDeals(child);
    }
}

// The masking is done on a clone because the state change goes on to read the real cards from the
// original after logging it.
BVDataPtr withoutHoleCards(const BVDataPtr& data)
{
    auto copy = data->clone();
    hideDeals(copy);
    return copy;
}

// An amount list; an entry that is not a number reads as 0, as a single amount would.
std::vector<int64_t> amounts(const std::optional<std::string>& list)
{
    std::vector<int64_t> out;
    if (!list)
        return out;
    for (auto item : splitList(*list)) {
        int64_t v = 0;
        // The whole piece must be a number: the end check turns "12a" into 0, and an empty or
        // overflowing piece fails through the error code. A bad piece still takes its slot, so
        // "100,x,300" gives 100, 0, 300 and later amounts keep their positions.
        auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
        out.push_back(ec == std::errc() && p == item.data() + item.size() ? v : 0);
    }
    return out;
}

} // namespace

void BVAPoker::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVAPoker>(); });
}

// Null while there is no model or when it is of another type; the callers here test for that
// before use.
std::shared_ptr<BVMPoker> BVAPoker::poker() const
{
    return std::dynamic_pointer_cast<BVMPoker>(m_model);
}

// A borrowed pointer: m_view keeps ownership, so it must not be stored past the view's life.
IBVVPoker* BVAPoker::pokerView() const
{
    return dynamic_cast<IBVVPoker*>(m_view.get());
}

std::shared_ptr<BVVAnimHandler> BVAPoker::animHandler() const
{
    auto* v = pokerView();
    return v ? v->animHandler() : nullptr;
}

int32_t BVAPoker::binaryAction(std::string_view action)
{
    return pokerActionOf(action);
}

bool BVAPoker::onCreate()
{
    // The model is built ahead of the base step, which therefore runs with a poker model already
    // handed over.
    buildModelAndView(std::make_shared<BVMPoker>());
    return BVGameCentralizedCasino::onCreate();
}

void BVAPoker::onLeaveAsCreator(const BVErrorPtr& error)
{
    BVGameCentralizedCasino::onLeaveAsCreator(error);
}

BVMGameConventionPtr BVAPoker::onConventionReceive(const BVDataPtr& data)
{
    auto convention = std::make_shared<Convention::BVMPokerConvention>(gameHandle());
    // Options that do not read are none: the table keeps the ones it had.
    if (!convention->loadConvention(data))
        return nullptr;
    return convention;
}

BVMGameContextPtr BVAPoker::onContextReceive(const BVDataPtr& data)
{
    return std::make_shared<BVMPokerContext>(nullptr, data);
}

void BVAPoker::onPlayerLeave(const BVErrorPtr&, const BVMUserPtr&, const BVMPlacePtr& place)
{
    auto model = poker();
    if (!model || !place)
        return;
    if (auto* seat = model->seatById(place->id()))
        seat->placePoker();
}

// This overload carries a state change, not a player's move; the one that also takes a place shows
// moves. The model pass must come first, since the view pass picks its calls by the m_state stored
// there.
void BVAPoker::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data)
{
    onChangeStateModel(error, data);
    onChangeStateView(error, data);
}

// Works in a fixed order: table values, then the state hooks of the table and seats, then the seat
// data in the message, and at the finish the players' statistics.
void BVAPoker::onChangeStateModel(const BVErrorPtr&, const BVDataPtr& data)
{
    auto model = poker();
    if (!model || !data)
        return;
    logMsg("onChangeStateModel data=" + withoutHoleCards(data)->toString(), "maroon");
    auto pokers = data->node("game.pokers");
    // Starting from None means a message without the pokers node matches no case in the switches
    // here and in the view pass, rather than replaying the previous state.
    model->m_state = BVPokerStateNone;
    if (pokers) {
        const auto word = pokers->attrStr("state").value_or("");
        auto state = pokerStateOf(word);
        if (!state)
            logErr("change_state: unknown hand state \"" + word + "\"");
        // An unknown word is logged above and then treated like no state, so no hook runs for it.
        model->m_state = state.value_or(BVPokerStateNone);
        // The timer values are replaced only when sent; otherwise the earlier ones stay in force.
        if (pokers->isAttr("timerbegin"))
            model->m_timerBegin = pokers->attrInt("timerbegin");
        if (pokers->isAttr("timerfinish"))
            model->m_timerFinish = pokers->attrInt("timerfinish");
        if (model->isPokerGameRun()) {
            model->m_round = pokers->attrInt("round");
            model->m_bank = pokers->attrLong("bank");
            model->m_pot = pokers->attrLong("pot");
        } else if (model->m_state == BVPokerStateFinish) {
            // The finish takes the final bank and pot but leaves m_round as the last running state
            // set it.
            model->m_bank = pokers->attrLong("bank");
            model->m_pot = pokers->attrLong("pot");
        }
        // The text is replaced as a whole, not appended to; a message without the attribute
        // empties the table cards.
        model->m_tableCards = pokers->attrStr("table_cards").value_or("");
    } else {
        logErr("change_state without game.pokers");
        model->m_tableCards.clear();
    }
    auto seats = model->pokerPlaces();
    switch (model->m_state) {
    case BVPokerStateNoGame:
        model->onPokerGameNoGame();
        for (auto* s : seats)
            s->onPokerGameNoGame();
        break;
    case BVPokerStateBegin:
        model->onPokerGameBegin();
        // The immediate clear empties the last hand and leaves the state None; the table is
        // in the state the server just sent, and the views are told of it below.
        model->m_state = BVPokerStateBegin;
        for (auto* s : seats)
            s->onPokerGameBegin();
        break;
    case BVPokerStateShop:
        model->onPokerGameShop();
        for (auto* s : seats)
            s->onPokerGameShop();
        break;
    case BVPokerStateFinish:
        for (auto* s : seats)
            s->onPokerGameFinish();
        break;
    default:
        break;
    }
    // Remembers which seats this message touched, together with their user nodes, because the
    // statistics below need the rating from the same node.
    std::vector<std::pair<BVMPokerPlaceBase*, BVDataPtr>> updated;
    if (auto users = data->node("users"))
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            auto user = users->node(i);
            auto place = user && user->isName("user") ? user->node("place") : nullptr;
            if (!place)
                continue;
            // Place ids in the message count from 1 and placeAt from 0, so id 3 is looked up as 2.
            auto* seat = dynamic_cast<BVMPokerPlaceBase*>(model->placeAt(place->attrInt("id") - 1).get());
            if (!seat)
                continue;
            // Comes after the state hooks, so the values sent for this seat are applied on top of
            // whatever the hooks changed.
            seat->updatePlaceModelByXmlData(place);
            nickFromUserNode(seat, user);
            updated.emplace_back(seat, user);
        }
    // The result of a hand is known only at the finish; in other states the statistics stay
    // untouched.
    if (model->m_state != BVPokerStateFinish)
        return;
    for (const auto& [seat, user] : updated) {
        if (!seat->m_user || !seat->m_user->m_user)
            continue;
        // Compares what came back with what was staked over the hand. With 200 staked, a win of
        // 500 gives 1, a win of 200 gives 0 and a win of 0 gives -1.
        const int32_t result = seat->m_win < seat->m_betAll ? -1 : (seat->m_win > seat->m_betAll ? 1 : 0);
        if (auto stat = seat->m_user->m_user->stat(gameId()))
            stat->update(result, user->attrDouble("rating_game"), 0);
    }
}

void BVAPoker::nickFromUserNode(BVMPokerPlaceBase* seat, const BVDataPtr& user)
{
    auto person = seat && seat->m_user ? seat->m_user->m_user : nullptr;
    auto sent = user && user->isName("user") ? user->attrStr("nick") : std::nullopt;
    // A name already present is never overwritten, and an absent or empty one is ignored without a
    // log line.
    if (!person || !sent || sent->empty() || (person->nick() && !person->nick()->empty()))
        return;
    // The seat's user and the user in the message can differ; without this check one player would
    // get another's name.
    if (user->attrInt("id") != person->id()) {
        logErr("seat " + std::to_string(seat->id()) + ": the user node names another user; its name is not taken");
        return;
    }
    // A name is a line on a badge: a longer one is bad data, not a name.
    constexpr size_t kNickMax = 64;
    // Decoding comes before the length check, so the limit applies to the decoded bytes: "%41"
    // counts as one, not three.
    std::string nick = Common::BVCommon::urlDecode(*sent);
    if (nick.empty() || nick.size() > kNickMax) {
        logErr("seat " + std::to_string(seat->id()) + ": the name sent is empty or longer than " +
               std::to_string(kNickMax) + " bytes; not shown");
        return;
    }
    person->setNick(std::move(nick));
    // Sent after the name is set, so a listener that reads the user on this event finds the new
    // name.
    eventSend(person->eventUpdate(), person);
}

void BVAPoker::onChangeStateView(const BVErrorPtr&, const BVDataPtr& data)
{
    auto model = poker();
    if (!model)
        return;
    // The seat models are already updated here. A seat without a view is passed over, and its
    // model still holds the new state.
    for (auto* s : model->pokerPlaces()) {
        auto* v = s->placePoker();
        if (!v)
            continue;
        switch (model->m_state) {
        case BVPokerStateNoGame:
            v->onPokerGameNoGame();
            break;
        case BVPokerStateBegin:
            v->onPokerGameBegin();
            break;
        case BVPokerStateShop:
            v->onPokerGameShop();
            break;
        case BVPokerStateFinish:
            v->onPokerGameFinish();
            break;
        default:
            break;
        }
    }
    // The betting round and the finish also have a table-wide show, started once the seat views
    // have been told of the state.
    if (model->m_state == BVPokerStateShop)
        onChangeStateShopView(nullptr, data);
    else if (model->m_state == BVPokerStateFinish)
        onChangeStateFinishView(nullptr, data);
}

void BVAPoker::onTurnOffers(const BVErrorPtr&, const BVDataPtr& data, const BVMPlaces& places)
{
    auto model = poker();
    auto users = data ? data->node("users") : nullptr;
    if (!model || !users)
        return;
    std::vector<std::pair<BVMPokerPlaceBase*, BVDataPtr>> offered;
    // The two lists are paired by position: user node i belongs to places[i]. The loop stops at
    // the shorter list, and a gap in either one skips that pair only.
    for (int32_t i = 0; i < users->nodeCount() && i < static_cast<int32_t>(places.size()); ++i) {
        auto user = users->node(i);
        auto place = user ? user->node("place") : nullptr;
        if (!place || !places[i])
            continue;
        auto* seat = dynamic_cast<BVMPokerPlaceBase*>(model->placeById(places[i]->id()).get());
        if (!seat)
            continue;
        seat->updatePlaceModelByXmlData(place);
        nickFromUserNode(seat, user);
        offered.emplace_back(seat, place);
    }
    // Offers are handled in a second pass, so my seat works out its buttons or automatic answer
    // with the other offered seats already up to date.
    for (const auto& [seat, place] : offered) {
        if (seat->isMy())
            turnOfferPlaceMy(place, seat);
        else
            turnOfferPlaceOther(place, seat);
    }
    if (auto* v = pokerView())
        v->potSet(false);
}

// Reads the offered action words into one bit mask, then picks the seat model's offer method by
// which of call, raise, check and bet are in it and whether the table plays with limits.
void BVAPoker::turnOfferPlaceMy(const BVDataPtr& data, BVMPokerPlaceBase* seat)
{
    auto* my = dynamic_cast<BVMPokerPlaceMy*>(seat);
    auto model = poker();
    if (!my || !model || !data)
        return;
    // Clears the buttons first, so none from an earlier offer stays usable beside the new ones.
    if (auto* v = my->placePokerMy())
        v->disableAllButtons();
    int32_t actions = 0;
    auto turn = data->node("turn");
    const auto list = turn ? turn->attrStr("actions").value_or("") : std::string();
    for (auto word : splitList(list)) {
        const int32_t bit = binaryAction(word);
        if (bit == 0)
            logErr("turn_offer: unknown action \"" + std::string(word) + "\"; skipped");
        // An unknown word contributes 0, so the remaining words of the offer still count.
        actions |= bit;
    }
    // Without a turn node the lists are empty, the amounts 0 and the mask 0, which ends in the
    // plain offerActions branch below.
    auto bets = amounts(turn ? turn->attrStr("bet") : std::nullopt);
    auto raises = amounts(turn ? turn->attrStr("raise") : std::nullopt);
    const int64_t minBet = turn ? turn->attrLong("min_bet") : 0;
    const int64_t maxBet = turn ? turn->attrLong("max_bet") : 0;
    const int64_t maxRaise = turn ? turn->attrLong("max_raise") : 0;
    const int64_t call = turn ? turn->attrLong("call") : 0;
    const bool limit = model->isLimitPoker();
    const bool hasCall = actions & BVPokerActionCall, hasRaise = actions & BVPokerActionRaise;
    const bool hasCheck = actions & BVPokerActionCheck, hasBet = actions & BVPokerActionBet;
    // The order of the tests matters: once call without raise is handled, the other call branches
    // can rely on a raise. "fold,call,raise" passes the raise list and the maximum on a limit
    // table, but the maximum alone otherwise. "fold,check" lacks a bet and takes the plain offer,
    // while "fold,check,bet" also passes the bet limits.
    if (hasCall && !hasRaise)
        my->offerActionsWithCall(actions, call);
    else if (hasCall && limit)
        my->offerActionsWithCallWithRaisesWithMaxRaise(actions, call, raises, maxRaise);
    else if (hasCall)
        my->offerActionsWithCallWithMaxRaise(actions, call, maxRaise);
    else if (!hasCheck || !hasBet)
        my->offerActions(actions);
    else if (limit)
        my->offerActionsWithBetsWithMinBetWithMaxBet(actions, bets, minBet, maxBet);
    else
        my->offerActionsWithMinBetWithMaxBet(actions, minBet, maxBet);
    // The turn marker belongs to a betting round and a seat still playing in it; the toggles are
    // hidden while the real choice is open.
    if (model->m_state == BVPokerStateShop && my->m_placeState == BVPokerPlaceStateGame)
        if (auto* v = my->placePokerMy()) {
            v->turnOfferShow(true);
            v->togglesHide();
        }
}

void BVAPoker::turnOfferPlaceOther(const BVDataPtr&, BVMPokerPlaceBase* seat)
{
    auto model = poker();
    if (!model || !seat)
        return;
    // Another player's offer needs no buttons here, so only the marker is shown, under the same
    // two conditions as for my seat.
    if (model->m_state == BVPokerStateShop && seat->m_placeState == BVPokerPlaceStateGame)
        if (auto* v = seat->placePoker())
            v->turnOfferShow(true);
}

// Shows a move in two passes over the same nodes: the first updates the seats named, the second
// shows the action of the seat that moved.
void BVAPoker::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    if (isError(error))
        return;
    if (!data) {
        logErr("onTurnMake data = null", "red");
        return;
    }
    auto model = poker();
    if (!model)
        return;
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto user = data->node(i);
        auto node = user && user->isName("user") ? user->node("place") : nullptr;
        if (!node)
            continue;
        if (auto* seat = dynamic_cast<BVMPokerPlaceBase*>(model->placeAt(node->attrInt("id") - 1).get()))
            seat->updatePlaceModelByXmlData(node);
    }
    // Without a mover the seat models have still been updated; there is just no action to show.
    if (!place)
        return;
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto user = data->node(i);
        auto node = user && user->isName("user") ? user->node("place") : nullptr;
        // A node without a turn child carries seat data but no move, so the first pass was enough
        // for it.
        if (!node || !node->node("turn"))
            continue;
        auto* seat = dynamic_cast<BVMPokerPlaceBase*>(model->placeAt(node->attrInt("id") - 1).get());
        if (!seat || seat->id() != place->id())
            continue;
        if (seat->isMyPlace())
            turnMakeUserPlaceMy(node, seat);
        else
            turnMakeUserPlaceOther(node, seat);
    }
}

// Shared by my seat and the others. The returned bit lets the caller react to the move even when
// the seat has no view.
int32_t BVAPoker::showMove(const BVDataPtr& data, BVMPokerPlaceBase* seat, bool mine)
{
    const auto action = data->attrStr("turn.action").value_or("");
    if (mine)
        logMsg("turnMakeUserPlaceMy action=" + action);
    const int64_t coins = data->attrLong("turn.coins");
    const int32_t bit = binaryAction(action);
    // A missing action word is accepted quietly; only a word that is present but unknown is
    // logged.
    if (bit == 0 && !action.empty())
        logErr("turn_make: unknown action \"" + action + "\"; not shown");
    auto* v = seat->placePoker();
    // Handled ahead of the view check because leaving the wait also changes the seat model, which
    // must happen with or without a view.
    switch (bit) {
    case BVPokerActionOutWait:
        if (seat->m_placeState == BVPokerPlaceStateOutGame)
            seat->m_placeState = BVPokerPlaceStateNoGame;
        if (v)
            v->outWait();
        return bit;
    default:
        break;
    }
    if (!v)
        return bit;
    switch (bit) {
    case BVPokerActionFold:
        v->fold();
        break;
    case BVPokerActionCheck:
        v->check();
        break;
    case BVPokerActionBet:
        v->bet(coins);
        break;
    case BVPokerActionCall:
        v->call(coins);
        break;
    case BVPokerActionRaise:
        v->raise(coins);
        break;
    case BVPokerActionAllIn:
        v->allin(coins);
        break;
    case BVPokerActionSetCoins:
        // Setting and resetting coins is shown for my own seat only; for another player the bit is
        // returned with nothing drawn.
        if (mine)
            v->setCoins();
        break;
    case BVPokerActionResetCoins:
        if (mine)
            v->resetCoins();
        break;
    case BVPokerActionInWait:
        v->inWait();
        break;
    default:
        break;
    }
    return bit;
}

void BVAPoker::turnMakeUserPlaceMy(const BVDataPtr& data, BVMPokerPlaceBase* seat)
{
    if (data && seat)
        showMove(data, seat, true);
}

void BVAPoker::turnMakeUserPlaceOther(const BVDataPtr& data, BVMPokerPlaceBase* seat)
{
    if (!data || !seat)
        return;
    const int32_t bit = showMove(data, seat, false);
    // The request to the calculator carries the number of players, so a fold or a return to
    // waiting asks for the chance again.
    if (bit == BVPokerActionFold || bit == BVPokerActionInWait)
        calculateProb();
    // The betting moves. Wait and coin actions are left out, and an unknown word gives 0, which
    // matches none of them.
    constexpr int32_t kShown = BVPokerActionFold | BVPokerActionCheck | BVPokerActionBet | BVPokerActionCall |
                               BVPokerActionRaise | BVPokerActionAllIn;
    auto model = poker();
    auto* my = model ? model->seatMy() : nullptr;
    // Another player's betting move brings back my toggles, which an offer to my seat may have
    // hidden, after a short delay.
    if ((bit & kShown) && my)
        if (auto* v = my->placePokerMy())
            v->togglesShowWithDelay(0.5f);
}

} // namespace BV::Game::Poker

// ---- Win probability

namespace BV::Game::Poker {

int32_t BVAPoker::probPlayers() const
{
    auto model = poker();
    int32_t players = 0;
    if (!model)
        return 0;
    for (const auto& p : model->m_places) {
        auto* s = dynamic_cast<BVMPokerPlaceBase*>(p.get());
        if (!s)
            continue;
        const auto state = s->placeState();
        // An all-in seat counts without the occupancy test, and my seat still counts after
        // folding. With me folded, two players in the game, one all in and another folded, the
        // result is 4.
        if ((s->isOccupyPlace() && state == BVPokerPlaceStateGame) || state == BVPokerPlaceStateAllIn ||
            (s->isMy() && state == BVPokerPlaceStateFold))
            ++players;
    }
    return players;
}

void BVAPoker::calculateProb()
{
    // Counted ahead of the build switch and the checks, so calls that send nothing are included.
    ++m_probRequests;
#ifdef BV_DEV_TOOLS
    auto model = poker();
    auto* my = model ? model->seatMy() : nullptr;
    auto* view = my ? my->placePokerMy() : nullptr;
    // Nothing is asked before the first round or while my seat's display is off.
    if (!view || !view->isProb() || model->m_round <= 0)
        return;
    std::string why;
    auto address = BVPokerCalculator::configured(&why);
    if (!address) {
        logErr("calculateProb: nothing sent: " + why);
        return;
    }
    auto http = std::make_shared<Common::Http::BVHttpString>();
    http->create();
    http->headerAddJson();
    // Recorded before sending, so the reply finds its entry however soon it arrives. The serial
    // advances only for a request that is really made, and that makes the earlier ones outdated.
    m_probAsked.push_back({http, ++m_probSerial});
    // The body holds my cards: it goes to no log.
    http->queryStr(*address, BVPokerCalculator::body(model->m_tableCards, my->m_cardsDeal, probPlayers()),
                   Common::BVCallback::bvCallback(shared_from_this(), Common::BVAction::of(&BVAPoker::onCalculatorQuery)));
#endif
}

void BVAPoker::onCalculatorQuery(const Common::BVEventPtr& event)
{
    auto http = event ? event->dataAs<Common::Http::BVHttpString>() : nullptr;
    // The reply is matched by its request object. After a cancel the entry is gone, and the reply
    // ends here without a trace.
    auto it = std::find_if(m_probAsked.begin(), m_probAsked.end(),
                           [&](const ProbAsked& a) { return http && a.http == http; });
    if (it == m_probAsked.end())
        return;
    const uint64_t serial = it->serial;
    // Removed before the remaining checks, so a dropped or failed reply leaves no entry behind.
    // The serial is copied first because erasing invalidates the iterator.
    m_probAsked.erase(it);
    // With requests 4 and 5 under way the newest serial is 5, so the reply to 4 stops here,
    // whichever of the two arrives first.
    if (serial != m_probSerial) {
        logWrn("onCalculatorQuery: the answer to an older request is dropped");
        return;
    }
    auto model = poker();
    auto* my = model ? model->seatMy() : nullptr;
    auto* view = my ? my->placePokerMy() : nullptr;
    // Checked again because the display or the seat may have changed while the request was under
    // way.
    if (!view || !view->isProb()) {
        logWrn("onCalculatorQuery: the display is off, the answer is dropped");
        return;
    }
    const std::string text = http->responseString();
    // The logged text is cut to a fixed maximum, so a large reply cannot flood the log; the parser
    // below still gets all of it.
    logWrn("onCalculatorQuery " + text.substr(0, BVPokerCalculator::kMaxLoggedReply));
    if (http->isError() || http->code() != 200) {
        logErr("onCalculatorQuery: the request failed (status " + std::to_string(http->code()) + ")");
        return;
    }
    std::string why;
    auto answer = BVPokerCalculator::reply(text, &why);
    if (!answer) {
        logErr("onCalculatorQuery: " + why);
        return;
    }
    logWrn("prob=" + answer->text("prob"));
    eventSend(eventProbabilityChange, answer);
}

void BVAPoker::onDestroy()
{
    // Cancelling goes first, while the base part of the controller is still intact.
    probabilityCancel();
    BVGameCentralizedCasino::onDestroy();
}

void BVAPoker::probabilityCancel()
{
    // The entries hold the general object type, so each is cast to the request base before being
    // cancelled and then destroyed.
    for (auto& asked : m_probAsked)
        if (auto http = std::dynamic_pointer_cast<Common::Http::BVHttp>(asked.http)) {
            http->cancel();
            http->destroy();
        }
    m_probAsked.clear();
}

void BVAPoker::probabilityClear()
{
    // Advancing the number without a new request outdates those under way: if 7 is pending, this
    // makes the newest 8 and the reply to 7 is dropped. The requests themselves are not cancelled.
    ++m_probSerial;
    eventSend(eventProbabilityClear, nullptr, 0);
}

} // namespace BV::Game::Poker
