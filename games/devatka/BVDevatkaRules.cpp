/*
 * Works out the field from plain integers: card ids become slots, slots become coordinates, and
 * occupied slots become a drawing order with shading. slotOf and arrangeField share one numbering,
 * four consecutive slots per column, and must change together.
 */
#include "games/devatka/BVDevatkaRules.h"

#include <algorithm>

namespace BV::Game::Devatka {

namespace {
constexpr int32_t kRows = 4;
constexpr int32_t kAce = 14;
} // namespace

int32_t deckSizeOf(int32_t code)
{
    return code == 1 ? 52 : code == 2 ? 40 : 36;
}

const char* rankOrderOf(int32_t deckSize)
{
    return deckSize == 36 ? "2,3,4,5,6,7,8,9,10,J,Q,K,A" : "A,2,3,4,5,6,7,8,9,10,J,Q,K";
}

int32_t slotOf(int32_t cardId, int32_t deckSize)
{
    if (cardId < 1 || cardId > 52)
        return -1;
    // Ids run in blocks of 13 per suit, from the two (v = 2) to the ace (v = 14). Id 18 gives v =
    // 6 and s = 2, so its slot among 36 cards is 24 + 2 - 25 = 1.
    const int32_t v = (cardId - 1) % 13 + 2;
    const int32_t s = (cardId - 1) / 13 + 1;
    switch (deckSize) {
    case 36:
        return v < 6 ? -1 : 4 * v + s - 25;
    case 40: {
        if (v >= 8 && v <= 10)
            return -1;
        // The ace moves to the first column and the jack closes the gap left by 8 to 10: ace 5,
        // two 6, seven 11, jack 12, king 14.
        const int32_t w = v == kAce ? 5 : v <= 7 ? v + 4 : v + 1;
        return 4 * w + s - 21;
    }
    case 52:
        return 4 * (v == kAce ? 2 : v + 1) + s - 9;
    default:
        return -1;
    }
}

BVDevatkaLayout layoutField(int32_t entries, int32_t rows, int32_t cardW, int32_t cardH, int32_t areaW, int32_t areaH,
                            int32_t resizeType)
{
    BVDevatkaLayout out;
    rows = std::max(rows, 1);
    const int32_t a = entries / rows;
    out.columns = a;
    if (a < 1)
        return out;
    out.laid = true;
    const int32_t s = std::min(cardW, cardH);
    const int32_t L = std::max(cardW, cardH);
    int32_t h = 1;
    // Columns that do not fit even one unit apart wrap round to the first position, through c % o
    // below. With a single position h stays 1, which avoids a division by zero.
    const int32_t o = std::max(1, areaW < s + (a - 1) * h ? (areaW - s) / h + 1 : a);
    if (o > 1)
        h = std::min(s + 2, (areaW - s) / (o - 1));
    int32_t r = rows > 1 ? (areaH - L) / (rows - 1) : 0;
    if (resizeType != 1)
        r = r > 120 ? 120 : r < 16 ? 15 : r;
    out.fit = o;
    out.step = h;
    out.rowStep = r;
    out.cardWidth = s;
    out.cardHeight = L;
    for (int32_t c = 0; c < a; ++c) {
        const int32_t at = c % o;
        const int32_t x = at * h - h * (o - 1) / 2;
        for (int32_t k = 0; k < rows; ++k)
            out.spots.push_back({c * rows + k, x, r * 3 / 2 - k * r});
    }
    return out;
}

std::vector<BVDevatkaShade> arrangeField(const std::vector<BVDevatkaSlot>& slots)
{
    std::vector<BVDevatkaShade> out;
    const int32_t n = static_cast<int32_t>(slots.size()) / kRows * kRows;
    if (n != 36 && n != 40 && n != 52)
        return out;
    // Cards are ordered from both outer edges towards this column, so it comes last and ends up in
    // front. It holds the nines, fives or sevens for 36, 40 or 52 cards.
    const int32_t mid = n == 36 ? 3 : n == 40 ? 4 : 6;
    const int32_t last = n / kRows - 1;
    auto card = [&](int32_t col, int32_t row) {
        return col >= 0 && col <= last && slots[static_cast<size_t>(col * kRows + row)] == BVDevatkaSlot::Card;
    };
    for (int32_t col = last; col > mid; --col)
        for (int32_t row = kRows - 1; row >= 0; --row)
            if (card(col, row))
                out.push_back({col * kRows + row, col == last || card(col + 1, row)});
    for (int32_t col = 0; col <= mid; ++col)
        for (int32_t row = 0; row < kRows; ++row)
            if (card(col, row))
                out.push_back({col * kRows + row, col == 0 || (col != mid && card(col - 1, row))});
    return out;
}

} // namespace BV::Game::Devatka
