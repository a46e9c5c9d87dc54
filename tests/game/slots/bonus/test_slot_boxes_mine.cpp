// The boxes-with-mines bonus inside the script machine, its steps answered by the test: a
// resumed bonus, a prize then a take, a mine, a mine that ends the bonus with nothing, a reply
// naming a box the screen does not have; and the running highlight both pick-a-box bonuses use.
#include "tests/game/slots/bonus/BVSlotBonusFixture.h"

#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/bonus/BVSlotLampRunner.h"
#include "game/slots/bonus/BVVSlotBonusBoxesMine.h"
#include "platform/scene/BVGraphics.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVVSlotBonusBoxesMine;

// The expected value is the index of the next box to light, or -1 when nothing should be lit. With
// boxes 0, 2 and 4 choosable and 2 lit, the search passes over 3 and gives 4. With nothing lit it
// starts behind index 0, so a full row gives 1, and a lone box 0 gives -1. A lone box elsewhere is
// found once, then gives -1 while it is itself lit, which makes it blink.
TEST(SlotLampRunner, TheLightStepsOverTheChoosableBoxesAndWraps)
{
    struct Case {
        std::vector<bool> choosable, lit;
        int32_t next;
    };
    const std::vector<bool> all(5, true), none(5, false);
    const Case cases[] = {
        {all, none, 1},                                                 // none lit: after the first
        {all, {false, true, false, false, false}, 2},
        {all, {false, false, false, false, true}, 0},                  // wraps
        {{true, false, true, false, true}, {false, false, true, false, false}, 4},
        {{true, false, false, false, false}, none, -1},                // a lone first box: never
        {{false, false, true, false, false}, none, 2},                 // a lone box elsewhere: lit ...
        {{false, false, true, false, false}, {false, false, true, false, false}, -1}, // ... then dark
        {none, none, -1},
        {{}, {}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::Slots::lampRunnerNext(c.choosable, c.lit), c.next);
}

// Drives the bonus through the script machine and plays the server by answering posted requests by
// index. Box numbers in replies, in history and in selectCell start at 1, while the view's vectors
// start at 0, so box 5 is m_buttons[4]. Amounts in replies are hundredths of the shown points: 500
// shows as 5.
struct SlotMinesGame : SlotBonusFixture {
    std::shared_ptr<BVVSlotBonusBoxesMine> mines;
    void openMines()
    {
        open();
        mines = n->componentInChildren<BVVSlotBonusBoxesMine>(true);
        ASSERT_TRUE(mines);
    }
    // Announces bonus 28 and answers its first request. It needs an empty posted list beforehand,
    // because it demands exactly one request and answers index 0; a test that starts a second
    // bonus must clear the list first.
    void started(const std::string& history = "")
    {
        announce(28);
        ASSERT_EQ(posted.size(), 1u);
        answer(0, "<data><info step=\"0\" history=\"" + history + "\"/></data>");
    }
    static std::string cellReply(int32_t cell, int32_t symbol, int64_t winStep, int64_t win, const std::string& state)
    {
        return "<data><info cell=\"" + std::to_string(cell) + "\" symbol_step=\"" + std::to_string(symbol) +
               "\" win_step=\"" + std::to_string(winStep) + "\" win=\"" + std::to_string(win) + "\" step=\"1\" state=\"" +
               state + "\"/></data>";
    }
    // True when the button is both active and interactable, so a false result covers a hidden
    // button as well as a disabled one.
    bool takeShown() const { return mines->m_btnTake->node()->activeSelf() && mines->m_btnTake->interactable(); }
    bool played(const std::string& sound) const
    {
        return std::find(w->m_soundsPlayed.begin(), w->m_soundsPlayed.end(), sound) != w->m_soundsPlayed.end();
    }
};

TEST_F(SlotMinesGame, AResumedBonusRestoresItsOpenedBoxes)
{
    openMines();
    EXPECT_FALSE(mines->isShow());
    // Each history entry is box:symbol:win. Box 3 lands at index 2 with symbol 2 and 5 points, box
    // 7 at index 6 with symbol 1 and 12 points, and the blank entry between the commas is skipped.
    // The shown win is the sum, 17.
    started("3:2:500,,7:1:1200");
    EXPECT_EQ(posted[0].names(), "user_id,act,bonus_id,bonus_act,key,handle,log_id");
    EXPECT_TRUE(mines->isShow());
    EXPECT_EQ(mines->m_boxStates[2], (std::vector<std::string>{"box_end"}));
    EXPECT_EQ(mines->m_symbolStates[2], (std::vector<std::string>{"symbol_2"}));
    EXPECT_EQ(mines->m_symbolStates[6], (std::vector<std::string>{"symbol_1"}));
    EXPECT_EQ(mines->m_scores[2]->text(), Game::Slots::BVMSlotUtil::points(int64_t(5), false));
    EXPECT_EQ(mines->m_scores[6]->text(), Game::Slots::BVMSlotUtil::points(int64_t(12), false));
    EXPECT_FALSE(mines->isChoosable(3));
    EXPECT_FALSE(mines->isChoosable(7));
    EXPECT_TRUE(mines->isChoosable(1));
    EXPECT_TRUE(takeShown());
    EXPECT_EQ(mines->m_textWin->text(), Game::Slots::BVMSlotUtil::points(int64_t(17), false));
    EXPECT_EQ(mines->m_historyPos, (std::vector<int32_t>{3, 7}));
}

TEST_F(SlotMinesGame, APrizeThenATakeEndsASecondAfterTheTakeReplyWithTheWin)
{
    openMines();
    started();
    EXPECT_FALSE(takeShown());
    probe.press(mines->m_buttons[4]->node());
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].names(), "user_id,act,bonus_id,cell,key,handle,log_id");
    EXPECT_EQ(posted[1].attr("cell"), "5");
    answer(1, cellReply(5, 3, 2500, 2500, "bonus"));
    EXPECT_EQ(mines->m_symbolStates[4].back(), "symbol_3");
    EXPECT_TRUE(takeShown());
    EXPECT_EQ(w->m_modelSlot->bonusWin(), 25);
    // The model already holds 25 when the reply is handled; the text is checked after just over a
    // second of 20 ms ticks.
    tick(51);
    EXPECT_EQ(mines->m_textWin->text(), Game::Slots::BVMSlotUtil::points(int64_t(25), false));
    mines->onTake();
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[2].attr("bonus_act"), "take");
    // The take reply carries no win, so the 25 reported at the end comes from the earlier prize.
    // The turn finishes at once, while the end event waits: 49 ticks are just short of one second
    // and two more pass it.
    answer(2, "<data/>");
    EXPECT_EQ(finishes(), 1u);
    tick(49);
    EXPECT_EQ(count(BVES::eBonusEnd), 0u);
    tick(2);
    ASSERT_EQ(count(BVES::eBonusEnd), 1u);
    EXPECT_EQ(lastEnd()->id(), 28);
    EXPECT_EQ(lastEnd()->win(), 25);
    EXPECT_TRUE(played("bonus_win"));
}

