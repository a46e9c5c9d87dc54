/*
 * Computes a wheel's and its pointer's angles frame by frame. plan and planAt only set the speed,
 * the deceleration and the absolute angles where braking starts and ends; step then moves the
 * wheel by them and reports edges and the stop. Without a planned spin, step changes nothing.
 */
#include "game/slots/kit/BVSlotWheelMotion.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Slots {

namespace {
float frac(float x) { return x - std::floor(x); }
} // namespace

// The clamp keeps sectorAngle at 1 degree or more, so the divisions by it hold.
BVSlotWheelMotion::BVSlotWheelMotion(int32_t sectors, float pointerMax)
    : m_sectors(std::clamp(sectors, 1, 360)), m_pointerMax(pointerMax)
{
}

void BVSlotWheelMotion::reset()
{
    angleWheel = 0.0f;
    anglePointer = 0.0f;
    index = 0;
    m_spinning = false;
}

void BVSlotWheelMotion::plan(int32_t target)
{
    const int32_t n = m_sectors;
    const int32_t s = sectorAngle();
    const int32_t from = index;
    index = target;
    // The way leads on to sector 0 and from there to the target. With 6 sectors, from 2 to 5,
    // travel is 5 + 4 = 9: the wheel at 120 brakes at 120 + 540 + 360 = 1020, which is 300 degrees
    // within the turn, the rest angle of sector 5. The speed is 0.32 + 0.11 * 1 = 0.43.
    const int32_t travel = index + (from != 0 ? n - from : 0);
    v0 = 0.32f + 0.11f * static_cast<float>(travel / n);
    a = v0 * v0 / 720.0f;
    t1 = angleWheel + static_cast<float>(travel * s + 360);
    t2 = angleWheel + static_cast<float>(travel * s + 719);
    timeBraking = 0.0f;
    anglePointer = 0.0f;
    m_spinning = true;
}

void BVSlotWheelMotion::planAt(int32_t target, float speed, float brakeAt, float stopAt)
{
    index = target;
    v0 = speed;
    a = v0 * v0 / 720.0f;
    t1 = brakeAt;
    t2 = stopAt;
    timeBraking = 0.0f;
    anglePointer = 0.0f;
    m_spinning = true;
}

BVSlotWheelMotion::Frame BVSlotWheelMotion::step(float dtMs)
{
    Frame f;
    if (!m_spinning)
        return f;
    const float s = static_cast<float>(sectorAngle());
    const float h = static_cast<float>(halfSector());
    // Edges lie half a sector away from the rest angles. The fraction drops when one is passed:
    // with 60 degrees, going from 25 to 35 takes it from 0.92 to 0.08.
    const float f0 = frac((angleWheel + h) / s);
    float speed = v0;
    if (angleWheel >= t1 && !coast) {
        if (angleWheel >= t2) {
            anglePointer = 0.0f;
            // Folding the angle back below a full turn keeps it from growing from spin to spin.
            angleWheel = s * static_cast<float>(index);
            m_spinning = false;
            f.stopped = true;
            return f;
        }
        timeBraking += dtMs;
        v = v0 - timeBraking * a;
        // Long frames can use up the speed before t2; a tenth of v0 keeps the wheel moving until
        // it gets there.
        if (v <= 0.0f)
            v = v0 / 10.0f;
        speed = v;
    }
    angleWheel += dtMs * speed;
    const float f1 = frac((angleWheel + h) / s);
    f.edge = f0 > f1;
    anglePointer = f.edge ? m_pointerMax : anglePointer * 0.9f;
    return f;
}

int32_t wheelFountainCoins(const std::vector<double>& points, int32_t index, double pointMax)
{
    if (pointMax <= 0.0 || index < 0 || index >= static_cast<int32_t>(points.size()))
        return 10;
    // A prize of 150 against a largest of 200 gives 30 coins, and one of 20 gives 4, raised to 10.
    return std::max(10, static_cast<int32_t>(points[static_cast<size_t>(index)] / pointMax * 40.0));
}

std::vector<bool> wheelLamps(int32_t count, bool spinning, bool phase, const std::function<int32_t(int32_t)>& draw)
{
    std::vector<bool> lit(static_cast<size_t>(std::max(count, 0)), !spinning && phase);
    if (spinning && count > 0 && draw) {
        for (int k = 0; k < 2; ++k) {
            const int32_t i = draw(count);
            if (i >= 0 && i < count)
                lit[static_cast<size_t>(i)] = true;
        }
    }
    return lit;
}

} // namespace BV::Game::Slots
