#include "games/durak/BVDurakTable.h"

#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardHand.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BV::Game::Durak {

using Common::Card::BVMCardDeck;
using Common::Card::BVMCardHand;

namespace {

// Sort keys (suit weight, value) per trump suit 0..4, taken once from the toolkit's hand so
// that the rules and the shown hands agree on the order.
struct SortKeys {
    std::array<std::array<int32_t, 53>, 5> key{};
    SortKeys()
    {
        for (int32_t trump = 0; trump <= 4; ++trump) {
            auto hand = BVMCardHand::hand("2,15,28,41");
            hand->setTrump(trump);
            std::array<int32_t, 5> weight{};
            int32_t w = 0;
            std::string order = hand->toString();
            size_t pos = 0;
            while (pos <= order.size()) {
                size_t end = order.find(',', pos);
                if (end == std::string::npos)
                    end = order.size();
                const int32_t id = std::atoi(order.substr(pos, end - pos).c_str());
                if (id >= 1 && id <= 52)
                    weight[static_cast<size_t>(BVDurakTable::suitOf(id))] = w++;
                pos = end + 1;
            }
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
    m_placeCount = std::clamp(placeCount, 2, kMaxSeats);
    m_deckOption = deckOption;
    for (int32_t p = 0; p < kMaxSeats; ++p) {
        m_seats[p].exists = p < m_placeCount;
        m_seats[p].occupied = p < m_placeCount;
    }
    m_template.clear();
    auto deck = BVMCardDeck::deck(deckSize());
    for (const auto& card : deck->deck())
        m_template.push_back(card->id());
}

int32_t BVDurakTable::deckSize() const
{
    return m_deckOption == 2 ? 24 : m_deckOption == 3 ? 52 : 36;
}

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
    return seatOk(p) && m_seats[p].occupied && !m_seats[p].hand.empty();
}

bool BVDurakTable::inHand(int32_t p, int32_t card) const
{
    return seatOk(p) && contains(m_seats[p].hand, card);
}

void BVDurakTable::sortHand(std::vector<int32_t>& hand, int32_t trumpSuit)
{
    const auto& key = sortKeys().key[static_cast<size_t>(std::clamp(trumpSuit, 0, 4))];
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
            lastDealt = m_deck.back();
            dealt[p].push_back(lastDealt);
            m_deck.pop_back();
        }
    }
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
    for (int32_t p = 0; p < kMaxSeats; ++p)
        for (int32_t c : m_seats[p].hand)
            if (suitOf(c) == m_kozyrsuite && (lowest == 0 || c < lowest)) {
                lowest = c;
                m_current = p;
            }
    if (!seatOk(m_current))
        m_current = 0;
    m_showstart = lowest != 0 ? lowest : -1;
    m_next = m_current;
    getNext();
    m_avail.clear();
    for (int32_t c : m_seats[m_current].hand)
        m_avail[c] = {0};
    m_skip.clear();
    m_priority = m_prepriority = m_current;
    m_phase = m_priorityPass ? 3 : 2;
    m_maxPiecesInTurn = m_rules > 0 ? m_maxPiecesInFirstTurn : 6;
    m_takes = m_passes = m_passedPlayers = 0;
    m_passed = false;
    for (int32_t p = 0; p < kMaxSeats; ++p)
        setSeat(p, BVMGamePlaceStateLight, BVMGamePlaceLightWhite);
    refreshRounds();
    setSeat(m_current, BVMGamePlaceStateActive, BVMGamePlaceLightGreen);
    setSeat(m_next, BVMGamePlaceStateShine, BVMGamePlaceLightYellow);
    allClocks();
    return true;
}

// ---- Seat searches

BVDurakTable::Roles BVDurakTable::getNext(Roles r) const
{
    for (int32_t k = 0; k < 8; ++k) {
        r.next = (r.next + 1) % kMaxSeats;
        if (seatPlays(r.next))
            return r;
    }
    r.next = r.current;
    return r;
}

