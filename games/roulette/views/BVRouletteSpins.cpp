/*
 * Generates the spins that the wheel replays and does the pocket arithmetic that makes a spin end
 * on a given number. next() picks a track, and offset() tells how many pockets to turn the wheel
 * so that the ball, whose path stays the same, rests on the wanted number. restingPocket() works
 * the other way, from a track and an offset back to the number. Tracks and counter are kept per
 * client runtime.
 */
#include "games/roulette/views/BVRouletteSpins.h"

#include "core/BVRuntime.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace BV::Game::Roulette {

namespace {

// One pocket's share of the circle, about 9.73 degrees.
constexpr float kStep = 360.0f / 37.0f;
constexpr float kPi = 3.14159265358979f;

struct ClientSpins {
    std::vector<BVRouletteTrack> tracks;
    int32_t count = 8;
};

std::shared_ptr<ClientSpins> clientSpins()
{
    return Common::BVRuntime::current().slotOr<ClientSpins>([] { return std::make_shared<ClientSpins>(); });
}

float wrap(float degrees)
{
    // fmod keeps the sign, so -10 stays -10 and needs the full turn added to become 350.
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

} // namespace

const std::array<int32_t, 37> Spins::places{0,  32, 15, 19, 4,  21, 2,  25, 17, 34, 6,  27, 13,
                                            36, 11, 30, 8,  23, 10, 5,  24, 16, 33, 1,  20, 14,
                                            31, 9,  22, 18, 29, 7,  28, 12, 35, 3,  26};
// The same ring read the other way from 0: entry i equals places[(37 - i) % 37]. Pocket indices in
// this code refer to this order.
const std::array<int32_t, 37> Spins::placesReverse{0,  26, 3,  35, 12, 28, 7,  29, 18, 22, 9,  31, 14,
                                                   20, 1,  33, 16, 24, 5,  10, 23, 8,  30, 11, 36, 13,
                                                   27, 6,  34, 17, 25, 2,  21, 4,  19, 15, 32};
// The number each track ends on with no offset; entry k belongs with entry k of sizes, the track's
// sample count.
const std::array<int32_t, Spins::kTracks> Spins::numbers{20, 26, 17, 14, 23, 13, 33, 19, 23,
                                                         12, 5,  19, 35, 17, 31, 9,  5,  31};
const std::array<int32_t, Spins::kTracks> Spins::sizes{644, 620, 874, 495, 544, 557, 593, 765, 504,
                                                       625, 677, 529, 575, 818, 604, 810, 618, 549};

int32_t Spins::reverseIndex(int32_t number)
{
    for (int32_t i = 0; i < 37; ++i)
        if (placesReverse[static_cast<size_t>(i)] == number)
            return i;
    return -1;
}

int32_t Spins::offset(int32_t track, int32_t number)
{
    if (track < 0 || track >= kTracks)
        return 0;
    const int32_t a = reverseIndex(numbers[static_cast<size_t>(track)]);
    const int32_t b = reverseIndex(number);
    if (a < 0 || b < 0)
        return 0;
    // Track 0 ends on 20, at index 13. For number 1, at index 14, the offset is 1; for 0, at index
    // 0, it is 0 - 13 + 37 = 24.
    return b < a ? b - a + 37 : b - a;
}

float Spins::angleOf(float x, float z)
{
    // With x as the first argument, 0 degrees points along +z and the angle grows towards +x;
    // make() uses sine for x and cosine for z to match.
    return wrap(std::atan2(x - kAxisX, z - kAxisZ) * 180.0f / kPi);
}

int32_t Spins::restingPocket(int32_t track, int32_t c)
{
    // The track must be 0 to 17, as next() gives it.
    const auto& t = tracks()[static_cast<size_t>(track)];
    const int32_t last = t.size() - 1;
    const float wheel = wrap(t.wheel[static_cast<size_t>(last)] + kStep * static_cast<float>(c));
    const float ball = angleOf(t.ball[static_cast<size_t>(last) * 3], t.ball[static_cast<size_t>(last) * 3 + 2]);
    // Pocket j of placesReverse stands at the wheel's angle less j pockets.
    const int32_t j = static_cast<int32_t>(std::lround(wrap(wheel - ball) / kStep)) % 37;
    // Rounding can reach 37 when the difference is just under a full turn; the remainder above
    // brings that back to pocket 0.
    return placesReverse[static_cast<size_t>(j)];
}

BVRouletteTrack Spins::make(int32_t k)
{
    BVRouletteTrack t;
    const int32_t n = sizes[static_cast<size_t>(k)];
    t.ball.resize(static_cast<size_t>(n) * 3);
    t.wheel.resize(static_cast<size_t>(n));
    // The wheel: from about 0.9 degrees, 3.52 to 3.68 degrees a sample at first, slowing to a
    // few hundredths at the end.
    const float first = 0.88f + 0.04f * static_cast<float>(k % 5) / 4.0f;
    const float speed = 3.52f + 0.16f * static_cast<float>((k * 7) % 11) / 10.0f;
    double w = first;
    for (int32_t i = 0; i < n; ++i) {
        // The running angle stays unwrapped in double precision and only the stored sample is
        // wrapped.
        t.wheel[static_cast<size_t>(i)] = wrap(static_cast<float>(w));
        const double left = 1.0 - static_cast<double>(i) / n;
        w += 0.03 + (speed - 0.03) * left * left;
    }
    // The ball runs the other way round on the rim, drops to the pockets and from `lock` on
    // rests in its pocket and turns with the wheel.
    const int32_t lock = n * 4 / 5;
    const int32_t a = reverseIndex(numbers[static_cast<size_t>(k)]);
    const float startX = k < 2 ? -0.081f : -0.08f;
    const float start = angleOf(startX, -1.88f);
    // Aims at where the pocket will be at sample `lock`, not where it is at the start, since the
    // wheel turns during the approach.
    const float target = wrap(t.wheel[static_cast<size_t>(lock)] - kStep * static_cast<float>(a));
    // The whole way, less than its last turn, then what ends it over the pocket.
    float travel = 360.0f * (6.0f + static_cast<float>(k % 3)) + wrap(start - target);
    std::vector<double> weight(static_cast<size_t>(lock));
    double sum = 0.0;
    for (int32_t i = 0; i < lock; ++i) {
        const double left = 1.0 - static_cast<double>(i) / lock;
        // Each sample's share of the way falls from 1.05 to just over 0.05, so the ball slows but
        // does not stop early. Dividing by the sum makes the shares add up to the whole travel,
        // which brings the ball to the target angle at `lock`.
        weight[static_cast<size_t>(i)] = 0.05 + left * left;
        sum += weight[static_cast<size_t>(i)];
    }
    double beta = start;
    for (int32_t i = 0; i < n; ++i) {
        float angle = 0.0f, radius = kPocketRadius, y = 0.08f;
        if (i < lock) {
            angle = static_cast<float>(beta);
            // Stays 0 for the first 60 percent of the approach and then rises to 1. At 80 percent
            // it is 0.5, which puts the ball halfway between rim and pocket, before the bounce.
            const float drop = std::clamp((static_cast<float>(i) / lock - 0.6f) / 0.4f, 0.0f, 1.0f);
            // A few bounces as it falls in.
            const float bounce = drop > 0.0f && drop < 1.0f ? 0.12f * std::abs(std::sin(drop * 9.0f * kPi)) : 0.0f;
            radius = kRimRadius + (kPocketRadius - kRimRadius) * drop + bounce;
            y = 0.598f + (0.08f - 0.598f) * drop;
            // Moves on after the angle is taken, so sample 0 stands at the start angle.
            beta -= travel * weight[static_cast<size_t>(i)] / sum;
        } else {
            angle = wrap(t.wheel[static_cast<size_t>(i)] - kStep * static_cast<float>(a));
        }
        // The first sample is the exact starting point; computed from angle and rim radius it
        // would differ slightly.
        if (i == 0) {
            t.ball[0] = startX;
            t.ball[1] = 0.598f;
            t.ball[2] = -1.88f;
            continue;
        }
        const float rad = angle * kPi / 180.0f;
        t.ball[static_cast<size_t>(i) * 3] = kAxisX + radius * std::sin(rad);
        t.ball[static_cast<size_t>(i) * 3 + 1] = y;
        t.ball[static_cast<size_t>(i) * 3 + 2] = kAxisZ + radius * std::cos(rad);
    }
    return t;
}

const std::vector<BVRouletteTrack>& Spins::tracks()
{
    auto s = clientSpins();
    // Made in index order, so position k holds track k; later calls return the same vector.
    if (s->tracks.empty())
        for (int32_t k = 0; k < kTracks; ++k)
            s->tracks.push_back(make(k));
    return s->tracks;
}

int32_t Spins::next()
{
    auto s = clientSpins();
    const int32_t k = s->count;
    s->count = (s->count + 1) % kTracks;
    return k;
}

} // namespace BV::Game::Roulette
