#include "core/BVRuntime.h"

namespace BV::Common {

namespace {
thread_local BVRuntime* t_current = nullptr;

BVRuntime& threadDefault()
{
    thread_local BVRuntime runtime;
    return runtime;
}
} // namespace

BVRuntime::BVRuntime() : BVRuntime(std::make_shared<BVSystemClock>()) {}

BVRuntime::BVRuntime(std::shared_ptr<BVClock> clock) : m_clock(std::move(clock)) {}

BVRuntime::~BVRuntime()
{
    // The slots may run threads that log into this runtime: they end first, newest first.
    std::vector<std::pair<const void*, std::shared_ptr<void>>> slots;
    {
        std::lock_guard lock(m_slotsLock);
        slots.swap(m_slots);
    }
    while (!slots.empty())
        slots.pop_back();
    if (t_current == this)
        t_current = nullptr;
}

BVRuntime& BVRuntime::current()
{
    return t_current ? *t_current : threadDefault();
}

BVRuntime::Scope::Scope(BVRuntime& runtime) : m_previous(t_current)
{
    t_current = &runtime;
}

BVRuntime::Scope::~Scope()
{
    t_current = m_previous;
}

} // namespace BV::Common
