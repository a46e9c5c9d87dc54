#pragma once
// BVTestRuntime: a client runtime for tests: a manual clock installed on a BVRuntime that
// is current for the fixture's life, and a created, started event bus (15 ms period).
// Time moves only when the test says so; tick() moves it and runs one bus update.
// Declare it before any object that uses the bus, so it outlives them.

#include "core/BVClock.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"

#include <cstdint>
#include <memory>

namespace BV::Test {

class BVTestRuntime {
public:
    static constexpr int64_t kBusPeriod = 15;

    BVTestRuntime();
    ~BVTestRuntime();
    BVTestRuntime(const BVTestRuntime&) = delete;
    BVTestRuntime& operator=(const BVTestRuntime&) = delete;

    Common::BVManualClock& clock() { return *m_clock; }
    Common::BVRuntime& runtime() { return m_runtime; }
    const std::shared_ptr<Common::BVEventManager>& bus() { return m_bus; }
    int64_t now() const { return m_clock->now(); }

    // Moves the clock on by ms, then runs one bus update.
    void tick(int64_t ms = kBusPeriod);
    // Moves the clock on by ms in steps of one bus period, updating the bus at each step
    // (and once more at the end when ms is not a multiple of the period).
    void run(int64_t ms);

private:
    std::shared_ptr<Common::BVManualClock> m_clock;
    Common::BVRuntime m_runtime;
    Common::BVRuntime::Scope m_scope;
    std::shared_ptr<Common::BVEventManager> m_bus;
};

} // namespace BV::Test
