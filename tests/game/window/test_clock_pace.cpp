// The waits' pace: a quiet service holds the client's clock to the real time gone plus the lead;
// a service at work lets it run as fast as the frames.

#include "tests/support/BVClockPace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>

namespace BV::Test {
namespace {

struct Paced {
    std::atomic<int64_t> clock{1000};
    std::atomic<uint64_t> frames{0};
    BVClockPace pace{[this] { return clock.load(); }, [this] { return frames.load(); }, 40};
    // Frames of 16 ms; `busy`: the service sends one before each. The ms slept.
    int64_t run(int count, bool busy)
    {
        int64_t slept = 0;
        for (int i = 0; i < count; ++i) {
            if (busy)
                ++frames;
            slept += pace.before(16);
            clock += 16;
        }
        return slept;
    }
};

TEST(ClockPace, AQuietServiceHoldsTheClockToTheRealTimeGonePlusTheLead)
{
    Paced p;
    const auto start = std::chrono::steady_clock::now();
    const int64_t slept = p.run(20, false);
    const auto wall =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // 320 ms of the clock: at most 40 ahead of the real time.
    EXPECT_GE(wall, 320 - 40);
    EXPECT_GT(slept, 0);
    EXPECT_LE(p.pace.lead(), 40);
}

TEST(ClockPace, AServiceAtWorkLetsTheClockRunAsFastAsTheFrames)
{
    Paced p;
    EXPECT_EQ(p.run(200, true), 0) << "3.2 s of the clock, a frame of the service before each of its frames";
    // Once it goes quiet, the lead counts from its last frame.
    EXPECT_EQ(p.run(1, false), 0);
    EXPECT_GT(p.run(10, false), 0);
}

} // namespace
} // namespace BV::Test
