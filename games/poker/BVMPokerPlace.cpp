/*
 * Holds the state of a poker seat, for other players and for the user's own seat, and sends the
 * user's turns. Server nodes enter through updatePlaceModelByXmlData, which fills the seat's
 * fields and from them derives the framework's place state with restState. For the own seat, the
 * offerActions family takes a bit mask of allowed actions and either answers at once, through an
 * automatic turn, or enables buttons on the view. The turn methods build their message in send,
 * which hands it to the casino controller. Views are held weakly, so each use looks the view up
 * again and copes with null.
 */
#include "games/poker/BVMPokerPlace.h"

#include "core/BVData.h"
#include "game/cards/BVMCard.h"
#include "game/framework/BVGameCentralizedCasino.h"
#include "game/framework/IBVGameHost.h"
#include "game/framework/IBVVGameWindow.h"
#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerAutoturner.h"
#include "games/poker/BVMPokerConvention.h"
#include "games/poker/BVVAnimHandler.h"
#include "games/poker/IBVVPoker.h"
#include "games/poker/IBVVPokerPlace.h"
#include "model/tables/BVMPlace.h"

#include <algorithm>
#include <charconv>

namespace BV::Game::Poker::Place {

namespace {

// The card ids of a comma list, or none when an entry is not a card id 1-52.
std::optional<std::vector<int32_t>> cardIds(std::string_view list)
{
    // One bad entry rejects the whole list: "5,14" gives two ids, while "5,", "5, 14" and an empty
    // list give none, because an empty or space-led entry does not parse.
    std::vector<int32_t> out;
    size_t from = 0;
    while (from <= list.size()) {
        size_t at = list.find(',', from);
        auto item = list.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        int32_t id = 0;
        auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
        if (ec != std::errc() || p != item.data() + item.size() || id < 1 || id > BVMPoker::kDeckSize)
            return std::nullopt;
        out.push_back(id);
        if (at == std::string_view::npos)
            break;
        from = at + 1;
    }
    return out;
}

int32_t valueOf(int32_t id)
{
    // Ids run suit by suit from the lowest card. With 13 cards to a suit, id 1 gives 2, id 13
    // gives 14, and id 14 starts again at 2.
    return (id - 1) % Card::BVMCard::piecesInSuit + 2;
}

} // namespace

BVMPokerPlaceBase::BVMPokerPlaceBase(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user,
                                     const char* className)
    : BVMGamePlace(id, place, user, className)
{
}

BVMPokerPlaceBase::BVMPokerPlaceBase(const char* className) : BVMGamePlace(className) {}

BVMPoker* BVMPokerPlaceBase::poker() const
{
    // Null when the seat has no game or its game is not poker, so callers test the result.
    return dynamic_cast<BVMPoker*>(m_game);
}

void BVMPokerPlaceBase::makeHands(bool keepIds)
{
    m_hand = Card::BVMCardHand::hand();
    // The last digit tells a seat's hands apart: seat 3 gets 31 here, and the open hand of another
    // player's seat gets 32.
    m_hand->setId(id() * 10 + 1);
    m_hand->m_nullify = !keepIds;
    if (auto* p = poker())
        m_hand->setOrders(p->orders());
    m_trick = Card::BVMCardTrick::trick();
}

void BVMPokerPlaceBase::emptyHands()
{
    // The hand can be gone already: the own seat's onDestroy drops it and then calls resetHand,
    // which comes through here.
    if (m_hand)
        m_hand->clean();
}

// Clears what belongs to a single hand of play. Place state, game balance and wait time survive,
// so callers that end the seat's stay reset those themselves.
void BVMPokerPlaceBase::resetHand()
{
    emptyHands();
    m_button = false;
    m_action = BVPokerActionNone;
    m_myTurn = false;
    m_combination = BVPokerCombinationNone;
    m_bet = m_betPrev = m_win = m_betAll = 0;
    m_priority = 0;
    m_bc.clear();
    m_cards.clear();
}

void BVMPokerPlaceBase::onPokerGameShop()
{
    auto* p = poker();
    // Later rounds keep their cards and bets; the reset belongs to round 1.
    if (!p || p->m_round != 1)
        return;
    resetHand();
    if (auto* v = placePoker())
        v->cleanChips();
}

BVMGamePlaceState BVMPokerPlaceBase::restState() const
{
    switch (m_placeState) {
    case BVPokerPlaceStateNone:
    case BVPokerPlaceStateNoGame:
    case BVPokerPlaceStateOutGame:
        // The own seat stays lit when it is alone at the table, although it takes no part in a
        // hand.
        if (isMy() && m_game && m_game->placeCount() <= 1)
            return BVMGamePlaceStateLight;
        return BVMGamePlaceStateMiss;
    default:
        return m_place && m_place->m_running ? BVMGamePlaceStateActive : BVMGamePlaceStateLight;
    }
}

// Takes one server node into the seat. Absent amounts keep their old values, so a partial update
// is fine, but "current" and "turn" are flags by presence: a "game" child without them clears the
// button and the turn. The place state is read first because the card and win steps below depend
// on it.
void BVMPokerPlaceBase::updatePlaceModelByXmlData(const BVDataPtr& node)
{
    auto* p = poker();
    if (!node || !p || !p->isGameRun())
        return;
    if (!isMy() && !isOccupy())
        return;
    // A user node carries the seat node as its "place" child.
    BVDataPtr data = node->isName("user") ? node->node("place") : node;
    if (!data)
        return;
    if (auto game = data->node("game")) {
        if (auto stat = game->attrStr("stat")) {
            if (*stat == "nogame") {
                m_placeState = BVPokerPlaceStateNoGame;
            } else if (*stat == "outgame") {
                m_placeState = BVPokerPlaceStateOutGame;
                // Scaled by 1000 and held to the field's range: 30 becomes 30000, and a negative
                // time becomes 0.
                if (game->isAttr("time"))
                    m_currentWaitTime = static_cast<int32_t>(
                        std::clamp<int64_t>(game->attrLong("time") * 1000, 0, INT32_MAX));
            } else if (*stat == "game") {
                m_placeState = BVPokerPlaceStateGame;
            } else if (*stat == "fold") {
                m_placeState = BVPokerPlaceStateFold;
                // restState reads this flag, so a folded seat turns from active to light at the
                // end of this update.
                if (m_place)
                    m_place->m_running = false;
            } else if (*stat == "allin") {
                m_placeState = BVPokerPlaceStateAllIn;
            } else {
                // The previous place state stays in force.
                logErr("seat " + std::to_string(id()) + ": unknown stat \"" + *stat + "\"");
            }
        }
        if (game->isAttr("balance"))
            m_gameBalance = game->attrLong("balance");
        if (game->isAttr("bet")) {
            const int64_t bet = game->attrLong("bet");
            // The previous bet is remembered on an increase alone: 200 then 500 leaves 200 in
            // m_betPrev, and a drop to 0 leaves m_betPrev as it was.
            if (bet > m_bet)
                m_betPrev = m_bet;
            m_bet = bet;
        }
        if (game->isAttr("win"))
            m_win = game->attrLong("win");
        if (game->isAttr("allbet"))
            m_betAll = game->attrLong("allbet");
        m_button = game->isAttr("current");
        m_myTurn = game->isAttr("turn");
    }
    const auto state = p->m_state;
    auto cards = data->node("cards");
    // The finish state is admitted as well, so cards sent with the result are still taken in.
    if (cards && (p->isPokerGameRun() || state == BVPokerStateFinish)) {
        m_cards = cards->attrStr("deal").value_or("");
        if (isMy() && m_placeState == BVPokerPlaceStateGame && !m_cards.empty())
            onCardsDeal(m_cards);
        const int32_t combs = cards->attrInt("combs");
        // The wire carries made combinations alone, up to one pair; the high-card values above
        // that are worked out below from "b5".
        if (combs < 0 || combs > BVPokerCombinationOnePair) {
            logErr("seat " + std::to_string(id()) + ": combination " + std::to_string(combs) + " is not 0-9");
            m_combination = BVPokerCombinationNone;
        } else {
            m_combination = static_cast<BVPokerCombinations>(combs);
        }
        m_priority = cards->attrInt("priority");
        // Declared outside the "b5" step because the choice of m_bc further down needs it; 0 means
        // no high card was found.
        int32_t high = 0;
        if (auto b5 = cards->attrStr("b5");
            b5 && m_combination == BVPokerCombinationNone &&
            (m_placeState == BVPokerPlaceStateGame || m_placeState == BVPokerPlaceStateAllIn ||
             m_placeState == BVPokerPlaceStateWin)) {
            // Finds the highest card, the first one on a tie. With 13 cards to a suit, "3,14,13"
            // has values 4, 2 and 14, so id 13 wins and the combination becomes 14 + 7 = 21.
            if (auto ids = cardIds(*b5)) {
                for (int32_t cid : *ids)
                    if (high == 0 || valueOf(cid) > valueOf(high))
                        high = cid;
                if (high)
                    m_combination = static_cast<BVPokerCombinations>(valueOf(high) + 7);
            } else {
                logErr("seat " + std::to_string(id()) + ": b5 \"" + *b5 + "\" names a card outside 1-52; skipped");
            }
        }
        // The server's own list wins; without it a high-card hand names its single highest card,
        // and other hands name none, so an old list cannot linger.
        if (auto bc = cards->attrStr("bc"))
            m_bc = *bc;
        else if (m_combination >= BVPokerCombinationThreeHigh && high >= 1)
            m_bc = std::to_string(high);
        else
            m_bc.clear();
    }
    // Must follow the reading of "stat" and "win": the same update may set the seat back to game
    // or all-in, and a positive win then turns that into a win. A folded seat is not promoted.
    if (state == BVPokerStateFinish &&
        (m_placeState == BVPokerPlaceStateGame || m_placeState == BVPokerPlaceStateAllIn) && m_win >= 1)
        m_placeState = BVPokerPlaceStateWin;
    // Comes last because restState depends on the place state and running flag changed above.
    setState(restState());
}

void BVMPokerPlaceBase::onTimerUpdate()
{
    setState(restState());
    auto* p = poker();
    // At the finish the light goes out even if the place is still marked as running.
    const bool quiet = m_placeState == BVPokerPlaceStateNone || m_placeState == BVPokerPlaceStateNoGame ||
                       (p && p->m_state == BVPokerStateFinish);
    setLight(!quiet && m_place && m_place->m_running ? BVMGamePlaceLightRed : BVMGamePlaceLightNone);
}

void BVMPokerPlaceBase::reduceCurrentWaitTimer(int32_t delta)
{
    // Widened before subtracting so a negative delta cannot overflow; the time stops at 0, as with
    // 700 minus 1000.
    m_currentWaitTime = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(m_currentWaitTime) - delta));
    if (auto* v = placePoker())
        v->setCurrentTime(m_currentWaitTime);
}

