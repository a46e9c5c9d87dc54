/*
 * Makes copies of a template coin, drops them with a random push and destroys them below a given
 * height. The shared thrower starts whatever routine its subclass supplies as fly; both routines
 * warn about missing corners once, then call createCoin at each tick. createCoin chooses place and
 * push and passes them as callables to throwCoin, which alone builds and sets up a copy. Routines
 * of one manager share its m_alive flag, through which they are stopped together.
 */
#include "game/slots/kit/views/BVVSlotCoins.h"

#include "core/BVCommon.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVTemplate.h"

#include <algorithm>

namespace BV::Game::Slots {

namespace {
Platform::BVEngineTime& clock() { return *Platform::BVEngineTime::current(); }
} // namespace

void BVVSlotCoin::sceneAwake()
{
    if (auto n = node())
        m_rb = n->component<Platform::BVBody2D>();
}

void BVVSlotCoin::sceneUpdate()
{
    auto n = node();
    if (!n || !m_rb || !m_rb->isDynamic())
        return;
    if (n->transform().anchoredPosition().y < m_edge)
        n->destroy();
}

void BVVSlotCoinThrower::sceneStart()
{
    // Streams begun before the scene starts this component are dropped here; only a later startFly
    // throws coins.
    clock().stopAllRoutines(m_alive);
}

void BVVSlotCoinThrower::sceneDestroy()
{
    *m_alive = false;
    m_alive = std::make_shared<bool>(false);
}

void BVVSlotCoinThrower::startFly()
{
    Common::BVCommon::log(std::string("startFly!!"));
    clock().startRoutine(m_alive, fly());
}

float BVVSlotCoinThrower::nextDelay() const
{
    // With m_delay at 0.05 the result lies between 0.03 and 0.07 seconds.
    return m_delay + Platform::BVRandom::current()->rangeFloat(-0.4f * m_delay, 0.4f * m_delay);
}

void BVVSlotCoinThrower::warnCorners() const
{
    if (!m_coinLeftUp)
        Common::BVCommon::log(std::string("warning"), std::string("m_coinLeftUp is null"));
    if (!m_coinRightDown)
        Common::BVCommon::log(std::string("warning"), std::string("m_coinRightDown is null"));
}

void BVVSlotCoinThrower::createCoin()
{
    auto self = node();
    auto source = m_coinLeftUp ? m_coinLeftUp->sourceTemplate() : nullptr;
    // Without both corners there is no box to throw from; the stream still runs its ticks.
    if (!self || !source || !m_coinRightDown) {
        // A missing corner was already reported by warnCorners when the stream began, so only the
        // missing template is logged here, once per coin.
        if (m_coinLeftUp && !source)
            Common::BVCommon::log(std::string("warning"), std::string("the coin has no template to copy"));
        return;
    }
    auto random = Platform::BVRandom::current();
    const auto a = m_coinLeftUp->transform().anchoredPosition();
    const auto b = m_coinRightDown->transform().anchoredPosition();
    // Only x is random; y is exactly that of m_coinLeftUp. Corners at x -200 and 300 give any x
    // between them, in whichever order they stand.
    auto coin = throwCoin(
        self, source, [&] { return Platform::BVVector2{random->rangeFloat(std::min(a.x, b.x), std::max(a.x, b.x)), a.y}; },
        4.5f,
        [&] {
            const float x = random->rangeFloat(-300.0f, 300.0f);
            return Platform::BVVector2{x, random->rangeFloat(-800.0f, -500.0f)};
        });
    if (auto c = coin ? coin->component<BVVSlotCoin>() : nullptr)
        c->m_edge = b.y;
}

// Neither `parent` nor `source` may be null, as both are used unchecked; callers test them first.
Platform::BVNodePtr throwCoin(const Platform::BVNodePtr& parent, const std::shared_ptr<const Platform::BVTemplate>& source,
                              const std::function<Platform::BVVector2()>& at, float gravity,
                              const std::function<Platform::BVVector2()>& push)
{
    auto coin = source->build();
    if (!coin)
        return nullptr;
    parent->addChild(coin);
    coin->setActive(true);
    coin->transform().setAnchoredPosition(at());
    if (auto body = coin->component<Platform::BVBody2D>()) {
        // Turning dynamic is also what makes the coin's own sceneUpdate start watching its edge.
        body->bodyType = Platform::BVBody2D::BodyType::Dynamic;
        body->gravityScale = gravity;
        body->addForce(push());
    }
    return coin;
}

Platform::BVRoutine BVVSlotCoinManager::fly()
{
    warnCorners();
    // m_count counts ticks here, not coins: 100 ticks with m_countBornAtOnce at 3 make 300 coins.
    for (int32_t i = 0; i < m_count; ++i) {
        // Real time, so that a slowed or paused game does not slow the stream.
        const double until = clock().unscaledTime() + nextDelay();
        // Each tick yields at least once, so two bursts never fall in the same frame. The next
        // deadline is taken from the current time, so after a long frame the stream goes on from
        // there and does not catch up.
        do
            co_yield Platform::BVWait::frame();
        while (clock().unscaledTime() < until);
        for (int32_t k = 0; k < m_countBornAtOnce; ++k)
            createCoin();
    }
}

Platform::BVRoutine Rain::BVVSlotCoinManager::fly()
{
    warnCorners();
    for (int32_t i = 0; i < m_count; ++i) {
        co_yield Platform::BVWait::seconds(nextDelay());
        createCoin();
    }
}

} // namespace BV::Game::Slots
