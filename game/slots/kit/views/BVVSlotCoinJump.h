#pragma once
// The coin fountain: BVVSlotCoinJumpManager throws m_count copies of its coin, one every
// m_delay seconds (give or take half of it), from random points of the box between its two
// corner markers, each pushed sideways and upwards by a random force times the fountain's
// factor and falling under m_gravityScale; BVVSlotCoinJump removes its coin once it has fallen
// below the floor marker. The manager keeps no list of its coins: a new fountain runs beside a
// running one. Main thread only.

#include "platform/engine/BVRoutine.h"
#include "platform/scene/BVComponent.h"
#include "platform/scene/BVNode.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Slots {

class BVVSlotCoinJump : public Platform::BVComponent {
public:
    BVVSlotCoinJump() : BVComponent("BVVSlotCoinJump") {}
    // The local y below which the coin goes.
    float m_edge = 0.0f;
    void sceneUpdate() override;
};

class BVVSlotCoinJumpManager : public Platform::BVComponent {
public:
    BVVSlotCoinJumpManager() : BVComponent("BVVSlotCoinJumpManager") {}
    bool scenePerFrame() const override { return false; }

    // Owners set m_count first.
    void startFly(float force);
    void setFrameRate(int32_t rate);

    int32_t m_count = 30;
    float m_delay = 0.04f;
    float m_gravityScale = 10.0f;
    // The coin, built from a template, also the box's top-left corner; the bottom-right corner;
    // the floor.
    Platform::BVNodePtr m_coinLeftUp, m_coinRightDown, m_coinDown;
    float m_forceMinX = -250.0f;
    float m_forceMaxX = 250.0f;
    float m_forceMinY = 600.0f;
    float m_forceMaxY = 900.0f;
    float m_force = 1.0f;

    void sceneDestroy() override;

private:
    Platform::BVRoutine fly(int32_t count);
    void launch();
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace BV::Game::Slots
