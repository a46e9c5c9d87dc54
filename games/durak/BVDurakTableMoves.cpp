// BVDurakTable: applying the moves, the tables of the moves each seat may make, and the
// ends of bouts (drawing up, the next attacker).

#include "games/durak/BVDurakTable.h"

#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardHand.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BV::Game::Durak {

using Cards::Card::BVMCardDeck;
using Cards::Card::BVMCardHand;

// ---- Applying moves

void BVDurakTable::applyTurn(int32_t c, int32_t s, int32_t m)
{
    // Puts card c of player m into slot s, then rebuilds the move table for the current phase.
    // Players count from 1 and seats from 0, hence p = m - 1. In m_field an even slot holds an
    // attacking card and the odd slot after it the card that beats it, or 0 while it is open.
    log("Turn");
    const int32_t p = m - 1;
    m_showstart = -1;
    auto& hand = m_seats[p].hand;
    hand.erase(std::find(hand.begin(), hand.end(), c));
    // A slot equal to the field's length opens a pair: with two entries, s = 2 appends the card
    // and a 0 for its answer. A lower slot is filled in place.
    if (s == fieldCount()) {
        m_field.push_back(c);
        m_field.push_back(0);
    } else {
        m_field[s] = c;
    }
    // Opening slot 2 gives 4 == 2 + 2, while beating in slot 1 leaves a length of 2, not 3.
    const bool newPair = fieldCount() == s + 2;
    switch (m_phase) {
    case 0:
        if (m_priorityPass) {
            setAvailFirst();
        } else {
            m_phase = 1;
            setAvail(s, true);
        }
        break;
    case 1:
        m_passes = m_passedPlayers = 0;
        // A defender who opens a pair instead of beating transfers the attack. The handover comes
        // before setAvail, which reads m_next to tell the defender from those who throw in.
        if (m_isPerevodnoy && p == m_next && newPair) {
            handOver(true);
            m_priority = m_prepriority = m_current;
            setAvail(s, true);
        } else if (p == m_next || !newPair) {
            m_phase = 2;
            setAvail(s, false);
        } else {
            setAvail(s, true);
        }
        break;
    case 3:
        if (m_priorityPass) {
            setAvailFirst();
        } else {
            m_phase = 2;
            setAvail(s, true);
        }
        break;
    default:
        m_passes = m_passedPlayers = 0;
        setAvail(s, false);
        break;
    }
}

void BVDurakTable::applyTake()
{
    log("Take");
    m_passed = false;
    m_passes = m_passedPlayers = 0;
    m_takes = 1;
    setAvailTake();
    if (m_priorityPass) {
        m_priority = m_prepriority;
        setSeat(m_priority, BVMGamePlaceStateActive, BVMGamePlaceLightGreen);
    } else {
        lightAttackers();
    }
    // The defender is lit after lightAttackers, which outside a team game turns the defender's
    // seat green as well.
    setSeat(m_next, BVMGamePlaceStateShine, BVMGamePlaceLightRed);
    refreshRounds();
    allClocks();
}

// Every seat still in the bout that may throw in (in a team game, not the defender's side)
// becomes active.
void BVDurakTable::lightAttackers()
{
    for (int32_t p = 0; p < kMaxSeats; ++p) {
        if (!seatOk(p) || m_seats[p].state == BVMGamePlaceStateMiss)
            continue;
        if (m_team && p % 2 == m_next % 2)
            continue;
        setSeat(p, BVMGamePlaceStateActive, BVMGamePlaceLightGreen);
    }
}

void BVDurakTable::applyPhase()
{
    const int32_t was = m_phase;
    m_phase = was == 3 ? 2 : 1;
    // The last pair starts at fieldCount() - 2, so setAvail sees it as just opened and gives the
    // defender the move. A transfer is offered just when the phase left behind was 0.
    setAvail(fieldCount() - 2, was == 0);
}

