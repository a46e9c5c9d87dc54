// The pure rules of the Devatka table: the deck a code picks, the slot of each card, the field
// layout and the shading of the rows.

#include "games/devatka/BVDevatkaRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace BV::Test::Devatka {
namespace {

using namespace BV::Game::Devatka;

TEST(DevatkaRules, DeckCodeGivesTheDeckSize)
{
    const struct {
        int32_t code, size;
    } cases[] = {{0, 36}, {1, 52}, {2, 40}, {3, 36}, {-1, 36}};
    for (const auto& c : cases)
        EXPECT_EQ(deckSizeOf(c.code), c.size) << c.code;
}

TEST(DevatkaRules, SlotOfEveryDeck)
{
    const struct {
        int32_t deck, id, slot;
    } cases[] = {
        {40, 49, 31}, // jack of hearts
        {40, 13, 0},  // ace of spades
        {40, 32, 26}, // seven of diamonds
        {40, 8, -1},  // the nine is not in the 40-card deck
        {36, 5, 0},   // six of spades
        {36, 52, 35}, // ace of hearts
        {36, 46, 11}, // eight of hearts
        {36, 47, 15}, // nine of hearts
        {36, 4, -1},  // the five is not in the 36-card deck
        {52, 51, 51}, // king of hearts
        {52, 13, 0},  // ace of spades
        {52, 1, 4},   // two of spades
        {52, 0, -1},  // face down
        {52, 53, -1}, // a joker
        {36, 60, -1},
        {48, 13, -1}, // no such deck
    };
    for (const auto& c : cases)
        EXPECT_EQ(slotOf(c.id, c.deck), c.slot) << "deck " << c.deck << " id " << c.id;
}

TEST(DevatkaRules, EveryCardOfADeckHasItsOwnSlot)
{
    for (int32_t deck : {36, 40, 52}) {
        std::vector<int32_t> seen(static_cast<size_t>(deck), 0);
        int32_t cards = 0;
        for (int32_t id = 1; id <= 52; ++id) {
            const int32_t s = slotOf(id, deck);
            if (s < 0)
                continue;
            ASSERT_LT(s, deck);
            EXPECT_EQ(s % 4, (id - 1) / 13) << "the row is the suit";
            ++seen[static_cast<size_t>(s)];
            ++cards;
        }
        EXPECT_EQ(cards, deck);
        for (int32_t n : seen)
            EXPECT_EQ(n, 1);
    }
}

TEST(DevatkaRules, LayoutSpreadsTheColumnsAcrossTheArea)
{
    const struct {
        int32_t entries, width, fit, step, first, last;
    } cases[] = {
        {36, 1000, 9, 102, -408, 408}, // room to spare: the step stops at s + 2
        {36, 500, 9, 50, -200, 200},   // the cards overlap by half
        {52, 1000, 13, 75, -450, 450},
        {36, 105, 6, 1, -2, 3}, // too narrow for every column: passes of six
    };
    for (const auto& c : cases) {
        const auto l = layoutField(c.entries, 4, 100, 150, c.width, 600, 1);
        ASSERT_TRUE(l.laid);
        EXPECT_EQ(l.fit, c.fit) << c.width;
        EXPECT_EQ(l.step, c.step) << c.width;
        EXPECT_EQ(l.cardWidth, 100);
        EXPECT_EQ(l.cardHeight, 150);
        ASSERT_EQ(l.spots.size(), static_cast<size_t>(c.entries));
        EXPECT_EQ(l.spots.front().x, c.first);
        EXPECT_EQ(l.spots[static_cast<size_t>((c.fit - 1) * 4)].x, c.last);
    }
}

TEST(DevatkaRules, LayoutPutsRowZeroOnTop)
{
    const auto l = layoutField(36, 4, 150, 100, 1000, 600, 1); // a landscape template reads the same
    EXPECT_EQ(l.rowStep, 150);
    const int32_t ys[] = {225, 75, -75, -225};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(l.spots[static_cast<size_t>(k)].slot, k);
        EXPECT_EQ(l.spots[static_cast<size_t>(k)].y, ys[k]);
    }
    EXPECT_EQ(l.spots[4].slot, 4);
    EXPECT_EQ(l.spots[4].x, -306);
}

