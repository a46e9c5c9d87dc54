/*
 * Deals a Durak game and decides which moves the table accepts. A move enters through a Make
 * method, which queues it while m_gameInfo is false, asks the matching Refusal method, and applies
 * the move only when no refusal text comes back. isLegal and legalMoves ask the same Refusal
 * methods, so listed and accepted moves follow one rule. The checks lean on m_avail, the map from
 * card id to open slots, which has to match the current field, hands and roles. setTable must run
 * before a deal, since the shuffled order is compared with m_template.
 */
#include "games/durak/BVDurakTable.h"

#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardHand.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BV::Game::Durak {

using Cards::Card::BVMCardDeck;
using Cards::Card::BVMCardHand;

namespace {

// Sort keys (suit weight, value) per trump suit 0..4, taken once from the toolkit's hand so
// that the rules and the shown hands agree on the order.
struct SortKeys {
    // Indexed by the card id itself, so entry 0 of the 53 stays unused.
    std::array<std::array<int32_t, 53>, 5> key{};
    SortKeys()
    {
        for (int32_t trump = 0; trump <= 4; ++trump) {
            // One card of value 3 from each suit, so the order in which the hand prints them
            // depends on the suits alone.
            auto hand = BVMCardHand::hand("2,15,28,41");
            hand->setTrump(trump);
            std::array<int32_t, 5> weight{};
            int32_t w = 0;
            std::string order = hand->toString();
            size_t pos = 0;
            // Reads the printed ids from left to right; a suit's position, 0 to 3, becomes its
            // weight. After the last id pos is one past the size, which ends the loop.
            while (pos <= order.size()) {
                size_t end = order.find(',', pos);
                if (end == std::string::npos)
                    end = order.size();
                const int32_t id = std::atoi(order.substr(pos, end - pos).c_str());
                if (id >= 1 && id <= 52)
                    weight[static_cast<size_t>(BVDurakTable::suitOf(id))] = w++;
                pos = end + 1;
            }
            // Values run from 2 to 14, so the factor 100 keeps suits apart: weight 1 gives 102 to
            // 114 and weight 2 starts at 202.
            for (int32_t id = 1; id <= 52; ++id)
                key[trump][id] = weight[BVDurakTable::suitOf(id)] * 100 + BVDurakTable::valueOf(id);
        }
    }
};

const SortKeys& sortKeys()
{
    static const SortKeys keys;
    return keys;
}

bool contains(const std::vector<int32_t>& list, int32_t v)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

} // namespace

// ---- Set-up

void BVDurakTable::setTable(int32_t placeCount, int32_t deckOption)
{
    // Out-of-range counts are pulled in: 1 becomes 2 and 9 becomes 6.
    m_placeCount = std::clamp(placeCount, 2, kMaxSeats);
    m_deckOption = deckOption;
    for (int32_t p = 0; p < kMaxSeats; ++p) {
        m_seats[p].exists = p < m_placeCount;
        m_seats[p].occupied = p < m_placeCount;
    }
    // A received order is checked against this list, so it has to be rebuilt whenever the deck
    // option changes.
    m_template.clear();
    auto deck = BVMCardDeck::deck(deckSize());
    for (const auto& card : deck->deck())
        m_template.push_back(card->id());
}

int32_t BVDurakTable::deckSize() const
{
    return deckSizeOf(m_deckOption);
}

int32_t BVDurakTable::deckSizeOf(int32_t deckOption)
{
    return deckOption == 2 ? 24 : deckOption == 3 ? 52 : 36;
}

// Types 2 and 3 allow transfers. Type 3 also raises the throw-in limit from 6 to 36, which isInAdd
// uses once the defender takes, except while the first-turn limit is in force.
void BVDurakTable::gameTypeSet(int32_t type)
{
    m_isPodkidnoy = true;
    m_maxPiecesInFirstTurn = 5;
    m_maxPiecesInTurn = 6;
    m_maxPiecesInThrowin = type == 3 ? 36 : 6;
    m_isPerevodnoy = type == 2 || type == 3;
}