BVPokerFinish BVMPokerPlaceBase::winReason() const
{
    // A seat counts as a winner after updatePlaceModelByXmlData has set the win state; until then
    // there is no reason to give.
    if (!isOccupy() || m_placeState != BVPokerPlaceStateWin)
        return BVPokerFinishNone;
    auto* p = poker();
    return p && p->winBecauseAllFold() ? BVPokerFinishAllFold : BVPokerFinishNormal;
}

// ---- Another player's seat

IBVVPokerPlace* BVMPokerPlaceOther::placePoker()
{
    // The lock ends with this statement, so the pointer does not keep the view alive: use it at
    // once and do not store it.
    return m_placePoker.lock().get();
}

bool BVMPokerPlaceOther::onCreate()
{
    makeHands(false);
    m_handOpen = Card::BVMCardHand::hand();
    m_handOpen->setId(id() * 10 + 2);
    if (auto* p = poker())
        m_handOpen->setOrders(p->orders());
    // resetHand does not cover these three fields, so they are set here.
    m_placeState = BVPokerPlaceStateNone;
    m_gameBalance = 0;
    m_currentWaitTime = 0;
    resetHand();
    return true;
}

void BVMPokerPlaceOther::emptyHands()
{
    BVMPokerPlaceBase::emptyHands();
    if (m_handOpen)
        m_handOpen->clean();
}