TEST(DevatkaRules, LayoutOfOtherResizeTypesClampsTheRowStep)
{
    EXPECT_EQ(layoutField(36, 4, 100, 150, 1000, 1000, 2).rowStep, 120);
    EXPECT_EQ(layoutField(36, 4, 100, 150, 1000, 180, 2).rowStep, 15);
}

TEST(DevatkaRules, LayoutOfUnderOneColumnLaysNothing)
{
    const auto l = layoutField(3, 4, 100, 150, 1000, 600, 1);
    EXPECT_FALSE(l.laid);
    EXPECT_TRUE(l.spots.empty());
}

using S = BVDevatkaSlot;

std::vector<S> field36(const std::vector<int32_t>& cardSlots)
{
    std::vector<S> f(36, S::Placeholder);
    for (int32_t s : cardSlots)
        f[static_cast<size_t>(s)] = S::Card;
    return f;
}

// The shading of the listed slots, -1 for a slot not arranged.
std::vector<int32_t> shades(const std::vector<BVDevatkaShade>& arranged, const std::vector<int32_t>& slots)
{
    std::vector<int32_t> out;
    for (int32_t s : slots) {
        int32_t v = -1;
        for (const auto& a : arranged)
            if (a.slot == s)
                v = a.shaded ? 1 : 0;
        out.push_back(v);
    }
    return out;
}

TEST(DevatkaRules, ShadingLeavesTheOpenEndsAndTheMiddleUnshaded)
{
    // Row 2 (diamonds) of a 36-card field: column c is slot 4c + 2.
    const struct {
        const char* name;
        std::vector<int32_t> cards, probe, shaded;
    } cases[] = {
        {"8 9 10", {10, 14, 18}, {10, 14, 18}, {0, 0, 0}},
        {"7 8 9 10", {6, 10, 14, 18}, {6, 10, 14, 18}, {0, 1, 0, 0}},
        {"8 9 10 J", {10, 14, 18, 22}, {10, 14, 18, 22}, {0, 0, 1, 0}},
        {"6 and A", {2, 34}, {2, 34}, {1, 1}},
        {"the whole row", {2, 6, 10, 14, 18, 22, 26, 30, 34}, {2, 6, 10, 14, 18, 22, 26, 30, 34},
         {1, 1, 1, 0, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shades(arrangeField(field36(c.cards)), c.probe), c.shaded) << c.name;
}

TEST(DevatkaRules, ShadingBringsTheMiddleColumnToTheFrontLast)
{
    const auto a = arrangeField(field36({2, 14, 34}));
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].slot, 34);
    EXPECT_EQ(a[1].slot, 2);
    EXPECT_EQ(a[2].slot, 14);
}

TEST(DevatkaRules, ShadingOfOtherDecksAndWrongSizes)
{
    std::vector<S> f40(40, S::Empty);
    f40[16 + 1] = S::Card; // column 4 is the middle of 40
    f40[36 + 1] = S::Card; // the last column
    EXPECT_EQ(shades(arrangeField(f40), {17, 37}), (std::vector<int32_t>{0, 1}));
    std::vector<S> f52(52, S::Empty);
    f52[24] = S::Card;
    EXPECT_EQ(shades(arrangeField(f52), {24}), std::vector<int32_t>{0});
    EXPECT_TRUE(arrangeField(std::vector<S>(44, S::Card)).empty());
    EXPECT_EQ(arrangeField(std::vector<S>(39, S::Card)).size(), 36u) << "rounded down to whole rows";
}

} // namespace
} // namespace BV::Test::Devatka
