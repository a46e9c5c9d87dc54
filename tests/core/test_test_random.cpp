// The seeded games' generator: its output is the published SplitMix64 sequence, and the
// shuffle and the weighted pick drawn from it keep to their ranges.
#include "tests/support/BVTestRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using BV::Test::BVTestRandom;

TEST(TestRandom, GivesTheSplitMix64SequenceOfItsSeed)
{
    BVTestRandom r(0);
    EXPECT_EQ(r.next(), 0xe220a8397b1dcdafull);
    EXPECT_EQ(r.next(), 0x6e789e6aa1b965f4ull);
    EXPECT_EQ(r.next(), 0x06c45d188009454full);
}

TEST(TestRandom, DrawsStayInRangeAndShufflesKeepEveryElement)
{
    BVTestRandom r(7);
    std::vector<int> seen(5);
    for (int i = 0; i < 500; ++i) {
        const auto v = r.below(5);
        ASSERT_LT(v, 5u);
        ++seen[v];
    }
    for (int c : seen)
        EXPECT_GT(c, 50) << "every value comes up";
    EXPECT_EQ(r.below(1), 0u);

    std::vector<int> deck(36);
    std::iota(deck.begin(), deck.end(), 0);
    auto shuffled = deck;
    r.shuffle(shuffled.begin(), shuffled.end());
    EXPECT_NE(shuffled, deck);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, deck);

    // A weight of nought is never picked; the others in their proportion.
    std::vector<int> picked(3);
    for (int i = 0; i < 1000; ++i)
        ++picked[r.pick({4, 0, 1})];
    EXPECT_EQ(picked[1], 0);
    EXPECT_GT(picked[0], 3 * picked[2]);
}