void BVDurakTable::prioritySet(bool f)
{
    // Turning priority on switches m_autoend off; a later call with false does not switch it back
    // on.
    m_priorityPass = f;
    if (f)
        m_autoend = false;
}

void BVDurakTable::log(std::string_view text) const
{
    if (m_log)
        m_log(text);
}

// ---- Helpers

bool BVDurakTable::seatPlays(int32_t p) const
{
    // An empty hand is enough to be passed over by the seat searches, whether or not the seat has
    // a rank yet.
    return seatOk(p) && m_seats[p].occupied && !m_seats[p].hand.empty();
}

bool BVDurakTable::inHand(int32_t p, int32_t card) const
{
    return seatOk(p) && contains(m_seats[p].hand, card);
}

void BVDurakTable::sortHand(std::vector<int32_t>& hand, int32_t trumpSuit)
{
    const auto& key = sortKeys().key[static_cast<size_t>(std::clamp(trumpSuit, 0, 4))];
    // An id outside 1 to 52 has no key; it sorts to the end instead of indexing past the array.
    auto k = [&](int32_t id) { return id >= 1 && id <= 52 ? key[id] : std::numeric_limits<int32_t>::max(); };
    std::stable_sort(hand.begin(), hand.end(), [&](int32_t a, int32_t b) { return k(a) < k(b); });
}

bool BVDurakTable::fieldHasValue(int32_t value) const
{
    for (int32_t c : m_field)
        if (c != 0 && valueOf(c) == value)
            return true;
    return false;
}

int32_t BVDurakTable::unbeatenCount() const
{
    int32_t n = 0;
    // Beating cards lie in the odd slots, so the field {5, 0, 7, 9} has one unbeaten attack, card
    // 5 in slot 0.
    for (size_t i = 1; i < m_field.size(); i += 2)
        if (m_field[i] == 0)
            ++n;
    return n;
}

bool BVDurakTable::hasUnbeaten() const
{
    return unbeatenCount() > 0;
}

void BVDurakTable::setSeat(int32_t p, BVMGamePlaceState state, BVMGamePlaceLight light)
{
    if (!seatOk(p))
        return;
    m_seats[p].state = state;
    m_seats[p].light = light;
}

void BVDurakTable::refreshRounds()
{
    for (auto& s : m_seats)
        s.scoreRound = static_cast<int32_t>(s.hand.size());
}

void BVDurakTable::markRanked()
{
    for (int32_t p = 0; p < kMaxSeats; ++p)
        if (hasRank(p))
            setSeat(p, BVMGamePlaceStateMiss, BVMGamePlaceLightWhite);
}

// ---- The deal

void BVDurakTable::beginGame()
{
    // Hands, roles and the queue of early moves are left as they are; the overload that deals
    // resets them after this call.
    m_ctr = 1;
    m_avail.clear();
    m_winners.clear();
    m_deck.clear();
    m_field.clear();
    m_trash.clear();
    m_gameInfo = true;
}

