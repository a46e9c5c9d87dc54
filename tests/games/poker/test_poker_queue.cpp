// The poker animation queue frame by frame: steps between pauses run in one frame, pauses
// count whole milliseconds of the frames after the one that took them.
#include "games/poker/BVVAnimHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Game::Poker::BVMAnim;
using Game::Poker::BVVAnimHandler;

// Wraps one animation queue and logs which step ran in which frame. A step appends its name and
// the frame number at the moment it runs, so "a@1" means it ran in frame 1, whenever it was added.
// The frame number rises before each update, which makes the first frame 1. Steps hold a pointer
// to this struct, so it must stay in place while they are queued.
struct Queue {
    std::shared_ptr<BVVAnimHandler> q = std::make_shared<BVVAnimHandler>();
    std::vector<std::string> ran;
    int frame = 0;
    void step(const std::string& name) { q->add(BVMAnim::Action([this, name] { ran.push_back(name + "@" + std::to_string(frame)); })); }
    void frames(int n, double seconds = 0.016)
    {
        for (int i = 0; i < n; ++i) {
            ++frame;
            q->update(seconds);
        }
    }
};

TEST(PokerQueue, StepsWithoutAPauseRunInOneFrameInOrder)
{
    Queue t;
    t.step("a");
    t.step("b");
    t.q->add(BVMAnim::Action([&] { t.step("c"); })); // appended while running: same frame
    t.frames(1);
    EXPECT_EQ(t.ran, (std::vector<std::string>{"a@1", "b@1", "c@1"}));
    EXPECT_TRUE(t.q->isIdle());
}

TEST(PokerQueue, PauseTiming)
{
    struct Case {
        int32_t pause;
        double frameSeconds;
        int framesUntilAfter; // the frame in which the step after the pause runs
    };
    // Frame 1 runs "before" and takes the pause; counting starts in frame 2. For 500 ms, 31 frames
    // make 496 and 32 make 512, so "after" runs in frame 33. A pause of zero or less still costs
    // one frame, and 17 ms needs two frames of 16.
    for (const Case& k : std::vector<Case>{{500, 0.016, 33}, // 32 frames of pause after the taking one
                                           {0, 0.016, 2},
                                           {-5, 0.016, 2},
                                           {16, 0.016, 2},
                                           {17, 0.016, 3}}) {
        Queue t;
        t.step("before");
        t.q->pause(k.pause);
        t.step("after");
        // Stopping one frame short shows that the step doesn't run early; the single frame below
        // shows that it isn't late.
        t.frames(k.framesUntilAfter - 1, k.frameSeconds);
        EXPECT_EQ(t.ran, std::vector<std::string>{"before@1"}) << k.pause;
        t.frames(1, k.frameSeconds);
        ASSERT_EQ(t.ran.size(), 2u) << k.pause;
        EXPECT_EQ(t.ran[1], "after@" + std::to_string(k.framesUntilAfter)) << k.pause;
    }
}

TEST(PokerQueue, AFrameUnderAMillisecondCountsNothing)
{
    Queue t;
    t.q->pause(1);
    t.step("after");
    t.frames(1);           // takes the pause
    // Each 0.9 ms frame is cut to 0 before it is added. Summed as fractions, the fifty would make
    // 45 ms and end the pause.
    t.frames(50, 0.0009);  // 0 ms each
    EXPECT_TRUE(t.ran.empty());
    t.frames(1, 0.001);
    EXPECT_EQ(t.ran.size(), 1u);
}

TEST(PokerQueue, StepsAddedDuringAPauseWaitBehindIt)
{
    Queue t;
    t.q->pause(100);
    t.frames(1);
    t.step("late");
    t.frames(3);
    EXPECT_TRUE(t.ran.empty());
    // Six counted frames make 96 ms, still under 100, so the seventh releases the step.
    t.frames(4); // 7 x 16 = 112 ms
    EXPECT_EQ(t.ran.size(), 1u);
}

TEST(PokerQueue, ClearDropsTheRunningPauseAndEveryStep)
{
    Queue t;
    t.q->pause(100);
    t.step("dropped");
    t.frames(2);
    t.q->clear();
    EXPECT_TRUE(t.q->isIdle());
    t.frames(20);
    EXPECT_TRUE(t.ran.empty());
    t.step("new");
    t.frames(1);
    // 2 frames before the clear, 20 idle ones and this one make 23. The new step runs at once, so
    // nothing of the old pause is left.
    EXPECT_EQ(t.ran, std::vector<std::string>{"new@23"});
}

TEST(PokerQueue, ANullActionAppendsNothingAndThePauseStillComes)
{
    Queue t;
    t.q->add(BVMAnim::Action{});
    t.q->add(BVMAnim::ActionInt{}, 3);
    t.q->pause(32);
    // Only the pause was queued; neither empty action took a slot.
    EXPECT_EQ(t.q->queued(), 1u);
    EXPECT_FALSE(t.q->next() == nullptr);
    EXPECT_EQ(t.q->next(), nullptr); // empty: "next null"
}

TEST(PokerQueue, EndListFollowsTheQueuedSteps)
{
    Queue t;
    t.q->addFromEnd();
    // Moving an empty end list adds nothing to the queue.
    EXPECT_EQ(t.q->queued(), 0u);
    t.q->addToEnd(BVMAnim::Action([&] { t.ran.push_back("end"); }));
    t.step("queued");
    // The end step is held in its own list and isn't counted here until addFromEnd moves it behind
    // the queued one.
    EXPECT_EQ(t.q->queued(), 1u);
    t.q->addFromEnd();
    t.frames(1);
    EXPECT_EQ(t.ran, (std::vector<std::string>{"queued@1", "end"}));
    // The move empties the end list, so a later addFromEnd can't play the same step again.
    EXPECT_TRUE(t.q->m_listAnimEnd.empty());
}

TEST(PokerQueue, AStepPlaysItsOneActionWithItsValue)
{
    auto q = std::make_shared<BVVAnimHandler>();
    int32_t i = 0;
    float f = 0;
    bool b = false;
    q->add(BVMAnim::ActionInt([&](int32_t v) { i = v; }), 7);
    q->add(BVMAnim::ActionFloat([&](float v) { f = v; }), 2.5f);
    q->add(BVMAnim::ActionBool([&](bool v) { b = v; }), true);
    // One update plays all three, as no pause stands between them, and each action gets the value
    // stored with it.
    q->update(0.016);
    EXPECT_EQ(i, 7);
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_TRUE(b);
}

} // namespace
} // namespace BV::Test
