#pragma once
// The server machines' ring and twin wheels on the prize wheels' motion law: their sector
// tables, where a value lands, and the braking and stop angles of each spin. The ring of the
// expanding symbol has ten sectors of 36 degrees; the free-spin roulettes and the multi-roulette
// an outer wheel of 12 sectors (30 degrees) and an inner one of 6 (60 degrees). A value that is
// not on a wheel lands on sector 0. Angles are degrees, times milliseconds. No views. Main thread
// only.

#include "game/slots/kit/BVSlotWheelMotion.h"

#include <cstdint>
#include <vector>

namespace BV::Slot::Bonus {

// Every wheel here starts at this speed (degrees a millisecond) and brakes over one turn.
inline constexpr float wheelStartSpeed = 0.31f;

// The first sector of `table` holding `value`; 0 when none does.
int32_t wheelSector(const std::vector<int32_t>& table, int32_t value);

// The expanding symbol's ring: sector k to symbol id.
const std::vector<int32_t>& ringSymbols();
// Plans the ring from angle 0 onto the sector of `symbol`: even speed up to 36k + 360, braking
// up to 36k + 718, then the snap onto 36k. Returns the sector.
int32_t ringPlan(Game::Slots::BVSlotWheelMotion& ring, int32_t symbol);

// Two concentric wheels turned together onto an outer and an inner value.
class BVSlotTwinWheels {
public:
    enum class Kind {
        FreespinRoulette,     // free spins outside, multipliers inside
        FreespinAsymmetrical, // the same on other tables, no late inner wheel
        MultiRoulette,        // points outside, multipliers inside
    };
    explicit BVSlotTwinWheels(Kind kind);

    const std::vector<int32_t>& outerTable() const { return m_outerTable; }
    const std::vector<int32_t>& innerTable() const { return m_innerTable; }

    // Both wheels at rest on these sectors' angles (outer 30 x, inner 60 x, which may exceed a turn).
    void place(int32_t outerSteps, int32_t innerSteps);
    // Plans both wheels onto the sectors of the two values, going on from where they are:
    // outer brake at 30i + 360, stop at 30i + 718; inner at 60j + 720 and 60j + 1078, both 180
    // later when the outer sector is 7 or above on the tables that hold the inner wheel back.
    void plan(int32_t outerValue, int32_t innerValue);
    // While set both wheels turn at their start speed without braking.
    void coast(bool on);
    // Both wheels jump to their braking angles and brake from there.
    void brakeNow();

    struct Frame {
        bool outerStopped = false; // the outer wheel came to rest in this frame
        bool innerStopped = false; // the inner wheel came to rest in this frame
        bool innerReachesBrake = false; // the inner wheel's step reached its braking angle
        bool innerTick = false;    // the braking inner wheel passed a multiple of 60 degrees
    };
    Frame step(float dtMs);

    bool isSpinning() const { return outer.isSpinning() || inner.isSpinning(); }

    Game::Slots::BVSlotWheelMotion outer{12, 0.0f}, inner{6, 0.0f};

private:
    Kind m_kind;
    std::vector<int32_t> m_outerTable, m_innerTable;
};

// The click of the free-spin roulettes: every frame while the wheels turn freely; once they
// brake, on the 1st, 3rd, 6th, 10th ... frame after.
class BVSlotClickRhythm {
public:
    void open();
    void braking();
    // One frame while a wheel turns: true when the click sounds.
    bool frame(bool braking);

    int32_t soundPlay = 0, soundPlayDelay = 0, soundPlayDelayPrev = 0, soundPlayDelayMulty = 1;
};

} // namespace BV::Slot::Bonus