bool BVDurakTable::beginGame(const std::vector<int32_t>& order)
{
    const size_t size = m_template.size();
    if (order.size() != size) {
        log("Fail - The deck does not match the table");
        return false;
    }
    {
        // Comparing sorted copies catches a duplicate or foreign card even when the count is
        // right. All checks come before the first change, so a refused order leaves the running
        // state intact.
        std::vector<int32_t> a = order, b = m_template;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b) {
            log("Fail - The deck does not match the table");
            return false;
        }
    }
    // Four hands of six empty a 24-card deck; five or six cannot be dealt at all.
    if (static_cast<int32_t>(size) < 6 * m_placeCount) {
        log("Fail - The deck is too small for this table");
        return false;
    }
    beginGame();
    m_queue.clear(); // moves of an earlier game must not replay into this one
    m_deck = order;
    std::array<std::vector<int32_t>, kMaxSeats> dealt;
    int32_t lastDealt = 0;
    for (int32_t p = 0; p < kMaxSeats; ++p) {
        if (!m_seats[p].exists)
            continue;
        for (int32_t k = 0; k < 6; ++k) {
            // Cards come off the back, six in a row for each seat, so the last entry of the order
            // is the first card of seat 0.
            lastDealt = m_deck.back();
            dealt[p].push_back(lastDealt);
            m_deck.pop_back();
        }
    }
    // If the deal uses up the deck, the last card dealt names the trump and stays in its owner's
    // hand. Otherwise the next card leaves the stock and is kept in m_kozyrpiece alone: two seats
    // and 36 cards leave m_deckcount at 23, not 24.
    if (m_deck.empty()) {
        m_kozyrpiece = lastDealt;
        m_empty = true;
    } else {
        m_kozyrpiece = m_deck.back();
        m_deck.pop_back();
        m_empty = false;
    }
    m_kozyrsuite = suitOf(m_kozyrpiece);
    for (int32_t p = 0; p < kMaxSeats; ++p) {
        auto& seat = m_seats[p];
        seat.hand = dealt[p];
        sortHand(seat.hand, m_kozyrsuite);
        seat.scoreGame = 0;
    }
    m_deckcount = static_cast<int32_t>(m_deck.size());
    // The lowest trump chooses the first attacker; without one the last attacker stays and no
    // card is shown (a computed id would name a card of another suit).
    int32_t lowest = 0;
    // Within one suit ids rise with the value, so comparing ids is enough to find the lowest
    // trump.
    for (int32_t p = 0; p < kMaxSeats; ++p)
        for (int32_t c : m_seats[p].hand)
            if (suitOf(c) == m_kozyrsuite && (lowest == 0 || c < lowest)) {
                lowest = c;
                m_current = p;
            }
    // The attacker kept from an earlier game may sit at a place that this table does not have.
    if (!seatOk(m_current))
        m_current = 0;
    m_showstart = lowest != 0 ? lowest : -1;
    // getNext searches onward from m_next, so it has to start at the attacker.
    m_next = m_current;
    getNext();
    m_avail.clear();
    // On an empty field slot 0 is the only place, and only the attacker's cards enter the map, so
    // turnRefusal turns everyone else away.
    for (int32_t c : m_seats[m_current].hand)
        m_avail[c] = {0};
    m_skip.clear();
    m_priority = m_prepriority = m_current;
    // Phases 0 and 3 refuse take and pass until phaseMake is accepted; phase 2 lets the defender
    // take as soon as a card lies on the field.
    m_phase = m_priorityPass ? 3 : 2;
    m_maxPiecesInTurn = m_rules > 0 ? m_maxPiecesInFirstTurn : 6;
    m_takes = m_passes = m_passedPlayers = 0;
    m_passed = false;
    for (int32_t p = 0; p < kMaxSeats; ++p)
        setSeat(p, BVMGamePlaceStateLight, BVMGamePlaceLightWhite);
    refreshRounds();
    // These two calls must follow the loop above, which would otherwise overwrite both seats.
    setSeat(m_current, BVMGamePlaceStateActive, BVMGamePlaceLightGreen);
    setSeat(m_next, BVMGamePlaceStateShine, BVMGamePlaceLightYellow);
    allClocks();
    return true;
}

// ---- Seat searches

BVDurakTable::Roles BVDurakTable::getNext(Roles r) const
{
    // Eight steps go round all six places and past the start, so the starting seat can be found
    // again when no other holds cards.
    for (int32_t k = 0; k < 8; ++k) {
        r.next = (r.next + 1) % kMaxSeats;
        if (seatPlays(r.next))
            return r;
    }
    // Nobody holds cards. next equal to current is the sign isGameEnd looks for outside quick
    // games.
    r.next = r.current;
    return r;
}

