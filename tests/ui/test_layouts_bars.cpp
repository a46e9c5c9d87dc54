// Layouts with bars: the choice of bar templates by the cutout insets, the forwarding of the
// screen's bar commands by bar kind, the tool bar's refresh, and the in-place wait.

#include "tests/ui/BVUiFixture.h"

#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVVLayoutScaling.h"
#include "ui/navigation/BVVLayouts.h"
#include "ui/navigation/BVVWait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BV;
using namespace BV::Views;
using Calls = std::vector<std::string>;

namespace {

// Stands in for a navigation bar that has only the common interface. It logs each call in order,
// so a test can compare the whole sequence and would also see a command that should not have
// arrived.
struct BareBar : Platform::BVComponent, IBVVNavBar {
    BareBar() : BVComponent("BareBar") {}
    Calls calls;
    void sceneOpen() override { calls.push_back("sceneOpen"); }
    void sceneClose() override { calls.push_back("sceneClose"); }
    // The text is logged with the call, so "Top" shows up as "caption Top" and the argument is
    // checked too.
    void setCaption(const std::string& t) override { calls.push_back("caption " + t); }
    void hideBackButton() override { calls.push_back("hideBack"); }
    void enableBackButton() override { calls.push_back("enableBack"); }
    void disableBackButton() override { calls.push_back("disableBack"); }
    void hideRotateButton() override { calls.push_back("hideRotate"); }
    void enableRotateButton() override { calls.push_back("enableRotate"); }
    void disableRotateButton() override { calls.push_back("disableRotate"); }
};

// Implements the wider lobby interface, where the common commands and the lobby ones end up in one
// log. Only the command names are kept; the caption text is dropped.
struct LobbyBar : Platform::BVComponent, IBVVNavBarLobby {
    LobbyBar() : BVComponent("LobbyBar") {}
    Calls calls;
    void note(const char* c) { calls.push_back(c); }
    void sceneOpen() override { note("sceneOpen"); }
    void sceneClose() override { note("sceneClose"); }
    void setCaption(const std::string&) override { note("caption"); }
    void hideBackButton() override { note("hideBack"); }
    void enableBackButton() override { note("enableBack"); }
    void disableBackButton() override { note("disableBack"); }
    void hideRotateButton() override { note("hideRotate"); }
    void enableRotateButton() override { note("enableRotate"); }
    void disableRotateButton() override { note("disableRotate"); }
    void showBackButton() override { note("showBack"); }
    void showRotateButton() override { note("showRotate"); }
    void hideAwardButton() override { note("hideAward"); }
    void hideGiftButton() override { note("hideGift"); }
    void hideMessageButton() override { note("hideMessage"); }
    void hideOptionButton() override { note("hideOption"); }
    void showAwardButton() override { note("showAward"); }
    void showGiftButton() override { note("showGift"); }
    void showMessageButton() override { note("showMessage"); }
    void showOptionButton() override { note("showOption"); }
    void disableBankButton() override { note("disableBank"); }
    void disableInfoButton() override { note("disableInfo"); }
    void disableProfileButton() override { note("disableProfile"); }
    void disableMessageButton() override { note("disableMessage"); }
    void enableBankButton() override { note("enableBank"); }
    void enableInfoButton() override { note("enableInfo"); }
    void enableProfileButton() override { note("enableProfile"); }
    void enableMessageButton() override { note("enableMessage"); }
};

// Tool bar double that logs the hand-over of the navigation bar, the refresh and the bank command
// in the order they come.
struct LobbyTool : Platform::BVComponent, IBVVToolBarLobby {
    LobbyTool() : BVComponent("LobbyTool") {}
    Calls calls;
    // Not owned. It is kept only so that a test can compare it with the layout's lobbyBar().
    IBVVNavBarLobby* navbar = nullptr;
    // A null bar is logged under its own text, which separates "called with nothing" from "not
    // called at all".
    void setMyNavbar(IBVVNavBarLobby* n) override { navbar = n; calls.push_back(n ? "navbar" : "no navbar"); }
    void onRefresh() override { calls.push_back("refresh"); }
    void disableBankButton() override { calls.push_back("disableBank"); }
};

// Builds a template whose factory makes a node carrying one Bar component. The node takes the
// template's name, and the cutout test relies on this to tell which template was used. The lambda
// keeps the bare pointer, so the name must outlive the template; the string literals passed here
// do.
template <class Bar>
Platform::BVTemplatePtr barTemplate(const char* name)
{
    return Platform::BVTemplate::make(name, [name] {
        auto n = Platform::BVNode::make(name);
        n->addComponent<Bar>();
        return n;
    });
}

struct BarsFixture : Test::BVUiFixture {
    Platform::BVTemplatePtr bare = barTemplate<BareBar>("Bare");
    Platform::BVTemplatePtr lobby = barTemplate<LobbyBar>("Lobby");
    Platform::BVTemplatePtr lobbyAlt = barTemplate<LobbyBar>("LobbyAlt");
    Platform::BVTemplatePtr tool = barTemplate<LobbyTool>("Tool");
    Platform::BVTemplatePtr toolAlt = barTemplate<LobbyTool>("ToolAlt");
    // Wired by hand: the label and the unpacking node have to be set on the component, because the
    // tests read both through the view.
    Platform::BVTemplatePtr wait = Platform::BVTemplate::make("Wait", [] {
        auto n = Platform::BVNode::make("Wait");
        auto w = n->addComponent<BVVWait>();
        w->errorText = n->addChild("Text")->addComponent<Platform::BVLabel>();
        w->m_progressUnpacking = n->addChild("Unpacking");
        return n;
    });

