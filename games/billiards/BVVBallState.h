#pragma once
// BVVBallState: one motion segment of one ball between two moments of a shot's timeline, with
// the speeds that carry the ball from its start to its end under a uniform deceleration.

#include <cstdint>

namespace BV::Game::Billiards {

class BVVBallState {
public:
    enum class State : int32_t {
        None = 0,
        InMotion = 1,
        BallCollision = 2,
        BoardCollision = 3,
        Attenuation = 4,
        Pocket = 5,
        StandBy = 6,
    };

    static constexpr float acceleration = -15.0f;

    bool isNone() const { return state == State::None; }
    bool isMotion() const { return state == State::InMotion; }
    bool isBallCollision() const { return state == State::BallCollision; }
    bool isBoardCollision() const { return state == State::BoardCollision; }
    bool isAttenuation() const { return state == State::Attenuation; }
    bool isPocket() const { return state == State::Pocket; }
    bool isStandBy() const { return state == State::StandBy; }
    // Moving towards its end: its end is still to be met by a later event.
    bool isMoving() const { return isMotion() || isBallCollision() || isBoardCollision(); }

    void setX0(float v) { x0 = xPrev = v; }
    void setY0(float v) { y0 = yPrev = v; }

    // The speeds of a segment whose ends and times are known.
    void calcVelocity();
    // The speeds of the segment before the ball comes to rest at its end.
    void calcVelocityWhenStop();
    // The end time of a pocket segment from its start speed.
    void calcTime();
    float length() const;

    float accelerationWhenStop = acceleration;
    int32_t m_id = 0;
    float x0 = 0, y0 = 0;
    float x1 = 0, y1 = 0;
    float xPrev = 0, yPrev = 0;
    float v0 = 0;
    float v = 0;
    float distance = 0.00001f;
    int32_t pocket = 0;
    State state = State::None;
    float timeStart = 0;
    float timeEnd = 0;
};

} // namespace BV::Game::Billiards
