// Aiming and the stroke: the stored angle, the first ball along the aim, fine turning on a
// target, a touch drag's turn, the pull strength, the stroke's times and record, the sight's
// colours, and the cue ball's placement areas.
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "games/billiards/BVBilliardsAim.h"
#include "games/billiards/BVBilliardsStrength.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test::Billiards {
namespace {

using namespace BV::Game::Billiards;

constexpr float kD = 8.925f;
constexpr float kPi = 3.1415927f;

BVVBall ball(int32_t id, float x, float y)
{
    BVVBall b;
    b.id = id;
    b.x = x;
    b.y = y;
    b.m_isGame = true;
    return b;
}

TEST(BilliardsAim, TheOffersFirstAngleAndItsStroke)
{
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    struct Case {
        int32_t cue;
        float stored;
        double sentDegrees;
    };
    // The cue ball's id read as radians, once brought toward 0 .. 2 pi but not into it.
    const Case cases[] = {{22, 22 - 2 * kPi, 900.5}, {16, 16 - 2 * kPi, 556.7}};
    for (const auto& c : cases) {
        const float a = normalizeAngle(static_cast<float>(c.cue));
        EXPECT_NEAR(a, c.stored, 1e-4) << c.cue;
        auto record = strokeRecord(c.cue, 50, a);
        EXPECT_NEAR(record->attrDouble("angle"), c.sentDegrees, 0.1) << c.cue;
        EXPECT_EQ(record->attrInt("velocity"), 250);
    }
    EXPECT_NEAR(normalizeAngle(-0.5f), 2 * kPi - 0.5f, 1e-5);
    EXPECT_NEAR(normalizeAngle(1.0f), 1.0f, 1e-6);
}

TEST(BilliardsAim, StrokeTimes)
{
    struct Case {
        int32_t strength;
        bool mine;
        double seconds;
    };
    const Case cases[] = {{100, true, 0.4079}, {6, true, 0.1013}, {100, false, 0.7079}, {0, true, 0.02}};
    for (const auto& c : cases) {
        EXPECT_NEAR(timeKiyAnim(c.strength, c.mine), c.seconds, 1e-4) << c.strength;
    }
    struct Velocity {
        double velocity;
        int32_t strength;
    };
    const Velocity velocities[] = {{500, 100}, {12.5, 2}, {17.5, 4}, {0, 0}, {NAN, 0}};
    for (const auto& v : velocities) {
        EXPECT_EQ(strengthOfVelocity(v.velocity), v.strength) << v.velocity;
    }
}

TEST(BilliardsAim, FirstBallAlongTheAim)
{
    // The cue ball at (100, 50); ball 1 straight along +x at 40, ball 2 behind it at 80, ball 3
    // "up" the table (smaller y: angle pi/2).
    std::vector<BVVBall> balls = {ball(1, 140, 50), ball(2, 180, 50), ball(3, 100, 20), ball(22, 100, 50)};
    ballAnglesSet(balls, 22, kD);
    EXPECT_NEAR(balls[0].distanceBitok, 40, 1e-4);
    EXPECT_NEAR(balls[2].ab(), kPi / 2, 1e-4);
    struct Case {
        float angle;
        int32_t hit; // 0: none
    };
    const Case cases[] = {{0.01f, 1}, {2 * kPi - 0.01f, 1}, {kPi / 2, 3}, {kPi, 0}, {0.5f, 0}};
    for (const auto& c : cases) {
        const auto* b = ballDirection(balls, c.angle, 22, kD);
        EXPECT_EQ(b ? b->id : 0, c.hit) << c.angle;
    }
    // A ball out of play is passed by.
    balls[0].m_isGame = false;
    const auto* b = ballDirection(balls, 0.01f, 22, kD);
    EXPECT_EQ(b ? b->id : 0, 2);
    // Straight on the target's centre the contact is one diameter short of the centre.
    EXPECT_NEAR(distanceBitokCollision(balls[1], balls[1].ab(), kD), 80 - kD, 1e-3);
}

TEST(BilliardsAim, AGrazedBallStandsBeforeTheBallsBehindIt)
{
    // Ball 1 just clear of the line to ball 2: an aim that grazes ball 1 (even inside the cut taken
    // off its interval) meets it before ball 2, straight behind on the line.
    const float off = kD + 0.5f;
    std::vector<BVVBall> balls = {ball(2, 180, 50), ball(1, 140, 50 - off), ball(22, 100, 50)};
    ballAnglesSet(balls, 22, kD);
    const auto& near = balls[1];
    struct Case {
        float angle;
        int32_t hit;
    };
    const Case cases[] = {
        {near.a - 0.0004f, 1},                    // inside the cut: a thin graze
        {near.a + 0.001f, 1},                     // within the interval
        {0.0f, 2},                                // clear of ball 1, straight at ball 2
        {near.b + 0.01f, 0},                      // past both
    };
    for (const auto& c : cases) {
        const auto* b = ballDirection(balls, c.angle, 22, kD);
        EXPECT_EQ(b ? b->id : 0, c.hit) << c.angle;
    }
}

TEST(BilliardsAim, FineTurningStaysOnTheTarget)
{
    std::vector<BVVBall> balls = {ball(1, 140, 50), ball(22, 100, 50)};
    ballAnglesSet(balls, 22, kD);
    const auto& t = balls[0];
    // On the target the contact point turns by the step: the aim itself moves by less.
    const float alpha = t.b - t.ab();
    const float one = sightChange(balls, 0.001f, 0.0007f, 22, kD);
    EXPECT_GT(one, 0.001f);
    EXPECT_LT(one - 0.001f, 0.0007f);
    const float back = sightChange(balls, 0.001f, -0.0007f, 22, kD);
    EXPECT_LT(back, 0.001f);
    // A hundred steps stay inside the target's interval (2 pi - alpha .. 2 pi + alpha, kept in 0 .. 2 pi).
    float a = 0.001f;
    for (int i = 0; i < 100; ++i)
        a = sightChange(balls, a, 0.0007f, 22, kD);
    EXPECT_GT(a, one);
    EXPECT_LE(a, alpha);
    // Off any ball the aim turns by the step itself.
    EXPECT_NEAR(sightChange(balls, 2.0f, 0.0007f, 22, kD), 2.0007f, 1e-6);
}

TEST(BilliardsAim, TouchDragTurnsAroundTheCue)
{
    const BVPoint2 K{500, 500};
    struct Case {
        BVPoint2 P, Q;
        std::optional<float> turn;
    };
    const Case cases[] = {
        {{600, 500}, {600, 600}, kPi / 4},    // right of the cue, moving up
        {{600, 600}, {600, 500}, -kPi / 4},   // back down
        {{500, 600}, {400, 600}, kPi / 4},    // above it, moving left
        {{500, 500}, {600, 500}, std::nullopt}, // from the cue itself
        {{600, 500}, {600, 500}, 0.0f},       // no move
    };
    for (const auto& c : cases) {
        auto t = dragTurn(K, c.P, c.Q);
        ASSERT_EQ(t.has_value(), c.turn.has_value()) << c.Q.x << "," << c.Q.y;
        if (t) {
            EXPECT_NEAR(*t, *c.turn, 1e-3) << c.Q.x << "," << c.Q.y;
        }
    }
}

TEST(BilliardsAim, PullStrength)
{
    // The cue ball at (100, 50); the drag begins at (80, 50) and counts along the line to the ball.
    const BVPoint2 C{100, 50}, B{80, 50};
    struct Case {
        BVPoint2 M;
        int32_t strength;
    };
    const Case cases[] = {
        {{80, 50}, 0},      // not moved
        {{70, 50}, 0},      // away from the line to the ball: more than 90 degrees
        {{70, 80}, 0},
        {{90, 50}, 21},     // 10 units: 16, raised by min - 1
        {{90, 80}, 21},     // only the part along the line counts
        {{200, 50}, 100},   // held to the maximum
        {{80.5f, 50}, 6},   // a short pull: 1, raised to the minimum
        {{80.2f, 50}, 0},   // rounds to nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pullStrength(B, c.M, C, 6, 100), c.strength) << c.M.x << "," << c.M.y;
    }
    // The cue ball at the drag's start gives no direction: no strength.
    EXPECT_EQ(pullStrength(C, {50, 50}, C, 6, 100), 0);
}

TEST(BilliardsAim, SightColours)
{
    using C = BVVBall::Color;
    const BVColor off{0.75f, 0.6f, 0.75f, 0.26f};
    struct Case {
        C target;
        int32_t ballOn;
        BVColor color;
    };
    const Case cases[] = {
        {C::Red, 1, {1, 0.35f, 0.35f, 1}}, {C::Red, 8, off},
        {C::Black, 7, {0.4f, 0.4f, 0.4f, 1}}, {C::Black, 8, {0.4f, 0.4f, 0.4f, 1}},
        {C::Green, 3, {0.2f, 1, 0.2f, 1}}, {C::Green, 2, off},
        {C::White, 1, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(snookerSightColor(c.target, c.ballOn), c.color) << static_cast<int>(c.target) << " " << c.ballOn;
    }

    struct Pool {
        int32_t id;
        bool solids, stripes;
        size_t pocketed;
        bool legal;
    };
    const Pool pool[] = {
        {3, false, false, 0, true}, {8, false, false, 0, true}, {3, true, false, 2, true}, {12, true, false, 2, false},
        {12, false, true, 2, true}, {8, true, false, 6, false}, {8, true, false, 7, true},
    };
    for (const auto& p : pool) {
        EXPECT_EQ(poolTargetLegal(p.id, p.solids, p.stripes, p.pocketed), p.legal) << p.id;
    }
}

TEST(BilliardsPlacement, AreasAndTheLimitsSent)
{
    const float W = 356.9f, H = 177.8f, r = 4.4625f;
    EXPECT_EQ(placementMode("snooker", 1), BVPlacementMode::D);
    EXPECT_EQ(placementMode("snooker", 2), BVPlacementMode::None);
    EXPECT_EQ(placementMode("pool_8", 1), BVPlacementMode::All);
    EXPECT_EQ(placementMode("pool_8", 2), BVPlacementMode::Home);
    EXPECT_EQ(placementMode("pool_9", 1), BVPlacementMode::None);
    EXPECT_EQ(placementMode("piramida_amer", 1), BVPlacementMode::None);
    struct Case {
        BVPlacementMode mode;
        BVPoint2 in;
        bool mouse;
        BVPoint2 out;
    };
    const Case cases[] = {
        {BVPlacementMode::D, {W * 4 / 5, H / 2}, false, {W * 4 / 5 + 0.005f, H / 2}}, // on the baulk line
        {BVPlacementMode::D, {W * 4 / 5, H / 2}, true, {W * 4 / 5, H / 2}},           // the mouse may stay on it
        {BVPlacementMode::D, {300, 10}, false, {300, H / 3 + 0.005f}},
        {BVPlacementMode::D, {300, 170}, false, {300, 2 * H / 3 - 0.005f}},
        {BVPlacementMode::Home, {10, 0}, false, {W * 3 / 4 + 0.005f, r + 0.005f}},
        {BVPlacementMode::All, {0, H}, false, {r + 0.005f, H - r - 0.005f}},
        {BVPlacementMode::All, {W, 50}, false, {W - r - 0.005f, 50}},
        {BVPlacementMode::None, {1, 2}, false, {1, 2}},
    };
    for (const auto& c : cases) {
        auto p = placementLimit(c.mode, c.in, W, H, r, c.mouse);
        EXPECT_NEAR(p.x, c.out.x, 1e-3) << static_cast<int>(c.mode) << " " << c.in.x;
        EXPECT_NEAR(p.y, c.out.y, 1e-3) << static_cast<int>(c.mode) << " " << c.in.y;
    }
}

} // namespace
} // namespace BV::Test::Billiards

