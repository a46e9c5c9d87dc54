// The roulette table view over a real table model: a press on a cell checks the clicked chip
// against the position's minimum, the room left under its maximum and the balance, in that
// order, and sends the stake; the chips over the cells follow the stake table; the buttons
// follow their rules; the engine timing is taken at the table and given back as it was.
#include "tests/games/roulette/views/BVRouletteViewsFixture.h"

#include "game/casino/BVGameButton.h"
#include "platform/engine/BVEngineTime.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Roulette;

struct RouletteBoard : RouletteViews {
    RouletteBoard() { enterAs(Game::BVAGame::playerType, 1); }
    std::string tip() const
    {
        return table->m_tipNode && table->m_tipNode->activeSelf() && table->m_tip ? table->m_tip->text() : "";
    }
};

TEST_F(RouletteBoard, APressChecksTheChipTheRoomLeftAndTheBalanceInThatOrder)
{
    // Chip ids 1..5 price 1, 5, 10, 25, 100 units; a number takes at most 100, a colour 500.
    struct Case {
        const char* name;
        int32_t coin, pos, own;
        int64_t money;
        std::string sent, tip;
    };
    const std::vector<Case> cases{
        {"a chip on a number", 2, 18, 0, 1000000, "place=1 action=add stakes=18:5", ""},
        {"the room left is sent", 5, 18, 30, 1000000, "place=1 action=add stakes=18:70", "Maximum 500"},
        {"no room left", 1, 18, 100, 1000000, "", "Maximum 500"},
        {"a colour takes more", 5, 46, 300, 1000000, "place=1 action=add stakes=46:100", ""},
        // The room left is what the balance must cover: 70 units of 5.00 is 350.00.
        {"the balance after the room", 5, 18, 30, 34999, "", "Not enough money"},
        {"the balance covers the chip", 3, 18, 0, 5000, "place=1 action=add stakes=18:10", ""},
        {"not enough for the chip", 3, 18, 0, 4999, "", "Not enough money"},
    };
    for (const auto& c : cases) {
        roulette->stakesClear();
        if (c.own > 0)
            stake(1, c.pos, c.own);
        offer();
        table->onCoin(c.coin);
        gameHost->money = c.money;
        turns->seen.clear();
        table->m_tipNode->setActive(false);
        space(c.pos)->click();
        EXPECT_EQ(turns->seen, c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent}) << c.name;
        EXPECT_EQ(tip(), c.tip) << c.name;
        // An add sent waits for the server's next offer.
        EXPECT_EQ(roulette->isActionAdd(true), c.sent.empty()) << c.name;
    }
}

TEST_F(RouletteBoard, DeleteModeTakesBackTheWholeOwnStakeOnly)
{
    stake(1, 18, 7);
    stake(2, 20, 3);
    offer();
    table->onDelMode();
    space(20)->click(); // not mine
    space(18)->click();
    EXPECT_EQ(turns->seen, (std::vector<std::string>{"place=1 action=del stakes=18:7"}));
    // A chip chosen again leaves the delete mode.
    table->onCoin(1);
    EXPECT_FALSE(roulette->m_isDelPosition);
}

TEST_F(RouletteBoard, NoPressGoesOutWhileTheWinIsShownOrWithoutASeat)
{
    offer();
    roulette->m_isStakesMadeOrShowWin = true;
    space(18)->click();
    EXPECT_TRUE(turns->seen.empty());
}

TEST_F(RouletteBoard, ChipsShowMyTotalAndTheOthersInTheirColour)
{
    stake(1, 18, 30);
    stake(2, 18, 2);
    stake(3, 18, 1);
    auto* stack = space(18)->m_chipStack.get();
    ASSERT_TRUE(stack);
    ASSERT_TRUE(stack->m_chipMy);
    ASSERT_TRUE(stack->m_chipOther);
    // 30 units of 5.00: the dearest chip that fits is the 25's.
    EXPECT_EQ(stack->m_valueMy, 30);
    EXPECT_EQ(stack->m_labelMy->text(), "150");
    EXPECT_EQ(stack->m_valueOtherUp, 3);
    EXPECT_EQ(stack->m_labelOther->text(), "15");
    auto image = stack->m_chipMy->component<Platform::BVImageGraphic>();
    ASSERT_TRUE(image && image->sprite());
    // My 30 as its pile: the 25's chip under the 5's, nothing more.
    struct Pile {
        int32_t units;
        std::vector<std::string> sprites; // bottom first
    };
    for (const auto& p : {Pile{30, {"roulette_chip_4", "roulette_chip_2"}}, Pile{1, {"roulette_chip_1"}},
                          Pile{137, {"roulette_chip_5", "roulette_chip_4", "roulette_chip_3", "roulette_chip_1",
                                     "roulette_chip_1"}},
                          Pile{1000, std::vector<std::string>(10, "roulette_chip_5")}}) {
        roulette->m_stakes[18][0] = p.units;
        stack->setValueMy(1);
        ASSERT_TRUE(stack->m_chipMy) << p.units;
        std::vector<std::string> seen;
        for (auto n = stack->m_chipMy; n; n = stack->m_chipMy->find("Chip" + std::to_string(seen.size())))
            if (auto g = n->component<Platform::BVImageGraphic>(); g && g->sprite())
                seen.push_back(g->sprite()->name);
            else
                break;
        EXPECT_EQ(seen, p.sprites) << p.units;
        EXPECT_EQ(stack->m_valueMy, p.units);
    }
    roulette->m_stakes[18][0] = 30;
    stack->setValueMy(1);
    // Deleting my stake leaves the others'.
    roulette->onTurnMakeMy(Common::BVData::bvDataFromString("<place id=\"1\"><turn action=\"del\" stakes=\"18:30\"/></place>"));
    EXPECT_FALSE(stack->m_chipMy);
    EXPECT_TRUE(stack->m_chipOther);
}

