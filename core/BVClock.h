#pragma once
// The millisecond clock that every timer, period, time-out and freeze check reads.
//
// Times are milliseconds since 0001-01-01 00:00 on the local wall clock, as the
// protocol and the saved files expect. The product clock takes the wall time once
// at start and then moves with the monotonic clock, so stepping the device clock
// (by hand or for summer time) neither stalls nor fires timers. Tests drive a
// BVManualClock. Implementations must be safe to read from any thread.

#include <atomic>
#include <cstdint>

namespace BV::Common {

// Milliseconds from 0001-01-01 to 1970-01-01.
inline constexpr int64_t kEpochOffsetMs = 62135596800000LL;

class BVClock {
public:
    virtual ~BVClock() = default;
    virtual int64_t now() const = 0;
};

class BVSystemClock final : public BVClock {
public:
    BVSystemClock();
    int64_t now() const override;

private:
    int64_t m_base = 0;        // local wall time at start, ms since 0001-01-01
    int64_t m_steadyStart = 0; // monotonic reading at start, ms
};

class BVManualClock final : public BVClock {
public:
    explicit BVManualClock(int64_t start = kEpochOffsetMs + 1767225600000LL) : m_now(start) {}
    int64_t now() const override { return m_now.load(); }
    void set(int64_t t) { m_now.store(t); }
    void advance(int64_t ms) { m_now.fetch_add(ms); }

private:
    std::atomic<int64_t> m_now;
};

// The real wall clock in UTC, ms since 1970: for log stamps and dates shown or sent.
int64_t wallClockUtcMs();
// Offset of local time from UTC at the given UTC instant, in ms.
int64_t localOffsetMs(int64_t utcMs);

} // namespace BV::Common
