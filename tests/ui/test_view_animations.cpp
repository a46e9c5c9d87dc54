/*
 * Drives the move, rotate, scale and alpha animations of a single view and checks where the node
 * ends up and which begin and end callbacks were told. A test starts an animation, advances time
 * with probe.step(frames, milliseconds per frame) and then reads the node, the tween or the shared
 * calls log. Many tests start a second animation while the first still runs, since cutting and
 * retargeting have rules of their own. The last test needs no view and checks the curve values
 * directly.
 */
#include "tests/ui/BVUiFixture.h"

#include "ui/view/BVVObject.h"

#include "platform/scene/BVCanvas.h"

#include <cmath>
#include <string>
#include <vector>

using namespace BV::Views;
using BV::Platform::BVTween;
using BV::Platform::BVTweenCurve;
using BV::Platform::BVTweenMethod;

namespace {

struct Anim : BV::Test::BVUiFixture {
    std::shared_ptr<BVVObject> view;
    std::vector<std::string> calls;

    // The callbacks write to calls in the order they fire, so a test can compare the whole
    // sequence or count one kind. The closing step runs one frame in which no time passes.
    Anim()
    {
        auto n = node("Mover");
        view = n->addComponent<BVVObject>();
        view->onMoveBegin = [this](BVVObject*) { calls.push_back("move begin"); };
        view->onMoveEnd = [this](BV::Platform::BVComponent*) { calls.push_back("move end"); };
        view->onRotateBegin = [this](BVVObject*) { calls.push_back("rotate begin"); };
        view->onRotateEnd = [this](BVVObject*) { calls.push_back("rotate end"); };
        view->onScaleBegin = [this](BVVObject*) { calls.push_back("scale begin"); };
        view->onScaleEnd = [this](BVVObject*) { calls.push_back("scale end"); };
        view->onAlphaBegin = [this](BVVObject*) { calls.push_back("alpha begin"); };
        view->onAlphaEnd = [this](BVVObject*) { calls.push_back("alpha end"); };
        probe.step(1, 0);
    }
    BV::Platform::BVVector2 pos() const { return view->node()->transform().anchoredPosition(); }
    int count(const std::string& what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }
};

// The steeper ease-in-out curve, which is what the moves below follow when their last argument is
// 3. The expected durations depend on this match.
float easeInOut(float f)
{
    return BVTweenCurve::value(BVTweenMethod::EaseInOut, true, f);
}

} // namespace

TEST_F(Anim, RetargetingARunningMoveContinuesWithoutAJump)
{
    struct Case {
        int64_t elapsedMs;
        float factorAfter;
    };
    // The first move lasts one second, so 250 ms is progress 0.25, which is kept. At 800 ms the
    // expected progress is 0.2, that is 1 - 0.8: past the middle it is mirrored back into the
    // first half.
    for (auto [elapsed, factorAfter] : {Case{250, 0.25f}, Case{800, 0.2f}}) {
        calls.clear();
        // Puts the node back at the origin, as the previous round left it at (0, 200).
        view->moveTo(0, 0);
        view->moveTo(100, 0, 1.0f, 0.0f, 3);
        probe.step(1, elapsed);
        auto before = pos();
        view->moveTo(0, 200, 1.0f, 0.0f, 3);
        // The tween is fetched by node and kind because tp() is null after a retarget.
        auto tween = BVTween::of(view->node(), BVTween::Kind::Position);
        ASSERT_TRUE(tween);
        EXPECT_FLOAT_EQ(tween->tweenFactor(), factorAfter) << elapsed;
        // The duration is stretched by the part of the curve still to run. Were the curve at 0.2
        // for the kept progress, one second would become 1 / 0.8 = 1.25 seconds.
        EXPECT_NEAR(tween->duration, 1.0f / (1.0f - easeInOut(factorAfter)), 1e-4) << elapsed;
        EXPECT_EQ(view->tp(), nullptr);
        // Sampled at the kept progress the move is where the node is.
        tween->sample(tween->tweenFactor());
        EXPECT_NEAR(pos().x, before.x, 1e-3);
        EXPECT_NEAR(pos().y, before.y, 1e-3);
        // 3200 ms, enough to outlast the stretched duration.
        probe.step(200, 16);
        EXPECT_NEAR(pos().x, 0.0f, 1e-3);
        EXPECT_NEAR(pos().y, 200.0f, 1e-3);
        EXPECT_EQ(count("move begin"), 2) << elapsed;
        EXPECT_EQ(count("move end"), 1) << elapsed;
    }
}

