#pragma once
// Spins: the wheel's pocket orders and the 18 recorded spins ("tracks") the wheel replays: per
// sample the ball's position (x, y, z, local to the wheel's parent; the axis stands at x 0,
// z -6.6) and the wheel's angle in degrees, and the pocket the ball rests in when the wheel is
// not offset. The tracks are made by a small deterministic generator of ours, once per client
// (tracks()), and each ends with its ball at rest over its pocket. The track counter (next())
// belongs to the client too: 8, 9 ... 17, 0, 1 ... over its life.

#include <array>
#include <cstdint>
#include <vector>

namespace BV::Game::Roulette {

struct BVRouletteTrack {
    std::vector<float> ball;   // x, y, z per sample
    std::vector<float> wheel;  // degrees in [0, 360) per sample
    int32_t size() const { return static_cast<int32_t>(wheel.size()); }
};

class Spins {
public:
    static constexpr int32_t kTracks = 18;
    static constexpr float kAxisX = 0.0f;
    static constexpr float kAxisZ = -6.6f;
    // Where the ball rolls before it drops, and where it rests in a pocket (from the axis).
    static constexpr float kRimRadius = 4.72f;
    static constexpr float kPocketRadius = 3.05f;
    static const std::array<int32_t, 37> places;
    static const std::array<int32_t, 37> placesReverse;
    static const std::array<int32_t, kTracks> numbers;
    static const std::array<int32_t, kTracks> sizes;

    // The calling client's tracks, made at its first call.
    static const std::vector<BVRouletteTrack>& tracks();
    // Makes track k (the generator; tracks() keeps what it made).
    static BVRouletteTrack make(int32_t k);
    // The track the next spin uses; the counter moves on.
    static int32_t next();
    // The index of the number in placesReverse; -1 for no pocket.
    static int32_t reverseIndex(int32_t number);
    // Offset in pockets that makes track k end in `number`: (b - a) mod 37.
    static int32_t offset(int32_t track, int32_t number);
    // The angle (degrees, [0, 360)) of a point about the axis, in the sense the wheel turns.
    static float angleOf(float x, float z);
    // The pocket (number) under the ball at the end of track k with the wheel offset by c pockets.
    static int32_t restingPocket(int32_t track, int32_t c);
};

} // namespace BV::Game::Roulette
