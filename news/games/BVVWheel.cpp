/*
 * Computes the wheel's angle over time: spin() fixes the total turn from m_win, and frame() moves
 * along the eased curve until the time is up.
 */
#include "news/games/BVVWheel.h"

#include <algorithm>
#include <cmath>

namespace BV::Modules::Bonus {

BVVWheel::BVVWheel(int32_t sectors)
    : m_sectors(std::max(sectors, 1)), m_angleOne(c_circle / static_cast<float>(std::max(sectors, 1)))
{
}

// A win of 0 ends on whole turns, so that wheel counts as at zero even after its spin.
bool BVVWheel::atZero() const { return std::fmod(m_angle, c_circle) == 0.0f; }

float BVVWheel::curve(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

bool BVVWheel::spin()
{
    if (!atZero()) {
        m_spinning = false;
        m_angle = 0.0f;
        return false;
    }
    m_angle = 0.0f;
    // With 8 sectors and m_win 3 this is 1800 + 45 * 5 = 2025 degrees.
    m_finish = static_cast<float>(c_spins) * c_circle + m_angleOne * static_cast<float>(m_sectors - m_win);
    m_time = 0.0f;
    m_spinning = true;
    return true;
}

bool BVVWheel::frame(float dt)
{
    if (!m_spinning)
        return false;
    m_time += dt;
    m_angle = -(curve(m_time / c_rotateTime) * m_finish);
    if (m_time < c_rotateTime)
        return false;
    m_spinning = false;
    return true;
}

} // namespace BV::Modules::Bonus