TEST_F(Anim, RetargetingALinearMoveStaysOnItsCurve)
{
    view->moveTo(0, 0);
    view->moveTo(100, 0, 1.0f, 0.0f, 0);
    // 300 ms of a linear one-second move from 0 to 100 leaves x near 30.
    probe.step(1, 300);
    auto at = pos().x;
    view->moveTo(-100, 0, 1.0f, 0.0f, 0);
    auto tween = BVTween::of(view->node(), BVTween::Kind::Position);
    tween->sample(tween->tweenFactor());
    EXPECT_NEAR(pos().x, at, 1e-3); // an ease-in-out retarget would put it elsewhere
    probe.step(1, 16);
    // Sampling by hand proves only the curve. This runs a real frame, and a change of under 10
    // units in 16 ms shows that the tween does not jump when it goes on by itself.
    EXPECT_LT(std::fabs(pos().x - at), 10.0f);
}

TEST_F(Anim, ANewMoveCutsTheRunningOneWithoutItsEnd)
{
    view->move(10, 0, 0.5f, 0.0f);
    probe.step(1, 100);
    // Read before the second call, because a relative move counts from where the node is at that
    // moment: the goal is cutAt + 10 and not 20.
    float cutAt = pos().x;
    view->move(10, 0, 0.5f, 0.0f);
    probe.step(60, 16);
    EXPECT_NEAR(pos().x, cutAt + 10.0f, 1e-3);
    EXPECT_EQ(calls, (std::vector<std::string>{"move begin", "move begin", "move end"}));
}

// A chain of moves: each end sets the next step in its own slot, the last clears it, and each
// still reads what it captured afterwards.
TEST_F(Anim, AnEndCallbackMayReplaceOrClearItselfAndKeepItsCaptures)
{
    // Shared by the test and both callbacks, so the list stays alive when a slot is overwritten.
    auto steps = std::make_shared<std::vector<std::string>>();
    const std::string last = "last step, after its slot was cleared";
    view->onMoveEnd = [this, steps, first = std::string("first step, after its slot was set anew")](
                          BV::Platform::BVComponent*) {
        // Assigning here replaces the function that is running right now. Whoever calls the slot
        // must keep that function alive until it returns, or the captures read below would already
        // be destroyed. The nested callback relies on the same rule when it clears the slot.
        view->onMoveEnd = [this, steps, last = std::string("last step, after its slot was cleared")](
                              BV::Platform::BVComponent*) {
            view->onMoveEnd = nullptr;
            steps->push_back(last);
        };
        steps->push_back(first);
        // Started after the new callback is in the slot, so the end of this move reaches the
        // second step.
        view->move(0, 5, 0.1f, 0.0f);
    };
    view->move(5, 0, 0.1f, 0.0f);
    // 480 ms covers both moves of 100 ms, including the one started from within the first end.
    probe.step(30, 16);
    EXPECT_EQ(*steps, (std::vector<std::string>{"first step, after its slot was set anew", last}));
    EXPECT_FALSE(view->onMoveEnd);
}

TEST_F(Anim, DelayedRotationTellsItsBeginWhenItStartsToTurn)
{
    // One second of turning after a delay of half a second: the begin is due at 500 ms and the end
    // at 1500 ms. The steps below check on either side of both moments.
    view->rotateTo(90, 1.0f, 0.5f, 3);
    EXPECT_TRUE(calls.empty());
    probe.step(25, 16); // 400 ms
    EXPECT_TRUE(calls.empty());
    probe.step(10, 16); // 560 ms
    EXPECT_EQ(calls, (std::vector<std::string>{"rotate begin"}));
    probe.step(55, 16); // 1440 ms
    EXPECT_EQ(count("rotate end"), 0);
    probe.step(10, 16);
    EXPECT_EQ(count("rotate end"), 1);
    EXPECT_NEAR(view->rotation(), 90.0f, 1e-3);
    EXPECT_EQ(view->ctr(), 1);
    // The delayed begin is scheduled on the bus under a name built from the view's id and the
    // counter, here 1. Once told, it must no longer be scheduled.
    EXPECT_FALSE(bus->eventScheduled("BVVObjectRotateBegin" + std::to_string(view->uniqueId()) + "-1"));
}

TEST_F(Anim, ARetiredViewGetsNoDelayedRotationBegin)
{
    view->rotateTo(90, 1.0f, 0.5f, 3);
    view->retire(false);
    // 960 ms goes well past the 500 ms delay, so a begin that was still scheduled would have shown
    // up.
    probe.step(60, 16);
    EXPECT_EQ(count("rotate begin"), 0);
}

