// What the machines' views ask of the engine beyond plain playing: an animator state started
// part-way through its clip and the clip's named events as the playing passes them; an audio
// source's position in the clip it plays.

#include "platform/engine/BVAnimator.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/media/BVAudio.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"

#include "core/BVClock.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Platform::BVAnimationClip;
using Platform::BVAnimator;

struct Client {
    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    Platform::BVScene scene;
    Platform::BVSceneProbe probe{scene, clock};
};

struct Animated {
    std::shared_ptr<BVAnimator> animator = std::make_shared<BVAnimator>();
    std::vector<std::string> calls;
    Animated()
    {
        BVAnimationClip win{"win", 1.0f, false, {{0.0f, "begin"}, {0.25f, "lineOn"}, {0.5f, "coins"}, {1.0f, "end"}}};
        BVAnimationClip glow{"glow", 0.4f, true, {{0.1f, "pulse"}}};
        animator->addState("idle", {"idle", 1.0f, true});
        animator->addState("win", win);
        animator->addState("glow", glow);
        animator->onClipEvent.add([this](const std::string& f) { calls.push_back(f); });
    }
    void run(float seconds, float step = 0.05f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            animator->advance(step);
    }
};

TEST(ClipEvents, ThePlayingRunsTheEventsItPassesOnceEach)
{
    struct Case {
        const char* name;
        const char* state;
        float from;
        float seconds;
        std::vector<std::string> want;
    };
    for (const auto& c : std::initializer_list<Case>{
             {"from the start, all of them", "win", 0.0f, 1.5f, {"begin", "lineOn", "coins", "end"}},
             {"part of the way", "win", 0.0f, 0.3f, {"begin", "lineOn"}},
             {"from the middle: what lies before stays silent", "win", 0.5f, 1.0f, {"coins", "end"}},
             {"from past the end", "win", 3.0f, 1.0f, {"end"}},
             {"a looping clip calls on every pass", "glow", 0.0f, 1.0f, {"pulse", "pulse", "pulse"}},
             {"a clip without events", "idle", 0.0f, 2.0f, {}},
         }) {
        Animated a;
        ASSERT_TRUE(a.animator->play(c.state, c.from)) << c.name;
        a.run(c.seconds);
        EXPECT_EQ(a.calls, c.want) << c.name;
    }
}

TEST(ClipEvents, StartingPartWayPutsTheClipThere)
{
    Animated a;
    ASSERT_TRUE(a.animator->play("win", 0.5f));
    EXPECT_FLOAT_EQ(a.animator->normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(a.animator->stateTime(), 0.5f);
    EXPECT_FALSE(a.animator->play("nothing", 0.5f));
    ASSERT_TRUE(a.animator->play("win", -2.0f));
    EXPECT_FLOAT_EQ(a.animator->stateTime(), 0.0f);
}

TEST(ClipEvents, AnEventThatPlaysAnotherStateEndsTheFirstClipsEvents)
{
    Animated a;
    a.animator->onClipEvent.add([&](const std::string& f) {
        if (f == "lineOn")
            a.animator->play("idle");
    });
    a.animator->play("win");
    a.run(1.5f);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"begin", "lineOn"}));
    EXPECT_EQ(a.animator->currentState(), "idle");
}

TEST(AudioPosition, TheSourceKnowsWhereInTheClipItIs)
{
    struct Case {
        const char* name;
        float length;
        bool loop;
        float delay;
        int frames; // of 100 ms
        float want;
    };
    for (const auto& c : std::initializer_list<Case>{
             {"playing", 2.0f, false, 0.0f, 5, 0.5f},
             {"played through", 2.0f, false, 0.0f, 30, 2.0f},
             {"looped round", 2.0f, true, 0.0f, 25, 0.5f},
             {"not yet begun", 2.0f, false, 1.0f, 5, 0.0f},
             {"begun late", 2.0f, false, 1.0f, 15, 0.5f},
             {"a clip of unknown length", 0.0f, false, 0.0f, 7, 0.7f},
         }) {
        Client k;
        k.probe.step(1, 100);
        Platform::BVRecordingAudioSource source;
        source.setClip(Platform::BVAudioClip::make("reel", c.length));
        source.setLoop(c.loop);
        if (c.delay > 0.0f)
            source.playDelayed(c.delay);
        else
            source.play();
        k.probe.step(c.frames, 100);
        EXPECT_NEAR(source.time(), c.want, 0.02f) << c.name;
    }
}

TEST(AudioPosition, StoppedIsNowhereAndSettingTheTimeMovesThePlaying)
{
    Client k;
    k.probe.step(1, 100);
    Platform::BVRecordingAudioSource source;
    source.setClip(Platform::BVAudioClip::make("win", 3.0f));
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    source.play();
    k.probe.step(5, 100);
    source.setTime(2.0f);
    EXPECT_NEAR(source.time(), 2.0f, 0.01f);
    k.probe.step(5, 100);
    EXPECT_NEAR(source.time(), 2.5f, 0.02f);
    source.stop();
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_FLOAT_EQ(source.clip()->length(), 3.0f);
}

} // namespace
} // namespace BV::Test
