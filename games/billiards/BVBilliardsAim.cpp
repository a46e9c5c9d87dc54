/*
 * Turns ball positions and pointer input into aiming values, keeping no state of its own.
 * ballAnglesSet first stores in each ball the interval of angles that hits it and its distance
 * from the cue ball; ballDirection, distanceBitokCollision and sightChange read those values, so
 * they must be set again once a ball moves. In all four, d is the distance between two ball
 * centres at contact. The remaining functions are independent conversions for drags, strokes,
 * colours, legal targets and placement.
 */
#include "games/billiards/BVBilliardsAim.h"

#include "games/billiards/BVBilliardsWire.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Billiards {

namespace {
// Radians taken off both ends of an interval in ballAnglesSet and added back in ballDirection, so
// a sight clamped to [a, b] stops just short of a bare graze.
constexpr float kCuttingAngle = 0.0008f;

float dist(BVPoint2 a, BVPoint2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
} // namespace

float normalizeAngle(float angle)
{
    if (angle < 0)
        angle += kPi2;
    else if (angle > kPi2)
        angle -= kPi2;
    return angle;
}

void ballAnglesSet(std::vector<BVVBall>& balls, int32_t idCueBall, float d)
{
    const BVVBall* cue = nullptr;
    for (const auto& b : balls)
        if (b.id == idCueBall)
            cue = &b;
    if (!cue)
        return;
    const float cx = cue->x, cy = cue->y;
    for (auto& b : balls) {
        if (b.id == idCueBall)
            continue;
        const float dx = b.x - cx, dy = b.y - cy;
        // A ball touching or overlapping the cue ball counts as d away, which keeps the asin
        // argument at 1 or below and its half-width just under 90 degrees.
        const float f = std::max(std::hypot(dx, dy), d);
        const float alpha = std::max(std::asin(std::min(d / f, 1.0f)) - kCuttingAngle, 0.0f);
        const float theta = std::atan2(dy, dx);
        // Flipped y makes the direction -theta. It is lifted by a full turn when the lower end
        // would be negative, so a stays at 0 or above while b may pass 2 pi: a ball along +x with
        // d / f = 0.5 gets about 5.760 to 6.806.
        const float c = -theta - alpha < 0 ? kPi2 - theta : -theta;
        b.a = c - alpha;
        b.b = c + alpha;
        b.distanceBitok = f;
    }
}

float distanceBitokCollision(const BVVBall& ball, float angle, float d)
{
    const float f = ball.distanceBitok;
    const float delta = std::fabs(ball.ab() - angle);
    // y is how far the ball's centre lies off the aim line. The sine rule gives beta from it, the
    // triangle's angle at the ball is beta - delta, and the cosine rule gives the run: head on
    // with d = 5 and f = 13 it is sqrt(25 + 169 - 130) = 8.
    float y = f * std::sin(delta);
    if (y > d)
        y = d;
    const float beta = std::asin(std::clamp(y / d, -1.0f, 1.0f));
    return std::sqrt(std::max(d * d + f * f - 2 * d * f * std::cos(beta - delta), 0.0f));
}

const BVVBall* ballDirection(const std::vector<BVVBall>& balls, float angle, int32_t idCueBall, float d)
{
    // The ball the cue ball meets first: the shortest run to a contact. A ball the aim only
    // grazes (inside the cut off its interval) still stands in the way of those behind it, so
    // it is met over its whole width here; the choice by contact, not by the order of the
    // list, keeps a ball further back from winning over the one in front.
    const BVVBall* found = nullptr;
    float foundRun = 0;
    for (const auto& b : balls) {
        if (b.id == idCueBall || !b.m_isGame)
            continue;
        const float a0 = b.a - kCuttingAngle, b0 = b.b + kCuttingAngle;
        float at = angle;
        if (!(a0 < at && at < b0)) {
            // Intervals can reach beyond 2 pi, so an aim of 0.1 is found in 5.760 to 6.806 only as
            // 6.383.
            at = angle + kPi2;
            if (!(a0 < at && at < b0))
                continue;
        }
        const float run = distanceBitokCollision(b, at, d);
        if (!found || run < foundRun) {
            found = &b;
            foundRun = run;
        }
    }
    return found;
}

float sightChange(const std::vector<BVVBall>& balls, float angle, float dif, int32_t idCueBall, float d)
{
    const BVVBall* ball = ballDirection(balls, angle + dif, idCueBall, d);
    if (ball) {
        const float f = ball->distanceBitok;
        const float side = f * std::sin(ball->ab() - angle);
        if (d >= std::fabs(side)) {
            // The step is added to the angle at the contact and carried back to the aim through d
            // / f, so far balls turn more finely: head on with d / f = 0.1, a dif of 0.01 moves
            // the aim by about 0.001.
            const float beta = std::asin(side / d);
            const float one = ball->ab() - std::asin(std::clamp(d / f * std::sin(beta - dif), -1.0f, 1.0f));
            const float two = ball->ab() - std::asin(std::clamp(d / f * std::sin(beta + dif), -1.0f, 1.0f));
            const float chosen = dif > 0 ? std::max(one, two) : std::min(one, two);
            return normalizeAngle(std::clamp(chosen, ball->a, ball->b));
        }
    }
    return normalizeAngle(angle + dif);
}

std::optional<float> dragTurn(BVPoint2 K, BVPoint2 P, BVPoint2 Q)
{
    const float a = dist(Q, K), b = dist(P, K);
    if (a == 0 || b == 0)
        return std::nullopt;
    const float pq = dist(Q, P);
    const float cosine = (a * a + b * b - pq * pq) / (2 * a * b);
    if (std::fabs(cosine) > 1 || !std::isfinite(cosine))
        return std::nullopt;
    const float turn = std::acos(cosine);
    // The cosine rule gives only the size of the turn; its sign comes from the longer axis of the
    // move and the side of K it is on. With K at (0, 0), a move from (10, 0) to (10, 1) gives
    // about +0.0997.
    const float dx = Q.x - P.x, dy = Q.y - P.y;
    float signOf;
    // Screen y grows upward: "above" is a larger y.
    if (std::fabs(dx) > std::fabs(dy))
        signOf = Q.y > K.y ? -dx : dx;
    else
        signOf = Q.x > K.x ? dy : -dy;
    return signOf < 0 ? -turn : turn;
}

int32_t pullStrength(BVPoint2 B, BVPoint2 M, BVPoint2 C, int32_t strengthMin, int32_t strengthMax)
{
    const double s1 = dist(M, B), s2 = dist(C, B), s3 = dist(M, C);
    if (s1 == 0 || s2 == 0)
        return 0;
    // The angle at B between B->M and B->C beyond 90 degrees: a push, not a pull.
    if (s1 * s1 + s2 * s2 - s3 * s3 < 0)
        return 0;
    const double p = (s1 + s2 + s3) / 2;
    const double area2 = std::max(p * (p - s1) * (p - s2) * (p - s3), 0.0);
    // Heron's formula gives the height of M over the line B-C, leaving the part of the pull that
    // runs along it. With B (0, 0), C (10, 0), M (6, 8) that is 6, so v is 10, and a strengthMin
    // of 5 makes it 14.
    const double along = std::sqrt(std::max(s1 * s1 - 4 * area2 / (s2 * s2), 0.0));
    int32_t v = static_cast<int32_t>(std::nearbyint(along * 1.6));
    if (v > 0)
        v = std::max(v + strengthMin - 1, strengthMin);
    return std::clamp(v, 0, std::max(strengthMax, 0));
}

double timeKiyAnim(int32_t strength, bool myHit)
{
    const double s = std::max(strength, 0);
    // The positive root of 50 t + 1200 t^2 = 2 s: strength 50 takes about 0.289 s, or 0.589 s for
    // another player.
    const double t = (std::sqrt(9600 * s + 2500) - 50) / 2400 + 0.02;
    return myHit ? t : t + 0.3;
}

BVDataPtr strokeRecord(int32_t idCueBall, int32_t strength, float angleRadians)
{
    return shotRecord(idCueBall, strength, static_cast<double>(angleRadians) * 57.29578);
}

int32_t strengthOfVelocity(double velocity)
{
    if (!std::isfinite(velocity))
        return 0;
    // The range is cut before the cast, because converting a double that does not fit int32_t is
    // undefined.
    return static_cast<int32_t>(std::clamp(std::nearbyint(velocity / 5), -1e6, 1e6));
}

BVColor snookerSightColor(BVVBall::Color target, int32_t ballOn)
{
    using C = BVVBall::Color;
    const BVColor off{0.75f, 0.6f, 0.75f, 0.26f};
    auto on = [&](bool isOn, BVColor c) { return isOn ? c : off; };
    // 8 puts every colour on but not the reds, which need 1.
    const bool any = ballOn == 8;
    switch (target) {
    case C::Red: return on(ballOn == 1, {1, 0.35f, 0.35f, 1});
    case C::Yellow: return on(any || ballOn == 2, {1, 1, 0.4f, 1});
    case C::Green: return on(any || ballOn == 3, {0.2f, 1, 0.2f, 1});
    case C::Brown: return on(any || ballOn == 4, {0.8f, 0.5f, 0.05f, 1});
    case C::Blue: return on(any || ballOn == 5, {0.15f, 0.7f, 1, 1});
    case C::Pink: return on(any || ballOn == 6, {1, 0.45f, 0.81f, 1});
    case C::Black: return on(any || ballOn == 7, {0.4f, 0.4f, 0.4f, 1});
    default: return {};
    }
}

bool poolTargetLegal(int32_t targetId, bool solids, bool stripes, size_t pocketed)
{
    if (!solids && !stripes)
        return true;
    if (pocketed >= 7 && targetId == 8)
        return true;
    if (solids && targetId >= 1 && targetId <= 7)
        return true;
    return stripes && targetId >= 9 && targetId <= 15;
}

BVPlacementMode placementMode(const std::string& handle, int32_t cueBallInHand)
{
    if (handle == "snooker" && cueBallInHand == 1)
        return BVPlacementMode::D;
    if (handle == "pool_8" && cueBallInHand == 1)
        return BVPlacementMode::All;
    if (handle == "pool_8" && cueBallInHand == 2)
        return BVPlacementMode::Home;
    return BVPlacementMode::None;
}

BVPoint2 placementLimit(BVPlacementMode mode, BVPoint2 p, float W, float H, float r, bool mouse)
{
    // A corrected point lands strictly inside its limit, so a second call leaves it alone: with W
    // = 360 the D's line is 288, and x = 280 becomes 288.005.
    constexpr float e = 0.005f;
    auto yWithinCushions = [&] {
        if (p.y <= r)
            p.y = r + e;
        if (p.y >= H - r)
            p.y = H - r - e;
    };
    switch (mode) {
    case BVPlacementMode::D: {
        const float line = W * 4 / 5;
        if (mouse ? p.x < line : p.x <= line)
            p.x = line + e;
        if (p.y <= H / 3)
            p.y = H / 3 + e;
        if (p.y >= 2 * H / 3)
            p.y = 2 * H / 3 - e;
        break;
    }
    case BVPlacementMode::Home:
        if (p.x <= W * 3 / 4)
            p.x = W * 3 / 4 + e;
        yWithinCushions();
        break;
    case BVPlacementMode::All:
        if (p.x <= r)
            p.x = r + e;
        if (p.x >= W - r)
            p.x = W - r - e;
        yWithinCushions();
        break;
    case BVPlacementMode::None: break;
    }
    return p;
}

} // namespace BV::Game::Billiards