BVDurakTable::Roles BVDurakTable::getNextWithTeammates(Roles r, bool teammates) const
{
    // With one player out, the seat after next is tried, and if it is out its partner two places
    // on stands in. From next 1, seat 2 is tried, then seat 0, so the opposing team is still the
    // one chosen.
    if (m_team && m_winners.size() == 1) {
        r.next = (r.next + 1) % 4;
        if (!seatPlays(r.next))
            r.next = (r.next + 2) % 4;
        return r;
    }
    r = getNext(r);
    // Equal parity means the search found the attacker's own partner. With current 0 and found 2,
    // it goes on with seat 3.
    if (m_team && teammates && r.next % 2 == r.current % 2) {
        const int32_t found = r.next;
        for (int32_t k = 0; k < 4; ++k) {
            r.next = (r.next + 1) % 4;
            if (seatPlays(r.next))
                return r;
        }
        r.next = found;
    }
    return r;
}

BVDurakTable::Roles BVDurakTable::handOver(Roles r, bool teammates) const
{
    // Covers a defender whose partner is out and who was attacked from the seat after it. Say seat
    // 3 is out and 2 attacks 1: seat 1 becomes the attacker, the search gives 2, and two more
    // places give 0. Without that step seat 1 would turn straight back on seat 2, and seat 0 would
    // be left out.
    if (m_team && m_winners.size() == 1 && r.current == (r.next + 1) % 4 && hasRank((r.next + 2) % 4)) {
        r.current = r.next;
        r = getNextWithTeammates(r, true);
        r.next = (r.next + 2) % 4;
        return r;
    }
    r.current = r.next;
    return getNextWithTeammates(r, teammates);
}

int32_t BVDurakTable::otherNeighbour() const
{
    return getNextWithTeammates(roles(), false).next;
}

// ---- Checks

bool BVDurakTable::isGameEnd() const
{
    // A quick game ends with the first ranked seat; any other game ends when no second seat is
    // left to be attacked.
    if (!m_quick)
        return m_current == m_next;
    for (int32_t p = 0; p < kMaxSeats; ++p)
        if (hasRank(p))
            return true;
    return false;
}

std::vector<int32_t> BVDurakTable::isInBeat(int32_t c) const
{
    std::vector<int32_t> slots;
    const int32_t cs = suitOf(c), cv = valueOf(c);
    for (size_t k = 0; k + 1 < m_field.size(); k += 2) {
        if (m_field[k + 1] != 0 || m_field[k] == 0)
            continue;
        const int32_t a = m_field[k];
        const int32_t as = suitOf(a), av = valueOf(a);
        bool beats;
        // With suit 4 as trump, card 5 (suit 1, value 6) is beaten by card 9 (suit 1, value 10)
        // and also by card 41, a trump of value 3. A trump attack falls only to a higher trump.
        if (as != m_kozyrsuite)
            beats = (cs == as && cv > av) || cs == m_kozyrsuite;
        else
            beats = cs == m_kozyrsuite && cv > av;
        if (beats)
            slots.push_back(static_cast<int32_t>(k + 1));
    }
    return slots;
}

bool BVDurakTable::isInMove(int32_t c) const
{
    // Looks ahead on a copy of the roles to see who would defend after a transfer.
    const int32_t defender = handOver(roles(), true).next;
    // The new defender needs a card for each attack including the added one. Two attacks fill 4
    // slots, so a hand of 3 passes (4 < 6) and a hand of 2 does not (4 < 4).
    const bool fits = defender != m_next && seatOk(defender) &&
                      fieldCount() < 2 * static_cast<int32_t>(m_seats[defender].hand.size());
    return fits && fieldHasValue(valueOf(c));
}

bool BVDurakTable::isInAdd(int32_t c) const
{
    // "At least": a transfer can lay one attack card past the limit, and nothing may follow it.
    if (m_takes == 0 && fieldCount() >= 2 * m_maxPiecesInTurn)
        return false;
    if (m_takes != 0) {
        // While the first-turn limit is in force it also caps what is thrown to a taker; after
        // that the throw-in limit applies.
        const int32_t limit =
            m_maxPiecesInTurn == m_maxPiecesInFirstTurn ? m_maxPiecesInTurn : m_maxPiecesInThrowin;
        if (fieldCount() >= 2 * limit)
            return false;
    }
    const int32_t unbeaten = unbeatenCount();
    // Normally the unbeaten attacks may not outnumber the defender's cards. The cap is dropped
    // only for a taker when the two limits differ, such as 6 and 36 for type 3.
    if (m_takes == 0 || m_maxPiecesInTurn == m_maxPiecesInThrowin) {
        const int32_t defenderCards = seatOk(m_next) ? static_cast<int32_t>(m_seats[m_next].hand.size()) : 0;
        if (unbeaten >= defenderCards)
            return false;
    }
    return fieldHasValue(valueOf(c));
}

