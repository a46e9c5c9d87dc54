#pragma once
// BVClockPace: keeps a test's manual clock within reach of the wall clock while the test waits
// on a service that has gone quiet. A waiting loop moves the client's clock a frame at a time,
// far faster than real time, so timers and tweens pass at once; but a service slowed down by a
// loaded machine works in real time, and a clock that runs on without bound lets the client's
// own time-outs (its two minutes without a ping, its requests') pass while the service has had
// only seconds. So, since the wait began or the service last showed it is at work (`progress`
// moved on), the clock keeps no more than `leadMs` ahead of the real time gone: a frame that
// would go further first lets real time pass. A busy service (a game its bots play on) moves
// `progress` all the time and the clock runs as fast as the frames.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

namespace BV::Test {

class BVClockPace {
public:
    // As far as the clock may run ahead of a quiet service; timers and tweens of that length
    // still pass at once.
    static constexpr int64_t kLeadMs = 10000;

    // `clockNow`: the manual clock's time in ms; `progress`: a count the service moves on as it
    // works (none: the wait's start alone). The wait starts now.
    BVClockPace(std::function<int64_t()> clockNow, std::function<uint64_t()> progress, int64_t leadMs = kLeadMs)
        : m_clockNow(std::move(clockNow)), m_progress(std::move(progress)), m_lead(leadMs)
    {
        rebase();
    }

    // Before a frame moves the clock by `ms`: sleeps while that frame would take the clock more
    // than the lead ahead of the real time since the base. Returns the ms slept.
    int64_t before(int64_t ms)
    {
        int64_t slept = 0;
        for (;;) {
            if (m_progress && m_progress() != m_seen)
                rebase();
            const int64_t over = lead() + ms - m_lead;
            if (over <= 0)
                return slept;
            const int64_t nap = std::min<int64_t>(over, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(nap));
            slept += nap;
        }
    }

    // How far the clock stands ahead of the real time since the base (ms; below 0: behind).
    int64_t lead() const
    {
        const auto wall =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_wall).count();
        return m_clockNow() - m_clock - wall;
    }

private:
    void rebase()
    {
        m_wall = std::chrono::steady_clock::now();
        m_clock = m_clockNow();
        m_seen = m_progress ? m_progress() : 0;
    }

    std::function<int64_t()> m_clockNow;
    std::function<uint64_t()> m_progress;
    int64_t m_lead;
    std::chrono::steady_clock::time_point m_wall;
    int64_t m_clock = 0;
    uint64_t m_seen = 0;
};

} // namespace BV::Test
