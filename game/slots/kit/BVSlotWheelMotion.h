#pragma once
// The prize wheels' one motion law: a spin travels a full turn plus the sectors to its target
// at even speed, brakes evenly over the next 359 degrees and snaps onto the target's rest
// angle; a pointer kicks at every sector edge and settles by a tenth a frame. Angles are
// degrees, times milliseconds, speeds degrees per millisecond. No views: the wheel bonuses
// turn their transforms by it. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

namespace BV::Game::Slots {

class BVSlotWheelMotion {
public:
    explicit BVSlotWheelMotion(int32_t sectors = 6, float pointerMax = -14.0f);

    int32_t sectors() const { return m_sectors; }
    // The angle of one sector (whole degrees) and half of it.
    int32_t sectorAngle() const { return 360 / m_sectors; }
    int32_t halfSector() const { return sectorAngle() / 2; }
    bool isSpinning() const { return m_spinning; }

    // Back to sector 0 at rest.
    void reset();
    // Plans a spin from the sector at rest to `index`, which the caller has bounded.
    void plan(int32_t index);
    // Plans a spin onto `index` with the caller's start speed and absolute braking and stop
    // angles, going on from the current angle; braking from v0 to rest takes 360 degrees.
    void planAt(int32_t index, float v0, float t1, float t2);
    // Stops at once where the wheel is.
    void halt() { m_spinning = false; }

    struct Frame {
        bool edge = false;    // the wheel passed a sector edge in this frame
        bool stopped = false; // the wheel came to rest in this frame
    };
    Frame step(float dtMs);

    float angleWheel = 0.0f;
    float anglePointer = 0.0f;
    float v0 = 0.0f, v = 0.0f, a = 0.0f;
    float t1 = 0.0f, t2 = 0.0f;
    float timeBraking = 0.0f;
    int32_t index = 0;
    // While set the wheel turns at its start speed and neither brakes nor stops.
    bool coast = false;

private:
    int32_t m_sectors;
    float m_pointerMax;
    bool m_spinning = false;
};

// The coin fountain's size for a prize of `points[index]` against the largest prize: at least
// 10, up to 40; 10 when no list was read or the index is outside it.
int32_t wheelFountainCoins(const std::vector<double>& points, int32_t index, double pointMax);

// The wheels' lamps: resting, all blink together on the phase; spinning, two drawn lamps
// (they may coincide) are lit. `draw(n)` gives a uniform integer in 0 .. n-1.
std::vector<bool> wheelLamps(int32_t count, bool spinning, bool phase, const std::function<int32_t(int32_t)>& draw);

} // namespace BV::Game::Slots