bool BVDurakTable::checkBeat() const
{
    struct Attack {
        int32_t card;
        int32_t slot;
    };
    std::vector<Attack> attacks;
    for (size_t k = 0; k + 1 < m_field.size(); k += 2)
        if (m_field[k] != 0 && m_field[k + 1] == 0)
            attacks.push_back({m_field[k], static_cast<int32_t>(k + 1)});
    if (attacks.empty())
        return true;
    const auto& key = sortKeys().key[static_cast<size_t>(std::clamp(m_kozyrsuite, 0, 4))];
    std::stable_sort(attacks.begin(), attacks.end(),
                     [&](const Attack& a, const Attack& b) { return key[a.card] < key[b.card]; });
    if (!seatOk(m_next))
        return false;
    std::vector<int32_t> copy = m_seats[m_next].hand;
    // Starts with the attack highest in hand order. The defender's hand is sorted upwards, so the
    // first match is the lowest card that m_avail allows on that slot.
    for (auto it = attacks.rbegin(); it != attacks.rend(); ++it) {
        if (copy.empty())
            return false;
        auto found = std::find_if(copy.begin(), copy.end(), [&](int32_t c) {
            auto e = m_avail.find(c);
            return e != m_avail.end() && contains(e->second, it->slot);
        });
        if (found == copy.end())
            return false;
        // A card can answer one attack only: a lone high trump against two open attacks leaves the
        // copy empty and the result is false.
        copy.erase(found);
    }
    return true;
}

bool BVDurakTable::hasAvailableMoves(int32_t me) const
{
    // Before the deal this counts as having moves, so nobody is taken to be stuck.
    if (!m_gameInfo)
        return true;
    if (!seatOk(me))
        return false;
    const auto& hand = m_seats[me].hand;
    if (me == m_next) {
        if (m_takes != 0)
            return true;
        // A slot equal to fieldCount() lies just past the field, so such a card is a transfer, not
        // a beat.
        for (int32_t c : hand) {
            auto e = m_avail.find(c);
            if (e != m_avail.end() && contains(e->second, fieldCount()))
                return true;
        }
        // The defender must be able to beat every open attack. Beating one of two counts as no
        // move, and autoReply then answers with Take.
        return checkBeat();
    }
    if (m_passed)
        return false;
    for (int32_t c : hand)
        if (m_avail.count(c))
            return true;
    if (m_takes != 0)
        return false;
    // With an attack still unbeaten the seat waits for the defender rather than being treated as
    // finished.
    return hasUnbeaten();
}

std::optional<BVDurakMove> BVDurakTable::autoReply(int32_t me, bool afterTurn) const
{
    if (!seatOk(me) || !m_gameInfo)
        return std::nullopt;
    // The opening attacker with priority has nothing left to add, so the opening phase can be
    // closed for it.
    if (afterTurn && (m_phase == 0 || m_phase == 3) && m_priorityPass && m_avail.empty() && m_priority == me)
        return BVDurakMove{BVDurakMove::Phase, me};
    const bool partnerOfDefender = m_team && me != m_next && me % 2 == m_next % 2;
    // With m_autoend off the decision stays with the player, unless the seat is in m_skip, holds
    // no cards or is the defender's partner.
    if (!m_autoend && !contains(m_skip, me) && !m_seats[me].hand.empty() && !partnerOfDefender)
        return std::nullopt;
    if (hasAvailableMoves(me) || hasRank(me))
        return std::nullopt;
    return BVDurakMove{me == m_next ? BVDurakMove::Take : BVDurakMove::Pass, me};
}

