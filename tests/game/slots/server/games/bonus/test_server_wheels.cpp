// The server machines' ring and twin wheels on a fixed frame time: where each value lands, the
// braking and stop angles, the snap, the free turning until the stop, the slow frame across the
// braking angle, the inner wheel's ticks and the roulettes' click rhythm.
#include "game/slots/server/games/BVSlotServerWheels.h"

#include <gtest/gtest.h>

#include <string>

namespace BV::Test::SlotServerBonus {
namespace {

using Game::Slots::BVSlotWheelMotion;
using Slot::Bonus::BVSlotClickRhythm;
using Slot::Bonus::BVSlotTwinWheels;

// What one wheel did on its way to rest.
struct WheelRun {
    float brakeFrom = -1.0f; // the angle of the first braking frame's start
    float snapFrom = -1.0f;  // the angle the snap started from
    float rest = -1.0f;
    int32_t frames = 0;
};

// Steps `m` on `dtMs` frames until it rests.
WheelRun runWheel(BVSlotWheelMotion& m, float dtMs = 20.0f)
{
    WheelRun r;
    while (m.isSpinning() && r.frames < 100000) {
        const float before = m.angleWheel;
        const bool stopped = m.step(dtMs).stopped;
        ++r.frames;
        if (stopped) {
            r.snapFrom = before;
            break;
        }
        if (r.brakeFrom < 0.0f && m.timeBraking > 0.0f)
            r.brakeFrom = before;
    }
    r.rest = m.angleWheel;
    return r;
}

TEST(ServerRing, TheSymbolsSectorSetsTheBrakingAndStopAnglesAndTheRest)
{
    struct Case {
        int32_t symbol, sector;
        float t1, t2, rest;
    };
    const Case cases[] = {
        {10, 3, 468.0f, 826.0f, 108.0f}, // the first of its two sectors
        {4, 0, 360.0f, 718.0f, 0.0f},
        {6, 9, 684.0f, 1042.0f, 324.0f},
        {2, 5, 540.0f, 898.0f, 180.0f},
        {1, 0, 360.0f, 718.0f, 0.0f},  // not on the ring
        {0, 0, 360.0f, 718.0f, 0.0f},
        {99, 0, 360.0f, 718.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("symbol " + std::to_string(c.symbol));
        BVSlotWheelMotion ring(10, 0.0f);
        // A ring left turned by a previous bonus starts over from 0.
        ring.angleWheel = 250.0f;
        EXPECT_EQ(Slot::Bonus::ringPlan(ring, c.symbol), c.sector);
        EXPECT_FLOAT_EQ(ring.angleWheel, 0.0f);
        EXPECT_FLOAT_EQ(ring.v0, 0.31f);
        EXPECT_NEAR(ring.a, 0.31f * 0.31f / 720.0f, 1e-9);
        EXPECT_FLOAT_EQ(ring.t1, c.t1);
        EXPECT_FLOAT_EQ(ring.t2, c.t2);
        const WheelRun r = runWheel(ring);
        // Even speed up to t1: the first braking frame starts at or just past it.
        EXPECT_GE(r.brakeFrom, c.t1);
        EXPECT_LT(r.brakeFrom, c.t1 + 0.31f * 20.0f);
        // The snap comes once the angle has reached t2, onto the sector's own angle.
        EXPECT_GE(r.snapFrom, c.t2);
        EXPECT_LT(r.snapFrom, c.t2 + 0.31f * 20.0f);
        EXPECT_FLOAT_EQ(r.rest, c.rest);
        EXPECT_FALSE(ring.isSpinning());
    }
}

TEST(ServerRing, BrakingSlowsToATenthOfTheStartSpeedAndNeverStalls)
{
    BVSlotWheelMotion ring(10, 0.0f);
    Slot::Bonus::ringPlan(ring, 10);
    float last = 0.0f, minStep = 1e9f;
    while (ring.isSpinning()) {
        const float before = ring.angleWheel;
        if (!ring.step(20.0f).stopped && before >= ring.t1) {
            const float d = ring.angleWheel - before;
            EXPECT_LE(d, last > 0.0f ? last + 1e-4f : 1e9f) << "braking never speeds up";
            last = d;
            minStep = std::min(minStep, d);
        }
    }
    // 358 degrees of the 360 braking would take: the speed is near its floor of v0 / 10.
    EXPECT_NEAR(minStep, 0.031f * 20.0f, 0.2f);
}

struct TwinCase {
    BVSlotTwinWheels::Kind kind;
    int32_t out, in;
    float t1, t2, t1In, t2In, rest, restIn;
};

TEST(ServerTwinWheels, TheValuesSectorsSetBothWheelsAnglesAndRests)
{
    using K = BVSlotTwinWheels::Kind;
    const TwinCase cases[] = {
        // 20 free spins, x2: outer sector 3, inner 1.
        {K::FreespinRoulette, 20, 2, 450.0f, 808.0f, 780.0f, 1138.0f, 90.0f, 60.0f},
        // 2 free spins sit on sector 10: the inner wheel brakes half a turn later.
        {K::FreespinRoulette, 2, 4, 660.0f, 1018.0f, 900.0f, 1258.0f, 300.0f, 0.0f},
        {K::FreespinRoulette, 2, 2, 660.0f, 1018.0f, 960.0f, 1318.0f, 300.0f, 60.0f},
        {K::FreespinRoulette, 7, 9, 360.0f, 718.0f, 720.0f, 1078.0f, 0.0f, 0.0f}, // off both wheels
        {K::FreespinAsymmetrical, 20, 3, 480.0f, 838.0f, 840.0f, 1198.0f, 120.0f, 120.0f},
        {K::FreespinAsymmetrical, 10, 4, 390.0f, 748.0f, 720.0f, 1078.0f, 30.0f, 0.0f},
        // Points 10 with x4: outer 7 (late inner wheel), inner 2.
        {K::MultiRoulette, 10, 4, 570.0f, 928.0f, 1020.0f, 1378.0f, 210.0f, 120.0f},
        {K::MultiRoulette, 50, 1, 690.0f, 1048.0f, 900.0f, 1258.0f, 330.0f, 0.0f},
        {K::MultiRoulette, 3, 2, 360.0f, 718.0f, 780.0f, 1138.0f, 0.0f, 60.0f},
        {K::MultiRoulette, 20, 0, 360.0f, 718.0f, 720.0f, 1078.0f, 0.0f, 0.0f},
        {K::MultiRoulette, 0, 1, 360.0f, 718.0f, 720.0f, 1078.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + ": " + std::to_string(c.out) + " / " + std::to_string(c.in));
        BVSlotTwinWheels w(c.kind);
        w.place(5, 11); // 150 and 660 degrees: the wheels go on from there
        w.plan(c.out, c.in);
        EXPECT_FLOAT_EQ(w.outer.angleWheel, 150.0f);
        EXPECT_FLOAT_EQ(w.inner.angleWheel, 660.0f);
        EXPECT_FLOAT_EQ(w.outer.t1, c.t1);
        EXPECT_FLOAT_EQ(w.outer.t2, c.t2);
        EXPECT_FLOAT_EQ(w.inner.t1, c.t1In);
        EXPECT_FLOAT_EQ(w.inner.t2, c.t2In);
        EXPECT_FLOAT_EQ(w.outer.v0, 0.31f);
        EXPECT_FLOAT_EQ(w.inner.v0, 0.31f);
        int32_t outerStops = 0, innerStops = 0, reaches = 0, frames = 0;
        while (w.isSpinning() && frames < 100000) {
            const auto f = w.step(20.0f);
            outerStops += f.outerStopped;
            innerStops += f.innerStopped;
            reaches += f.innerReachesBrake;
            ++frames;
        }
        EXPECT_EQ(outerStops, 1);
        EXPECT_EQ(innerStops, 1);
        EXPECT_EQ(reaches, 1);
        EXPECT_FLOAT_EQ(w.outer.angleWheel, c.rest);
        EXPECT_FLOAT_EQ(w.inner.angleWheel, c.restIn);
    }
}

TEST(ServerTwinWheels, ASlowFrameAcrossTheBrakingAngleEndsTheEvenPhaseAndTheStopSnapsNextFrame)
{
    BVSlotTwinWheels w(BVSlotTwinWheels::Kind::MultiRoulette);
    w.place(0, 0);
    w.plan(10, 4);
    // One frame of 2 s: 620 degrees, past t1 = 570, at the even speed all the way.
    w.step(2000.0f);
    EXPECT_FLOAT_EQ(w.outer.angleWheel, 620.0f);
    EXPECT_FLOAT_EQ(w.outer.timeBraking, 0.0f);
    // The next frame brakes.
    w.step(20.0f);
    EXPECT_FLOAT_EQ(w.outer.timeBraking, 20.0f);
    EXPECT_LT(w.outer.angleWheel - 620.0f, 0.31f * 20.0f);
    // WheelRun to the frame that reaches t2: still turning, past its stop angle.
    while (w.outer.angleWheel < w.outer.t2) {
        ASSERT_FALSE(w.step(20.0f).outerStopped);
    }
    EXPECT_TRUE(w.outer.isSpinning());
    EXPECT_GE(w.outer.angleWheel, 928.0f);
    const auto f = w.step(20.0f);
    EXPECT_TRUE(f.outerStopped);
    EXPECT_FLOAT_EQ(w.outer.angleWheel, 210.0f);
}

TEST(ServerTwinWheels, TheInnerWheelTicksAtEveryMultipleOfSixtyWhileBraking)
{
    BVSlotTwinWheels w(BVSlotTwinWheels::Kind::MultiRoulette);
    w.place(0, 0);
    w.plan(10, 4); // inner brakes from 1020 to 1378
    int32_t ticks = 0, reachFrame = -1, frame = 0;
    while (w.inner.isSpinning()) {
        const float before = w.inner.angleWheel;
        const auto f = w.step(20.0f);
        ++frame;
        ticks += f.innerTick;
        if (f.innerTick) {
            EXPECT_GE(before, 1020.0f) << "no tick before the braking";
        }
        if (f.innerReachesBrake) {
            EXPECT_LT(before, 1020.0f);
            EXPECT_GE(before + 0.31f * 20.0f, 1020.0f);
            reachFrame = frame;
        }
    }
    EXPECT_GT(reachFrame, 0);
    // 1080, 1140, 1200, 1260 and 1320 lie between the braking and the stop angle.
    EXPECT_EQ(ticks, 5);
}

TEST(ServerTwinWheels, CoastingTurnsPastTheStopAngleUntilTheWheelsJumpToTheirBrakingAngles)
{
    BVSlotTwinWheels w(BVSlotTwinWheels::Kind::FreespinRoulette);
    w.place(2, 3);
    w.plan(20, 2);
    w.coast(true);
    // 10 s of free turning: 3100 degrees, far past both stop angles, and no stop.
    for (int i = 0; i < 500; ++i) {
        const auto f = w.step(20.0f);
        ASSERT_FALSE(f.outerStopped || f.innerStopped);
        ASSERT_FALSE(f.innerReachesBrake || f.innerTick);
    }
    EXPECT_NEAR(w.outer.angleWheel, 60.0f + 3100.0f, 0.5f);
    EXPECT_FLOAT_EQ(w.outer.timeBraking, 0.0f);
    w.brakeNow();
    EXPECT_FLOAT_EQ(w.outer.angleWheel, 450.0f);
    EXPECT_FLOAT_EQ(w.inner.angleWheel, 780.0f);
    const auto first = w.step(20.0f);
    EXPECT_FALSE(first.innerReachesBrake);
    EXPECT_FLOAT_EQ(w.outer.timeBraking, 20.0f) << "brakes from the first frame";
    while (w.isSpinning())
        w.step(20.0f);
    EXPECT_FLOAT_EQ(w.outer.angleWheel, 90.0f);
    EXPECT_FLOAT_EQ(w.inner.angleWheel, 60.0f);
}

TEST(ServerClickRhythm, EveryFrameWhileFreeThenFramesOneThreeSixTenFifteenAfterTheStop)
{
    BVSlotClickRhythm r;
    r.open();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(r.frame(false)) << "free frame " << i;
    }
    r.braking();
    std::vector<int32_t> clicks;
    for (int32_t f = 1; f <= 21; ++f)
        if (r.frame(true))
            clicks.push_back(f);
    EXPECT_EQ(clicks, (std::vector<int32_t>{1, 3, 6, 10, 15, 21}));
    // A new bonus starts the rhythm over.
    r.open();
    EXPECT_TRUE(r.frame(false));
}

} // namespace
} // namespace BV::Test::SlotServerBonus
