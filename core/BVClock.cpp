/*
 * Reads the system's wall and monotonic clocks. BVSystemClock fixes its base from the wall clock
 * once, and now adds the monotonic time passed since construction.
 */
#include "core/BVClock.h"

#include <chrono>
#include <ctime>

namespace BV::Common {

namespace {
int64_t steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

int64_t wallClockUtcMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t localOffsetMs(int64_t utcMs)
{
    std::time_t t = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
    // If the conversion fails, local time is taken to be UTC.
    if (!localtime_r(&t, &local))
        return 0;
    // tm_gmtoff is in seconds east of UTC, daylight saving included: UTC+3 gives 10800000.
    return static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

BVSystemClock::BVSystemClock()
{
    int64_t utc = wallClockUtcMs();
    m_base = kEpochOffsetMs + utc + localOffsetMs(utc);
    m_steadyStart = steadyMs();
}

int64_t BVSystemClock::now() const
{
    return m_base + (steadyMs() - m_steadyStart);
}

} // namespace BV::Common