const char* BVDurakTable::turnRefusal(int32_t c, int32_t s, int32_t m) const
{
    const int32_t p = m - 1;
    if (!inHand(p, c))
        return "Fail - Player doesn't have this card";
    auto e = m_avail.find(c);
    if (e == m_avail.end())
        return "Fail - Unable to turn with this card";
    // The previous holder of the priority may still lay a card; take, phase and pass accept the
    // current holder only.
    if (m_priorityPass && p != m_priority && p != m_prepriority)
        return "Fail - This player has no priority";
    if (!contains(e->second, s))
        return "Fail - Unable to turn with this card to this place";
    // This bound has to come before m_field is indexed below. A slot equal to fieldCount() is
    // allowed as the next new one and is accepted there without reading the field.
    if (s < 0 || fieldCount() < s)
        return "EPIC Fail - Desynchronization!!";
    if (s == fieldCount() || m_field[s] == 0)
        return nullptr;
    return "Fail - Unable to place a card to this position";
}

const char* BVDurakTable::takeRefusal(int32_t m) const
{
    const int32_t p = m - 1;
    if (m_phase == 0 || m_phase == 3)
        return "Fail - Inappropriate situation to take";
    if (m_field.empty())
        return "Fail - Nothing to take";
    if (m_priorityPass && p != m_priority)
        return "Fail - This player has no priority";
    if (p != m_next)
        return "Fail - This player can not take cards";
    // m_takes stays set while others throw in, so a second take in the same bout is refused.
    if (m_takes != 0)
        return "Fail - This player already takes";
    return nullptr;
}

const char* BVDurakTable::phaseRefusal(int32_t m) const
{
    const int32_t p = m - 1;
    if (m_phase != 0 && m_phase != 3)
        return "Fail - Not a game situation";
    if (p != m_current)
        return "Fail - This player can not phase";
    if (m_priorityPass && p != m_priority)
        return "Fail - This player has no priority";
    // The opening is finished only once a card lies on the field.
    if (m_field.empty())
        return "Fail - Not a game situation";
    return nullptr;
}

const char* BVDurakTable::passRefusal(int32_t m) const
{
    const int32_t p = m - 1;
    if (m_phase == 0 || m_phase == 3 || m_field.empty())
        return "Fail - Not a game situation";
    // seatOk also guards the shift below, since p may be negative or too large when the player
    // number is wrong.
    if (!seatOk(p) || p == m_next || hasRank(p))
        return "Fail - This player can not vote for pass";
    if (m_priorityPass && p != m_priority)
        return "Fail - This player has no priority";
    // One bit per position: player 3 is position 2 and owns bit value 4.
    if (m_passedPlayers & (1 << p))
        return "Fail - This player already voted for pass";
    return nullptr;
}

// Before the deal a move is kept, encoded, to be replayed once the cards are out; one that
// names no card or seat of a table is dropped.
bool BVDurakTable::queuedEarly(bool valid, int32_t code)
{
    // Returns true for an invalid move as well, so the caller stops either way; only a valid one
    // is kept.
    if (m_gameInfo)
        return false;
    if (valid)
        m_queue.push_back(code);
    log("Fail - Not ready for playing");
    return true;
}

bool BVDurakTable::refused(const char* why) const
{
    if (why)
        log(why);
    return why != nullptr;
}

bool BVDurakTable::turnMake(int32_t c, int32_t s, int32_t m)
{
    // Card 17 to slot 2 by player 4 is stored as 17023. The bounds keep slot and seat below 1000,
    // so replayQueue can split the number again.
    if (queuedEarly(c >= 1 && c <= 52 && s >= 0 && s < 100 && playerNumberOk(m), c * 1000 + s * 10 + (m - 1)))
        return false;
    if (const char* why = turnRefusal(c, s, m)) {
        if (m_log) {
            std::string text = why;
            if (std::string_view(why) == "Fail - Unable to turn with this card")
                text += std::to_string(m_avail.size());
            log(text);
        }
        return false;
    }
    applyTurn(c, s, m);
    return true;
}

