// The navigator's window stack: one live window, templates stacked, contexts kept per name.

#include "tests/ui/BVUiFixture.h"

#include "core/BVObject.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVWindowBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BV;
using namespace BV::Views;
using Trace = std::vector<std::string>;

namespace {

// Checks the navigator's window stack by recording window hooks as "name:hook" and comparing their
// order after pushes and pops. WindowNavigator finds templates in the library, and the TraceWindow
// components made from them write to the trace behind this pointer, which the fixture sets and
// clears. A push or pop finishes its hides and shows before it returns, so the traces are compared
// without running frames.
Trace* g_windowTrace = nullptr;

struct TraceWindow : BVWindowBase {
    void note(const char* what) const
    {
        if (g_windowTrace)
            g_windowTrace->push_back(node()->name() + ":" + what);
    }
    void onShowBegin() override { note("showBegin"); }
    void onShowEnd() override { note("showEnd"); }
    void onHideBegin() override { note("hideBegin"); }
    void onHideEnd() override { note("hideEnd"); }
    void onDestroy() override { note("destroy"); }
};

struct WindowNavigator : BVNavigatorBase {
    Platform::BVTemplatePtr windowByName(const std::string& name, const Common::BVObjectPtr&) override
    {
        return Platform::BVTemplateLibrary::current().get(name);
    }
};

struct WindowFixture : Test::BVUiFixture {
    Trace trace;
    Platform::BVNodePtr place = node("NavigatorPlace");
    // Members are initialized in declaration order, so the place exists when the navigator is
    // installed on it. The templates are added later, in the constructor body, which is early
    // enough because they are looked up on a push.
    std::shared_ptr<WindowNavigator> nav = BVNavigatorBase::install<WindowNavigator>(place);

    WindowFixture()
    {
        g_windowTrace = &trace;
        for (const char* w : {"W1", "W2", "W3"})
            Platform::BVTemplateLibrary::current().add(w, [] {
                // Made as "Window" but traced as "W1", so the navigator gives the node its window
                // name.
                auto n = Platform::BVNode::make("Window");
                n->addComponent<TraceWindow>();
                return n;
            });
    }
    ~WindowFixture() override { g_windowTrace = nullptr; }
};

} // namespace

TEST_F(WindowFixture, PushReplacesTheLiveWindowAndPopRebuildsTheOneBelowWithItsContext)
{
    auto ctx = std::make_shared<Common::BVObject>();
    nav->windowPush("W1", ctx);
    nav->windowPush("W2");
    // W1 is hidden and destroyed in full before W2 begins to show.
    EXPECT_EQ(trace, (Trace{"W1:showBegin", "W1:showEnd", "W1:hideBegin", "W1:hideEnd", "W1:destroy",
                            "W2:showBegin", "W2:showEnd"}));
    EXPECT_FALSE(nav->touchBlocked());
    trace.clear();
    nav->windowPop();
    EXPECT_EQ(trace, (Trace{"W2:hideBegin", "W2:hideEnd", "W2:destroy", "W1:showBegin", "W1:showEnd"}));
    // The window is a new instance, since the first W1 was destroyed, but it gets the very context
    // object that was pushed with it.
    EXPECT_EQ(nav->lastWindow()->context(), ctx);
    EXPECT_EQ(nav->lastWindow()->node()->parent(), place);
    trace.clear();
    nav->windowPop(); // one stacked: nothing
    EXPECT_TRUE(trace.empty());
}

TEST_F(WindowFixture, PopToSkipsTheCurrentNameAndUnknownWindowsAreRefused)
{
    nav->windowPush("W1");
    nav->windowPush("W2");
    nav->windowPush("W3");
    trace.clear();
    nav->windowPopTo("nothing");
    EXPECT_TRUE(trace.empty());
    // Matching ignores case, so "w1" finds W1. W2 in between leaves no trace, as it had no live
    // window to hide.
    nav->windowPopTo("w1");
    EXPECT_EQ(trace, (Trace{"W3:hideBegin", "W3:hideEnd", "W3:destroy", "W1:showBegin", "W1:showEnd"}));
    EXPECT_EQ(nav->windowCount(), 1u);

    nav->windowPush("W2");
    trace.clear();
    // The stack is W1, W2. The search starts below the current window, finds no other W2 and
    // unwinds past W1, so nothing is left. A name that is not stacked at all, as with "nothing"
    // above, leaves the stack alone.
    nav->windowPopTo("W2"); // only the current one has the name
    EXPECT_EQ(trace, (Trace{"W2:hideBegin", "W2:hideEnd", "W2:destroy"}));
    EXPECT_EQ(nav->lastWindow(), nullptr);
    EXPECT_EQ(nav->windowCount(), 0u);

    nav->windowPush("Missing");
    EXPECT_EQ(nav->lastWindow(), nullptr);
    // The touch block is on after the refused push and needs one frame to go.
    EXPECT_TRUE(nav->touchBlocked());
    probe.step();
    EXPECT_FALSE(nav->touchBlocked());
}
