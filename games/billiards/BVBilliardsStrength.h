#pragma once
// The strike strength's rules shared by the slider, the gauge and the indicator: minimum - 1
// stands for no strength chosen yet; values are held between it and the maximum; a release
// strikes only from the minimum on, a tap strikes with at least the minimum.

#include <cstdint>

namespace BV::Game::Billiards {

struct BVStrengthLimits {
    int32_t min = 6;
    int32_t max = 100;

    int32_t none() const { return min - 1; }
    // A slider value below the minimum becomes minimum - 1, one above the maximum the maximum.
    int32_t snap(int32_t value) const;
    bool strikes(int32_t value) const { return value >= min; }
    // A tap: the value, raised to the minimum.
    int32_t tap(int32_t value) const { return value < min ? min : value; }
    // The shaded zones of a slider as fractions of its length: below the minimum, above the maximum.
    float lowerZone() const;
    float upperZone() const;
    // A gauge drag by `dy` pixels (up positive) on a gauge `size` pixels long: down by half its
    // length adds 100.
    float drag(float hitDrag, float dy, float size) const;
};

// Rounds halves to even, as every strength shown.
int32_t strengthRound(double value);

} // namespace BV::Game::Billiards
