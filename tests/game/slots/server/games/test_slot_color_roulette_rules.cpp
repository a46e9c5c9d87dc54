// The colour roulette's rules: the sector of a result, the coffins that close, the lights'
// pace, and the wheel that turns freely until the stop, brakes over its last turn and rests on
// the result's sector.

#include "game/slots/server/games/BVVSlotBonusColorRoulette.h"

#include <gtest/gtest.h>

namespace BV::Test::SlotGames {
namespace {

using Slot::Bonus::BVSlotColorRoulette;

TEST(SlotColorRouletteRules, ResultPicksTheFirstMatchingSector)
{
    struct Case {
        int32_t color, value, sector;
    } cases[] = {
        {1, 9, 10}, {1, 7, 4},
        {3, 2, 3}, // sectors 3, 5, 7, 9 and 11 hold it: the first
        {2, 3, 0}, {3, 4, 1}, {2, 4, 6},
        {1, 2, 0}, // no sector holds it
        {0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVSlotColorRoulette::sectorFor(c.color, c.value), c.sector) << c.color << "/" << c.value;
}

TEST(SlotColorRouletteRules, CoffinsOfTheLosingColoursClose)
{
    using V = std::vector<bool>;
    // Order "2,3,1" and colour 3: coffins 0 and 2 close, coffin 1 stays open.
    EXPECT_EQ(BVSlotColorRoulette::coffinsClosing(BVSlotColorRoulette::combination(1), 3), (V{true, false, true}));
    EXPECT_EQ(BVSlotColorRoulette::coffinsClosing(BVSlotColorRoulette::combination("3,1,2"), 2), (V{true, true, false}));
    // A colour that is in no position closes all three.
    EXPECT_EQ(BVSlotColorRoulette::coffinsClosing(BVSlotColorRoulette::combination(0), 7), (V{true, true, true}));
    EXPECT_TRUE(BVSlotColorRoulette::combination(6).empty());
    EXPECT_TRUE(BVSlotColorRoulette::combination(-1).empty());
}

TEST(SlotColorRouletteRules, CellsOfTheSpinOffer)
{
    using A = std::array<std::string, 3>;
    EXPECT_EQ(BVSlotColorRoulette::cells("10,20,30"), (A{"10", "20", "30"}));
    EXPECT_EQ(BVSlotColorRoulette::cells("5"), (A{"5", "0", "0"}));
    EXPECT_EQ(BVSlotColorRoulette::cells(""), (A{"0", "0", "0"}));
    EXPECT_EQ(BVSlotColorRoulette::cells("1,2,3,4"), (A{"1", "2", "3"}));
}

TEST(SlotColorRouletteRules, LightsChangeEvery22ndFrame)
{
    BVSlotColorRoulette r;
    int32_t draws = 0;
    r.draw = [&](int32_t n) {
        EXPECT_EQ(n, 6);
        return draws++ % 2 ? 5 : 9; // a draw out of range is held inside the table
    };
    r.reset(0);
    EXPECT_FALSE(r.lightFrame()); // not flashing
    r.m_isLight = true;
    std::vector<int32_t> changed;
    for (int32_t f = 1; f <= 66; ++f)
        if (r.lightFrame())
            changed.push_back(f);
    EXPECT_EQ(changed, (std::vector<int32_t>{22, 44, 66}));
    EXPECT_EQ(r.m_LightSelect, 5);
    r.m_isLight = false;
    for (int32_t f = 0; f < 30; ++f)
        EXPECT_FALSE(r.lightFrame());
}

struct Spun {
    int32_t frames = 0;
    bool stopped = false;
    float maxStep = 0.0f;
};

// 10 ms frames until the wheel rests or `limit` frames pass.
Spun turn(BVSlotColorRoulette& r, int32_t limit)
{
    Spun s;
    for (; s.frames < limit && !s.stopped; ++s.frames) {
        const float before = r.angle;
        s.stopped = r.wheelFrame(10.0f);
        if (!s.stopped)
            s.maxStep = std::max(s.maxStep, r.angle - before);
    }
    return s;
}

TEST(SlotColorRouletteRules, SpinPlansItsAnglesFromTheSector)
{
    BVSlotColorRoulette r;
    r.reset(3);
    EXPECT_FLOAT_EQ(r.angle, 90.0f);
    r.spin(BVSlotColorRoulette::sectorFor(1, 9));
    EXPECT_EQ(r.m_symbolReelIndex, 10);
    EXPECT_FLOAT_EQ(r.t1, 660.0f);
    EXPECT_FLOAT_EQ(r.t2, 1018.0f);
    EXPECT_FLOAT_EQ(r.v0, 0.31f);
    EXPECT_FLOAT_EQ(r.a, 0.31f * 0.31f / 720.0f);
    EXPECT_TRUE(r.isSpin());
}

TEST(SlotColorRouletteRules, WheelTurnsFreelyUntilTheStop)
{
    BVSlotColorRoulette r;
    r.reset(0);
    r.spin(4);
    // Without a stop the wheel goes on past T2 at its start speed.
    auto free = turn(r, 500);
    EXPECT_FALSE(free.stopped);
    EXPECT_NEAR(r.angle, 500 * 10 * 0.31f, 0.5f);
    // The stop throws it back onto T1 (the same place on the wheel): it brakes its last turn.
    r.clickStop();
    EXPECT_FLOAT_EQ(r.angle, 480.0f);
    auto braking = turn(r, 5000);
    ASSERT_TRUE(braking.stopped);
    EXPECT_FLOAT_EQ(r.angle, 120.0f);
    EXPECT_FALSE(r.isSpin());
    EXPECT_LE(braking.maxStep, 3.1f + 1e-3f);
    // Braking from 0.31 at 0.31²/720 a ms² covers the 358 degrees to T2 in about 2.15 s, the
    // wheel nearly still at the end.
    EXPECT_GE(braking.frames, 205);
    EXPECT_LE(braking.frames, 235);
    EXPECT_LT(r.v, 0.05f);
    EXPECT_FALSE(r.wheelFrame(10.0f)); // at rest nothing moves
    EXPECT_FLOAT_EQ(r.angle, 120.0f);
}

TEST(SlotColorRouletteRules, LateResultBrakesAtT1WithoutAJump)
{
    BVSlotColorRoulette r;
    r.reset(2);
    // The stop timer runs out before the result: no jump, the wheel still at rest.
    r.clickStop();
    EXPECT_EQ(r.speed, 1);
    EXPECT_FLOAT_EQ(r.angle, 60.0f);
    r.spin(BVSlotColorRoulette::sectorFor(3, 2));
    float last = r.angle;
    bool passedT1 = false;
    int32_t frames = 0;
    for (; frames < 5000; ++frames) {
        const float before = r.angle;
        if (r.wheelFrame(10.0f))
            break;
        // Never a step larger than a frame at the start speed: the angle only grows smoothly.
        EXPECT_GT(r.angle, before);
        EXPECT_LE(r.angle - before, 3.1f + 1e-3f);
        if (!passedT1 && r.angle >= r.t1) {
            passedT1 = true;
            EXPECT_LT(before, r.t1);
        }
        last = r.angle;
    }
    ASSERT_LT(frames, 5000);
    EXPECT_TRUE(passedT1);
    EXPECT_GE(last, r.t2);
    EXPECT_FLOAT_EQ(r.angle, 90.0f); // sector 3
}

} // namespace
} // namespace BV::Test::SlotGames