void BVMPokerPlaceOther::onDestroy()
{
    emptyHands();
    // The chips go while the weak link still leads to the view; the link is dropped at the end.
    if (auto* v = placePoker())
        v->cleanChips();
    resetHand();
    m_placeState = BVPokerPlaceStateNone;
    m_gameBalance = 0;
    m_currentWaitTime = 0;
    m_placePoker.reset();
}

void BVMPokerPlaceOther::onSetView(const IBVVGamePlacePtr& view)
{
    BVMGamePlace::onSetView(view);
    // A null view or one of another kind leaves the link empty, and the first refresh is skipped.
    m_placePoker = std::dynamic_pointer_cast<IBVVPokerPlace>(view);
    if (auto* v = placePoker()) {
        v->updateState();
        v->balanceSet();
    }
}

void BVMPokerPlaceOther::onClear()
{
    auto* p = poker();
    // A hand in progress is kept: clearing here would wipe its bets and cards.
    if (p && p->isPokerGameRun())
        return;
    resetHand();
    m_placeState = BVPokerPlaceStateNone;
}

void BVMPokerPlaceOther::onPlayerEnter(const BVMGameUserPtr&)
{
    m_gameBalance = 0;
    clear();
    setState(BVMGamePlaceStateMiss);
}

void BVMPokerPlaceOther::onPlayerLeave(const BVMGameUserPtr&)
{
    // These fields are reset directly because onClear does nothing while a hand is running, and a
    // player may leave in the middle of one.
    emptyHands();
    m_placeState = BVPokerPlaceStateNone;
    m_action = BVPokerActionNone;
    m_myTurn = false;
    m_gameBalance = 0;
    m_combination = BVPokerCombinationNone;
    m_priority = 0;
    m_bc.clear();
    m_cards.clear();
    clear();
    if (auto* v = placePoker())
        v->clear();
}

