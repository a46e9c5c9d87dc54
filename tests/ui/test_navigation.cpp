// Screen navigator: the hook order of pushes and pops with and without transitions, the
// touch block, bad input, and the transitions' placement, on the manual clock.

#include "tests/ui/BVUiFixture.h"

#include "core/BVRuntime.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace BV;
using namespace BV::Views;
using Trace = std::vector<std::string>;

namespace {

// Checks the screen navigator by recording lifecycle hooks as "name:hook" and comparing the exact
// sequence after pushes, pops and stops. TraceScreen and TraceLayout write to the trace behind
// this pointer, which is global because templates create the components. The fixture sets it
// before any screen is built and clears it on teardown. A typical test builds a stack, which also
// empties the trace, makes one navigation call, compares the hooks that ran at once, then runs the
// manual clock past the transition and compares the rest.
Trace* g_trace = nullptr; // the running test's trace

// Gives the short name used in traces by cutting the node name at " scene": "A scene" becomes "A".
// A name without that part is kept whole, and a view without a node gives "?".
std::string screenName(const BVVObject& v)
{
    auto n = v.node();
    std::string s = n ? n->name() : "?";
    auto at = s.find(" scene");
    return at == std::string::npos ? s : s.substr(0, at);
}

// Records hooks under the screen's name. The base class and the navigator decide when each one
// runs, so the trace shows their order.
struct TraceScreen : BVVSceneBase {
    TraceScreen() : BVVSceneBase("TraceScreen") {}
    void note(const char* what) const
    {
        if (g_trace)
            g_trace->push_back(screenName(*this) + ":" + what);
    }
    void onConstruct() override { note("construct"); }
    void OnBVSceneCreate() override { note("create"); }
    void OnBVSceneOpen() override { note("open"); }
    void OnBVSceneClose() override { note("close"); }
    void OnBVSceneShowBegin() override { note("showBegin"); }
    void OnBVSceneShowEnd() override { note("showEnd"); }
    void OnBVSceneHideBegin() override { note("hideBegin"); }
    void OnBVSceneHideEnd() override { note("hideEnd"); }
    void OnBVSceneDestroy() override { note("destroy"); }
};

// Records the layout's hooks under its screen's name, so "A:layoutOpen" sits among A's own hooks
// in one trace and their relative order can be compared.
struct TraceLayout : BVVLayout {
    TraceLayout() : BVVLayout("TraceLayout") {}
    void note(const char* what) const
    {
        // Without a scene there is no name to record under, so the hook is skipped.
        if (g_trace && scene())
            g_trace->push_back(screenName(*scene()) + ":" + what);
    }
    void sceneOpen() override { note("layoutOpen"); }
    void sceneClose() override { note("layoutClose"); }
};

struct TestNavigator : BVNavigatorBase {
    // Returns what the library holds for the name. The bad input test relies on this with "Nope",
    // which is never added.
    Platform::BVTemplatePtr SceneNomByName(const std::string& name, const Common::BVObjectPtr&, int) override
    {
        return Platform::BVTemplateLibrary::current().get(name);
    }
};

// Holds the trace, the place and an installed navigator, and adds the templates the tests push by
// name. The trace is declared first and so destroyed last, after the navigator and the place.
struct NavFixture : Test::BVUiFixture {
    Trace trace;
    Platform::BVNodePtr place;
    std::shared_ptr<TestNavigator> nav;

