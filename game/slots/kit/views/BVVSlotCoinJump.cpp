/*
 * Throws physics-driven coins one after another and destroys each when it drops under a floor
 * height. startFly starts a routine that waits, then calls launch, once per coin; launch supplies
 * the random place and force and leaves building the copy to throwCoin. The floor height is copied
 * into the coin at launch, and the coin checks itself against it from then on.
 */
#include "game/slots/kit/views/BVVSlotCoinJump.h"
#include "game/slots/kit/views/BVVSlotCoins.h"

#include "core/BVCommon.h"
#include "platform/engine/BVBody2D.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVTemplate.h"

#include <algorithm>

namespace BV::Game::Slots {

void BVVSlotCoinJump::sceneUpdate()
{
    auto n = node();
    // A coin whose body is not dynamic, such as one standing still as a corner marker, is never
    // removed here, whatever its height.
    auto body = n ? n->component<Platform::BVBody2D>() : nullptr;
    if (!body || !body->isDynamic())
        return;
    if (n->transform().anchoredPosition().y < m_edge)
        n->destroy();
}

void BVVSlotCoinJumpManager::startFly(float force)
{
    Common::BVCommon::log(std::string("startFly!!"));
    m_force = force;
    // The count is passed by value, so changing m_count later leaves a running fountain as it is.
    // m_force is read at each launch, so a second startFly also changes the push of coins the
    // first has still to throw.
    Platform::BVEngineTime::current()->startRoutine(m_alive, fly(m_count));
}

void BVVSlotCoinJumpManager::setFrameRate(int32_t rate)
{
    Platform::BVEngineTime::current()->setTargetFrameRate(rate);
    if (auto n = node())
        if (auto* scene = n->scene())
            scene->setTargetFrameRate(rate);
}

void BVVSlotCoinJumpManager::sceneDestroy()
{
    *m_alive = false;
    // The replacement flag is false as well, so a startFly after this point hands over a flag that
    // is already down.
    m_alive = std::make_shared<bool>(false);
}

Platform::BVRoutine BVVSlotCoinJumpManager::fly(int32_t count)
{
    if (!m_coinLeftUp)
        Common::BVCommon::log(std::string("warning"), std::string("m_coinLeftUp is null"));
    if (!m_coinRightDown)
        Common::BVCommon::log(std::string("warning"), std::string("m_coinRightDown is null"));
    if (!m_coinLeftUp || !m_coinRightDown)
        co_return;
    auto random = Platform::BVRandom::current();
    for (int32_t i = 0; i < count; ++i) {
        // With m_delay at 0.04 the offset stays within 0.02 either way, giving waits of 0.02 to
        // 0.06 seconds, or about 1.2 seconds for 30 coins.
        const float r = random->rangeFloat(-m_delay / 2.0f, m_delay / 2.0f);
        co_yield Platform::BVWait::seconds(std::max(0.0f, m_delay + r));
        launch();
    }
}

void BVVSlotCoinJumpManager::launch()
{
    auto self = node();
    auto source = m_coinLeftUp ? m_coinLeftUp->sourceTemplate() : nullptr;
    if (!self || !source) {
        Common::BVCommon::log(std::string("warning"), std::string("the coin has no template to copy"));
        return;
    }
    auto random = Platform::BVRandom::current();
    const auto a = m_coinLeftUp->transform().anchoredPosition();
    const auto b = m_coinRightDown->transform().anchoredPosition();
    auto coin = throwCoin(
        self, source,
        [&] {
            // Taking min and max lets the two markers stand in either order on each axis.
            const float x = random->rangeFloat(std::min(a.x, b.x), std::max(a.x, b.x));
            return Platform::BVVector2{x, random->rangeFloat(std::min(a.y, b.y), std::max(a.y, b.y))};
        },
        m_gravityScale,
        [&] {
            // The factor scales both ends of the range: with m_force 2 the default sideways span
            // of -250 to 250 becomes -500 to 500, and the upward one 1200 to 1800.
            const float x = random->rangeFloat(m_forceMinX * m_force, m_forceMaxX * m_force);
            return Platform::BVVector2{x, random->rangeFloat(m_forceMinY * m_force, m_forceMaxY * m_force)};
        });
    if (auto jump = coin ? coin->component<BVVSlotCoinJump>() : nullptr)
        jump->m_edge = m_coinDown ? m_coinDown->transform().anchoredPosition().y : 0.0f;
}

} // namespace BV::Game::Slots