TEST_F(Anim, ImmediateFormsAndTheirCallbacks)
{
    // Without a duration the turn is applied within the call, and both callbacks fire before it
    // returns.
    view->rotateTo(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"rotate begin", "rotate end"}));
    calls.clear();
    // The relative form adds to the angle, 30 + 30 = 60, and tells neither callback, unlike the
    // immediate move below.
    view->rotate(30);
    EXPECT_TRUE(calls.empty());
    EXPECT_NEAR(view->rotation(), 60.0f, 1e-4);
    view->move(5, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"move begin", "move end"}));
    EXPECT_EQ(pos(), (BV::Platform::BVVector2{5, 5}));
}

TEST_F(Anim, RotationsTakeTheShortWayRound)
{
    // From 350 to 10 the short way is 20 degrees forward through 0. Halfway the angle is about
    // 360, while the long way back would be at 180.
    view->rotateTo(350);
    view->rotateTo(10, 1.0f, 0.0f, 0);
    probe.step(1, 500);
    // Adding 360 before fmod brings a slightly negative angle into the range 0 to 360, so both
    // sides of 0 can be tested.
    float z = std::fmod(view->node()->transform().rotation() + 360.0f, 360.0f);
    EXPECT_TRUE(z > 355.0f || z < 5.0f) << z; // through 0, not through 180
    probe.step(40, 16);
    EXPECT_NEAR(std::fmod(view->rotation() + 360.0f, 360.0f), 10.0f, 1e-3);
}

TEST_F(Anim, ImmediateScaleDuringAnAnimatedOneCutsItQuietly)
{
    view->scaleTo(3, 3, 1.0f, 0.0f, 0);
    probe.step(1, 100);
    // Cuts the running tween without an end callback. After 1600 ms more the scale is still 2, so
    // the cut tween no longer writes to the node.
    view->scaleTo(2, 2);
    EXPECT_NE(view->ts(), nullptr);
    probe.step(100, 16);
    EXPECT_EQ(count("scale end"), 0);
    EXPECT_EQ(view->node()->transform().localScale(), (BV::Platform::BVVector2{2, 2}));
}

TEST_F(Anim, ZeroDurationAppliesAtOnceAndNeverEnds)
{
    // A duration of 0 is not the same as leaving it out: the value is applied and the begin told
    // at once, but no end follows, even after 160 ms of frames. Code that waits for onAlphaEnd
    // must not pass 0.
    view->alphaTo(0.25f, 0.0f, 0.0f);
    auto g = view->node()->component<BV::Platform::BVCanvasGroup>();
    ASSERT_TRUE(g);
    EXPECT_FLOAT_EQ(g->alpha(), 0.25f);
    probe.step(10, 16);
    EXPECT_EQ(calls, (std::vector<std::string>{"alpha begin"}));
    EXPECT_NE(view->ta(), nullptr);
}

TEST_F(Anim, FadeOnAGoneNodeBeginsAndEndsAtOnce)
{
    auto n = view->node();
    n->destroy();
    probe.step(1, 16);
    // Asks for a one-second fade, yet with the node gone both callbacks fire within the call, so a
    // caller waiting for the end is not left hanging.
    view->alphaTo(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"alpha begin", "alpha end"}));
}

TEST(TweenCurves, ValuesOfTheCurveTable)
{
    struct Case {
        BVTweenMethod m;
        bool steeper;
        float t;
        float want;
    };
    // The steeper ease-in squares the plain value: at 0.5 that is about 0.293 and then 0.086. The
    // last two rows show that progress outside 0 to 1 is clamped, 2 giving 1 and -1 giving 0.
    for (auto c : std::initializer_list<Case>{
             {BVTweenMethod::Linear, true, 0.3f, 0.3f},
             {BVTweenMethod::EaseIn, false, 0.5f, 1.0f - std::sin(1.5707964f * 0.5f)},
             {BVTweenMethod::EaseIn, true, 0.5f, std::pow(1.0f - std::sin(1.5707964f * 0.5f), 2.0f)},
             {BVTweenMethod::EaseOut, true, 1.0f, 1.0f},
             {BVTweenMethod::EaseInOut, false, 0.25f, 0.25f - std::sin(6.2831855f * 0.25f) / 6.2831855f},
             {BVTweenMethod::EaseInOut, true, 0.5f, 0.5f},
             {BVTweenMethod::EaseInOut, true, 2.0f, 1.0f},
             {BVTweenMethod::EaseInOut, true, -1.0f, 0.0f},
         })
        EXPECT_NEAR(BVTweenCurve::value(c.m, c.steeper, c.t), c.want, 1e-6) << static_cast<int>(c.m) << " " << c.t;
}
