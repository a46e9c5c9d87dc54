#include "core/BVCommon.h"
#include "core/BVObjectUpdate.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace BV::Common;

namespace {

struct Probe : BVObjectUpdate {
    Probe() : BVObjectUpdate("Probe") {}
    bool onCreate() override
    {
        ++creates;
        return createResult;
    }
    void onDestroy() override { ++destroys; }
    bool onStart() override
    {
        ++starts;
        return true;
    }
    void onStop() override { ++stops; }
    void onUpdate(int64_t now) override
    {
        updates.push_back(now);
        if (restartInside)
            start(restartInside);
    }
    bool createResult = true;
    int creates = 0, destroys = 0, starts = 0, stops = 0;
    int64_t restartInside = 0;
    std::vector<int64_t> updates;
};

struct ClockFixture : ::testing::Test {
    std::shared_ptr<BVManualClock> clock = std::make_shared<BVManualClock>(1'000'000);
    BVRuntime runtime{clock};
    BVRuntime::Scope scope{runtime};

    // Calls update() every `step` ms until `until` ms after t0; returns onUpdate times relative to t0.
    std::vector<int64_t> drive(Probe& p, int64_t step, int64_t until)
    {
        int64_t t0 = clock->now();
        p.updates.clear();
        for (int64_t t = 0; t <= until; t += step) {
            clock->set(t0 + t);
            p.update();
        }
        std::vector<int64_t> rel;
        for (auto u : p.updates)
            rel.push_back(u - t0);
        return rel;
    }
};

} // namespace

TEST(ObjectId, CountsFromOneAndWrapsToTwo)
{
    BVObject::setNextIdForTest(0);
    BVObject a, b, c;
    EXPECT_EQ(a.uniqueId(), 1);
    EXPECT_EQ(b.uniqueId(), 2);
    EXPECT_EQ(c.uniqueId(), 3);
    EXPECT_EQ(a.uniqueName(), "BVObject(1)");
    BVObject::setNextIdForTest(2147483646);
    BVObject last, wrapped;
    EXPECT_EQ(last.uniqueId(), 2147483647);
    EXPECT_EQ(wrapped.uniqueId(), 2);
}

TEST(ObjectId, IsUniqueAcrossThreads)
{
    std::vector<int32_t> ids(8 * 1000);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 1000; ++i)
                ids[t * 1000 + i] = BVObject::useNextId();
        });
    for (auto& th : threads)
        th.join();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST(ObjectLifeCycle, CreateDestroyAndRecreate)
{
    Probe p;
    EXPECT_TRUE(p.create());
    EXPECT_FALSE(p.create()) << "already created";
    p.destroy();
    EXPECT_TRUE(p.isDestroy());
    EXPECT_FALSE(p.isCreate());
    p.destroy();
    EXPECT_EQ(p.destroys, 1) << "second destroy does nothing";
    EXPECT_FALSE(p.create()) << "plain create never brings a destroyed object back";
    EXPECT_TRUE(p.create(true, true));
    EXPECT_EQ(p.creates, 2);
    EXPECT_FALSE(p.isDestroy());
}

TEST(ObjectLifeCycle, FailedCreateCountsAsNeverCreated)
{
    Probe p;
    p.createResult = false;
    EXPECT_FALSE(p.create());
    EXPECT_FALSE(p.isCreate());
    EXPECT_FALSE(p.isDestroy());
    p.createResult = true;
    EXPECT_TRUE(p.create());
}

TEST_F(ClockFixture, DestroyOfNeverCreatedStillStampsTime)
{
    Probe p;
    p.destroy();
    EXPECT_EQ(p.destroys, 0);
    EXPECT_EQ(p.timeDestroy(), clock->now());
    EXPECT_TRUE(p.create());
    EXPECT_EQ(p.timeDestroy(), 0);
    EXPECT_EQ(p.timeCreate(), clock->now());
}

TEST_F(ClockFixture, TimerRunsAtMostOncePerPeriod)
{
    Probe p;
    p.start(15);
    EXPECT_EQ(drive(p, 5, 50), (std::vector<int64_t>{15, 30, 45}));
}

TEST_F(ClockFixture, TimerWaitsForTheInitialDelay)
{
    Probe p;
    p.start(10, 1000);
    auto times = drive(p, 5, 1030);
    ASSERT_FALSE(times.empty());
    EXPECT_EQ(times.front(), 1000);
    EXPECT_EQ(times, (std::vector<int64_t>{1000, 1010, 1020, 1030}));
}

TEST_F(ClockFixture, LateUpdateDoesNotCatchUp)
{
    Probe p;
    p.start(100);
    clock->advance(1000);
    p.update();
    p.update();
    EXPECT_EQ(p.updates.size(), 1u);
    EXPECT_EQ(p.timeLastPeriod(), 1000);
    clock->advance(99);
    p.update();
    EXPECT_EQ(p.updates.size(), 1u) << "next period counts from the late update";
}

TEST_F(ClockFixture, PauseResumeStopRules)
{
    Probe p;
    p.pause();
    EXPECT_FALSE(p.isPause()) << "pause before start does nothing";
    p.start(10);
    p.pause();
    EXPECT_TRUE(p.isPause());
    clock->advance(50);
    p.update();
    EXPECT_TRUE(p.updates.empty());
    p.resume();
    EXPECT_TRUE(p.isRun());
    p.update();
    EXPECT_EQ(p.updates.size(), 1u) << "after resume the due update runs at once";
    p.stop();
    int64_t firstStop = p.timeStop();
    clock->advance(5);
    p.stop();
    EXPECT_EQ(p.stops, 2);
    EXPECT_GT(p.timeStop(), firstStop);
    p.pause();
    EXPECT_FALSE(p.isPause()) << "pause on a stopped timer does nothing";
}

TEST_F(ClockFixture, StartInsideUpdateCountsFromThatUpdate)
{
    Probe p;
    p.start(10);
    p.restartInside = 50;
    clock->advance(10);
    p.update();
    p.restartInside = 0;
    int64_t first = p.updates.at(0);
    clock->advance(49);
    p.update();
    EXPECT_EQ(p.updates.size(), 1u);
    clock->advance(1);
    p.update();
    ASSERT_EQ(p.updates.size(), 2u);
    EXPECT_EQ(p.updates[1] - first, 50);
}

TEST_F(ClockFixture, ManualClockStepBackHoldsTimers)
{
    // The product clock is monotonic; a test clock stepped back shows the timer model's own rule.
    Probe p;
    p.start(100);
    clock->advance(100);
    p.update();
    clock->advance(-3'600'000);
    p.update();
    EXPECT_EQ(p.updates.size(), 1u);
    clock->advance(3'600'000 + 100);
    p.update();
    EXPECT_EQ(p.updates.size(), 2u);
}

TEST(SystemClock, IsLocalMillisecondsSinceYearOneAndMonotonic)
{
    BVSystemClock c;
    int64_t utc = wallClockUtcMs();
    int64_t expected = kEpochOffsetMs + utc + localOffsetMs(utc);
    EXPECT_NEAR(static_cast<double>(c.now()), static_cast<double>(expected), 5000.0);
    int64_t a = c.now(), b = c.now();
    EXPECT_LE(a, b);
}
