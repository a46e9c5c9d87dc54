/*
 * Carries out what the player does from the own seat: bids, answers, claims and the discard. The
 * turn functions test the deal's state again when called, and often the seat's role too, so a
 * press that comes too late has no effect. Answers then leave through the seat's doTurn methods or
 * through send, while the discard moves cards between the hand, the line field and the trash.
 */
#include "games/preference/views/BVVPrefSeatOps.h"

#include "core/BVData.h"
#include "game/framework/BVGameCentralizedBase.h"
#include "games/preference/BVMPref.h"
#include "games/preference/BVMPrefConvention.h"
#include "games/preference/BVPrefSounds.h"

namespace BV::Game::Pref::Ops {

namespace {
// Null without a game or when the convention is of another type. The rule queries below then
// answer false.
std::shared_ptr<Convention::BVMPrefConvention> conventionOf(const BVMPrefPlaceMy& seat)
{
    return seat.m_gamePref ? std::dynamic_pointer_cast<Convention::BVMPrefConvention>(seat.m_gamePref->m_convention)
                           : nullptr;
}

// Makes the whole hand active or inactive through its view; a hand without a fitting view is left
// alone.
void lightHand(BVMPrefPlaceMy& seat, bool active)
{
    if (auto v = seat.m_hand ? std::dynamic_pointer_cast<IBVVPrefHand>(seat.m_hand->view()) : nullptr)
        v->cardsPropertyActive(nullptr, active, false, 0.0f);
}
} // namespace

// A seat without a game reports BVPrefStateNone, so callers can compare states without testing the
// game pointer first.
int32_t stateOf(const BVMPrefPlaceMy& seat)
{
    return seat.m_gamePref ? seat.m_gamePref->m_state : BVPrefStateNone;
}

// Every turn carries the state it was made in, followed by the caller's attributes. It goes out
// only if the game's adapter is a BVGameCentralizedBase; otherwise the call has no effect.
void send(BVMPrefPlaceMy& seat, const std::vector<std::pair<std::string, std::string>>& attrs)
{
    auto turn = BV::Common::BVData::bvData("turn");
    turn->attrAdd("gamestate", stateOf(seat));
    for (const auto& [name, value] : attrs)
        turn->attrAdd(name, value);
    auto* c = seat.m_gamePref ? dynamic_cast<BVGameCentralizedBase*>(seat.m_gamePref->m_adapterHelper) : nullptr;
    if (c)
        c->gameTurnMake(turn);
}

int32_t lineCards(const BVMPrefPlaceMy& seat)
{
    auto line = seat.m_gamePref ? seat.m_gamePref->m_lineField : nullptr;
    return line ? line->cardCountNoGap() : 0;
}

// Lays one card of the discard on the line. It is refused when two cards already lie there or the
// card is not in the hand, and the result tells whether the card moved.
bool snestiOneCardWithDelay(BVMPrefPlaceMy& seat, const BVCardPtr& card, float delay)
{
    auto line = seat.m_gamePref ? seat.m_gamePref->m_lineField : nullptr;
    if (!card || !line || stateOf(seat) != BVPrefStateSnos || line->cardCountNoGap() > 1 || !seat.m_hand ||
        !seat.m_hand->pieceFind(card->id()))
        return false;
    card->move(seat.m_hand, line, delay);
    // The count is read again after the move: with the second card down the discard is full, so
    // the hand goes inactive until a card is taken back.
    if (line->cardCountNoGap() > 1)
        lightHand(seat, false);
    if (auto s = prefSounds())
        s->playCardPut(delay, 1.0f);
    return true;
}

// The reverse of laying a card. Taking one back always leaves room on the line, so the hand
// becomes active again.
bool revertOneCardWithDelay(BVMPrefPlaceMy& seat, const BVCardPtr& card, float delay)
{
    auto line = seat.m_gamePref ? seat.m_gamePref->m_lineField : nullptr;
    if (!card || !line || stateOf(seat) != BVPrefStateSnos || line->cardCountNoGap() == 0 ||
        !line->pieceFind(card->id()))
        return false;
    card->move(line, seat.m_hand, delay);
    lightHand(seat, true);
    return true;
}

// Finishes the discard: only the declarer may do it, and only with two cards on the line.
bool turnSnestiTwoCardsWithDelay(BVMPrefPlaceMy& seat, float delay)
{
    auto* game = seat.m_gamePref;
    auto line = game ? game->m_lineField : nullptr;
    if (!line || !game->m_trash || stateOf(seat) != BVPrefStateSnos || line->cardCountNoGap() < 2 || !seat.m_declarer)
        return false;
    auto cards = line->piecesUseCount(2);
    // The list is written out before the cards leave the line, and this text is what the turn
    // sends as "set".
    const std::string list = cards->toString();
    cards->move(line, game->m_trash, delay);
    if (auto s = prefSounds())
        s->playCardPut(delay, 1.0f);
    send(seat, {{"set", list}});
    lightHand(seat, false);
    return true;
}

// Anyone may bid during the bidding, but in the contract state only the declarer may. Passing and
// the two miseres below are limited to the bidding.
void turnBid(BVMPrefPlaceMy& seat, int32_t bid)
{
    const int32_t st = stateOf(seat);
    if (st == BVPrefStateTorgovlya || (st == BVPrefStateZakaz && seat.m_declarer))
        seat.doTurnBid(bid);
}

void turnBidPass(BVMPrefPlaceMy& seat)
{
    if (stateOf(seat) == BVPrefStateTorgovlya)
        seat.doTurnBid(BVPrefOrderPass);
}

void turnBidMisere(BVMPrefPlaceMy& seat)
{
    if (stateOf(seat) == BVPrefStateTorgovlya)
        seat.doTurnBid(BVPrefOrderMisere);
}

void turnBidMisereNoPrikup(BVMPrefPlaceMy& seat)
{
    if (stateOf(seat) == BVPrefStateTorgovlya)
        seat.doTurnBid(BVPrefOrderMisereNoPrikup);
}

bool exitWithout3Allowed(const BVMPrefPlaceMy& seat)
{
    auto c = conventionOf(seat);
    return c && c->m_exitWithout3;
}

bool stalingrad(const BVMPrefPlaceMy& seat)
{
    auto c = conventionOf(seat);
    return c && c->m_stalingrad;
}

// Needs the contract state, a convention that allows it and the declarer's seat. The choice is
// sent as an order value under "set", the same attribute the discard uses.
void turnExitWithout3(BVMPrefPlaceMy& seat)
{
    if (stateOf(seat) == BVPrefStateZakaz && exitWithout3Allowed(seat) && seat.m_declarer)
        send(seat, {{"set", std::to_string(BVPrefOrderExitWithout3)}});
}

// For the defenders only. The answer is 1 for catching and 2 for passing; after it is made, the
// seat is marked locally to match.
void turnMisereSelect(BVMPrefPlaceMy& seat, bool whist)
{
    if (stateOf(seat) != BVPrefStateMisereSelect || seat.m_declarer)
        return;
    seat.doTurnMisereSelect(whist ? 1 : 2);
    if (whist)
        seat.whist();
    else
        seat.pass();
}

void turnWhistOrPass(BVMPrefPlaceMy& seat, int32_t answer)
{
    if (stateOf(seat) != BVPrefStateWhist || seat.m_declarer)
        return;
    seat.doTurnWhistOrPass(answer);
    // Any answer other than whist or half whist marks the seat as passed.
    if (answer == BVPrefOrderWhist)
        seat.whist();
    else if (answer == BVPrefOrderHalfWhist)
        seat.halfWhist();
    else
        seat.pass();
}

// Only a defender who has whisted is asked: 1 plays open, 2 closed.
void turnOpenOrClose(BVMPrefPlaceMy& seat, bool open)
{
    if (stateOf(seat) == BVPrefStateOpenOrClose && !seat.m_declarer && seat.m_whist)
        seat.doTurnOpenOrClose(open ? 1 : 2);
}

void turnSelfGame(BVMPrefPlaceMy& seat, bool yes)
{
    if (stateOf(seat) == BVPrefStateSelfGame)
        seat.doTurnSelfGame(yes ? 1 : 2);
}

// Unlike the answer to a claim above, making one belongs to the play state, and the variant is
// sent unchanged as "button".
void turnRequestSelfGame(BVMPrefPlaceMy& seat, int32_t variant)
{
    if (stateOf(seat) == BVPrefStateGame)
        send(seat, {{"button", std::to_string(variant)}});
}

void turnReturnSnosTurn(BVMPrefPlaceMy& seat)
{
    turnSnestiTwoCardsWithDelay(seat, 1.0f);
}

void turnReturnSnosReturn(BVMPrefPlaceMy& seat)
{
    auto line = seat.m_gamePref ? seat.m_gamePref->m_lineField : nullptr;
    if (!line)
        return;
    // Both ends are read before either card moves, since taking the first away changes what the
    // line holds. With a single card both are the same piece, and it is returned only once.
    auto first = line->pieceFirst();
    auto last = line->pieceLast();
    if (first)
        revertOneCardWithDelay(seat, first, 0.01f);
    // The second card starts 0.5 later than the first, so the two return one after the other.
    if (last && last != first)
        revertOneCardWithDelay(seat, last, 0.51f);
}

} // namespace BV::Game::Pref::Ops
