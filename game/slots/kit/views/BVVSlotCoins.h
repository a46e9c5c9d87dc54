#pragma once
// Falling coins of the machines' templates. A coin manager makes copies of its coin template
// along the top edge of the box between its two corner markers; each copy's body turns
// dynamic, gets a stronger gravity and one random downward push, and its BVVSlotCoin removes
// it once it is below the box's bottom. BVVSlotCoinManager throws a stream of bursts, pacing
// itself in real time so that it keeps its pace when the game time is scaled; the rain of
// Rain::BVVSlotCoinManager makes one coin at a time on the game clock, so that it halts with
// the game. Nothing in code starts them: the template binds startFly. Several streams may run
// at once; a manager stops them all when it starts, and its node's end ends them. Main thread.

#include "platform/engine/BVBody2D.h"
#include "platform/engine/BVRoutine.h"
#include "platform/scene/BVComponent.h"
#include "platform/scene/BVNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BV::Game::Slots {

// A copy of the coin template `source` under `parent`, shown at `at()`, its body falling with
// `gravity` after one push `push()` (both asked once the copy stands, in that order); none when
// no copy could be made.
Platform::BVNodePtr throwCoin(const Platform::BVNodePtr& parent, const std::shared_ptr<const Platform::BVTemplate>& source,
                              const std::function<Platform::BVVector2()>& at, float gravity,
                              const std::function<Platform::BVVector2()>& push);

class BVVSlotCoin : public Platform::BVComponent {
public:
    BVVSlotCoin() : BVComponent("BVVSlotCoin") {}
    // The local y below which a falling coin goes.
    float m_edge = 0.0f;
    std::shared_ptr<Platform::BVBody2D> m_rb;
    void sceneAwake() override;
    void sceneUpdate() override;

protected:
    explicit BVVSlotCoin(std::string typeName) : BVComponent(std::move(typeName)) {}
};

// What both managers share: the box, the coin template and the making of one coin.
class BVVSlotCoinThrower : public Platform::BVComponent {
public:
    bool scenePerFrame() const override { return false; }
    void sceneStart() override;
    void sceneDestroy() override;

    void startFly();

    int32_t m_count = 100;
    float m_delay = 0.05f;
    // The coin template, also the box's top-left corner; the bottom-right corner.
    Platform::BVNodePtr m_coinLeftUp, m_coinRightDown;

    // One coin at the top of the box; none (logged) without a template to copy.
    void createCoin();

protected:
    explicit BVVSlotCoinThrower(std::string typeName) : BVComponent(std::move(typeName)) {}
    virtual Platform::BVRoutine fly() = 0;
    // The seconds before the next tick: m_delay give or take 40 %.
    float nextDelay() const;
    void warnCorners() const;

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class BVVSlotCoinManager : public BVVSlotCoinThrower {
public:
    BVVSlotCoinManager() : BVVSlotCoinThrower("BVVSlotCoinManager") {}
    // Coins made at each tick.
    int32_t m_countBornAtOnce = 1;

protected:
    Platform::BVRoutine fly() override;
};

namespace Rain {

class BVVSlotCoin : public Slots::BVVSlotCoin {
public:
    BVVSlotCoin() : Slots::BVVSlotCoin("BVVSlotCoin") {}
};

class BVVSlotCoinManager : public BVVSlotCoinThrower {
public:
    BVVSlotCoinManager() : BVVSlotCoinThrower("BVVSlotCoinManager") {}

protected:
    Platform::BVRoutine fly() override;
};

} // namespace Rain

} // namespace BV::Game::Slots
