/*
 * Converts between a bid number and its rank, suit and talon flag, and cleans card lists given as
 * text. The table serves the direction from number to rank and suit; the reverse is computed with
 * offsets that must agree with the table's layout.
 */
#include "games/preference/BVPrefTypes.h"

#include <charconv>

namespace BV::Game::Pref {

namespace {
// Rank and suit of the contracts 1..29 (index 0 unused).
struct Contract {
    int8_t rang;
    int8_t suit;
};
// The bid number is the index, so rows can't be moved. Within a rank suits 1..4 come first and
// suit 0 last.
constexpr Contract kContracts[30] = {
    {0, 0},                                          // unused
    {6, 1},  {6, 2},  {6, 3},  {6, 4},  {6, 0},      // 1..5
    {7, 1},  {7, 2},  {7, 3},  {7, 4},  {7, 0},      // 6..10
    {8, 1},  {8, 2},  {8, 3},  {8, 4},  {8, 0},      // 11..15
    {0, 0},                                          // 16 misere
    {9, 1},  {9, 2},  {9, 3},  {9, 4},  {9, 0},      // 17..21
    {0, 0},  {9, 0},                                 // 22 misere, 23 nine, without talon
    {10, 1}, {10, 2}, {10, 3}, {10, 4}, {10, 0},     // 24..28
    {10, 0},                                         // 29 ten without talon
};
bool isContract(int32_t bid)
{
    // Keeps the table lookups in bounds; a pass such as 100 yields 0 for both rank and suit.
    return bid >= 1 && bid <= 29;
}
} // namespace

int32_t rangOfTheBid(int32_t bid)
{
    // 0 is also the rank of both miseres, so it alone doesn't tell a misere from a number outside
    // the table.
    return isContract(bid) ? kContracts[bid].rang : 0;
}

int32_t suitOfTheBid(int32_t bid)
{
    return isContract(bid) ? kContracts[bid].suit : 0;
}

bool isTherePrikupInTheBid(int32_t bid)
{
    // True for anything but the three bids named here, including numbers that are no contract.
    return bid != BVPrefOrderMisereNoPrikup && bid != BVPrefOrder9NoPrikup && bid != BVPrefOrder10NoPrikup;
}

int32_t valueOfTheBidByRangAndBySuitWithPrikup(int32_t rang, int32_t suit, bool prikup)
{
    // Tested before the suit, which a misere ignores.
    if (rang == 0)
        return prikup ? BVPrefOrderMisere : BVPrefOrderMisereNoPrikup;
    if (suit < 0 || suit > 4)
        return 0;
    switch (rang) {
    case 6: return suit ? suit : BVPrefOrder6;
    case 7: return suit ? suit + 5 : BVPrefOrder7;
    case 8: return suit ? suit + 10 : BVPrefOrder8;
    // The offset skips 16, the misere: suit 3 gives 19, which the table reads back as rank 9, suit
    // 3. The talon flag counts only when the suit is 0.
    case 9: return suit ? suit + 16 : (prikup ? BVPrefOrder9 : BVPrefOrder9NoPrikup);
    case 10: return suit ? suit + 23 : (prikup ? BVPrefOrder10 : BVPrefOrder10NoPrikup);
    default: return 0;
    }
}

std::string prefCardList(const std::string& text, int32_t* bad)
{
    std::string out;
    int32_t wrong = 0;
    size_t start = 0;
    // Empty text gives an empty list, but a trailing comma still yields one more, empty item: "5,"
    // becomes "5,0" with one bad.
    while (start <= text.size() && !text.empty()) {
        size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        int32_t id = -1;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        auto [ptr, ec] = std::from_chars(first, last, id);
        // The whole item must be a number in 0..52. A bad one becomes 0 rather than being dropped,
        // so the count and positions of the cards hold: "7,x,60" gives "7,0,0" and two bad.
        if (ec != std::errc() || ptr != last || id < 0 || id > 52) {
            id = 0;
            ++wrong;
        }
        out += (out.empty() ? "" : ",") + std::to_string(id);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (bad)
        *bad = wrong;
    return out;
}

} // namespace BV::Game::Pref
