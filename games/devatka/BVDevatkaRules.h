#pragma once
// The pure rules of a Devatka table: the deck a table option picks, the field slot of a card,
// the layout of the field's slots and the shading of its cards. No state, no views.

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Devatka {

// The deck code of the options (0 for 36 cards, 2 for 40, 1 for 52; anything else 36) as the
// number of cards.
int32_t deckSizeOf(int32_t code);
// The hand's rank order, low to high, for a deck size.
const char* rankOrderOf(int32_t deckSize);
constexpr const char* kSuitOrder = "3,2,4,1";

// The field slot (column x 4 + suit - 1) of a card id, -1 when the id is no card of that deck
// (outside 1..52, a rank the deck leaves out, a deck size other than 36, 40 or 52).
int32_t slotOf(int32_t cardId, int32_t deckSize);

// Where each slot's card lies in the field area: origin at the area's centre, y up.
struct BVDevatkaLayout {
    struct Spot {
        int32_t slot = 0;
        int32_t x = 0;
        int32_t y = 0;
    };
    bool laid = false; // false: under one column ("no cards")
    int32_t columns = 0; // a
    int32_t fit = 0; // o
    int32_t step = 0; // h
    int32_t rowStep = 0; // r
    int32_t cardWidth = 0; // s
    int32_t cardHeight = 0; // L
    std::vector<Spot> spots; // in laying order: column by column, row by row
};
BVDevatkaLayout layoutField(int32_t entries, int32_t rows, int32_t cardW, int32_t cardH, int32_t areaW, int32_t areaH,
                            int32_t resizeType);

// What a slot holds when the field is arranged.
enum class BVDevatkaSlot : int8_t { Empty, Placeholder, Card };
struct BVDevatkaShade {
    int32_t slot = 0;
    bool shaded = false;
};
// The real cards in the order they are brought to the front, each with its shading; empty when
// the field's size (rounded down to a whole number of rows) is not 36, 40 or 52.
std::vector<BVDevatkaShade> arrangeField(const std::vector<BVDevatkaSlot>& slots);

} // namespace BV::Game::Devatka
