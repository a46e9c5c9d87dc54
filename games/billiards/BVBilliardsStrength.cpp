/*
 * Holds a cue strength within its limits, with one below the minimum standing for none.
 */
#include "games/billiards/BVBilliardsStrength.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Billiards {

int32_t BVStrengthLimits::snap(int32_t value) const
{
    if (value < min)
        return none();
    return value > max ? max : value;
}

float BVStrengthLimits::lowerZone() const { return std::max(min - 1, 0) / 100.0f; }

// With max 65 the upper zone is 34 / 100 = 0.34.
float BVStrengthLimits::upperZone() const { return max >= 100 ? 0.0f : std::max(99 - max, 0) / 100.0f; }

float BVStrengthLimits::drag(float hitDrag, float dy, float size) const
{
    if (size > 0 && std::isfinite(dy))
        hitDrag += dy / size * -200;
    // Written negated so that a NaN hitDrag also ends as none().
    if (!(hitDrag >= min))
        return static_cast<float>(none());
    return hitDrag > max ? static_cast<float>(max) : hitDrag;
}

int32_t strengthRound(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Clamped first, since casting an out-of-range double is undefined.
    return static_cast<int32_t>(std::nearbyint(std::clamp(value, -1e6, 1e6)));
}

} // namespace BV::Game::Billiards