namespace BV::Test::Billiards {
namespace {

TEST(BilliardsStrength, SliderGaugeAndTap)
{
    using BV::Game::Billiards::BVStrengthLimits;
    const BVStrengthLimits snooker{6, 65};
    EXPECT_NEAR(snooker.lowerZone(), 0.05f, 1e-6);
    EXPECT_NEAR(snooker.upperZone(), 0.34f, 1e-6);
    EXPECT_EQ(BVStrengthLimits{}.upperZone(), 0.0f); // a maximum of 100 hides it
    struct Snap {
        int32_t value, snapped;
        bool strikes;
    };
    const Snap snaps[] = {{70, 65, true}, {3, 5, false}, {6, 6, true}, {5, 5, false}, {40, 40, true}};
    for (const auto& s : snaps) {
        EXPECT_EQ(snooker.snap(s.value), s.snapped) << s.value;
        EXPECT_EQ(snooker.strikes(snooker.snap(s.value)), s.strikes) << s.value;
    }
    EXPECT_EQ(snooker.tap(5), 6);
    EXPECT_EQ(snooker.tap(30), 30);

    const BVStrengthLimits pool{6, 100};
    struct Drag {
        float from, dy, size, to;
    };
    const Drag drags[] = {
        {20, -50, 200, 70},    // down a quarter of the gauge from 20
        {20, 50, 200, 5},      // up past the minimum: nothing chosen
        {90, -100, 200, 100},  // held to the maximum
        {20, -10, 0, 20},      // a gauge without length changes nothing
    };
    for (const auto& d : drags) {
        EXPECT_FLOAT_EQ(pool.drag(d.from, d.dy, d.size), d.to) << d.from << " " << d.dy;
    }
    EXPECT_EQ(BV::Game::Billiards::strengthRound(12.5), 12);
    EXPECT_EQ(BV::Game::Billiards::strengthRound(13.5), 14);
}

} // namespace
} // namespace BV::Test::Billiards