TEST_F(SlotMinesGame, AMineHidesTheTakeAndOneThatEndsTheBonusEndsItWithNothing)
{
    openMines();
    started();
    mines->selectCell(2);
    answer(1, cellReply(2, 4, 300, 300, "bonus"));
    ASSERT_TRUE(takeShown());
    mines->selectCell(8);
    // Symbol 0 is the mine. State "bonus" keeps the bonus running although the win of 300 stays,
    // so what hides the take here is the mine and not the end of the bonus.
    answer(2, cellReply(8, 0, 0, 300, "bonus"));
    EXPECT_EQ(mines->m_symbolStates[7].back(), "mine");
    EXPECT_FALSE(takeShown());
    EXPECT_TRUE(played("bonus_loop_stop"));

    // A fresh bonus that ends on its first box, a mine with a win of 0.
    mines->bonusExit();
    posted.clear();
    // The sound list grows across bonuses; clearing it ties the later check for a missing
    // "bonus_win" to the second bonus alone.
    w->m_soundsPlayed.clear();
    const size_t ends = count(BVES::eBonusEnd);
    started();
    mines->selectCell(1);
    answer(1, cellReply(1, 0, 0, 0, "spin"));
    EXPECT_EQ(finishes(), 1u);
    // An ending mine holds the end event longer than a take does: it comes between 299 and 301
    // ticks, about six seconds.
    tick(299);
    EXPECT_EQ(count(BVES::eBonusEnd), ends);
    tick(2);
    ASSERT_EQ(count(BVES::eBonusEnd), ends + 1);
    EXPECT_EQ(lastEnd()->win(), 0);
    EXPECT_FALSE(played("bonus_win"));
    EXPECT_EQ(mines->m_textWin->text(), "0");
}

TEST_F(SlotMinesGame, ARepliedBoxTheScreenDoesNotHaveIsIgnored)
{
    openMines();
    // Box 12 is dropped from the history together with its 500, so the restored win is the 100 of
    // box 4. m_win keeps the raw hundredths, unlike the shown texts.
    started("12:1:500,4:2:100");
    EXPECT_EQ(mines->m_historyPos, (std::vector<int32_t>{4}));
    mines->selectCell(1);
    const size_t before = logged("ignored").size();
    // The same request is answered three times, each time with a box outside the screen; a 0 would
    // become index -1. The replies also say "spin" and a win of 200, so acting on any of them
    // would show up as a finished turn or a changed win.
    for (const char* cell : {"0", "10", "-3"}) {
        answer(1, "<data><info cell=\"" + std::string(cell) + "\" symbol_step=\"1\" win_step=\"100\" win=\"200\" state=\"spin\"/></data>");
    }
    EXPECT_EQ(logged("ignored").size(), before + 3);
    EXPECT_EQ(finishes(), 0u);
    EXPECT_EQ(mines->m_win, 100);
    EXPECT_TRUE(mines->isChoosable(2)) << "the player chooses on";
}

} // namespace
} // namespace BV::Test::SlotBonus
