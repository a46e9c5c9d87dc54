// BVDurakTable: the winnings of a finished game, surrender, the draw, and the comparison of
// two tables.

#include "games/durak/BVDurakTable.h"

#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardHand.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BV::Game::Durak {

using Cards::Card::BVMCardDeck;
using Cards::Card::BVMCardHand;

// ---- Winnings

namespace {

// Says how a row's x turns the pot into one player's share: Mul multiplies, Third multiplies and
// splits by three, Div divides in whole numbers.
enum class Share : int32_t { None, Mul, Third, Div };
// One payout rule: how many players share a place, the place itself, the seats at the table, and
// the factor. At four seats, two sharing first take 0.45 each and the next player, ranked third,
// takes 0.1, which uses up the pot.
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

// The negated test sends NaN to 0 along with zero and negative values. The upper bound is checked
// before the cast, which is undefined for a double outside the int32_t range. Otherwise the
// fraction is dropped, so 12.9 pays 12.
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

// Works out what the seat at a zero-based position wins for a stake of bet. Its place, the number
// of seats sharing that place and the table size pick a row of kShares. Team and quick games go by
// simpler rules, and a seat without a place wins 0.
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
        // A seat still without a place marks the losing side by its parity, and the opposite side
        // gets twice the stake, 100 for a bet of 50. With everybody placed, the stake comes back
        // unchanged.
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
    // Widened before the multiplication, so that a large stake cannot overflow int32_t.
    const int64_t pot = static_cast<int64_t>(bet) * seats;
    if (m_quick)
        return clampWin(pot / count);
    // A stake of 100 at four seats makes a pot of 400; two sharing first match the row 2, 1, 4 and
    // get 180 each. A combination found in no row pays 0.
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

// Gives the other unplaced seats the current place, so that winnings can be worked out as if this
// player had lost. With m_ctr = 2 and two such seats, both score 2 and m_ctr becomes 4. The old
// state is saved first for onSendSurrenderAfter.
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

// Must follow onSendSurrenderBefore, whose saved scores, winners and counter it puts back;
// position plays no part.
void BVDurakTable::onSendSurrenderAfter(int32_t position)
{
    m_winners = m_backup;
    m_ctr = m_ctrBackup;
    for (int32_t p = 0; p < kMaxSeats; ++p)
        m_seats[p].scoreGame = m_scoreBackup[p];
}

// Gives each seat without a place the current one: with nobody out and m_ctr = 1, the whole table
// shares first place.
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

// Compares rules, counters, cards and scores, but not seat states, lights, clocks or the discard
// pile. The order of cards in a hand counts, so the same cards sorted differently compare unequal.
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
