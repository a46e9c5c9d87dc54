// The standard game window's bars at a seated table: each of its three areas (loading,
// create-table, game) has a status bar, a navigation bar and a tool bar in their places, and
// the tool bar that shows has the user's profile, messages and bank, which go through the
// window: without a game view that has a menu for it, the bank's screen covers the table.

#include "tests/game/window/BVGameWindowFixture.h"

#include "model/tables/BVMTable.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/bars/BVVToolBars.h"

#include <gtest/gtest.h>

using BV::Game::BVVGameWindow;
using BV::Test::GameWindowClient;

namespace {

bool under(const BV::Platform::BVNodePtr& n, const BV::Platform::BVNodePtr& place)
{
    return n && place && n->parent() == place;
}

} // namespace

TEST(GameWindowBars, EachAreaHasItsStatusNavigationAndToolBar)
{
    GameWindowClient w;
    ASSERT_TRUE(w.signIn());
    w.open(GameWindowClient::table(7));
    ASSERT_TRUE(w.until([&] { return w.seated() && w.nav()->noAnimPlaying(); })) << w.topName();
    w.client.with([&] {
        auto window = w.window();
        struct Area {
            const char* name;
            BVVGameWindow::Bars* bars;
        };
        for (const Area& a : {Area{"loading", &window->m_barsBackLoad}, Area{"create-table", &window->m_barsConvention},
                              Area{"game", &window->m_barsGame}}) {
            SCOPED_TRACE(a.name);
            EXPECT_TRUE(under(a.bars->statusBar, a.bars->statusbarPlace));
            EXPECT_TRUE(under(a.bars->navBar, a.bars->navbarPlace));
            EXPECT_TRUE(under(a.bars->toolBar, a.bars->toolbarPlace));
            ASSERT_TRUE(a.bars->statusBar && a.bars->toolBar);
            EXPECT_NE(a.bars->statusBar->component<BV::Views::BVVStatusBar>(), nullptr);
            EXPECT_NE(a.bars->toolBar->component<BV::Views::BVVToolBarBase>(), nullptr);
        }
        // The game's place lies between the navigation bar and the tool bar.
        auto game = window->m_gamePlace->worldCorners();
        auto nav = window->m_barsGame.navbarPlace->worldCorners();
        auto tools = window->m_barsGame.toolbarPlace->worldCorners();
        EXPECT_LE(game[1].y, nav[0].y + 0.5f);
        EXPECT_GE(game[0].y, tools[1].y - 0.5f);
    });
}

TEST(GameWindowBars, TheToolBarOpensTheBankThroughTheWindowAndTheTableStays)
{
    GameWindowClient w;
    ASSERT_TRUE(w.signIn());
    w.open(GameWindowClient::table(7));
    ASSERT_TRUE(w.until([&] { return w.seated() && w.nav()->noAnimPlaying(); })) << w.topName();
    // The tool bar that shows (this edition's game has no view: its loading area stays).
    auto shown = [&](const char* name) {
        auto window = w.window();
        for (auto* bars : {&window->m_barsGame, &window->m_barsConvention, &window->m_barsBackLoad})
            if (bars->toolBar && bars->toolBar->activeInHierarchy())
                return bars->toolBar->find(name);
        return BV::Platform::BVNodePtr();
    };
    // The profile and the messages are this client's other screens (not in this edition's
    // test client); their buttons are there to press.
    for (const char* name : {"ProfileButton", "MessagesButton", "BankButton"})
        EXPECT_TRUE(w.client.with([&] {
            auto b = shown(name);
            auto button = b ? b->component<BV::Platform::BVButton>() : nullptr;
            return button && button->isInteractable();
        })) << name;
    ASSERT_TRUE(w.client.with([&] {
        BV::Platform::BVSceneProbe probe(w.client.scene());
        return probe.press(shown("BankButton"));
    }));
    ASSERT_TRUE(w.until([&] { return w.topName() == "BVSBank" && w.nav()->noAnimPlaying(); })) << w.topName();
    // The bank only covered the table: back at it, nothing was left.
    w.client.with([&] { w.nav()->sceneBack(true); });
    ASSERT_TRUE(w.until([&] { return w.game() && w.nav()->noAnimPlaying(); })) << w.topName();
    EXPECT_TRUE(w.seated());
    EXPECT_EQ(w.sent("/lobby/table_leave"), 0u);
}