    NavFixture()
    {
        g_trace = &trace;
        auto& lib = Platform::BVTemplateLibrary::current();
        // Returns a factory for a layout with or without a BG child. The flag is copied into the
        // factory, which runs long after this call has ended.
        auto layoutWith = [](bool bg) {
            return [bg] {
                auto n = Platform::BVNode::make("Layout");
                n->addComponent<TraceLayout>();
                if (bg)
                    n->addChild("BG");
                n->addChild("mainContentPlace");
                return n;
            };
        };
        auto withBg = lib.add("TestLayoutBG", layoutWith(true));
        auto plain = lib.add("TestLayout", layoutWith(false));
        for (const char* s : {"BVSAppLoad", "A", "B", "C", "D", "N"})
            lib.add(s, [plain] {
                auto n = Platform::BVNode::make("Screen");
                n->addComponent<TraceScreen>();
                n->addComponent<BVVSceneLayout>()->m_layout = plain;
                return n;
            });
        lib.add("Backed", [withBg] {
            auto n = Platform::BVNode::make("Screen");
            n->addComponent<TraceScreen>();
            n->addComponent<BVVSceneLayout>()->m_layout = withBg;
            return n;
        });
        // Has a screen component but no BVVSceneLayout, for the pushes that must be refused.
        lib.add("NoLayout", [] {
            auto n = Platform::BVNode::make("Screen");
            n->addComponent<TraceScreen>();
            return n;
        });
        // The width of 1000 sets the slide distance, so half a transition is x = 500.
        place = node("NavigatorPlace", nullptr, 1000.0f, 800.0f);
        nav = BVNavigatorBase::install<TestNavigator>(place);
        probe.step(); // the first frame's elapsed time is not a transition's
    }
    // The body runs before the members are destroyed, so screens torn down together with the
    // navigator or the place record nothing.
    ~NavFixture() override { g_trace = nullptr; }

    // A stack of the given screens built without transitions, trace cleared.
    void stack(std::initializer_list<const char*> names)
    {
        for (auto n : names)
            nav->gotoSceneNoAnim(n);
        // The trace is cleared after this step, not before, so hooks from building the stack or
        // from the frame itself do not reach the test.
        probe.step();
        trace.clear();
    }
    // Lists the stack from bottom to top. The nodes were made as "Layout" but read "A" or "B"
    // here, so the navigator has renamed them after their screens.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (auto& l : nav->layouts())
            out.push_back(l->node()->name());
        return out;
    }
    // Frames of 10 ms until `ms` have passed.
    void run(int ms) { probe.step(ms / 10, 10); }
    // Searches the whole log archive for a part of a line. stack() does not clear the archive, so
    // a match can come from an earlier step of the same test.
    bool logged(const std::string& text)
    {
        auto& a = runtime.log().archive;
        return std::any_of(a.begin(), a.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
    }
};

} // namespace