// Counts a pass and ends the bout once the passes reach the number of occupied seats still
// playing, the defender apart. With four such seats that takes three passes. While a card is
// unbeaten and nobody has taken, the pass is not counted.
BVDurakPass BVDurakTable::applyPass(int32_t m)
{
    log("Pass");
    m_pickedUp = 0;
    if (hasUnbeaten() && m_takes == 0)
        return BVDurakPass::NoChange;
    setSeat(m, BVMGamePlaceStateLight, BVMGamePlaceLightWhite);
    m_clockMask |= 1 << m;
    m_passes += 1;
    m_passedPlayers |= 1 << m;
    int32_t count = 0;
    for (int32_t p = 0; p < kMaxSeats; ++p)
        if (seatOk(p) && m_seats[p].occupied && !hasRank(p) && p != m_next)
            ++count;
    if (!hasUnbeaten() && count == m_passes) {
        log("End Turn");
        endTurn();
        return BVDurakPass::Done;
    }
    // An unbeaten card at this point means the defender has taken, as the early return caught the
    // other case.
    if (count == m_passes) {
        log("End Take");
        endTake();
        return BVDurakPass::Done;
    }
    if (!m_priorityPass)
        return BVDurakPass::Counted;
    // With priority passing, the next seat round the table that is still playing and not defending
    // gets the right to throw in. m_prepriority keeps that seat, so setAvail can return to it
    // after the defender's answer.
    for (int32_t k = 1; k <= kMaxSeats; ++k) {
        const int32_t p = (m + k) % kMaxSeats;
        if (seatOk(p) && !hasRank(p) && p != m_next) {
            setSeat(p, BVMGamePlaceStateActive, BVMGamePlaceLightGreen);
            m_priority = m_prepriority = p;
            break;
        }
    }
    refreshRounds();
    allClocks();
    return BVDurakPass::Done;
}

// ---- Move tables

bool BVDurakTable::barred(int32_t p)
{
    if (m_addnearonly) {
        const int32_t neighbour = otherNeighbour();
        if (p != m_current && p != neighbour) {
            m_skip.push_back(p);
            return true;
        }
    }
    if (m_team && p % 2 == m_next % 2) {
        m_skip.push_back(p);
        return true;
    }
    return false;
}

void BVDurakTable::addThrowIns(int32_t p)
{
    for (int32_t c : m_seats[p].hand)
        if (isInAdd(c))
            m_avail[c] = {fieldCount()};
}

// Rebuilds the move table from the hands and the field, then decides who acts next. s is the slot
// just played, and t says whether the defender may still transfer the attack.
void BVDurakTable::setAvail(int32_t s, bool t)
{
    m_avail.clear();
    m_skip.clear();
    for (int32_t i = 0; i < kMaxSeats; ++i) {
        if (!seatOk(i) || !m_seats[i].occupied)
            continue;
        if (i != m_next) {
            if (!barred(i))
                addThrowIns(i);
        } else if (m_takes == 0) {
            for (int32_t c : m_seats[i].hand) {
                auto slots = isInBeat(c);
                if (t && m_isPerevodnoy && isInMove(c))
                    slots.push_back(fieldCount());
                if (!slots.empty())
                    m_avail[c] = std::move(slots);
            }
        }
    }
    refreshRounds();
    if (m_takes == 0) {
        const bool opened = t || fieldCount() == s + 2;
        if (m_priorityPass && opened) {
            for (int32_t p = 0; p < kMaxSeats; ++p)
                if (seatOk(p) && m_seats[p].state != BVMGamePlaceStateMiss)
                    setSeat(p, BVMGamePlaceStateLight, BVMGamePlaceLightWhite);
            setSeat(m_next, BVMGamePlaceStateActive, BVMGamePlaceLightYellow);
            m_priority = m_next;
        } else if (m_priorityPass) {
            // Another card still lies open, so the defender keeps the move, and the states, lights
            // and clocks stay as they were.
            if (hasUnbeaten())
                return;
            m_priority = m_prepriority;
            setSeat(m_priority, BVMGamePlaceStateActive, BVMGamePlaceLightGreen);
            setSeat(m_next, BVMGamePlaceStateShine, BVMGamePlaceLightYellow);
        } else if (opened) {
            for (int32_t p = 0; p < kMaxSeats; ++p)
                if (seatOk(p) && m_seats[p].state != BVMGamePlaceStateMiss)
                    setSeat(p, BVMGamePlaceStateLight, BVMGamePlaceLightGreen);
            setSeat(m_next, BVMGamePlaceStateActive, BVMGamePlaceLightYellow);
        } else {
            if (hasUnbeaten())
                return;
            m_passed = false;
            lightAttackers();
            setSeat(m_next, BVMGamePlaceStateShine, BVMGamePlaceLightYellow);
        }
    }
    markRanked();
    allClocks();
}

void BVDurakTable::setAvailFirst()
{
    refreshRounds();
    m_avail.clear();
    if (m_team && m_next % 2 == m_current % 2)
        return;
    addThrowIns(m_current);
}

