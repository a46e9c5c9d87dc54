#pragma once
// BVVWheel: the wheel of fortune's turning, which the wheel screen shows on its picture: one
// spin of whole turns plus the sectors that bring the winning sector under the pointer, along
// an easing curve, for a fixed time whatever the frame rate. Angles in degrees; negative turns
// clockwise.

#include <cstdint>
#include <functional>

namespace BV::Modules::Bonus {

class BVVWheel {
public:
    static constexpr float c_circle = 360.0f;
    static constexpr float c_rotateTime = 10.0f;
    static constexpr int32_t c_spins = 5;

    explicit BVVWheel(int32_t sectors = 8);

    // At angle 0 starts a spin to m_win and returns true; otherwise only puts the wheel back
    // to angle 0 and returns false.
    bool spin();
    // One frame of dt seconds; true on the frame the spin ends.
    bool frame(float dt);
    // The easing curve: 0 at the start, 1 at the end.
    static float curve(float t);

    bool isSpinning() const { return m_spinning; }
    bool atZero() const;
    float angle() const { return m_angle; }
    float finish() const { return m_finish; }
    float angleOne() const { return m_angleOne; }
    int32_t sectors() const { return m_sectors; }

    int32_t m_win = 0;

private:
    int32_t m_sectors;
    float m_angleOne;
    float m_time = 0.0f;
    float m_finish = 0.0f;
    float m_angle = 0.0f;
    bool m_spinning = false;
};

} // namespace BV::Modules::Bonus