// ---- My seat

IBVVPokerPlace* BVMPokerPlaceMy::placePoker()
{
    return placePokerMy();
}

IBVVPokerPlaceMy* BVMPokerPlaceMy::placePokerMy()
{
    // Uses the remembered view while it lives; otherwise it casts the current view again and
    // remembers that, null included.
    if (auto v = m_placePoker.lock())
        return v.get();
    auto v = std::dynamic_pointer_cast<IBVVPokerPlaceMy>(view());
    m_placePoker = v;
    return v.get();
}

bool BVMPokerPlaceMy::onCreate()
{
    setState(BVMGamePlaceStateLight);
    setLight(BVMGamePlaceLightWhite);
    makeHands(true);
    m_placeState = BVPokerPlaceStateNone;
    m_gameBalance = 0;
    m_currentWaitTime = 0;
    resetHand();
    // onSetView connects the autoturner to the view if it already exists, so it has to be made
    // before a view is set.
    m_autoturner = std::make_shared<BVMPokerAutoturner>(this);
    return true;
}

void BVMPokerPlaceMy::onDestroy()
{
    emptyHands();
    m_hand.reset();
    // The autoturner points back with a raw pointer; clearing it means that a holder outliving
    // this seat finds null instead of a destroyed model.
    if (m_autoturner)
        m_autoturner->m_model = nullptr;
    m_autoturner.reset();
    m_placePoker.reset();
    resetHand();
    m_placeState = BVPokerPlaceStateNone;
    m_gameBalance = 0;
}