BVDurakTable::Roles BVDurakTable::getNextWithTeammates(Roles r, bool teammates) const
{
    if (m_team && m_winners.size() == 1) {
        r.next = (r.next + 1) % 4;
        if (!seatPlays(r.next))
            r.next = (r.next + 2) % 4;
        return r;
    }
    r = getNext(r);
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
    const int32_t defender = handOver(roles(), true).next;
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
        const int32_t limit =
            m_maxPiecesInTurn == m_maxPiecesInFirstTurn ? m_maxPiecesInTurn : m_maxPiecesInThrowin;
        if (fieldCount() >= 2 * limit)
            return false;
    }
    const int32_t unbeaten = unbeatenCount();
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
    for (auto it = attacks.rbegin(); it != attacks.rend(); ++it) {
        if (copy.empty())
            return false;
        auto found = std::find_if(copy.begin(), copy.end(), [&](int32_t c) {
            auto e = m_avail.find(c);
            return e != m_avail.end() && contains(e->second, it->slot);
        });
        if (found == copy.end())
            return false;
        copy.erase(found);
    }
    return true;
}

bool BVDurakTable::hasAvailableMoves(int32_t me) const
{
    if (!m_gameInfo)
        return true;
    if (!seatOk(me))
        return false;
    const auto& hand = m_seats[me].hand;
    if (me == m_next) {
        if (m_takes != 0)
            return true;
        for (int32_t c : hand) {
            auto e = m_avail.find(c);
            if (e != m_avail.end() && contains(e->second, fieldCount()))
                return true;
        }
        return checkBeat();
    }
    if (m_passed)
        return false;
    for (int32_t c : hand)
        if (m_avail.count(c))
            return true;
    if (m_takes != 0)
        return false;
    return hasUnbeaten();
}

std::optional<BVDurakMove> BVDurakTable::autoReply(int32_t me, bool afterTurn) const
{
    if (!seatOk(me) || !m_gameInfo)
        return std::nullopt;
    if (afterTurn && (m_phase == 0 || m_phase == 3) && m_priorityPass && m_avail.empty() && m_priority == me)
        return BVDurakMove{BVDurakMove::Phase, me};
    const bool partnerOfDefender = m_team && me != m_next && me % 2 == m_next % 2;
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
    if (m_priorityPass && p != m_priority && p != m_prepriority)
        return "Fail - This player has no priority";
    if (!contains(e->second, s))
        return "Fail - Unable to turn with this card to this place";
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
    if (!seatOk(p) || p == m_next || hasRank(p))
        return "Fail - This player can not vote for pass";
    if (m_priorityPass && p != m_priority)
        return "Fail - This player has no priority";
    if (m_passedPlayers & (1 << p))
        return "Fail - This player already voted for pass";
    return nullptr;
}

