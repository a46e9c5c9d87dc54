// The give-up and draw entries of the in-game menu follow the game table of the client: the
// application's rules reach every table view, so a game that allows them offers them (and its
// confirmation sends the request), and a game that does not draws them disabled.
#include "tests/game/views/BVGameViewFixture.h"

#include "app/BVApplicationGameHost.h"
#include "game/views/BVVGameMenu.h"
#include "game/views/BVVGameVote.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game;

struct MenuRules : BVGameViewFixture {
    MenuRules() { seats(2, 2); }
    ~MenuRules() override { BVVGameRules::current() = {}; }

    // A table view of `handle`, as the game window makes it, with me seated at seat 1, the
    // game running and my turn offered.
    std::shared_ptr<BVVGameMenu> menuOf(const std::string& handle)
    {
        adapter->handleName = handle;
        adapter->gameRun = true;
        rebuildView();
        enterAs(BVAGame::playerType, 1);
        view->setCanPerformActions(true);
        view->turnOffer(model->m_places[0]);
        return std::dynamic_pointer_cast<BVVGameMenu>(view->modalGameMenu());
    }
    // Presses the menu's entry and then the Ok of the confirmation it opens.
    bool pressAndConfirm(void (BVVGameMenu::*press)(), const std::shared_ptr<BVVGameMenu>& menu)
    {
        (menu.get()->*press)();
        run(300);
        auto vote = mgr->modalGet<BVVGameVote>();
        if (!vote || !vote->isShowModal())
            return false;
        vote->onButtonOk();
        return true;
    }
};

TEST_F(MenuRules, EachGameOffersTheGiveUpAndTheDrawItsTableAllows)
{
    Modules::installGameRules();
    struct Case {
        const char* handle;
        bool draw, surrender;
    };
    const Case cases[] = {
        {"shahmati", true, true},      {"shashki", true, true},  {"poddavki", true, true},
        {"ugolki", true, true},        {"nardik", false, true},  {"nardid", false, true},
        {"pool_8", false, true},       {"snooker", true, true},  {"pokers_texas", false, false},
        {"durak2_podkidnoy", false, false}, {"preference", false, false},
    };
    for (const auto& c : cases) {
        trace.clear();
        auto menu = menuOf(c.handle);
        ASSERT_TRUE(menu) << c.handle;
        EXPECT_EQ(menu->DrawButton->interactable(), c.draw) << c.handle;
        EXPECT_EQ(menu->SurrenderButton->interactable(), c.surrender) << c.handle;
        if (c.surrender) {
            ASSERT_TRUE(pressAndConfirm(&BVVGameMenu::onButtonSurrenderTouch, menu)) << c.handle;
            EXPECT_EQ(count("ctrl.gameSurrender"), 1u) << c.handle;
        }
        view->modalHideAll();
        probe.step();
        if (c.draw) {
            menu = std::dynamic_pointer_cast<BVVGameMenu>(view->modalGameMenu());
            ASSERT_TRUE(menu) << c.handle;
            ASSERT_TRUE(pressAndConfirm(&BVVGameMenu::onButtonDrawTouch, menu)) << c.handle;
            EXPECT_EQ(count("ctrl.gameDraw"), 1u) << c.handle;
            EXPECT_TRUE(view->m_offerer) << c.handle << ": my offer waits for the answer";
        }
        view->modalHideAll();
        probe.step();
    }
}

TEST_F(MenuRules, TheDrawWaitsForMyTurnTheGiveUpDoesNot)
{
    Modules::installGameRules();
    auto menu = menuOf("shahmati");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->DrawButton->interactable());
    view->modalHideAll();
    view->turnOffer(model->m_places[1]); // the other side's turn
    menu = std::dynamic_pointer_cast<BVVGameMenu>(view->modalGameMenu());
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->DrawButton->interactable()) << "a draw is offered on my own turn";
    EXPECT_TRUE(menu->SurrenderButton->interactable());
    view->modalHideAll();
}

TEST_F(MenuRules, AWatcherJustStoodUpIsOfferedNoGiveUpDrawOrWatch)
{
    Modules::installGameRules();
    auto menu = menuOf("shahmati");
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->WatchButton->interactable());
    view->modalHideAll();
    probe.step();
    // Stood up: the table's next state has not come, so the seat's flags are still a player's.
    enterAs(BVAGame::watcherType, 0);
    view->setCanPerformActions(true);
    view->turnOffer(model->m_places[0]);
    menu = std::dynamic_pointer_cast<BVVGameMenu>(view->modalGameMenu());
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->SurrenderButton->interactable());
    EXPECT_FALSE(menu->DrawButton->interactable());
    EXPECT_FALSE(menu->WatchButton->interactable());
    EXPECT_TRUE(menu->ExitButton->interactable());
    view->modalHideAll();
}

} // namespace
} // namespace BV::Test
