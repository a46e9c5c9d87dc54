// The game clock: fixed steps on the scaled clock, calls by name and routines on it, touches by
// phase, the seeded random range, the state animator and the clip player.

#include "platform/engine/BVAnimator.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/engine/BVRandom.h"
#include "platform/engine/BVTouchInput.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"
#include "platform/scene/BVTween.h"

#include "core/BVClock.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Platform::BVEngineTime;
using Platform::BVRoutine;
using Platform::BVWait;

// Members are built top to bottom and destroyed in reverse, so the runtime and its scope exist
// before the scene and probe are constructed and outlast them. The clock is a manual one shared
// with the probe: time moves by the milliseconds given to probe.step, not by how fast the test
// runs. time() dereferences current() unchecked, so a clock has to be installed when it is called.
struct Client {
    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    Platform::BVScene scene;
    Platform::BVSceneProbe probe{scene, clock};
    BVEngineTime& time() { return *BVEngineTime::current(); }
};

// The first frame has no earlier one to measure from, so n frames give n - 1 intervals. 51 frames
// of 20 ms are 1 s, 3 s at triple scale, and 3 / 0.02 = 150 steps; 126 frames of 16 ms are 2 s and
// 100 steps, where a frame runs one step or none as the remainder builds up.
TEST(EngineTime, FixedStepsRunOnTheScaledClock)
{
    struct Case {
        const char* name;
        float scale, step;
        int64_t frameMs;
        int32_t frames;
        int64_t wantSteps;
    };
    // In the stalled case the limit applies to scaled time: a third of a second holds 16 whole
    // steps of 0.02 s. Limiting the real 2 s first and then tripling would give 50.
    const std::vector<Case> cases{
        {"three times real time at 0.02 s: 150 steps a real second", 3.0f, 0.02f, 20, 51, 150},
        {"real time, uneven frames", 1.0f, 0.02f, 16, 126, 100},
        {"a paused clock steps nothing", 0.0f, 0.02f, 20, 51, 0},
        {"a stalled frame runs no more than a third of a second", 3.0f, 0.02f, 2000, 2, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Client k;
        k.time().setTimeScale(c.scale);
        k.time().setFixedDeltaTime(c.step);
        // The callback is tied to this object's lifetime, so it has to stay alive while the frames
        // run.
        auto owner = std::make_shared<int>(0);
        int64_t steps = 0;
        k.time().addFixedStep(owner, [&steps] { ++steps; });
        k.probe.step(c.frames, c.frameMs);
        EXPECT_EQ(steps, c.wantSteps);
        // The clock's own count must agree with the number of callbacks run.
        EXPECT_EQ(k.time().fixedStepCount(), c.wantSteps);
    }
}

TEST(EngineTime, SettingsChangeAtRunTimeAndAGoneOwnerStepsNoMore)
{
    Client k;
    k.time().setTargetFrameRate(30);
    EXPECT_EQ(k.time().targetFrameRate(), 30);
    auto owner = std::make_shared<int>(0);
    int64_t steps = 0;
    k.time().addFixedStep(owner, [&steps] { ++steps; });
    // Eleven frames are ten intervals; at the default step, 0.2 s gives 10 steps.
    k.probe.step(11, 20); // 0.2 s
    EXPECT_EQ(steps, 10);
    k.time().setTimeScale(2.0f);
    // The clock is already running, so all ten frames count: 0.4 s at double scale adds 20 steps.
    // Game time is then 0.2 + 0.4 = 0.6 s, while unscaled time is 0.2 + 0.2 = 0.4 s.
    k.probe.step(10, 20); // 0.4 s of game time
    EXPECT_EQ(steps, 30);
    EXPECT_NEAR(k.time().time(), 0.6, 1e-5);
    EXPECT_NEAR(k.time().unscaledTime(), 0.4, 1e-5);
    // Dropping the last reference is the only unregistering done here, so the clock must not keep
    // the owner alive itself.
    owner.reset();
    k.probe.step(5, 20);
    EXPECT_EQ(steps, 30);
}

TEST(EngineTime, OneSceneDrivesTheClockAndAnotherTakesOverWhenItStops)
{
    Client k;
    Platform::BVScene other;
    for (int i = 0; i < 2; ++i) {
        k.probe.step(1, 20);
        other.frame(); // both run: the first one's frames count
    }
    // Four scene frames were drawn but only the two of the driving scene count, otherwise time
    // would run double.
    EXPECT_EQ(k.time().frameCount(), 2);
    // The second scene now draws with no frame of the first in between. Both of these frames
    // count, 2 + 2 = 4, so the takeover loses none.
    other.frame();
    other.frame();
    EXPECT_EQ(k.time().frameCount(), 4);
}

TEST(EngineTime, CallsByNameRunOnTheScaledClockUntilCancelled)
{
    Client k;
    k.time().setTimeScale(3.0f);
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> calls;
    // One frame first, so that the calls below are scheduled from a started clock, at frame 1 and
    // game time 0.
    k.probe.step(1, 20);
    k.time().invoke(owner, "once", 0.3, [&] { calls.push_back("once@" + std::to_string(k.scene.frameCount())); });
    k.time().invoke(owner, "cancelled", 0.1, [&] { calls.push_back("cancelled"); });
    // A zero delay does not run the call inside invokeRepeating; it waits for the next frame,
    // hence r@2 and not r@1.
    k.time().invokeRepeating(owner, "repeat", 0.0, 0.12, [&] { calls.push_back("r@" + std::to_string(k.scene.frameCount())); });
    EXPECT_TRUE(k.time().isInvoking(owner, "cancelled"));
    k.time().cancelInvoke(owner, "cancelled");
    EXPECT_FALSE(k.time().isInvoking(owner, "cancelled"));
    // Game time moves 0.06 s a frame: the repeat comes on the next frame, then every 0.12 s of
    // its schedule (every second frame); the single call 0.3 s later (five frames).
    k.probe.step(6, 20);
    // The repeat counts from when it was due, not from when it ran. Due at 0 it runs at 0.06
    // (frame 2), and the next is due at 0.12 (frame 3); counted from the run it would be 0.18,
    // frame 4.
    EXPECT_EQ(calls, (std::vector<std::string>{"r@2", "r@3", "r@5", "once@6", "r@7"}));
    // Without a name, every pending call of the owner is cancelled, the repeat included.
    k.time().cancelInvoke(owner);
    EXPECT_FALSE(k.time().isInvoking(owner));
    k.probe.step(6, 20);
    EXPECT_EQ(calls.size(), 5u);
    // A call whose owner is gone is dropped unrun.
    k.time().invoke(owner, "late", 0.0, [&] { calls.push_back("late"); });
    owner.reset();
    k.probe.step(2, 20);
    EXPECT_EQ(calls.size(), 5u);
}

TEST(EngineTime, ACallOfAShortPeriodCatchesUpWithinALongFrame)
{
    Client k;
    auto owner = std::make_shared<int>(0);
    int32_t n = 0;
    k.probe.step(1, 20);
    k.time().invokeRepeating(owner, "fade", 0.04, 0.04, [&n] { ++n; });
    // Calls fall due at 0.04, 0.08, 0.12, 0.16 and 0.20 s. All five run in this single frame, the
    // last one due exactly at its end.
    k.probe.step(1, 200);
    EXPECT_EQ(n, 5);
}

// The coroutine keeps its parameters as references across each suspension, so the log and the
// scene must outlive any resume. Each entry carries the frame number at which the routine got that
// far.
BVRoutine waits(std::vector<std::string>& log, Platform::BVScene& scene)
{
    log.push_back("start@" + std::to_string(scene.frameCount()));
    co_yield BVWait::frame();
    log.push_back("frame@" + std::to_string(scene.frameCount()));
    // Even a wait of zero seconds gives up the frame: the routine goes on in the next one, frame
    // 3.
    co_yield BVWait::seconds(0.0);
    log.push_back("zero@" + std::to_string(scene.frameCount()));
    co_yield BVWait::seconds(0.1);
    log.push_back("tenth@" + std::to_string(scene.frameCount()));
}

TEST(EngineTime, RoutinesWaitFramesAndSecondsOfGameTime)
{
    Client k;
    k.time().setTimeScale(0.5f);
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> log;
    k.probe.step(1, 20);
    k.time().startRoutine(owner, waits(log, k.scene));
    EXPECT_EQ(log, (std::vector<std::string>{"start@1"})) << "a routine runs to its first wait at once";
    k.probe.step(30, 20);
    // Half speed: 0.1 s of game time takes ten 20 ms frames after frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "frame@2", "zero@3", "tenth@13"}));
    // A routine that ran to its end is no longer counted for its owner.
    EXPECT_EQ(k.time().routineCount(owner), 0u);
}

TEST(EngineTime, ARoutineOfAGoneOwnerOrStoppedIsNeverResumed)
{
    Client k;
    auto owner = std::make_shared<int>(0);
    auto other = std::make_shared<int>(0);
    std::vector<std::string> log, otherLog;
    k.time().startRoutine(owner, waits(log, k.scene));
    k.time().startRoutine(other, waits(otherLog, k.scene));
    // Two ways to end a suspended routine: the first loses its owner, the second is stopped while
    // its owner lives. Both had already logged start@0, because no frame had been drawn when they
    // started.
    owner.reset();
    k.time().stopAllRoutines(other);
    k.probe.step(30, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
    EXPECT_EQ(otherLog, (std::vector<std::string>{"start@0"}));
}

TEST(EngineTime, TweensKeepRealTime)
{
    Client k;
    k.time().setTimeScale(3.0f);
    auto n = k.scene.root()->addChild("Fading");
    const float to[3] = {0.0f, 0.0f, 0.0f};
    auto t = Platform::BVTween::begin(n, Platform::BVTween::Kind::Scale, 1.0f, to);
    ASSERT_TRUE(t);
    k.probe.step(1, 20);
    k.probe.step(25, 20); // half a real second
    // On the scaled clock 1.5 s would have passed and the one-second tween would be finished. The
    // tolerance of 0.03 leaves room for one 20 ms frame more or less.
    EXPECT_NEAR(t->tweenFactor(), 0.5f, 0.03f);
}

TEST(TouchInput, PhasesFollowTheFingerFrameByFrame)
{
    Client k;
    auto& touches = *Platform::BVTouchInput::current();
    using P = Platform::BVTouchPhase;
    // Reports arrive between frames and become visible at the next one, so each step reports
    // first, draws one frame, and then compares the touches in index order.
    struct Step {
        std::function<void()> report;
        std::vector<std::pair<int32_t, P>> want; // finger and phase this frame
    };
    // Ended and Canceled each show for exactly one frame, after which the finger is gone from the
    // list: finger 0 ends in the fifth step and is missing in the sixth. A finger with no report
    // is Stationary.
    const std::vector<Step> steps{
        {[&] { touches.move(0, {5, 5}); }, {}}, // a stray move of no finger
        {[&] { touches.down(0, {10, 10}); }, {{0, P::Began}}},
        {[] {}, {{0, P::Stationary}}},
        {[&] {
             touches.move(0, {14, 13});
             touches.down(1, {50, 50});
         },
         {{0, P::Moved}, {1, P::Began}}},
        {[&] { touches.up(0, {14, 13}); }, {{0, P::Ended}, {1, P::Stationary}}},
        {[&] { touches.cancel(1); }, {{1, P::Canceled}}},
        {[] {}, {}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i].report();
        k.probe.step(1, 20);
        std::vector<std::pair<int32_t, P>> got;
        for (int32_t t = 0; t < touches.touchCount(); ++t)
            got.emplace_back(touches.getTouch(t).fingerId, touches.getTouch(t).phase);
        EXPECT_EQ(got, steps[i].want);
        if (i == 3) {
            // The delta is measured from the last frame's position: (14, 13) - (10, 10) = (4, 3).
            EXPECT_EQ(touches.getTouch(0).deltaPosition, (Platform::BVVector2{4, 3}));
            EXPECT_EQ(touches.getTouch(0).position, (Platform::BVVector2{14, 13}));
        }
    }
    // The default phase is Began, so an index has to be checked against touchCount() before its
    // phase means anything.
    EXPECT_EQ(touches.getTouch(5).phase, P::Began) << "out of range: a default touch";
}

TEST(Random, ASeededRangeRepeatsAndKeepsItsBounds)
{
    Client k;
    struct Case {
        int32_t min, max;
    };
    // The upper bound is exclusive: {0, 2} yields 0 and 1, and {7, 8} only 7.
    for (auto c : std::initializer_list<Case>{{1, 100000000}, {0, 2}, {-5, 5}, {7, 8}}) {
        SCOPED_TRACE(c.min);
        Platform::BVRandom a(42), b(42);
        std::set<int32_t> seen;
        for (int i = 0; i < 500; ++i) {
            int32_t v = a.range(c.min, c.max);
            EXPECT_EQ(v, b.range(c.min, c.max));
            EXPECT_GE(v, c.min);
            EXPECT_LT(v, c.max);
            seen.insert(v);
        }
        // Only narrow ranges can be covered by 500 draws. The seed is fixed, so this outcome is
        // the same on each run.
        if (c.max - c.min <= 10) {
            EXPECT_EQ(static_cast<int32_t>(seen.size()), c.max - c.min) << "every value comes";
        }
    }
    Platform::BVRandom r(1);
    // An empty or reversed range returns its minimum.
    EXPECT_EQ(r.range(3, 3), 3);
    EXPECT_EQ(r.range(3, -1), 3);
    // The client's source is the one installed.
    auto seeded = std::make_shared<Platform::BVRandom>(9);
    Platform::BVRandom::install(seeded);
    EXPECT_EQ(Platform::BVRandom::current(), seeded);
}

TEST(Animator, StatesFollowTheirParametersAndReportTheirClipsEnds)
{
    Client k;
    auto n = k.scene.root()->addChild("Gem");
    auto anim = n->addComponent<Platform::BVAnimator>();
    // The first state added is the one the animator starts in, as the check after the first frame
    // shows.
    anim->addState("Idle", {"idle", 1.0f, true});
    anim->addState("Fall", {"fall", 0.1f, false});
    anim->addState("Burst", {"burst", 0.2f, false});
    using M = Platform::BVAnimator::Condition::Mode;
    anim->addTransition({"Idle", "Fall", {{"state", M::Equals, 2}}, false});
    // An empty source name lets the transition leave from any state; here it is taken from Idle.
    anim->addTransition({"", "Burst", {{"burst", M::If, 0}}, false});
    // With no condition and the exit time set, this one waits for the clip of Fall to finish.
    anim->addTransition({"Fall", "Idle", {}, true});
    std::vector<std::string> ends;
    anim->onClipEnd.add([&ends](const std::string& s) { ends.push_back(s); });
    k.probe.step(1, 20);
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->setInteger("state", 2);
    k.probe.step(1, 20);
    EXPECT_EQ(anim->currentState(), "Fall");
    // Reset before the fall ends; with the value still 2, Idle would go straight to Fall again.
    anim->setInteger("state", 0);
    // 6 x 20 ms = 0.12 s, past the 0.1 s clip. The callback gets the state's name, Fall, not the
    // clip's name, fall.
    k.probe.step(6, 20);
    // The fall played through, called back, and went back to idle on its exit time.
    EXPECT_EQ(ends, (std::vector<std::string>{"Fall"}));
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->setBool("burst", true);
    k.probe.step(1, 20);
    EXPECT_EQ(anim->currentState(), "Burst");
    // Unset parameters read as zero or false, and playing an unknown state reports failure.
    EXPECT_EQ(anim->getInteger("unknown"), 0);
    EXPECT_FALSE(anim->getBool("unknown"));
    EXPECT_FALSE(anim->play("Nowhere"));
}

TEST(Animator, TheClipPlayerPlaysNamedClipsOnGameTime)
{
    Client k;
    BVEngineTime::current()->setTimeScale(2.0f);
    auto player = k.scene.root()->addChild("Chest")->addComponent<Platform::BVAnimationPlayer>();
    player->addClip({"open", 0.2f, false});
    std::vector<std::string> ends;
    player->onClipEnd.add([&ends](const std::string& s) { ends.push_back(s); });
    // A clip that was not added is refused.
    EXPECT_FALSE(player->play("shake"));
    k.probe.step(1, 20);
    EXPECT_TRUE(player->play("open"));
    EXPECT_TRUE(player->isPlaying("open"));
    k.probe.step(4, 20); // 0.16 s of game time
    EXPECT_TRUE(ends.empty());
    // The fifth frame brings game time to 5 x 0.04 = 0.2 s, the clip's length. In real time only
    // 0.1 s has passed, so a player on the unscaled clock would still be playing.
    k.probe.step(1, 20);
    EXPECT_EQ(ends, (std::vector<std::string>{"open"}));
    EXPECT_FALSE(player->isPlaying());
}

} // namespace
} // namespace BV::Test