void BVDurakTable::setAvailTake()
{
    refreshRounds();
    m_avail.clear();
    m_skip.clear();
    for (int32_t i = 0; i < kMaxSeats; ++i) {
        if (!seatOk(i) || !m_seats[i].occupied || i == m_next)
            continue;
        if (!barred(i))
            addThrowIns(i);
    }
}

// ---- Ends of bouts

void BVDurakTable::drawTo(int32_t p)
{
    // The trump card in m_kozyrpiece is drawn after the rest of the stock, and m_empty marks it as
    // gone. A hand of four with one card left in m_deck takes that card, then the trump, and stops
    // at six.
    auto& hand = m_seats[p].hand;
    bool drew = false;
    while (hand.size() < 6 && !m_empty) {
        drew = true;
        if (!m_deck.empty()) {
            hand.push_back(m_deck.back());
            m_deck.pop_back();
        } else {
            hand.push_back(m_kozyrpiece);
            m_empty = true;
        }
    }
    if (drew)
        sortHand(hand, m_kozyrsuite);
}

void BVDurakTable::fillHands()
{
    m_maxPiecesInTurn = 6;
    m_takes = 0;
    // Drawing starts with the attacker and leaves the defender to the end, so it has to run before
    // handOver changes the roles.
    for (int32_t i = 0; i < kMaxSeats; ++i) {
        const int32_t p = (m_current + i) % kMaxSeats;
        if (!seatOk(p) || p == m_next)
            continue;
        drawTo(p);
    }
    if (seatOk(m_next))
        drawTo(m_next);
    // Hands still empty after the refill share one place, and m_ctr moves on by their number: two
    // going out at place 1 both score 1, and the next scores 3.
    int32_t out = 0;
    for (int32_t p = 0; p < kMaxSeats; ++p) {
        if (seatOk(p) && m_seats[p].hand.empty() && m_seats[p].scoreGame == 0) {
            m_seats[p].scoreGame = m_ctr;
            m_winners.emplace_back(p, m_ctr);
            ++out;
        }
    }
    m_ctr += out;
}

void BVDurakTable::endTurn()
{
    for (int32_t c : m_field)
        if (c != 0)
            m_trash.push_back(c);
    m_field.clear();
    fillHands();
    m_phase = 0;
    m_passed = false;
    // The trump card lies outside m_deck and is added until it is drawn, so 10 cards there count
    // as 11.
    m_deckcount = static_cast<int32_t>(m_deck.size()) + (m_empty ? 0 : 1);
    // fillHands has already recorded this bout's winners, which the test relies on. Adding 2
    // modulo 4 turns to the partner's seat, as from 3 to 1.
    if (m_team && m_winners.size() == 1 && m_current == (m_next + 1) % 4 && hasRank((m_current + 2) % 4)) {
        m_next = m_current;
        getNextWithTeammates(false);
        m_next = (m_next + 2) % 4;
    } else {
        m_next = m_current;
        getNextWithTeammates(false);
    }
    handOver(true);
    newBout();
}

void BVDurakTable::endTake()
{
    // The cards go into the hand before fillHands, so they count towards the six and a taker
    // holding enough draws nothing. m_pickedUp later tells the model that the bout ended in a
    // take.
    if (seatOk(m_next)) {
        auto& hand = m_seats[m_next].hand;
        for (int32_t c : m_field)
            if (c != 0) {
                hand.push_back(c);
                ++m_pickedUp;
            }
        sortHand(hand, m_kozyrsuite);
    }
    m_field.clear();
    fillHands();
    m_phase = 0;
    m_passed = false;
    m_deckcount = static_cast<int32_t>(m_deck.size()) + (m_empty ? 0 : 1);
    handOver(false);
    handOver(true);
    newBout();
}

void BVDurakTable::newBout()
{
    m_avail.clear();
    // Both callers have cleared the field, so slot 0 equals its length and applyTurn will open the
    // first pair there.
    if (seatOk(m_current))
        for (int32_t c : m_seats[m_current].hand)
            m_avail[c] = {0};
    for (int32_t p = 0; p < kMaxSeats; ++p)
        if (seatOk(p) && m_seats[p].state != BVMGamePlaceStateMiss)
            setSeat(p, BVMGamePlaceStateLight, BVMGamePlaceLightWhite);
    refreshRounds();
    setSeat(m_current, BVMGamePlaceStateActive, BVMGamePlaceLightGreen);
    setSeat(m_next, BVMGamePlaceStateShine, BVMGamePlaceLightYellow);
    markRanked();
    allClocks();
    m_priority = m_prepriority = m_current;
}

} // namespace BV::Game::Durak