void BVMPokerPlaceMy::onSetView(const IBVVGamePlacePtr& view)
{
    BVMGamePlace::onSetView(view);
    auto v = std::dynamic_pointer_cast<IBVVPokerPlaceMy>(view);
    m_placePoker = v;
    if (v && m_autoturner) {
        m_autoturner->m_view = v;
        v->setAutoturner(m_autoturner.get());
    }
    if (v) {
        v->updateState();
        v->balanceSet();
    }
}

void BVMPokerPlaceMy::onClear()
{
    auto* p = poker();
    if (p && p->isPokerGameRun())
        return;
    // Noted before the reset and restored after it: a user sitting out stays out between hands,
    // and other states fall back to none.
    const bool out = m_placeState == BVPokerPlaceStateOutGame;
    resetHand();
    m_placeState = out ? BVPokerPlaceStateOutGame : BVPokerPlaceStateNone;
    if (auto* v = placePoker()) {
        v->cleanChips();
        v->updateState();
    }
}

void BVMPokerPlaceMy::onPlayerEnter(const BVMGameUserPtr&)
{
    m_gameBalance = 0;
    clear();
}

void BVMPokerPlaceMy::onPlayerLeave(const BVMGameUserPtr&)
{
    m_gameBalance = 0;
    clear(0.1);
}

bool BVMPokerPlaceMy::isLimitPoker() const
{
    auto* p = poker();
    return p && p->isLimitPoker();
}

int64_t BVMPokerPlaceMy::accountBalance() const
{
    return IBVGameHost::current()->balance();
}

bool BVMPokerPlaceMy::thereIsNoMoneyForNewGame() const
{
    auto* p = poker();
    // Without a poker game the minimum is 0, so an empty account does not count as short.
    return accountBalance() < (p ? p->minimumBetForGameStarting() : 0);
}

bool BVMPokerPlaceMy::allMoneyInGame() const
{
    return accountBalance() == m_gameBalance;
}