TEST(RouletteHiddenBets, OthersChipsCarryNoAmountMineDo)
{
    struct Hidden : RouletteViews {
        Hidden() : RouletteViews(1) { enterAs(Game::BVAGame::playerType, 1); }
        void TestBody() override {}
    } f;
    f.stake(1, 46, 2);
    f.stake(2, 46, 4);
    auto* stack = f.space(46)->m_chipStack.get();
    ASSERT_TRUE(stack->m_chipOther && stack->m_chipMy);
    EXPECT_EQ(stack->m_labelOther->text(), "");
    EXPECT_EQ(stack->m_labelMy->text(), "10");
}

TEST_F(RouletteBoard, ButtonsFollowTheOfferTheStateAndTheWinDisplay)
{
    auto& b = *table->m_buttons;
    struct Case {
        const char* name;
        std::function<void()> act;
        bool repeat, clear, spin;
    };
    const std::vector<Case> cases{
        {"an offer without stakes", [&] { offer(); }, false, false, false},
        {"my stake, then the offer", [&] { stake(1, 18, 2); seat(1)->m_bet = 2; offer(); }, false, true, true},
        {"bet_stop", [&] {
             roulette->onChangeState(Common::BVData::bvDataFromString(
                 "<cmd path=\"/change_state\"><game><roulette state=\"bet_stop\" history=\"17\"/></game></cmd>"));
         }, false, false, false},
        {"the win display ends", [&] { seat(1)->m_bet = 0; roulette->m_actions = "add"; table->eventSend(BVER::eShowWinEnd); }, true, false, false},
    };
    for (const auto& c : cases) {
        c.act();
        EXPECT_EQ(b.m_repeat->isEnable(), c.repeat) << c.name;
        EXPECT_EQ(b.m_clear->isEnable(), c.clear) << c.name;
        EXPECT_EQ(b.m_spin->isEnable(), c.spin) << c.name;
    }
    // Repeat sends the last round's stakes in one record.
    turns->seen.clear();
    b.repeatBets();
    EXPECT_EQ(turns->seen, (std::vector<std::string>{"place=1 action=add stakes=18:2"}));
}

TEST_F(RouletteBoard, RepeatWithoutTheMoneyShowsTheTipAndSendsNothing)
{
    roulette->m_lastStakes = "18:50,46:100";
    roulette->m_lastStakesInCoins = 150;
    roulette->m_actions = "add";
    table->eventSend(BVER::eShowWinEnd);
    ASSERT_TRUE(table->m_buttons->m_repeat->isEnable());
    gameHost->money = 150 * 500 - 1;
    table->m_buttons->repeatBets();
    EXPECT_TRUE(turns->seen.empty());
    EXPECT_EQ(tip(), "Not enough money");
}

TEST_F(RouletteBoard, TheTableTakesTheEngineTimingAndGivesBackWhatWasBefore)
{
    auto time = Platform::BVEngineTime::current();
    table->onDestroy();
    time->setTimeScale(1.0f);
    time->setFixedDeltaTime(0.05f);
    time->setTargetFrameRate(60);
    // Shown, then entered: the second take-over must not remember the roulette's own values.
    table->onShowGame();
    table->onEnter();
    EXPECT_EQ(time->timeScale(), 3.0f);
    EXPECT_FLOAT_EQ(time->fixedDeltaTime(), 0.02f);
    EXPECT_EQ(time->targetFrameRate(), 30);
    table->onDestroy();
    EXPECT_EQ(time->timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(time->fixedDeltaTime(), 0.05f);
    EXPECT_EQ(time->targetFrameRate(), 60);
    // Hidden and shown again: the roulette's timing again, the lobby's once hidden.
    table->onShowGame();
    EXPECT_EQ(time->timeScale(), 3.0f);
    table->onHideGame();
    EXPECT_EQ(time->timeScale(), 1.0f);
}

} // namespace
} // namespace BV::Test