bool BVDurakTable::turnRecord(const BVDurakMove& move)
{
    if (turnMake(move.card, move.place, move.player + 1))
        return true;
    // Before the deal the first try has already queued the move; trying other slots would queue it
    // again.
    if (!move.adding || !m_gameInfo)
        return false;
    // Two attackers may name the same slot, and the record applied first fills it. A throw-in for
    // slot 4 is then tried at 6, 8 and 10, the last of six attack slots. A beating card gets no
    // retry, because its slot names the card it beats.
    for (int32_t s = move.place + 2; s <= 10; s += 2)
        if (turnMake(move.card, s, move.player + 1))
            return true;
    return false;
}

bool BVDurakTable::takeMake(int32_t m)
{
    if (queuedEarly(playerNumberOk(m), m) || refused(takeRefusal(m)))
        return false;
    applyTake();
    return true;
}

bool BVDurakTable::phaseMake(int32_t m)
{
    // Multiples of -1000 keep phases apart from passes, which are stored as -1 to -6, and from
    // takes, stored as 1 to 6.
    if (queuedEarly(playerNumberOk(m), -1000 * m) || refused(phaseRefusal(m)))
        return false;
    applyPhase();
    return true;
}

BVDurakPass BVDurakTable::passMake(int32_t m)
{
    if (queuedEarly(playerNumberOk(m), -m) || refused(passRefusal(m)))
        return BVDurakPass::Refused;
    return applyPass(m - 1);
}

bool BVDurakTable::isLegal(const BVDurakMove& move) const
{
    if (!m_gameInfo || move.player < 0 || move.player >= m_placeCount)
        return false;
    const int32_t m = move.player + 1;
    switch (move.kind) {
    case BVDurakMove::Turn: return turnRefusal(move.card, move.place, m) == nullptr;
    case BVDurakMove::Take: return takeRefusal(m) == nullptr;
    case BVDurakMove::Phase: return phaseRefusal(m) == nullptr;
    // A pass over an unbeaten attack that nobody takes would change nothing, so it is left out
    // here although passRefusal lets it through.
    case BVDurakMove::Pass: return passRefusal(m) == nullptr && (!hasUnbeaten() || m_takes != 0);
    }
    return false;
}

std::vector<BVDurakMove> BVDurakTable::legalMoves(int32_t p) const
{
    std::vector<BVDurakMove> out;
    if (!seatOk(p) || !m_gameInfo)
        return out;
    for (int32_t c : m_seats[p].hand) {
        auto e = m_avail.find(c);
        if (e == m_avail.end())
            continue;
        for (int32_t s : e->second) {
            // Even slots up to 10 are attack slots, so those moves are marked as adding and
            // turnRecord may shift them to a later slot.
            BVDurakMove move{BVDurakMove::Turn, p, c, s, s % 2 == 0 && s <= 10};
            if (isLegal(move))
                out.push_back(move);
        }
    }
    for (auto kind : {BVDurakMove::Take, BVDurakMove::Phase, BVDurakMove::Pass}) {
        BVDurakMove move{kind, p};
        if (isLegal(move))
            out.push_back(move);
    }
    return out;
}

void BVDurakTable::replayQueue()
{
    std::vector<int32_t> queue;
    // The queue is emptied before replaying, so a move that is queued again goes into the fresh
    // m_queue and not into the list being walked.
    queue.swap(m_queue);
    for (int32_t v : queue) {
        // Phases must be tested before passes, since both are negative: -3000 is player 3's phase
        // and -3 is that player's pass. Each move goes through the usual checks, and one that is
        // refused is dropped.
        if (v <= -1000)
            phaseMake(-v / 1000);
        else if (v < 0)
            passMake(-v);
        else if (v >= 1000)
            turnMake(v / 1000, (v % 1000) / 10, v % 10 + 1);
        else
            takeMake(v);
    }
}

} // namespace BV::Game::Durak