// Handles the parts of an offer that need no amount. True means the caller may go on to enable its
// call, bet or raise button; false means the offer was answered here, was handed to the autoturner
// or the animation queue, or there is no view. Callers must stop on false, or buttons would appear
// for an offer already dealt with.
bool BVMPokerPlaceMy::offerActions(int32_t actions)
{
    auto has = [actions](int32_t bit) { return (actions & bit) != 0; };
    if (has(BVPokerActionActive)) {
        turnNewGame();
        return false;
    }
    // A continue offer skips the preselected turn below, whether or not it is answered here.
    if (has(BVPokerActionContinue)) {
        if (m_action == BVPokerActionSetCoins || m_action == BVPokerActionResetCoins) {
            turnContinue();
            return false;
        }
    } else if (m_autoturner && !has(BVPokerActionCheck) &&
               m_autoturner->m_autoTurn == BVMPokerAutoturner::AUTO_CHECK) {
        // The preselected check is no longer possible, for example after a bet, so it is dropped
        // and the user gets the buttons. This test has to stand before the general one, which
        // would make the automatic turn.
        m_autoturner->autoDeselect();
    } else if (m_autoturner && m_autoturner->m_autoTurnSelected) {
        m_autoturner->autoTurnMake();
        return false;
    }
    auto* v = placePokerMy();
    if (!v)
        return false;
    auto* p = poker();
    auto* table = p ? p->pokerView() : nullptr;
    if (has(BVPokerActionSetCoins)) {
        const int64_t minimum = p ? p->minimumBetForGameStarting() : 0;
        // With automatic rebuy on, the turn waits its place in the animation queue; if the seat is
        // gone by then, the weak pointer fails and nothing is sent.
        if (table && table->toggleAutoRebuy()) {
            if (auto queue = table->animHandler()) {
                std::weak_ptr<BVMGameObject> self = std::static_pointer_cast<BVMGameObject>(shared_from_this());
                queue->add(BVMAnim::Action([this, self] {
                    if (self.lock())
                        turnSetCoins();
                }));
            } else {
                turnSetCoins();
            }
            return false;
        }
        // With a minimum of 5000, a seat holding 3000 gets the rebuy dialog. One holding 6000 gets
        // the button if the account is at least 5000 and differs from 6000; at equality there is
        // nothing more to bring.
        if (m_gameBalance < minimum) {
            if (table) {
                if (auto queue = table->animHandler()) {
                    // A table pointer implies p is set, since it came from p. The table is held
                    // weakly because the queued dialog may come up after it has closed.
                    std::weak_ptr<IBVVPoker> weakTable = p->m_poker;
                    queue->add(BVMAnim::Action([weakTable] {
                        if (auto t = weakTable.lock())
                            t->showModalRebuy();
                    }));
                } else {
                    table->showModalRebuy();
                }
            }
        } else if (accountBalance() >= minimum && accountBalance() != m_gameBalance) {
            v->enableSetCoinsButton();
        }
    }
    if (has(BVPokerActionResetCoins) && p && p->m_state != BVPokerStateShop && table && table->toggleMaxLimit()) {
        if (auto queue = table->animHandler()) {
            std::weak_ptr<BVMGameObject> self = std::static_pointer_cast<BVMGameObject>(shared_from_this());
            queue->add(BVMAnim::Action([this, self] {
                if (self.lock())
                    turnResetCoins();
            }));
            queue->pause(1000);
        } else {
            turnResetCoins();
        }
        return false;
    }
    // Fold and all-in have two buttons each; the second kind serves an offer without check, call
    // or raise.
    const bool other = has(BVPokerActionCheck) || has(BVPokerActionCall) || has(BVPokerActionRaise);
    // A seat that is all-in is not offered the wait button.
    if (has(BVPokerActionInWait) && m_placeState != BVPokerPlaceStateAllIn)
        v->enableInWaitButton();
    if (has(BVPokerActionOutWait))
        v->enableOutWaitButton();
    if (has(BVPokerActionFold)) {
        if (other)
            v->enableFoldButton();
        else
            v->enableFoldButton2();
    }
    if (has(BVPokerActionCheck))
        v->enableCheckButton();
    if (has(BVPokerActionAllIn)) {
        if (other)
            v->enableAllInButton();
        else
            v->enableAllInButton2();
    }
    return true;
}

void BVMPokerPlaceMy::offerActionsWithCall(int32_t actions, int64_t call)
{
    if (offerActions(actions) && (actions & BVPokerActionCall))
        if (auto* v = placePokerMy())
            v->enableCallButtonWithCall(call);
}

void BVMPokerPlaceMy::offerActionsWithCallWithMaxRaise(int32_t actions, int64_t call, int64_t maxRaise)
{
    if (!offerActions(actions))
        return;
    auto* v = placePokerMy();
    if (!v)
        return;
    if (actions & BVPokerActionCall)
        v->enableCallButtonWithCall(call);
    if (actions & BVPokerActionRaise) {
        auto* p = poker();
        // The smallest raise is the call plus two chip prices, one big blind: call 300 at price
        // 100 gives 500. The price is widened before doubling.
        v->enableRaiseButtonWithMinRaiseWithMaxRaise(call + 2 * static_cast<int64_t>(p ? p->chipPrice() : 0), maxRaise);
    }
}

void BVMPokerPlaceMy::offerActionsWithCallWithRaisesWithMaxRaise(int32_t actions, int64_t call,
                                                                 const std::vector<int64_t>& raises, int64_t)
{
    if (!offerActions(actions))
        return;
    auto* v = placePokerMy();
    if (!v)
        return;
    if (actions & BVPokerActionCall)
        v->enableCallButtonWithCall(call);
    // The last entry of the list is the one offered, so 200 and 400 give 400; an empty list gives
    // no raise button, and the maximum passed in is not used.
    if ((actions & BVPokerActionRaise) && !raises.empty())
        v->enableRaiseButtonWithRaise(raises.back());
}

