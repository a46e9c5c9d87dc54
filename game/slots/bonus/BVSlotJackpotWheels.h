#pragma once
// The two-wheel jackpot bonuses' rules without views: one wheel's motion (the inner one turns
// forward onto k × 360 / n, the outer one the other way onto 360 / n × ((n - k) mod n)), even
// speed for the planned turns and then a braking whose deceleration would stop the wheel on its
// end angle; the result a pair of sectors gives, its pause, its fountain and the lamps' ticks.
// Angles in degrees, times in milliseconds, speeds in degrees per millisecond. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace BV::Game::Slots {

class BVSlotJackpotWheel {
public:
    BVSlotJackpotWheel(int32_t sectors, bool outer, float pointerMax = -14.0f);

    int32_t sectors() const { return m_sectors; }
    bool isOuter() const { return m_outer; }
    bool isSpinning() const { return m_spinning; }
    // Where the wheel rests on sector k (the outer wheel's angle; its rotation is the negative).
    float restAngle(int32_t k) const;

    // Back to sector 0 at rest.
    void reset();
    // Plans a spin from the sector at rest to `target` (bounded by the caller); `r` is the
    // random part of the start speed.
    void plan(int32_t target, float r);
    // Plans a spin to `target` whose even run at `speed` ends at `evenEnd` and braking at `end`.
    void planRun(int32_t target, float evenEnd, float end, float speed);
    // The pointer's share of its deflection kept each frame between kicks.
    float pointerDecay = 0.9f;

    struct Frame {
        bool edge = false;    // the pointer was kicked in this frame
        bool stopped = false; // the wheel came to rest in this frame
    };
    Frame step(float dtMs);

    float angle = 0.0f;
    float anglePointer = 0.0f;
    float v0 = 0.0f, v = 0.0f, s1 = 0.0f, s2 = 0.0f;
    float timeBraking = 0.0f;
    int32_t index = 0;
    // The sectors of the last plan.
    int32_t travel = 0;

private:
    int32_t m_sectors;
    bool m_outer;
    float m_pointerMax;
    bool m_spinning = false;
};

// What a stop on inner sector `inner` and outer label `label` shows.
enum class JackpotWheelResult { Mega, Lite, Multi5, Multi3, JackpotX5, Plain };
JackpotWheelResult jackpotWheelResult(int32_t inner, const std::string& label);
// Seconds from the stop to the next step (the jackpot window for Mega and Lite, else the end).
double jackpotWheelPause(JackpotWheelResult r);
// The fountain's coins; 0 for the label "0" (no fountain).
int32_t jackpotWheelCoins(int32_t inner, const std::string& label);
// The lamp tick counter's next value (it wraps from 100000 to 0).
int32_t jackpotWheelFlashNext(int32_t countFlash);
// The lamps at one tick: while the outer wheel spins, three drawn lamps lit with the inner wheel
// spinning too, else two (they may coincide); at rest a five-tick cycle by `countFlash`: even
// lamps, odd lamps, none, all, none. `draw(n)` gives a uniform integer in 0 .. n-1.
std::vector<bool> jackpotWheelLamps(int32_t count, bool outerSpinning, bool innerSpinning, int32_t countFlash,
                                    const std::function<int32_t(int32_t)>& draw);

// The three-wheel jackpot game's rules (game 27): a wheel's run from the sector at rest to its
// stop over `durationMs` of even speed (a full turn past the sectors to it) and two turns of
// braking; the sector lists ("j" a jackpot sector, read as 10); the win of three stops; the
// fountain's size and force.
struct Wheel3Run {
    float s1 = 0.0f, s2 = 0.0f, v0 = 0.0f;
};
Wheel3Run wheel3Run(int32_t sectors, int32_t rest, int32_t target, float angle, float durationMs);
constexpr int32_t kWheel3Jackpot = 10;
// A sector list; an entry that is no whole number is logged and read as 0.
std::vector<int32_t> wheel3Values(const std::string& list);
// inner x middle x outer x bet; an inner jackpot sector counts as 1 on a bet of 1000.
int64_t wheel3Win(int32_t inner, int32_t middle, int32_t outer, int64_t bet);
struct Wheel3Fountain {
    int32_t coins = 20;
    float force = 1.0f;
    double ratio = 0.0;
};
Wheel3Fountain wheel3Fountain(int32_t middle, int32_t outer, const std::vector<int32_t>& middles,
                              const std::vector<int32_t>& outers);

} // namespace BV::Game::Slots
