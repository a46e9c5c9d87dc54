// The common windows in the running application, from its own templates: a double back
// press at the entry screen opens the exit confirmation with its two buttons under the root's
// modal place; no closes it, yes ends the session and disables the screen's back button; a
// question window's buttons close it and call the opener; the screens sit in the layout with
// the navigation bar.

#include "tests/app/test_shell_client.h"

#include "app/BVApplication.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/bars/BVVNavBars.h"
#include "ui/modals/BVVModalExit.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayouts.h"
#include "ui/navigation/BVVSceneBase.h"

#include "core/BVEventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using BV::Modules::BVApplication;
using BV::Test::ShellClient;

namespace {

struct AppClient {
    ShellClient client{"durak"};
    BV::Platform::BVSceneProbe probe{client.scene()};
    std::shared_ptr<BV::Views::BVVModalManager> manager;
    BV::Views::BVNavigatorBase* navigator = nullptr;

    AppClient()
    {
        client.frames(3);
        auto app = client.app();
        EXPECT_TRUE(app);
        manager = app ? app->modalmanager() : nullptr;
        client.with([&] {
            navigator = BV::Views::BVNavigatorBase::navigator();
            if (navigator)
                navigator->gotoSceneNoAnim("BVSEnter");
        });
        client.frames(3);
    }
    void escape(int64_t after)
    {
        client.clock().advance(after);
        client.with([] {
            BV::Common::BVEventManager::manager()->eventSend(nullptr, BVApplication::eventEscape, nullptr, 0);
        });
        client.frames(2);
    }
    bool press(const BV::Platform::BVNodePtr& root, const std::string& path)
    {
        auto n = root ? root->find(path) : nullptr;
        return n && client.with([&] { return probe.press(n); });
    }
    BV::Views::BVVLayoutNavbar* topLayout()
    {
        auto* top = navigator ? navigator->LastSceneInStack() : nullptr;
        return top ? dynamic_cast<BV::Views::BVVLayoutNavbar*>(top->layout().get()) : nullptr;
    }
};

} // namespace

TEST(StandardModals, ADoubleBackPressAtTheEntryOpensTheExitConfirmationAndNoClosesIt)
{
    AppClient a;
    ASSERT_TRUE(a.manager && a.navigator);
    a.escape(1000);
    a.escape(100);
    auto exit = a.manager->modalGet<BV::Views::BVVModalExit>();
    ASSERT_TRUE(exit);
    auto n = exit->node();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->parent(), a.client.root().ModalPlace);
    EXPECT_TRUE(n->activeInHierarchy());
    EXPECT_EQ(exit->yesButtonLabel->text(), "Yes");
    EXPECT_EQ(exit->noButtonLabel->text(), "No");
    EXPECT_FALSE(exit->TitleLabel->text().empty());
    ASSERT_TRUE(a.press(n, "SafeArea/Panel/Buttons/Row/No"));
    a.client.frames(2);
    EXPECT_EQ(a.manager->modalCount(), 0);
    EXPECT_FALSE(a.client.app()->isBackButtonLock());
}

TEST(StandardModals, YesAsksTheSessionToShutDownAndDisablesTheScreensBackButton)
{
    AppClient a;
    ASSERT_TRUE(a.manager);
    // The application's own hook stays; the test only counts that it was asked.
    int asked = 0;
    auto shutdown = a.manager->onSessionShutdown;
    ASSERT_TRUE(shutdown);
    a.manager->onSessionShutdown = [&asked, shutdown] {
        ++asked;
        shutdown();
    };
    auto* layout = a.topLayout();
    ASSERT_TRUE(layout); // the entry screen stands in the layout with the navigation bar
    auto bar = layout->navBar ? layout->navBar->component<BV::Views::BVVNavBarBase>() : nullptr;
    ASSERT_TRUE(bar && bar->backButton);
    std::shared_ptr<BV::Views::BVVModalExit> exit;
    a.client.with([&] { exit = a.manager->modalShow<BV::Views::BVVModalExit>(nullptr, true); });
    a.client.frames(2);
    ASSERT_TRUE(exit);
    ASSERT_TRUE(a.press(exit->node(), "SafeArea/Panel/Buttons/Row/Yes"));
    a.client.frames(3);
    EXPECT_EQ(a.manager->modalCount(), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(bar->backButton->interactable());
}

TEST(StandardModals, AQuestionWindowsButtonsCloseItAndCallTheOpener)
{
    AppClient a;
    ASSERT_TRUE(a.manager);
    for (const char* button : {"Yes", "No"}) {
        SCOPED_TRACE(button);
        std::string called;
        std::shared_ptr<BV::Views::BVVModalYesNo> q;
        a.client.with([&] {
            q = a.manager->modalShow<BV::Views::BVVModalYesNo>(nullptr, true);
            q->setLabes("Leave the table?", "Leave", "Stay", "");
            q->onYesPressDelegate = [&] { called = "yes"; };
            q->onNoPressDeledate = [&] { called = "no"; };
        });
        a.client.frames(2);
        ASSERT_TRUE(q);
        ASSERT_TRUE(a.press(q->node(), std::string("SafeArea/Panel/Buttons/Row/") + button));
        EXPECT_EQ(called, button == std::string("Yes") ? "yes" : "no");
        EXPECT_EQ(a.manager->modalCount(), 0);
    }
}