TEST_F(NavFixture, PushShowsTheNewScreenAndHidesTheOldOneAfterTheTransition)
{
    stack({"A"});
    nav->gotoScene("B");
    // A begins to hide before B is constructed, but its hide end and close wait for the
    // transition, so both screens are open while it runs.
    EXPECT_EQ(trace, (Trace{"A:hideBegin", "B:construct", "B:create", "B:open", "B:layoutOpen", "B:showBegin"}));
    trace.clear();
    // The transition takes 300 ms: at 290 nothing has ended, and 20 ms later both screens have.
    run(290);
    EXPECT_TRUE(nav->touchBlocked());
    EXPECT_TRUE(trace.empty());
    run(20);
    // The incoming screen ends its show before the outgoing one ends its hide, in one update.
    EXPECT_EQ(trace, (Trace{"B:showEnd", "A:hideEnd", "A:layoutClose", "A:close"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
    // A stays on the stack with its node switched off, ready to be reopened by a back.
    EXPECT_FALSE(nav->layouts()[0]->node()->activeSelf());
    // The block outlasts the transition by one update: it is still on in the frame that ran the
    // end hooks and goes with the next one.
    EXPECT_TRUE(nav->touchBlocked());
    probe.step();
    EXPECT_FALSE(nav->touchBlocked());
}

TEST_F(NavFixture, BackReopensTheScreenBelowAndDestroysTheTopAfterTheTransition)
{
    stack({"A", "B"});
    auto a = nav->layouts()[0]->scene();
    // A changed value makes the reset visible: reopening A through the back sets its help to
    // "Help" again.
    a->help("Status");
    auto top = nav->sceneBack(false);
    // B has already left the stack although it is still sliding out, so the returned layout is
    // A's.
    EXPECT_EQ(top, nav->layouts().back());
    // A is opened again but neither constructed nor created, as it was only closed while B covered
    // it.
    EXPECT_EQ(trace, (Trace{"B:hideBegin", "A:open", "A:layoutOpen", "A:showBegin"}));
    EXPECT_EQ(a->help(), "Help");
    trace.clear();
    run(310);
    EXPECT_EQ(trace, (Trace{"A:showEnd", "B:hideEnd", "B:layoutClose", "B:close", "B:destroy"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
    probe.step();
    EXPECT_EQ(place->children().size(), 1u);
}

TEST_F(NavFixture, ZeroDurationCompletesAtTheNextUpdateInTheSameOrder)
{
    stack({"A"});
    nav->AnimDuration = 0.0f;
    nav->gotoScene("B");
    trace.clear();
    // The push itself does not finish a zero-length transition. A single frame of 1 ms does, with
    // the show end still ahead of the hide end.
    probe.step(1, 1);
    EXPECT_EQ(trace, (Trace{"B:showEnd", "A:hideEnd", "A:layoutClose", "A:close"}));
}

TEST_F(NavFixture, PushesWithoutAnimationRunEveryStepAtOnce)
{
    stack({"A"});
    nav->gotoSceneNoAnim("B");
    // Unlike the animated push, this one hides and closes A completely before B is even
    // constructed. The back below follows the same rule: B is destroyed before A opens.
    EXPECT_EQ(trace, (Trace{"A:hideBegin", "A:hideEnd", "A:layoutClose", "A:close", "B:construct", "B:create",
                            "B:open", "B:layoutOpen", "B:showBegin", "B:showEnd"}));
    trace.clear();
    nav->sceneBack(true);
    EXPECT_EQ(trace, (Trace{"B:hideBegin", "B:hideEnd", "B:layoutClose", "B:close", "B:destroy", "A:open",
                            "A:layoutOpen", "A:showBegin", "A:showEnd"}));
    EXPECT_EQ(nav->animationCount(), 0u);
}

TEST_F(NavFixture, PushDuringAPushClearsTheFirstShowAndHidesIt)
{
    stack({"A"});
    nav->gotoScene("B");
    // At 100 of 300 ms B is still sliding in, so the next push interrupts a running show.
    run(100);
    trace.clear();
    nav->gotoScene("C");
    // B's slide-in is cleared: it jumps to the centre and never gets its show end.
    EXPECT_EQ(nav->layouts()[1]->mainContentPlace()->transform().anchoredPosition().x, 0.0f);
    EXPECT_EQ(trace, (Trace{"B:hideBegin", "C:construct", "C:create", "C:open", "C:layoutOpen", "C:showBegin"}));
    trace.clear();
    run(310);
    // A has been hiding since the first push, 100 ms longer than B, so its end hooks come first.
    // B:showEnd is missing because its show was cleared.
    EXPECT_EQ(trace, (Trace{"A:hideEnd", "A:layoutClose", "A:close", "C:showEnd", "B:hideEnd", "B:layoutClose",
                            "B:close"}));
    EXPECT_TRUE(nav->layouts()[1]->scene()->isShowing()); // kept until its next show end
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C"}));
}

// One pop on the stack BVSAppLoad, A, B, C, with the hooks expected when the call returns and
// those expected once the transition is over.
struct PopCase {
    const char* label;
    // The target names handed to the call, in the order given.
    std::vector<std::string> names;
    const char* push; // null: scenePopTo
    std::vector<std::string> stackAfter;
    Trace atOnce;
    Trace atEnd;
};

TEST_F(NavFixture, PopToAndPopToAndPushUnwindSilently)
{
    // Screens between the target and the top go silently: in the first case B gets only its
    // destroy, while C, the visible one, hides and closes with a transition. Matching ignores
    // case, so "a" finds A. The two calls choose differently from {"A", "B"}: scenePopTo takes B,
    // the topmost one stacked, while scenePopToAndPush takes A, the first in the list. With no
    // listed name stacked, the plain pop does nothing, but the replacing one unwinds down to
    // BVSAppLoad and pushes N on it.
    const std::vector<PopCase> cases = {
        {"pop to the bottom",
         {"a"},
         nullptr,
         {"BVSAppLoad", "A"},
         {"B:destroy", "C:hideBegin", "A:open", "A:layoutOpen", "A:showBegin"},
         {"A:showEnd", "C:hideEnd", "C:layoutClose", "C:close", "C:destroy"}},
        {"pop to the topmost listed",
         {"A", "B"},
         nullptr,
         {"BVSAppLoad", "A", "B"},
         {"C:hideBegin", "B:open", "B:layoutOpen", "B:showBegin"},
         {"B:showEnd", "C:hideEnd", "C:layoutClose", "C:close", "C:destroy"}},
        {"pop to the current top", {"C"}, nullptr, {"BVSAppLoad", "A", "B", "C"}, {}, {}},
        {"pop to none stacked", {"X"}, nullptr, {"BVSAppLoad", "A", "B", "C"}, {}, {}},
        {"replace above A",
         {"a"},
         "N",
         {"BVSAppLoad", "A", "N"},
         {"B:destroy", "N:construct", "C:hideBegin", "N:create", "N:open", "N:layoutOpen", "N:showBegin"},
         {"N:showEnd", "C:hideEnd", "C:layoutClose", "C:close", "C:destroy"}},
        {"list order decides",
         {"A", "B"},
         "N",
         {"BVSAppLoad", "A", "N"},
         {"B:destroy", "N:construct", "C:hideBegin", "N:create", "N:open", "N:layoutOpen", "N:showBegin"},
         {"N:showEnd", "C:hideEnd", "C:layoutClose", "C:close", "C:destroy"}},
        {"replace with none stacked",
         {"X"},
         "N",
         {"BVSAppLoad", "N"},
         {"B:destroy", "A:destroy", "N:construct", "C:hideBegin", "N:create", "N:open", "N:layoutOpen",
          "N:showBegin"},
         {"N:showEnd", "C:hideEnd", "C:layoutClose", "C:close", "C:destroy"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        // All cases share one navigator, so each starts by emptying it. The destroy hooks this
        // records are cleared by stack().
        nav->onStop();
        probe.step();
        stack({"BVSAppLoad", "A", "B", "C"});
        // A null push selects the plain pop. The replacing call constructs N before C begins to
        // hide, the reverse of gotoScene, where the hide begins first.
        if (c.push)
            nav->scenePopToAndPush(c.names, c.push);
        else
            nav->scenePopTo(c.names);
        EXPECT_EQ(trace, c.atOnce);
        trace.clear();
        run(310);
        EXPECT_EQ(trace, c.atEnd);
        EXPECT_EQ(names(), c.stackAfter);
        trace.clear();
    }
}

TEST_F(NavFixture, ScreenBelowTheReplacementOpensAgainWhenItGoesBack)
{
    stack({"BVSAppLoad", "A", "B"});
    // A was closed when B was pushed and stays closed under N, so the back below has to run its
    // open hooks as well as its show.
    nav->scenePopToAndPush({"A"}, "N");
    run(310);
    trace.clear();
    nav->sceneBack(false);
    run(310);
    EXPECT_EQ(trace, (Trace{"N:hideBegin", "A:open", "A:layoutOpen", "A:showBegin", "A:showEnd", "N:hideEnd",
                            "N:layoutClose", "N:close", "N:destroy"}));
}

TEST_F(NavFixture, BackSkipsScreensMarkedForRemoval)
{
    stack({"BVSAppLoad", "A", "B", "C", "D"});
    // Marks B and C, at indexes 2 and 3. They stay on the stack until a back reaches them.
    nav->layouts()[2]->scene()->removeFromNavigator();
    nav->layouts()[3]->scene()->removeFromNavigator();
    nav->sceneBack(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"BVSAppLoad", "A"}));
    // Each marked screen is reopened for a moment and then removed without a transition. C's show
    // belongs to the animated back and is cut off, so C has no show end; B's comes from a back
    // without animation and completes. A is shown the same way as B and stays.
    EXPECT_EQ(trace, (Trace{"D:hideBegin", "C:open", "C:layoutOpen", "C:showBegin", "C:hideBegin", "C:hideEnd",
                            "C:layoutClose", "C:close", "C:destroy", "B:open", "B:layoutOpen", "B:showBegin",
                            "B:showEnd", "B:hideBegin", "B:hideEnd", "B:layoutClose", "B:close", "B:destroy",
                            "A:open", "A:layoutOpen", "A:showBegin", "A:showEnd"}));
    trace.clear();
    // D alone still has a transition to finish, the one begun by the first back.
    run(310);
    EXPECT_EQ(trace, (Trace{"D:hideEnd", "D:layoutClose", "D:close", "D:destroy"}));
}

TEST_F(NavFixture, BadInputLogsAndKeepsTheStack)
{
    // Back on the only screen above the splash does nothing.
    stack({"BVSAppLoad", "A"});
    EXPECT_FALSE(nav->canDoBack());
    // The refused back still returns a layout, the unchanged top, not null.
    EXPECT_EQ(nav->sceneBack(false), nav->layouts().back());
    EXPECT_TRUE(trace.empty());

    // Pops on a stack too small for them.
    EXPECT_TRUE(nav->backSceneSilentInternal()); // two layouts: pops A
    // A single layout is left, one short of the two a pop needs, so the result is null and the
    // stack stays.
    EXPECT_EQ(nav->backSceneSilentInternal(), nullptr);
    // The stack is empty from here on, and the pops and queries below have to answer null or
    // false.
    nav->onStop();
    EXPECT_EQ(nav->backSceneInternal(BVVAnimKind::NoAnim, BVVAnimKind::FromCenterToRight, 0.3f), nullptr);
    EXPECT_EQ(nav->backSceneNoAnimInternal(), nullptr);
    EXPECT_EQ(nav->sceneBack(false), nullptr);
    EXPECT_EQ(nav->LastSceneInStack(), nullptr);
    // An empty stack has no last scene, yet a null argument does not count as matching it.
    EXPECT_FALSE(nav->isLastSceneInStack(nullptr));
    EXPECT_TRUE(logged("scene count < 2"));
    EXPECT_TRUE(logged("INVALID LAYOUT STACK"));

    // Unknown screens and templates without a layout: the shown screen is not touched.
    stack({"A"});
    // "Nope" has no template, while "NoLayout" has one that lacks the layout component. Either
    // must be found out before the shown screen begins to hide, hence the empty trace.
    for (const char* bad : {"Nope", "NoLayout"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(nav->gotoScene(bad), nullptr);
        EXPECT_EQ(nav->gotoSceneNoAnim(bad), nullptr);
        nav->scenePopToAndPush({"A"}, bad);
        EXPECT_TRUE(trace.empty());
        EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
        EXPECT_EQ(nav->animationCount(), 0u);
    }
    // stack() adds to what is there, giving A, B. The target A now lies below the top, so this
    // shows that a bad replacement is noticed before anything is unwound: B remains.
    stack({"B"});
    nav->scenePopToAndPush({"A"}, "Nope");
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(trace.empty());
}

TEST_F(NavFixture, SilentPopDestroysWithoutHideOrClose)
{
    stack({"A", "B"});
    nav->backSceneSilentInternal();
    EXPECT_EQ(trace, (Trace{"B:destroy"}));
    // A stays inactive because a silent pop does not reopen the screen below.
    EXPECT_FALSE(nav->layouts().back()->node()->activeSelf());
}

TEST_F(NavFixture, SecondNavigatorIsRefused)
{
    EXPECT_EQ(BVNavigatorBase::navigator(), nav.get());
    // The first navigator keeps the slot: install() returns null and navigator() still gives the
    // old one.
    EXPECT_EQ(BVNavigatorBase::install<TestNavigator>(node("Other")), nullptr);
    EXPECT_EQ(BVNavigatorBase::navigator(), nav.get());
    // Another client has its own.
    Common::BVRuntime other{clock};
    // While this scope is alive, navigator() looks in the other runtime, where nothing was
    // installed.
    Common::BVRuntime::Scope s{other};
    EXPECT_EQ(BVNavigatorBase::navigator(), nullptr);
}

TEST_F(NavFixture, TransitionsSlideByOnePlaceWidth)
{
    stack({"A"});
    auto layout = nav->gotoScene("Backed");
    ASSERT_TRUE(layout);
    auto content = layout->mainContentPlace();
    auto bg = layout->background();
    ASSERT_TRUE(bg);
    // The start position is set by the push itself, one full place width to the right, before any
    // frame has run.
    EXPECT_EQ(content->transform().anchoredPosition().x, 1000.0f);
    run(150);
    // 150 of 300 ms is half the way: 1000 * (1 - 0.5) = 500. The background moves in step with the
    // content.
    EXPECT_NEAR(content->transform().anchoredPosition().x, 500.0f, 1.0f);
    EXPECT_NEAR(bg->transform().anchoredPosition().x, 500.0f, 1.0f);
    probe.step(1, 1000); // a long frame ends exactly at the centre
    EXPECT_EQ(content->transform().anchoredPosition().x, 0.0f);
    EXPECT_EQ(bg->transform().anchoredPosition().x, 0.0f);

    // Back: the outgoing screen slides out to the right; the one below stays in place.
    nav->sceneBack(false);
    // Read after the back, so this is A's content and not that of the outgoing screen.
    auto below = nav->layouts().back()->mainContentPlace();
    run(150);
    EXPECT_NEAR(content->transform().anchoredPosition().x, 500.0f, 1.0f);
    EXPECT_EQ(below->transform().anchoredPosition().x, 0.0f);
    // 150 + 160 = 310 ms is past the end, and the position stops at exactly one width.
    run(160);
    EXPECT_EQ(content->transform().anchoredPosition().x, 1000.0f);
}

TEST_F(NavFixture, TransitionReplacesXWhateverItWasAndKeepsY)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    auto offset = lib.add("OffsetLayout", [] {
        auto n = Platform::BVNode::make("Layout");
        n->addComponent<TraceLayout>();
        // A start away from zero separates replacing x from adding to it: adding would give 1040
        // at the start and 40 at the end instead of 1000 and 0.
        n->addChild("mainContentPlace")->transform().setAnchoredPosition({40.0f, 7.0f});
        return n;
    });
    lib.add("Offset", [offset] {
        auto n = Platform::BVNode::make("Screen");
        n->addComponent<TraceScreen>();
        n->addComponent<BVVSceneLayout>()->m_layout = offset;
        return n;
    });
    stack({"A"});
    auto content = nav->gotoScene("Offset")->mainContentPlace();
    EXPECT_EQ(content->transform().anchoredPosition(), (Platform::BVVector2{1000.0f, 7.0f}));
    run(310);
    EXPECT_EQ(content->transform().anchoredPosition(), (Platform::BVVector2{0.0f, 7.0f}));
}

TEST_F(NavFixture, ScreenOnInactiveViewsIsCreatedWhenFirstActivated)
{
    stack({"A"});
    // With the place inactive, the push below can construct and show B but cannot create or open
    // it.
    place->setActive(false);
    nav->gotoSceneNoAnim("B");
    // Its show still runs the hooks it can; creation waits for the views.
    EXPECT_EQ(trace, (Trace{"A:hideBegin", "A:hideEnd", "A:layoutClose", "A:close", "B:construct", "B:showBegin",
                            "B:showEnd"}));
    auto b = nav->layouts().back()->scene();
    EXPECT_FALSE(b->isCreated());
    trace.clear();
    place->setActive(true);
    // Activation supplies just the steps that were held back, in their usual order. The show hooks
    // have already run and are not repeated.
    EXPECT_EQ(trace, (Trace{"B:create", "B:open", "B:layoutOpen"}));
    EXPECT_TRUE(b->isOpened());
}

TEST_F(NavFixture, StepsAreGuardedAndConstructRunsOnce)
{
    stack({"A"});
    auto a = nav->layouts().back()->scene();
    // A was constructed when it was pushed, so a second call returns false and leaves the previous
    // scene null.
    EXPECT_FALSE(a->construct(nav.get(), "A", nullptr));
    EXPECT_EQ(a->prevScene(), nullptr);
    // A is already created and open, so repeating these steps runs no hook.
    a->BVSceneCreate();
    a->BVSceneOpen();
    a->BVSceneShowEnd(); // no show begin: only its create step
    a->BVSceneHideEnd(); // no hide begin: only logs
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(logged("scene hide end 'A scene'"));
    a->BVSceneHideBegin();
    // A hide is already under way, so the second begin is ignored and the trace holds one
    // A:hideBegin.
    a->BVSceneHideBegin();
    a->BVSceneHideEnd();
    a->BVSceneClose();
    EXPECT_EQ(trace, (Trace{"A:hideBegin", "A:hideEnd", "A:layoutClose", "A:close"}));
}

TEST_F(NavFixture, ScreenSizeReachesEveryCreatedScreen)
{
    // Adds the size hook to the recorded ones, as in "S1:screen 1000x1000". The casts drop the
    // fraction that to_string would print for a float.
    struct SizeScreen : TraceScreen {
        void onScreen(float w, float h) override
        {
            note(("screen " + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h))).c_str());
        }
    };
    auto& lib = Platform::BVTemplateLibrary::current();
    auto layout = lib.get("TestLayout");
    for (const char* s : {"S1", "S2"})
        lib.add(s, [layout] {
            auto n = Platform::BVNode::make("Screen");
            n->addComponent<SizeScreen>();
            n->addComponent<BVVSceneLayout>()->m_layout = layout;
            return n;
        });
    stack({"S1", "S2"});
    // The event goes over the bus rather than through a navigator call, and reaches S1, hidden
    // below, as well as S2.
    bus->eventSend(nullptr, BVVSceneBase::eventScreen);
    probe.step();
    // The order in which screens receive the event is not part of the check, so the entries are
    // sorted first.
    std::sort(trace.begin(), trace.end());
    // The reported height is 1000, so the size does not come from the place, which is 1000 by 800.
    EXPECT_EQ(trace, (Trace{"S1:screen 1000x1000", "S2:screen 1000x1000"}));
}

TEST_F(NavFixture, BarBackAndNavbarPushesGoThroughTheNavigator)
{
    // bankButtonPress() pushes the screen by this name, so the template has to be in the library
    // before the press.
    Platform::BVTemplateLibrary::current().add("BVSBank", [] {
        auto n = Platform::BVNode::make("Screen");
        n->addComponent<TraceScreen>();
        n->addComponent<BVVSceneLayout>()->m_layout = Platform::BVTemplateLibrary::current().get("TestLayout");
        return n;
    });
    stack({"A", "B"});
    nav->layouts().back()->scene()->bankButtonPress();
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "BVSBank"}));
    // Each press waits until the transition before it is over, as canPressBack() is false while
    // one runs. The hardware and the bar back then remove one screen each.
    run(310);
    nav->layouts().back()->scene()->hardBackButtonPress();
    run(310);
    nav->layouts().back()->scene()->backButtonPress();
    run(310);
    EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
    // An unknown screen from a bar leaves the screen as it is.
    trace.clear();
    nav->layouts().back()->scene()->topButtonPress();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
}

TEST_F(NavFixture, StopDestroysEveryScreenTopFirst)
{
    stack({"A", "B"});
    // C is still sliding in when the stop comes, so the stop has to drop a running transition too.
    nav->gotoScene("C");
    trace.clear();
    nav->onStop();
    // Stopping skips the hide and close hooks, even for the visible screen.
    EXPECT_EQ(trace, (Trace{"C:destroy", "B:destroy", "A:destroy"}));
    EXPECT_EQ(nav->sceneCount(), 0);
    EXPECT_EQ(nav->animationCount(), 0u);
    probe.step();
    EXPECT_TRUE(place->children().empty());
}

TEST_F(NavFixture, DownloadingScreenComesFromTheTemplateStorage)
{
    stack({"A"});
    EXPECT_EQ(nav->gotoSceneDownloading(), nullptr); // no storage yet
    EXPECT_TRUE(trace.empty());
    auto storage = std::make_shared<BVVPrefabStorage>();
    // The storage holds a template, not a name, so this push needs no lookup. Any screen template
    // with a layout would do.
    storage->sceneDownloading = Platform::BVTemplateLibrary::current().get("D");
    BVVPrefabStorage::setInstance(storage);
    // Makes the push below complete at once, so no animation is left to count.
    nav->m_disableAnimations = true;
    ASSERT_TRUE(nav->gotoSceneDownloading());
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(nav->animationCount(), 0u);
    // Takes the storage out again, which restores the state the first check of this test relies
    // on.
    BVVPrefabStorage::setInstance(nullptr);
}

TEST_F(NavFixture, StartedNavigatorStepsOnItsOwnersUpdateByTheClockAndReportsTheTouchBlock)
{
    std::vector<bool> blocks;
    // Collects the reported values to show that the block is announced on a change, not on each
    // update.
    nav->onTouchBlock = [&](bool on) { blocks.push_back(on); };
    // With a period of 5 ms, an update 2 ms after the last step does nothing, while the later
    // advances of 298 and 5 ms lead to steps.
    ASSERT_TRUE(nav->start(5, 0));
    stack({"A"});
    nav->gotoScene("B");
    trace.clear();
    // Frames alone no longer move a started navigator: its owner's update does.
    run(500);
    EXPECT_TRUE(trace.empty());
    // The first step only starts the count: the 500 ms that went by before it are not charged to
    // the transition, so the block is still on.
    nav->update();
    EXPECT_TRUE(nav->touchBlocked());
    clock->advance(2);
    nav->update(); // within the period: no step
    EXPECT_TRUE(trace.empty());
    clock->advance(298);
    nav->update(); // 300 ms since the first step: the transition ends
    EXPECT_EQ(trace, (Trace{"B:showEnd", "A:hideEnd", "A:layoutClose", "A:close"}));
    clock->advance(5);
    nav->update();
    EXPECT_FALSE(nav->touchBlocked());
    // Several updates ran with the block on, yet it was reported once on and once off.
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
}

TEST_F(NavFixture, BackIsRefusedWhileTheApplicationLocksIt)
{
    bool locked = true;
    // The callback is asked on each check, so changing the variable is enough to release the back
    // button.
    nav->isBackButtonLock = [&] { return locked; };
    EXPECT_FALSE(nav->canPressBack());
    locked = false;
    EXPECT_TRUE(nav->canPressBack());
    nav->gotoScene("A");
    EXPECT_FALSE(nav->canPressBack()); // a transition runs
}

TEST_F(NavFixture, DestroyStopsDropsTheScreensAndFreesTheClientsSlot)
{
    ASSERT_TRUE(nav->start(5, 0));
    stack({"A", "B"});
    nav->destroy();
    // As with a stop, the screens get their destroy hook alone, from the top down.
    EXPECT_EQ(trace, (Trace{"B:destroy", "A:destroy"}));
    EXPECT_EQ(nav->sceneCount(), 0);
    EXPECT_FALSE(nav->isRun());
    EXPECT_EQ(BVNavigatorBase::navigator(), nullptr);
    EXPECT_EQ(place->component<TestNavigator>(), nullptr); // a new one can take the place
    // A destroyed navigator cannot be started again; the freed place and slot are for a new one.
    EXPECT_FALSE(nav->start(5, 0));
    nav->destroy(); // twice: nothing more
    EXPECT_EQ(trace.size(), 2u);
}
