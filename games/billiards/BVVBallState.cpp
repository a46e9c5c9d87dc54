/*
 * Solves one segment's motion under uniform deceleration, either for the speeds when both ends and
 * times are known, or for the end time when the start speed is known.
 */
#include "games/billiards/BVVBallState.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Billiards {

namespace {
constexpr float kNoLength = 0.00001f;
}

float BVVBallState::length() const
{
    const float d = std::hypot(x1 - x0, y1 - y0);
    return d == 0 ? kNoLength : d;
}

void BVVBallState::calcVelocity()
{
    const float T = timeEnd - timeStart;
    distance = length();
    if (!(T > 0))
        return;
    const bool still = x0 == x1 && y0 == y1;
    v0 = still ? 0 : distance / T + 7.5f * T;
    v = v0 + acceleration * T;
}

void BVVBallState::calcVelocityWhenStop()
{
    const float T = timeEnd - timeStart;
    distance = length();
    if (!(T > 0))
        return;
    v = 0;
    const float u = distance / T + 7.5f * T;
    accelerationWhenStop = -(u / 2 + distance / T) / T;
    const bool still = x0 == x1 && y0 == y1;
    v0 = still ? 0 : distance / T - accelerationWhenStop * T / 2;
}

void BVVBallState::calcTime()
{
    distance = length();
    if (v0 <= 0.2f)
        v0 = 1;
    // The earlier root of v0 * t - 7.5 * t * t = distance: speed 20 over distance 10 gives q = 100
    // and a duration of about 0.667.
    const float q = v0 * v0 - 30 * distance;
    const float duration = q > 0 ? (v0 - std::sqrt(q)) / 15 : distance / v0;
    timeEnd = timeStart + std::min(duration, 1.0f);
}

} // namespace BV::Game::Billiards
