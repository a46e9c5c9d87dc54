// The race game bonus inside a machine, the server played on the bus: the chip shown where a
// resumed bonus's throws led, the throw sent, the die, the path ahead and the drive after a
// result, the last throw at the finish with its celebration, and the end record with the win.

#include "tests/game/slots/server/games/BVSlotGamesFixture.h"

#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/server/games/BVVSlotBonusRace.h"

namespace BV::Test::SlotGames {
namespace {

using Slot::Bonus::BVVSlotBonusRacegame;

struct SlotRaceGame : SlotGamesFixture {
    std::shared_ptr<BVVSlotBonusRacegame> g;
    void SetUp() override
    {
        open("slots_kingocean", [this](BVWSlot& s) {
            realSounds(s);
            g = node("Race", s.node())->addComponent<BVVSlotBonusRacegame>();
        });
        ASSERT_TRUE(g && g->isCreate());
        // Ten cells 100 units apart on a row, twelve path markers, five throws.
        for (int i = 0; i < 10; ++i)
            g->m_track.m_points.push_back({static_cast<float>(i * 100), 0.0f});
        g->m_track.m_count = 10;
        g->m_markers = 12;
        g->m_attempts = 5;
        g->m_frameSeconds = [] { return 0.01; };
        server->eventSend(BVES::eBonusOrGambleInit, Game::Slots::slotBox<int32_t>(7));
        ASSERT_TRUE(g->isOpen());
        turns.clear();
    }
    void diceOffer(const std::string& history, const std::string& game = "continue", int win = 30)
    {
        bonusOffer("", 7, "actions=\"dice\" history=\"" + history + "\" game=\"" + game + "\" win=\"" +
                              std::to_string(win) + "\"");
    }
    void thrown(int dice, int pay, int win, const std::string& game = "continue")
    {
        bonusResult(7, "diceres=\"" + std::to_string(dice) + "\" curpay=\"" + std::to_string(pay) + "\" win=\"" +
                           std::to_string(win) + "\" game=\"" + game + "\"");
    }
    static std::string pts(int64_t v) { return Game::Slots::BVMSlotUtil::points(v, true); }
    std::vector<int> lit() const
    {
        std::vector<int> out;
        for (size_t i = 0; i < g->m_wayOn.size(); ++i)
            if (g->m_wayOn[i])
                out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(SlotRaceGame, AResumeShowsTheChipWhereItsThrowsLed)
{
    EXPECT_FALSE(g->m_chipShown);
    EXPECT_FALSE(g->m_btnShown);
    diceOffer("3:10,4:20");
    EXPECT_EQ(g->m_attemptsCurrent, 3);
    EXPECT_EQ(g->m_txtAttempts, "3");
    EXPECT_TRUE(g->m_btnShown);
    EXPECT_EQ(g->m_txtWin, pts(30));
    run(0.24);
    EXPECT_FALSE(g->m_chipShown);
    run(0.02);
    EXPECT_TRUE(g->m_chipShown);
    EXPECT_EQ(g->m_track.m_chipCurrent, 8);
    EXPECT_FLOAT_EQ(g->m_track.m_chip.x, 700.0f);
    // A later offer updates the throws left and nothing else.
    diceOffer("3:10,4:20,1:5");
    EXPECT_EQ(g->m_attemptsCurrent, 2);
    EXPECT_EQ(g->m_track.m_chipCurrent, 8);
}

TEST_F(SlotRaceGame, ANewBonusShowsNoWinWhateverTheOfferSays)
{
    diceOffer("", "start", 500);
    EXPECT_EQ(g->m_win, 0);
    EXPECT_EQ(g->m_txtWin, pts(0));
    EXPECT_EQ(g->m_attemptsCurrent, 5);
    run(0.3);
    EXPECT_EQ(g->m_track.m_chipCurrent, 1);
    EXPECT_FLOAT_EQ(g->m_track.m_chip.x, 0.0f);
}

TEST_F(SlotRaceGame, OffersOfOtherActionsOrIdsChangeNothing)
{
    bonusOffer("", 7, "actions=\"wait\" history=\"\"");
    bonusOffer("", 8, "actions=\"dice\" history=\"1\"");
    EXPECT_FALSE(g->m_btnShown);
    EXPECT_EQ(g->m_attemptsCurrent, 5);
    run(0.5);
    EXPECT_FALSE(g->m_chipShown);
    // The first offer after the start is used once: this bonus's next "dice" offer does not
    // redraw anything.
    diceOffer("", "start", 500);
    EXPECT_FALSE(g->m_btnShown);
}

TEST_F(SlotRaceGame, TheLastThrowDrivesToTheFinishAndTheBonusEndsWithItsWin)
{
    diceOffer("3,4");
    run(0.3);
    g->dice();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turnText(turns[0]), "<turn place=\"1\" action=\"dice\"/>");
    EXPECT_EQ(g->m_attemptsCurrent, 2);
    EXPECT_FALSE(g->m_btnShown);
    EXPECT_EQ(g->m_diceState, "dice anim");
    g->dice(); // the button is gone: no second throw
    EXPECT_EQ(turns.size(), 1u);

    // The server says it was the last throw although the counter shows 2.
    thrown(5, 50, 80, "end");
    EXPECT_EQ(g->m_attemptsCurrent, 0);
    EXPECT_EQ(g->m_diceState, "5");
    run(2.49);
    EXPECT_TRUE(lit().empty());
    run(0.02);
    EXPECT_EQ(lit(), (std::vector<int>{7, 8, 9, 10, 11}));
    run(1.2);
    EXPECT_TRUE(lit().empty());
    EXPECT_TRUE(g->m_track.m_isMove);
    EXPECT_EQ(g->m_track.m_chipEnd, 10);
    // 200 units at 3 a frame.
    run(0.7);
    EXPECT_FALSE(g->m_track.m_isMove);
    EXPECT_EQ(g->m_track.m_chipCurrent, 10);
    EXPECT_FLOAT_EQ(g->m_track.m_chip.x, 900.0f);
    EXPECT_EQ(g->m_score, Game::Slots::BVMSlotUtil::points(int64_t{50}, false));
    run(2.0);
    EXPECT_EQ(g->m_txtWin, pts(80));
    EXPECT_EQ(g->m_chipAnim, "ship_anim1");
    EXPECT_FALSE(g->m_btnShown);
    // At the finish the game-over panel waits 5 s, the end record 3 s more.
    run(4.9);
    EXPECT_FALSE(g->m_gameoverShown);
    run(0.2);
    EXPECT_TRUE(g->m_gameoverShown);
    EXPECT_EQ(g->m_gameoverText, pts(80));
    EXPECT_EQ(g->m_chipAnim, "");
    EXPECT_FALSE(heardAny(BVES::eBonusEnd));
    run(3.0);
    auto res = lastResult(BVES::eBonusEnd);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->id(), 7);
    EXPECT_EQ(res->win(), 80);
    EXPECT_EQ(res->data(), nullptr);
    EXPECT_FALSE(g->isOpen());
    EXPECT_EQ(g->m_track.m_chipCurrent, 1);
}

TEST_F(SlotRaceGame, AThrowShortOfTheFinishShowsItsPayAndOffersTheDieAgain)
{
    diceOffer("");
    run(0.3);
    g->dice();
    thrown(2, 0, 0);
    run(2.5 + 1.2 + 0.8);
    EXPECT_EQ(g->m_track.m_chipCurrent, 3);
    EXPECT_EQ(g->m_score, ""); // a pay of 0 shows nothing
    run(2.0);
    EXPECT_TRUE(g->m_btnShown);
    EXPECT_EQ(g->m_attemptsCurrent, 4);
    // The last throw short of the finish: game over after 1 s, no celebration.
    g->m_attemptsCurrent = 1;
    g->dice();
    thrown(1, 40, 40);
    run(2.5 + 1.2 + 0.5 + 2.0);
    EXPECT_EQ(g->m_track.m_chipCurrent, 4);
    EXPECT_EQ(g->m_chipAnim, "");
    EXPECT_FALSE(g->m_gameoverShown);
    run(1.05);
    EXPECT_TRUE(g->m_gameoverShown);
    run(3.0);
    auto res = lastResult(BVES::eBonusEnd);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->win(), 40);
}

TEST_F(SlotRaceGame, AThrowOfZeroLeavesTheChipOnItsCellAndOffersTheDieAgain)
{
    diceOffer("3:40");
    run(0.3);
    ASSERT_EQ(g->m_track.m_chipCurrent, 4);
    g->dice();
    thrown(0, 40, 40);
    run(2.5 + 1.2);
    EXPECT_FALSE(g->m_track.m_isMove);
    for (int i = 0; i < 5; ++i) {
        run(0.2);
        EXPECT_EQ(g->m_track.m_chipCurrent, 4);
        EXPECT_FLOAT_EQ(g->m_track.m_chip.x, 300.0f);
    }
    // The cell's pay shows where the chip stands and the die comes back.
    EXPECT_EQ(g->m_score, Game::Slots::BVMSlotUtil::points(int64_t{40}, false));
    run(2.0);
    EXPECT_TRUE(g->m_btnShown);
    EXPECT_EQ(g->m_txtWin, pts(40));
}

TEST_F(SlotRaceGame, TheNextRaceStartsCleanWithItsDie)
{
    // The first race: a throw of 6 paying 120, the last one.
    diceOffer("", "start", 0);
    run(0.3);
    g->dice();
    thrown(6, 120, 120, "end");
    run(2.5 + 1.2 + 3.0 + 2.0 + 1.0 + 3.0 + 0.1);
    ASSERT_FALSE(g->isOpen());
    ASSERT_EQ(g->m_diceState, "6");

    // The second opens with nothing of the first: no throw, pay, win or panel.
    server->eventSend(BVES::eBonusOrGambleInit, Game::Slots::slotBox<int32_t>(7));
    ASSERT_TRUE(g->isOpen());
    EXPECT_EQ(g->m_diceState, "");
    EXPECT_EQ(g->m_score, "");
    EXPECT_EQ(g->m_txtWin, pts(0));
    EXPECT_EQ(g->m_attemptsCurrent, 5);
    EXPECT_EQ(g->m_txtAttempts, "5");
    EXPECT_EQ(g->m_track.m_chipCurrent, 1);
    EXPECT_FALSE(g->m_gameoverShown);
    EXPECT_FALSE(g->m_btnShown);
    diceOffer("", "start", 0);
    EXPECT_TRUE(g->m_btnShown);
    run(0.3);
    EXPECT_TRUE(g->m_chipShown);
    EXPECT_EQ(g->m_track.m_chipCurrent, 1);
}

} // namespace
} // namespace BV::Test::SlotGames