void BVMPokerPlaceMy::offerActionsWithMinBetWithMaxBet(int32_t actions, int64_t minBet, int64_t maxBet)
{
    if (offerActions(actions) && (actions & BVPokerActionBet))
        if (auto* v = placePokerMy())
            v->enableBetButtonWithMinBetWithMaxBet(minBet, maxBet);
}

void BVMPokerPlaceMy::offerActionsWithBetsWithMinBetWithMaxBet(int32_t actions, const std::vector<int64_t>& bets,
                                                               int64_t, int64_t)
{
    // As with raises, the last bet of the list is offered, and the two limits are ignored.
    if (offerActions(actions) && (actions & BVPokerActionBet) && !bets.empty())
        if (auto* v = placePokerMy())
            v->enableBetButtonWithBet(bets.back());
}

// Builds one "turn" element with the action, this seat's id and, when amountName is given, the
// amount under that name. Seat fields are not changed here; they follow from later server nodes.
void BVMPokerPlaceMy::send(const char* action, const char* amountName, int64_t amount)
{
    auto turn = BV::Common::BVData::bvData("turn");
    turn->attrAdd("action", action);
    turn->attrAdd("place", id());
    if (amountName)
        turn->attrAdd(amountName, amount);
    // The cast gives null for a missing helper as well as for another kind of controller; both end
    // in the log, and the turn is not kept for later.
    auto* game = m_game ? dynamic_cast<BVGameCentralizedCasino*>(m_game->m_adapterHelper) : nullptr;
    if (!game) {
        logErr(std::string("turn \"") + action + "\" without a casino controller; dropped");
        return;
    }
    game->gameTurnMake(turn);
}

void BVMPokerPlaceMy::turnFold()
{
    // The betting turns, from fold to raise, are silently skipped when the seat is not in the
    // game, so a late button press sends nothing.
    if (inGame())
        send("fold");
}

void BVMPokerPlaceMy::turnCall()
{
    if (inGame())
        send("call");
}

void BVMPokerPlaceMy::turnCheck()
{
    if (inGame())
        send("check");
}

void BVMPokerPlaceMy::turnAllIn()
{
    if (inGame())
        send("all_in");
}

void BVMPokerPlaceMy::turnBet(int64_t coins)
{
    if (inGame())
        send("bet", "coins", coins);
}

void BVMPokerPlaceMy::turnRaise(int64_t coins)
{
    if (inGame())
        send("raise", "coins", coins);
}

void BVMPokerPlaceMy::turnSetCoins()
{
    auto* p = poker();
    auto c = p ? p->convention() : nullptr;
    const int64_t buyIn = c ? c->m_bet : 0;
    const int64_t chip = c ? c->m_chipPrice : 0;
    const int64_t account = accountBalance();
    // Neither the account nor the seat covers one chip, so the user is taken to the bank and no
    // turn is sent.
    if (account < chip && m_gameBalance < chip) {
        if (auto* g = m_game ? m_game->m_adapterHelper : nullptr)
            if (auto w = g->window())
                w->goToBank();
        return;
    }
    // With a buy-in of 5000, an account of 3000 and 1000 at the seat, it asks for 3000, the larger
    // of the two. Once either reaches 5000, the turn goes out without an amount.
    if (account < buyIn && m_gameBalance < buyIn)
        send("add_coins", "coins", std::max(account, m_gameBalance));
    else
        send("add_coins");
}

void BVMPokerPlaceMy::turnResetCoins()
{
    // Here the amount travels as "percent" instead of "coins". Like the wait, new game and
    // continue turns below, it is sent without the inGame() test of the betting turns.
    send("reset_coins", "percent", 300);
}

void BVMPokerPlaceMy::turnInWait()
{
    send("in_wait");
}

void BVMPokerPlaceMy::turnOutWait()
{
    send("out_wait");
}

void BVMPokerPlaceMy::turnNewGame()
{
    send("game_new");
}

void BVMPokerPlaceMy::turnContinue()
{
    send("continue");
}

} // namespace BV::Game::Poker::Place
