/*
 * Turns a symbol or value into stop angles for the wheels and steps the two concentric wheels
 * frame by frame. A value becomes a sector through its table, the sector becomes planned angles,
 * and a step then reports what happened in it. Planning comes before stepping or early braking, as
 * both read the planned angles. The click rhythm stands apart and counts frames.
 */
#include "game/slots/server/games/BVSlotServerWheels.h"

#include <cmath>

namespace BV::Slot::Bonus {

int32_t wheelSector(const std::vector<int32_t>& table, int32_t value)
{
    for (size_t k = 0; k < table.size(); ++k)
        if (table[k] == value)
            return static_cast<int32_t>(k);
    return 0;
}

const std::vector<int32_t>& ringSymbols()
{
    // Symbol 10 stands on sectors 3 and 7; the lookup lands it on 3.
    static const std::vector<int32_t> table{4, 8, 3, 10, 9, 2, 7, 10, 5, 6};
    return table;
}

int32_t ringPlan(Game::Slots::BVSlotWheelMotion& ring, int32_t symbol)
{
    const int32_t k = wheelSector(ringSymbols(), symbol);
    ring.reset();
    ring.coast = false;
    const float base = 36.0f * static_cast<float>(k);
    ring.planAt(k, wheelStartSpeed, base + 360.0f, base + 718.0f);
    return k;
}

BVSlotTwinWheels::BVSlotTwinWheels(Kind kind) : m_kind(kind)
{
    switch (kind) {
    case Kind::FreespinRoulette:
        m_outerTable = {15, 10, 5, 20, 15, 10, 5, 20, 15, 10, 2, 20};
        m_innerTable = {4, 2, 4, 2, 4, 2};
        break;
    case Kind::FreespinAsymmetrical:
        m_outerTable = {5, 10, 5, 10, 20, 10, 5, 10, 5, 10, 20, 10};
        m_innerTable = {4, 2, 3, 2, 3, 2};
        break;
    case Kind::MultiRoulette:
        m_outerTable = {0, 1, 2, 5, 0, 2, 5, 10, 0, 5, 10, 50};
        m_innerTable = {1, 2, 4, 1, 2, 4};
        break;
    }
}

void BVSlotTwinWheels::place(int32_t outerSteps, int32_t innerSteps)
{
    outer.reset();
    inner.reset();
    coast(false);
    outer.angleWheel = 30.0f * static_cast<float>(outerSteps);
    inner.angleWheel = 60.0f * static_cast<float>(innerSteps);
}

void BVSlotTwinWheels::plan(int32_t outerValue, int32_t innerValue)
{
    const int32_t i = wheelSector(m_outerTable, outerValue);
    const int32_t j = wheelSector(m_innerTable, innerValue);
    // With first matches, this delay applies to 2 on the free-spin roulette (sector 10) and to 10
    // and 50 on the multi-roulette (sectors 7 and 11). There, 10 with 4 brakes the outer wheel at
    // 570 and the inner at 1020.
    const float late = (m_kind != Kind::FreespinAsymmetrical && i >= 7) ? 180.0f : 0.0f;
    const float o = 30.0f * static_cast<float>(i), n = 60.0f * static_cast<float>(j);
    outer.planAt(i, wheelStartSpeed, o + 360.0f, o + 718.0f);
    inner.planAt(j, wheelStartSpeed, n + 720.0f + late, n + 1078.0f + late);
}

void BVSlotTwinWheels::coast(bool on)
{
    outer.coast = on;
    inner.coast = on;
}

void BVSlotTwinWheels::brakeNow()
{
    coast(false);
    outer.angleWheel = outer.t1;
    // Standing exactly on t1, the next step does not raise innerReachesBrake.
    inner.angleWheel = inner.t1;
}

BVSlotTwinWheels::Frame BVSlotTwinWheels::step(float dtMs)
{
    Frame f;
    if (outer.isSpinning())
        f.outerStopped = outer.step(dtMs).stopped;
    if (inner.isSpinning()) {
        const float before = inner.angleWheel;
        const bool braking = !inner.coast && before >= inner.t1 && before < inner.t2;
        f.innerReachesBrake = !inner.coast && before < inner.t1 && before + dtMs * inner.v0 >= inner.t1;
        f.innerStopped = inner.step(dtMs).stopped;
        // A falling remainder marks a crossing: from 58 to 63 degrees it drops from 58 to 3.
        f.innerTick = braking && std::fmod(before, 60.0f) > std::fmod(inner.angleWheel, 60.0f);
    }
    return f;
}

void BVSlotClickRhythm::open()
{
    soundPlay = 0;
    soundPlayDelay = 0;
    soundPlayDelayPrev = 0;
    soundPlayDelayMulty = 1;
}

void BVSlotClickRhythm::braking() { soundPlayDelayPrev = 1; }

bool BVSlotClickRhythm::frame(bool isBraking)
{
    if (isBraking) {
        --soundPlay;
        if (soundPlay < 0) {
            soundPlay = soundPlayDelay;
            // After braking() the reloads run 0, 1, 2, 3, which gives clicks on frames 1, 3, 6 and
            // 10. While soundPlayDelayPrev is 0, the delay stays 0.
            soundPlayDelay = soundPlayDelayPrev * soundPlayDelayMulty;
            ++soundPlayDelayMulty;
            return soundPlay == 0;
        }
    }
    return soundPlay == 0;
}

} // namespace BV::Slot::Bonus