// Before the deal a move is kept, encoded, to be replayed once the cards are out; one that
// names no card or seat of a table is dropped.
bool BVDurakTable::queuedEarly(bool valid, int32_t code)
{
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
    if (!move.adding || !m_gameInfo)
        return false;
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
    queue.swap(m_queue);
    for (int32_t v : queue) {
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

// ---- Applying moves

void BVDurakTable::applyTurn(int32_t c, int32_t s, int32_t m)
{
    log("Turn");
    const int32_t p = m - 1;
    m_showstart = -1;
    auto& hand = m_seats[p].hand;
    hand.erase(std::find(hand.begin(), hand.end(), c));
    if (s == fieldCount()) {
        m_field.push_back(c);
        m_field.push_back(0);
    } else {
        m_field[s] = c;
    }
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
    setAvail(fieldCount() - 2, was == 0);
}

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
    if (count == m_passes) {
        log("End Take");
        endTake();
        return BVDurakPass::Done;
    }
    if (!m_priorityPass)
        return BVDurakPass::Counted;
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
    for (int32_t i = 0; i < kMaxSeats; ++i) {
        const int32_t p = (m_current + i) % kMaxSeats;
        if (!seatOk(p) || p == m_next)
            continue;
        drawTo(p);
    }
    if (seatOk(m_next))
        drawTo(m_next);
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
    m_deckcount = static_cast<int32_t>(m_deck.size()) + (m_empty ? 0 : 1);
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

// ---- Winnings

namespace {

enum class Share : int32_t { None, Mul, Third, Div };
struct ShareRow {
    int32_t count, rank, seats;
    Share kind;
    double x;
};

// sharing, rank, seats -> the pot's share
constexpr ShareRow kShares[] = {
    {1, 1, 2, Share::Div, 1},     {1, 1, 3, Share::Mul, 0.8},   {1, 1, 4, Share::Mul, 0.6},
    {1, 1, 5, Share::Mul, 0.5},   {1, 1, 6, Share::Mul, 0.4},   {1, 2, 3, Share::Mul, 0.2},
    {1, 2, 4, Share::Mul, 0.3},   {1, 2, 5, Share::Mul, 0.3},   {1, 2, 6, Share::Mul, 0.3},
    {1, 3, 4, Share::Mul, 0.1},   {1, 3, 5, Share::Mul, 0.15},  {1, 3, 6, Share::Mul, 0.15},
    {1, 4, 5, Share::Mul, 0.05},  {1, 4, 6, Share::Mul, 0.1},   {1, 5, 6, Share::Mul, 0.05},
    {2, 1, 2, Share::Mul, 0.5},   {2, 1, 3, Share::Mul, 0.5},   {2, 1, 4, Share::Mul, 0.45},
    {2, 1, 5, Share::Mul, 0.4},   {2, 1, 6, Share::Mul, 0.35},  {2, 2, 3, Share::Mul, 0.1},
    {2, 2, 4, Share::Mul, 0.2},   {2, 2, 5, Share::Mul, 0.225}, {2, 2, 6, Share::Mul, 0.225},
    {2, 3, 4, Share::Mul, 0.05},  {2, 3, 5, Share::Mul, 0.1},   {2, 3, 6, Share::Mul, 0.125},
    {2, 4, 5, Share::Mul, 0.025}, {2, 4, 6, Share::Mul, 0.075}, {2, 5, 6, Share::Mul, 0.025},
    {3, 1, 3, Share::Div, 3},     {3, 1, 4, Share::Div, 3},     {3, 1, 5, Share::Third, 0.95},
    {3, 1, 6, Share::Third, 0.85}, {3, 2, 4, Share::Third, 0.4}, {3, 2, 5, Share::Third, 0.5},
    {3, 2, 6, Share::Third, 0.55}, {3, 3, 5, Share::Third, 0.2}, {3, 3, 6, Share::Mul, 0.1},
    {3, 4, 6, Share::Mul, 0.05},  {4, 1, 4, Share::Mul, 0.25},  {4, 1, 5, Share::Mul, 0.25},
    {4, 1, 6, Share::Mul, 0.2375}, {4, 2, 5, Share::Mul, 0.125}, {4, 2, 6, Share::Mul, 0.15},
    {4, 3, 6, Share::Mul, 0.075}, {5, 1, 5, Share::Mul, 0.2},   {5, 1, 6, Share::Mul, 0.2},
    {5, 2, 6, Share::Mul, 0.12},  {6, 1, 6, Share::Div, 6},
};

int32_t clampWin(double v)
{
    if (!(v > 0))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

int32_t clampWin(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}

} // namespace

int32_t BVDurakTable::onGetWinForPlace(int32_t position, int32_t bet) const
{
    if (!seatOk(position)) {
        log("ERROR - Place does not exist !!!!!!");
        return 0;
    }
    const int32_t id = position + 1;
    const int32_t rank = m_seats[position].scoreGame;
    if (rank <= 0) {
        if (m_log)
            log("Player " + std::to_string(id) + " did not win in this game");
        return 0;
    }
    if (m_log)
        log("Player " + std::to_string(id) + " is the " + std::to_string(rank) + "-th");
    if (m_team) {
        log("It's a team victory!");
        int32_t holder = -1;
        for (int32_t p = 0; p < m_placeCount; ++p)
            if (seatOk(p) && m_seats[p].scoreGame <= 0)
                holder = p;
        if (holder >= 0)
            return holder % 2 == position % 2 ? 0 : clampWin(2 * static_cast<int64_t>(bet));
        return bet;
    }
    int32_t count = 0;
    for (int32_t p = 0; p < m_placeCount; ++p)
        if (seatOk(p) && m_seats[p].scoreGame == rank)
            ++count;
    const int32_t seats = m_placeCount;
    if (m_log)
        log("Player " + std::to_string(id) + " gains the result " + std::to_string(100 * count + 10 * rank + seats));
    const int64_t pot = static_cast<int64_t>(bet) * seats;
    if (m_quick)
        return clampWin(pot / count);
    for (const auto& row : kShares) {
        if (row.count != count || row.rank != rank || row.seats != seats)
            continue;
        switch (row.kind) {
        case Share::Mul: return clampWin(static_cast<double>(pot) * row.x);
        case Share::Third: return clampWin(static_cast<double>(pot) * row.x / 3);
        case Share::Div: return clampWin(pot / static_cast<int64_t>(row.x));
        case Share::None: break;
        }
    }
    if (m_log)
        log("Player " + std::to_string(id) + " shows fantastic impossible result!");
    return 0;
}

void BVDurakTable::onSendSurrenderBefore(int32_t position)
{
    m_ctrBackup = m_ctr;
    m_backup = m_winners;
    for (int32_t p = 0; p < kMaxSeats; ++p)
        m_scoreBackup[p] = m_seats[p].scoreGame;
    int32_t given = 0;
    for (int32_t p = 0; p < kMaxSeats; ++p) {
        if (seatOk(p) && p != position && m_seats[p].scoreGame <= 0) {
            m_seats[p].scoreGame = m_ctr;
            m_winners.emplace_back(p, m_ctr);
            ++given;
        }
    }
    m_ctr += given;
    if (hasRank(position))
        std::erase_if(m_winners, [&](const auto& w) { return w.first == position; });
}

void BVDurakTable::onSendSurrenderAfter(int32_t position)
{
    m_winners = m_backup;
    m_ctr = m_ctrBackup;
    for (int32_t p = 0; p < kMaxSeats; ++p)
        m_seats[p].scoreGame = m_scoreBackup[p];
}

void BVDurakTable::draw()
{
    m_ctrBackup = m_ctr;
    m_backup = m_winners;
    int32_t given = 0;
    for (int32_t p = 0; p < kMaxSeats; ++p) {
        if (seatOk(p) && m_seats[p].scoreGame <= 0) {
            m_seats[p].scoreGame = m_ctr;
            m_winners.emplace_back(p, m_ctr);
            ++given;
        }
    }
    m_ctr += given;
}

bool BVDurakTable::operator==(const BVDurakTable& o) const
{
    return m_team == o.m_team && m_isPerevodnoy == o.m_isPerevodnoy && m_priorityPass == o.m_priorityPass &&
           m_addnearonly == o.m_addnearonly && m_quick == o.m_quick && m_maxPiecesInTurn == o.m_maxPiecesInTurn &&
           m_maxPiecesInThrowin == o.m_maxPiecesInThrowin && m_gameInfo == o.m_gameInfo && m_avail == o.m_avail &&
           m_winners == o.m_winners && m_ctr == o.m_ctr && m_empty == o.m_empty && m_showstart == o.m_showstart &&
           m_takes == o.m_takes && m_kozyrpiece == o.m_kozyrpiece && m_current == o.m_current &&
           m_next == o.m_next && m_priority == o.m_priority && m_prepriority == o.m_prepriority &&
           m_phase == o.m_phase && m_passes == o.m_passes && m_passedPlayers == o.m_passedPlayers &&
           m_deck == o.m_deck && m_field == o.m_field && m_placeCount == o.m_placeCount &&
           [&] {
               for (int32_t p = 0; p < kMaxSeats; ++p)
                   if (m_seats[p].hand != o.m_seats[p].hand || m_seats[p].scoreGame != o.m_seats[p].scoreGame)
                       return false;
               return true;
           }();
}

} // namespace BV::Game::Durak