    // Returns a layout with its places and templates filled in but not yet constructed, so a test
    // can still change fields before it calls construct().
    template <class L>
    std::shared_ptr<L> layout(const Platform::BVTemplatePtr& navbar, bool withWait = false)
    {
        auto n = node("Layout");
        auto l = n->addComponent<L>();
        // No field is set for this child, unlike the other places; the tests reach it through
        // mainContentPlace().
        n->addChild("mainContentPlace");
        l->navbarPlace = n->addChild("navbarPlace");
        l->m_waitPlace = n->addChild("waitPlace");
        l->navbarType = navbar;
        // Left unset by default, which is the case of a layout that cannot show a wait.
        if (withWait)
            l->m_waitType = wait;
        // The branch is discarded at compile time for other layouts, so L needs the tool bar
        // members only when it is the tool bar layout.
        if constexpr (std::is_same_v<L, BVVLayoutNavbarToolbar>) {
            l->toolbarPlace = n->addChild("toolbarPlace");
            l->toolbarType = tool;
            l->toolbarTypeAlt = toolAlt;
        }
        return l;
    }
    // Looks for the text anywhere inside an entry, over everything logged so far in the test.
    bool logged(const std::string& text)
    {
        auto& a = runtime.log().archive;
        return std::any_of(a.begin(), a.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
    }
};

TEST_F(BarsFixture, ClearLayoutScalesToOneByOne)
{
    auto scaler = scene.root()->addComponent<Platform::BVCanvasScaler>();
    BVVLayoutScaling::current()->m_scaler = scaler;
    auto n = node("Clear");
    // The component is added while the node is off, so it and the scaler are both in place when
    // the node is turned on.
    n->setActive(false);
    n->addComponent<BVVLayoutClear>();
    n->setActive(true);
    EXPECT_EQ(scaler->referenceResolution.x, 1.0f);
    EXPECT_EQ(scaler->referenceResolution.y, 1.0f);
}

TEST_F(BarsFixture, CutoutInsetsChooseTheAlternativeBars)
{
    struct Case { float h, v; const char* navbar; const char* toolbar; };
    // The cases fit a comparison of the two insets, not a test for zero. The navigation bar
    // changes when they differ (20/0 and 0/20), the tool bar only when the vertical one is larger
    // (0/20). With 10/10 both are cut, yet both plain bars stay.
    for (auto c : std::initializer_list<Case>{{0, 0, "Lobby", "Tool"}, {20, 0, "LobbyAlt", "Tool"},
                                              {0, 20, "LobbyAlt", "ToolAlt"}, {10, 10, "Lobby", "Tool"}}) {
        auto s = BVVLayoutScaling::current();
        s->m_cutoutHorizontal = c.h;
        s->m_cutoutVertical = c.v;
        auto l = layout<BVVLayoutNavbarToolbar>(lobby);
        // Set only here; the layout helper fills the alternative for the tool bar but not for the
        // navigation bar.
        l->navbarTypeAlt = lobbyAlt;
        l->construct(nullptr);
        // Stops the test before the names are read through a null bar.
        ASSERT_TRUE(l->navBar && l->toolBar);
        EXPECT_EQ(l->navBar->name(), c.navbar) << c.h << "/" << c.v;
        EXPECT_EQ(l->toolBar->name(), c.toolbar) << c.h << "/" << c.v;
        // Removes this case's layout before the next one is built.
        l->node()->destroy();
    }
}

TEST_F(BarsFixture, BareBarTakesOnlyTheCommonCommands)
{
    auto l = layout<BVVLayoutNavbar>(bare);
    l->construct(nullptr);
    auto bar = l->navBar->component<BareBar>();
    ASSERT_TRUE(bar);
    // These three belong to the lobby interface, so they must leave no trace on a bare bar. The
    // next three are common and arrive in the order of the calls.
    l->showBackButton();
    l->hideAwardButton();
    l->disableContactsButton();
    l->hideBackButton();
    l->setCaption("Top");
    l->sceneOpen();
    EXPECT_EQ(bar->calls, (Calls{"hideBack", "caption Top", "sceneOpen"}));
}

TEST_F(BarsFixture, LobbyBarTakesEveryCommandAndContactsMeanMessages)
{
    auto l = layout<BVVLayoutNavbar>(lobby);
    l->construct(nullptr);
    auto bar = l->navBar->component<LobbyBar>();
    ASSERT_TRUE(bar);
    l->showBackButton();
    // The bar has no contacts command; the layout passes this one on as the message button's.
    l->disableContactsButton();
    l->enableContactsButton();
    l->disableBankButton();
    EXPECT_EQ(bar->calls, (Calls{"showBack", "disableMessage", "enableMessage", "disableBank"}));
}

TEST_F(BarsFixture, ToolBarGetsTheLobbyBarOnOpenAndTheBankCommand)
{
    auto withLobby = layout<BVVLayoutNavbarToolbar>(lobby);
    withLobby->construct(nullptr);
    auto t = withLobby->toolBar->component<LobbyTool>();
    // Opening hands the tool bar its navigation bar first and refreshes it second, so the refresh
    // can already use the bar.
    withLobby->sceneOpen();
    withLobby->disableBankButton();
    EXPECT_EQ(t->navbar, withLobby->lobbyBar());
    EXPECT_EQ(t->calls, (Calls{"navbar", "refresh", "disableBank"}));
    // The bank command reaches both bars, while the hand-over and the refresh concern the tool bar
    // alone.
    EXPECT_EQ(withLobby->navBar->component<LobbyBar>()->calls, (Calls{"sceneOpen", "disableBank"}));

    auto withBare = layout<BVVLayoutNavbarToolbar>(bare);
    withBare->construct(nullptr);
    auto t2 = withBare->toolBar->component<LobbyTool>();
    withBare->sceneOpen();
    // The hand-over still happens without a lobby bar, with null, so an implementation of
    // setMyNavbar has to accept null.
    EXPECT_EQ(t2->calls, (Calls{"no navbar", "refresh"}));
}

TEST_F(BarsFixture, InPlaceWaitCoversOnlyTheContent)
{
    auto l = layout<BVVLayoutNavbar>(bare, true);
    l->construct(nullptr);
    auto content = l->mainContentPlace();
    EXPECT_FALSE(l->isWait());
    // Construction leaves the wait place switched off until a wait is asked for.
    EXPECT_FALSE(l->m_waitPlace->activeSelf());
    l->waitShow("wait.Waiting");
    EXPECT_TRUE(l->isWait());
    EXPECT_FALSE(content->activeSelf());
    EXPECT_EQ(l->m_waitView->m_label, "wait.Waiting");
    // The view fills in its text while time runs, so a frame has to pass before it is read.
    probe.step();
    EXPECT_TRUE(l->m_waitView->m_progressUnpacking->activeSelf());
    EXPECT_EQ(l->m_waitView->errorText->text(), "Content is unpacking, wait please...");
    l->waitHide();
    EXPECT_FALSE(l->isWait());
    EXPECT_TRUE(content->activeSelf());
}

TEST_F(BarsFixture, WaitViewRefreshesItsTextTwiceASecond)
{
    // Knows two keys and otherwise gives the caller's fallback, or an empty text if there is none.
    runtime.setLocalize([](const std::string& key, const std::optional<std::string>& empty) {
        return key == "wait.A" ? std::string("Text A") : key == "wait.B" ? std::string("Text B") : empty.value_or("");
    });
    auto l = layout<BVVLayoutNavbar>(bare, true);
    l->construct(nullptr);
    l->waitShow("wait.A");
    // One frame of 10 ms, enough for the first text.
    probe.step(1, 10);
    auto& text = l->m_waitView->errorText;
    EXPECT_EQ(text->text(), "Text A");
    // Changing the label alone does not touch the text; the view picks it up at its next refresh.
    l->m_waitView->m_label = "wait.B";
    probe.step(40, 10); // 400 ms: not yet
    EXPECT_EQ(text->text(), "Text A");
    // Another 10 frames of 10 ms make 400 + 100 = 500 ms since the label changed, which is the
    // half second between refreshes.
    probe.step(10, 10);
    EXPECT_EQ(text->text(), "Text B");
}

TEST_F(BarsFixture, WithoutAWaitTemplateTheWaitChangesNothing)
{
    auto l = layout<BVVLayoutNavbar>(bare);
    l->construct(nullptr);
    l->waitShow("wait.Waiting");
    // Without a template the request is dropped as a whole. Hiding the content anyway would leave
    // the screen empty with no wait in its place.
    EXPECT_FALSE(l->isWait());
    EXPECT_TRUE(l->mainContentPlace()->activeSelf());
}

TEST_F(BarsFixture, MissingBarsAndPlacesAreLoggedAndEveryCommandIsSafe)
{
    // Two different gaps: the navigation bar has a place but no template, the tool bar has a
    // template but no place.
    auto l = layout<BVVLayoutNavbarToolbar>(nullptr);
    l->toolbarPlace = nullptr;
    l->construct(nullptr);
    EXPECT_EQ(l->navBar, nullptr);
    EXPECT_EQ(l->toolBar, nullptr);
    EXPECT_TRUE(logged("no tool bar place"));
    // Both bars are null from here on, so each command must simply return; there is nothing to
    // compare, and a crash would fail the test.
    l->sceneOpen();
    l->setCaption("x");
    l->disableBankButton();
    l->showOptionButton();
    l->sceneClose();
}

} // namespace
