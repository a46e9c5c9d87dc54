/*
 * Drives an event bus from a manual clock, with the runtime current from before the bus is made
 * until after it is destroyed.
 */
#include "tests/support/BVTestRuntime.h"

namespace BV::Test {

BVTestRuntime::BVTestRuntime()
    : m_clock(std::make_shared<Common::BVManualClock>()), m_runtime(m_clock), m_scope(m_runtime),
      m_bus(std::make_shared<Common::BVEventManager>())
{
    m_bus->create();
    m_bus->start(kBusPeriod);
}

BVTestRuntime::~BVTestRuntime()
{
    m_bus->destroy();
}

void BVTestRuntime::tick(int64_t ms)
{
    m_clock->advance(ms);
    m_bus->update();
}

void BVTestRuntime::run(int64_t ms)
{
    // 40 ms runs as 15, 15 and 10; zero updates nothing.
    for (; ms >= kBusPeriod; ms -= kBusPeriod)
        tick(kBusPeriod);
    if (ms > 0)
        tick(ms);
}

} // namespace BV::Test
