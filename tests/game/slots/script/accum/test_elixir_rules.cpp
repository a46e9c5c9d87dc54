// The accumulator machine's rules as tables: the counter text and fills, the bet-plus hint, the
// flasks' fill steps, glows and boil-overs, the pay table's pages and columns; and the level
// jackpot's wheel runs, sector lists, wins and fountains.
#include "game/slots/script/BVSlotElixirRules.h"
#include "game/slots/bonus/BVSlotJackpotWheels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace BV::Test::SlotAccum {
namespace {

using namespace Game::Slots;

// The open colours are colors minus done, and they form both the text's second number and the
// divisor of the fill.
TEST(ElixirRules, TheCounterShowsCurrentOverTheOpenColoursAndTheFillNeverDividesByZero)
{
    struct Case {
        int32_t current, colors, done;
        const char* text;
        float fill;
    };
    // Row {3, 5, 1} leaves 5 - 1 = 4 open, so the text is "3 / 4" and the fill 0.75. The text
    // shows a zero or negative count as it is, but the fill must not use it: 1 / -2 would give
    // -0.5, while the last row expects a full flask.
    const Case cases[] = {
        {0, 5, 0, "0 / 5", 0.0f},  {3, 5, 1, "3 / 4", 0.75f}, {4, 6, 2, "4 / 4", 1.0f},
        {2, 3, 3, "2 / 0", 1.0f},  // nothing open: a positive value is full
        {0, 3, 3, "0 / 0", 0.0f},  // and 0 is empty
        {1, 2, 4, "1 / -2", 1.0f}, // a record claiming more solved than there are
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(elixirGreenStepsText(c.current, c.colors, c.done), c.text);
        EXPECT_FLOAT_EQ(elixirGreenFill(c.current, c.colors, c.done), c.fill);
    }
}

// A hint needs a rise in one of the flasks, a coin up to 4, the spin state, and a red percentage
// below a limit that grows with the green fill.
TEST(ElixirRules, TheBetPlusHintShowsOnANearlyFullFlaskOnALowBetInTheSpinState)
{
    struct Case {
        const char* what;
        BVSlotElixirHintInput in;
        bool hint;
    };
    // The defaults, coin 1 in the spin state, let a row name only the flask values it is about;
    // the rows on coin and state override them.
    auto in = [](int32_t current, int32_t percent, int32_t currentPlus, int32_t percentPlus, int32_t coin = 1,
                 bool spin = true) {
        BVSlotElixirHintInput h;
        h.coinId = coin;
        h.scriptSpin = spin;
        h.colors = 100; // the fill is current / 100
        h.done = 0;
        h.current = current;
        h.percent = percent;
        h.currentPlus = currentPlus;
        h.percentPlus = percentPlus;
        return h;
    };
    // Pairs of rows stand on either side of a limit: at 0.66 red 19 hints and 20 does not, at 0.85
    // it is 49 and 50, at 0.99 it is 84 and 85. The coin 5 row and the row outside the spin state
    // have both rises and a low red, so nothing but the coin or the state can turn the hint off
    // there.
    const Case cases[] = {
        {"green rise, 0.66 and red 19", in(66, 19, 1, 0), true},
        {"green rise, 0.66 and red 20", in(66, 20, 1, 0), false},
        {"green rise, 0.75 and red 29", in(75, 29, 1, 0), true},
        {"green rise, 0.85 and red 49", in(85, 49, 1, 0), true},
        {"green rise, 0.85 and red 50", in(85, 50, 1, 0), false},
        {"green rise, 0.99 and red 84", in(99, 84, 1, 0), true},
        {"green rise, 0.99 and red 85", in(99, 85, 1, 0), false},
        {"no rise at all", in(99, 10, 0, 0), false},
        {"red rise, 0.8 and red 49", in(80, 49, 0, 1), true},
        {"red rise, 0.79 and red 10", in(79, 10, 0, 1), false},
        {"red rise, 0.99 and red 84", in(99, 84, 0, 1), true},
        {"coin 4 still hints", in(99, 10, 1, 0, 4), true},
        {"coin 5 never", in(99, 10, 1, 1, 5), false},
        {"outside the spin state never", in(99, 10, 1, 1, 1, false), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(elixirBetPlusHint(c.in), c.hint);
    }
    // Nothing open: full for a positive counter.
    BVSlotElixirHintInput full = in(1, 0, 1, 0);
    // Equal counts leave no open colour, so this goes through the branch without a division:
    // counter 1 is full, red is 0 and the green rise is 1.
    full.colors = full.done = 4;
    EXPECT_TRUE(elixirBetPlusHint(full));
    // The rise and the red percentage stay as they were, so the hint is lost through the fill
    // alone.
    full.current = 0;
    EXPECT_FALSE(elixirBetPlusHint(full));
}

TEST(ElixirRules, GreenDropsFillInThirdsAndOnlyTheLastGlows)
{
    struct Case {
        int32_t step;
        BVSlotFillRun run;
    };
    // From 0.2 to 0.8 a third is 0.2, so step 2 runs from 0.4 to 0.6, starting where step 1 ended.
    // A step outside 1 to 3, such as 0 or 7, fills the whole way at once and glows like the last
    // drop.
    const Case cases[] = {
        {1, {0.2f, 0.4f, false}}, {2, {0.4f, 0.6f, false}}, {3, {0.6f, 0.8f, true}},
        {0, {0.2f, 0.8f, true}},  {7, {0.2f, 0.8f, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const auto r = elixirGreenStep(c.step, 0.2f, 0.8f);
        // Thirds of a float range are not exact, hence a tolerance and not equality.
        EXPECT_NEAR(r.begin, c.run.begin, 1e-6);
        EXPECT_NEAR(r.end, c.run.end, 1e-6);
        EXPECT_EQ(r.glow, c.run.glow);
    }
}

TEST(ElixirRules, RedDropsSplitByTheWinningPercentCombinations)
{
    struct Case {
        int32_t step, n;
        bool first;
        BVSlotFillRun run;
    };
    // The way is 0.6 long, which puts the half at 0.4 and the thirds at 0.3 and 0.5.
    const float f = 0.1f, t = 0.7f;
    // With two combinations the flag decides when the flask gets full: if set, step 2 already runs
    // from 0.4 to 0.7; if not, step 2 still covers the first half and step 3 finishes. Steps past
    // the last, 4 of two or 5 of three, begin and end at the target, so the flask stands still but
    // keeps its glow.
    const Case cases[] = {
        // Two combinations: step 2 fills the second half with glow only with the lowest-id one.
        {1, 2, true, {f, 0.4f, false}},
        {2, 2, true, {0.4f, t, true}},
        {2, 2, false, {f, 0.4f, false}},
        {3, 2, false, {0.4f, t, true}},
        {3, 2, true, {0.4f, t, true}},
        {4, 2, true, {t, t, true}},
        // Three: thirds.
        {1, 3, false, {f, 0.3f, false}},
        {2, 3, false, {0.3f, 0.5f, false}},
        {3, 3, false, {0.5f, t, true}},
        {5, 3, false, {t, t, true}},
        // Step 0 and any other count: the whole way with glow.
        {0, 2, false, {f, t, true}},
        {1, 1, false, {f, t, true}},
        {2, 4, true, {f, t, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " n " + std::to_string(c.n) + (c.first ? " first" : ""));
        const auto r = elixirRedStep(c.step, c.n, c.first, f, t);
        EXPECT_NEAR(r.begin, c.run.begin, 1e-6);
        EXPECT_NEAR(r.end, c.run.end, 1e-6);
        EXPECT_EQ(r.glow, c.run.glow);
    }
}

TEST(ElixirRules, GlowsByTheFillAndBoilOversByTheFlasksAndTheScriptState)
{
    // Both limits belong to the middle state: 0.4 is no longer small and 0.7 is not yet big.
    EXPECT_EQ(elixirGlowState(0.0f), "glow_small");
    EXPECT_EQ(elixirGlowState(0.39f), "glow_small");
    EXPECT_EQ(elixirGlowState(0.4f), "glow_norm");
    EXPECT_EQ(elixirGlowState(0.7f), "glow_norm");
    EXPECT_EQ(elixirGlowState(0.71f), "glow_big");

    struct Green {
        float end;
        bool bonus, spinning;
        int32_t current, prev;
        float percent;
        const char* boil;
    };
    // A full flask gives the big boil only with the bonus set and the spin over; otherwise it
    // needs a counter that moved, 5 after 4, for the normal one. The small boil comes from a
    // percent of 1.0 with an unchanged counter, as the last two rows show.
    const Green greens[] = {
        {1.0f, true, false, 5, 4, 0.2f, "bubbles_big"},
        {1.0f, true, true, 5, 4, 0.2f, "bubbles_norm_green"}, // still spinning: no bonus boil yet
        {1.0f, false, false, 5, 4, 0.2f, "bubbles_norm_green"},
        {1.0f, false, false, 5, 5, 0.2f, ""},
        {0.5f, false, false, 5, 5, 1.0f, "bubbles_small_green"},
        {0.5f, false, false, 5, 4, 1.0f, ""},
    };
    for (const auto& g : greens) {
        SCOPED_TRACE(g.boil);
        EXPECT_EQ(elixirGreenBoil(g.end, g.bonus, g.spinning, g.current, g.prev, g.percent), g.boil);
    }
    // Red takes no counter pair. An end of 0.99 is not full and gives no boil, even with the bonus
    // set.
    EXPECT_EQ(elixirRedBoil(0.99f, 0.5f, true, false), "");
    EXPECT_EQ(elixirRedBoil(1.0f, 0.5f, true, false), "bubbles_big");
    EXPECT_EQ(elixirRedBoil(1.0f, 0.5f, true, true), "bubbles_norm_red");
    EXPECT_EQ(elixirRedBoil(1.0f, 1.0f, false, false), "bubbles_small_red");
}

TEST(ElixirRules, PayPagesWrapBothWaysAndColumnsRunFromTheHighestPayingCount)
{
    // Pages run from 1 to 3. A number outside that range lands on the page a wrap would give: next
    // of 7 is 1, like next of 3, and previous of -4 is 3, like previous of 1.
    EXPECT_EQ(elixirPageNext(1), 2);
    EXPECT_EQ(elixirPageNext(2), 3);
    EXPECT_EQ(elixirPageNext(3), 1);
    EXPECT_EQ(elixirPageNext(7), 1);
    EXPECT_EQ(elixirPagePrev(3), 2);
    EXPECT_EQ(elixirPagePrev(2), 1);
    EXPECT_EQ(elixirPagePrev(1), 3);
    EXPECT_EQ(elixirPagePrev(-4), 3);

    // The pay at index i is for i + 1 copies, so 200 at index 4 becomes the "5-" line. Counts that
    // pay 0 are left out of both columns, which keeps their lines side by side; with no pays at
    // all both are empty.
    const auto [counts, pays] = elixirPayColumns({0, 0, 20, 50, 200});
    EXPECT_EQ(counts, "5-\n4-\n3-\n");
    EXPECT_EQ(pays, "200\n50\n20\n");
    const auto none = elixirPayColumns({0, 0, 0});
    EXPECT_EQ(none.first, "");
    EXPECT_EQ(none.second, "");
}

// ---------------------------------------------------------------- level jackpot wheels

TEST(Wheel3Rules, ARunCoversTravelAndATurnEvenlyThenTwoTurnsBrakingAndRestsOnTheSector)
{
    struct Case {
        int32_t n, rest, target;
        float travel;
    };
    // Travel goes back to sector 0 first and then on to the target. For {10, 4, 9} a sector is 36
    // degrees: 6 sectors home are 216, 9 more are 324, together 540.
    const Case cases[] = {
        {12, 0, 5, 150.0f},  // from sector 0 the travel is the target's sectors
        {12, 3, 5, 420.0f},  // from 3: back to 0 (9 sectors) and on to 5
        {12, 5, 5, 360.0f},  // the same sector: one full turn of travel
        {8, 7, 0, 45.0f},
        {10, 4, 9, 540.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + ": " + std::to_string(c.rest) + " -> " + std::to_string(c.target));
        const float start = 360.0f / static_cast<float>(c.n) * static_cast<float>(c.rest);
        const auto r = wheel3Run(c.n, c.rest, c.target, start, 2200.0f);
        // s1 and s2 are absolute angles that include the start. For {12, 3, 5} the start is 90, so
        // s1 = 90 + 420 + 360 = 870, s2 = 1590 and v0 = 870 / 2200, about 0.395 degrees a
        // millisecond.
        EXPECT_FLOAT_EQ(r.s1 - start, c.travel + 360.0f);
        EXPECT_FLOAT_EQ(r.s2 - r.s1, 720.0f);
        EXPECT_FLOAT_EQ(r.v0, r.s1 / 2200.0f);

        BVSlotJackpotWheel m(c.n, false);
        m.pointerDecay = 0.85f;
        // The angle has to be set to the same start that went into the plan, since the plan's
        // stops are absolute.
        m.angle = start;
        m.planRun(c.target, r.s1, r.s2, r.v0);
        int32_t frames = 0;
        float lastV = r.v0;
        // The frame limit turns a wheel that never arrives into a failure at the assertion below
        // instead of an endless loop.
        while (m.isSpinning() && frames < 100000) {
            m.step(20.0f);
            ++frames;
            if (!m.isSpinning())
                break;
            // Braking never goes below a hundredth of the even speed, so the wheel arrives.
            EXPECT_GE(m.v, r.v0 / 100.0f - 1e-6f);
            // Starting from v0, the speed may stay level or fall but not rise from one frame to
            // the next.
            EXPECT_LE(m.v, lastV + 1e-6f);
            lastV = m.v;
        }
        ASSERT_FALSE(m.isSpinning());
        // At rest the angle is the sector's own, within one turn, and no longer the running total:
        // a stop at 1590 ends as 150, which is 1590 - 4 * 360.
        EXPECT_FLOAT_EQ(m.angle, 360.0f / static_cast<float>(c.n) * static_cast<float>(c.target));
        // The stop is the target's place modulo a full turn.
        EXPECT_NEAR(std::remainder(r.s2 - m.angle, 360.0f), 0.0f, 1e-2);
    }
}

TEST(Wheel3Rules, ThePointerKicksOnceAtASectorEdgeAndDecaysByTheFactorBetween)
{
    BVSlotJackpotWheel m(12, false, -14.0f);
    m.pointerDecay = 0.85f;
    // 3 degrees a frame from 0: the first edge at 15 degrees in the fifth frame.
    m.planRun(0, 1000.0f, 2000.0f, 0.15f);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(m.step(20.0f).edge);
    EXPECT_TRUE(m.step(20.0f).edge);
    EXPECT_FLOAT_EQ(m.anglePointer, -14.0f);
    // At 18 degrees the next edge is 27 away, so the pointer only falls back: -14 becomes -11.9
    // and then -10.115.
    EXPECT_FALSE(m.step(20.0f).edge);
    EXPECT_FLOAT_EQ(m.anglePointer, -14.0f * 0.85f);
    m.step(20.0f);
    EXPECT_FLOAT_EQ(m.anglePointer, -14.0f * 0.85f * 0.85f);
    // A frame that passes several edges kicks once.
    BVSlotJackpotWheel fast(12, false, -14.0f);
    // One frame covers 4 * 20 = 80 degrees and passes the edges at 15, 45 and 75.
    fast.planRun(0, 1000.0f, 2000.0f, 4.0f);
    EXPECT_TRUE(fast.step(20.0f).edge);
    EXPECT_FLOAT_EQ(fast.anglePointer, -14.0f);
}

TEST(Wheel3Rules, SectorListsWinsAndFountains)
{
    // A "j" counts as 10. Bad and empty entries keep their place in the list, so the sectors after
    // them do not shift.
    EXPECT_EQ(wheel3Values("1,2,j,5"), (std::vector<int32_t>{1, 2, 10, 5}));
    EXPECT_EQ(wheel3Values(""), std::vector<int32_t>{});
    EXPECT_EQ(wheel3Values("3,x,,4"), (std::vector<int32_t>{3, 0, 0, 4})) << "bad entries read as 0";

    struct Win {
        int32_t in, mid, out;
        int64_t bet, win;
    };
    // The win is the product of the three sectors and the bet: 5 * 2 * 3 * 20 = 600. An inner 10
    // replaces the bet instead, giving 1 * 2 * 3 * 1000 = 6000, where the plain product would be
    // 1200.
    const Win wins[] = {
        {5, 2, 3, 20, 600},
        {10, 2, 3, 20, 6000}, // an inner jackpot sector: 1 on a bet of 1000
        {1, 10, 3, 20, 600},  // a middle jackpot sector counts ten
    };
    for (const auto& w : wins)
        EXPECT_EQ(wheel3Win(w.in, w.mid, w.out, w.bet), w.win);

    // The ratio is the root of the hit product over the largest possible one, here 5 * 4 = 20. For
    // 1 and 1 it is about 0.2236, and 120 * 0.2236 = 26.8 is cut to 26 coins.
    const std::vector<int32_t> mids{1, 2, 3, 5}, outs{1, 2, 4};
    const auto top = wheel3Fountain(5, 4, mids, outs);
    EXPECT_DOUBLE_EQ(top.ratio, 1.0);
    EXPECT_EQ(top.coins, 120);
    EXPECT_FLOAT_EQ(top.force, 1.0f);
    const auto low = wheel3Fountain(1, 1, mids, outs);
    EXPECT_NEAR(low.ratio, std::sqrt(1.0 / 20.0), 1e-9);
    EXPECT_EQ(low.coins, 26);
    EXPECT_NEAR(low.force, std::pow(low.ratio, 0.15), 1e-6);
    // The ratio is 0.01 here and would give 1.2 coins, so the lower bound takes over. Empty lists
    // end at the same bound.
    EXPECT_EQ(wheel3Fountain(1, 1, {1, 100}, {1, 100}).coins, 20) << "never below 20";
    EXPECT_EQ(wheel3Fountain(0, 0, {}, {}).coins, 20);
}

} // namespace
} // namespace BV::Test::SlotAccum
