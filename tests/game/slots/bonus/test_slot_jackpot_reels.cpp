// The jackpot-reels award inside the script machine, its one step answered by the test: the
// full or partial jackpot's text with the amount, the confirmation, balance steps and the end
// on their timers, a reply without information, and a retirement that cancels what is left.
#include "tests/game/slots/bonus/BVSlotBonusFixture.h"

#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/bonus/BVVSlotBonusJackpotReels.h"
#include "platform/scene/BVGraphics.h"

#include <gtest/gtest.h>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVVSlotBonusJackpotReels;

// Covers the two edges of the replacement: a text with several marks gets the amount at both of
// them, and text that holds no full mark stays as it is. In the last case "#scor" is one letter
// short, so "#scor #score" with 1 gives "#scor 1".
TEST(SlotJackpotReelsText, EveryScoreMarkTakesTheAmount)
{
    struct Case {
        std::string text, amount, shown;
    };
    const Case cases[] = {
        {"Jackpot! #score won", "2 500", "Jackpot! 2 500 won"},
        {"#score and #score", "7", "7 and 7"},
        {"No amount here", "7", "No amount here"},
        {"", "7", ""},
        {"#scor #score", "1", "#scor 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVVSlotBonusJackpotReels::withScore(c.text, c.amount), c.shown) << c.text;
}

struct SlotJackpotReelsGame : SlotBonusFixture {
    std::shared_ptr<BVVSlotBonusJackpotReels> jackpot;
    void openJackpot()
    {
        open();
        jackpot = n->componentInChildren<BVVSlotBonusJackpotReels>(true);
        ASSERT_TRUE(jackpot);
        jackpot->m_strJackpotAll = "All of it: #score";
        jackpot->m_strJackpotPart = "A part: #score";
    }
};

TEST_F(SlotJackpotReelsGame, TheAmountShowsInTheTextOfTheBetAndTheStepsFollowOnTheirTimers)
{
    for (bool max : {true, false}) {
        SCOPED_TRACE(max);
        posted.clear();
        // Both rounds run on one open machine, so its events and confirmations pile up. That is
        // why the counts are read before the announcement and compared as differences, and why
        // posted is emptied at the top of the loop.
        if (!jackpot)
            openJackpot();
        auto m = w->m_modelSlot;
        if (max) {
            m->coinCurrentSet(m->coinCount());
            // The bet is at its maximum here with both coin and group at their highest. The second
            // round lowers the coin alone and leaves the group where this round put it, which is
            // enough for isBetMax() to turn false.
            m->groupCurrentSet(m->groupCount());
        } else
            m->coinCurrentSet(1);
        ASSERT_EQ(m->isBetMax(), max);
        const size_t ends = count(BVES::eBonusEnd), finished = finishes();
        announce(29);
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].names(), "user_id,act,bonus_id,bonus_act,key,handle,log_id");
        answer(0, R"(<data><info win="250075"/></data>)");
        // The reply gives the win in hundredths and the fraction is cut: 250075 becomes 2500, and
        // the 75 is dropped from the text, the model and the end record alike.
        const std::string amount = Game::Slots::BVMSlotUtil::points(int64_t(2500), false);
        EXPECT_EQ(jackpot->m_txtInfo->text(), (max ? "All of it: " : "A part: ") + amount);
        EXPECT_EQ(m->bonusWin(), 2500);
        // A tick is 20 ms, so 99 of them stop at 1.98 s, just before the confirmation, and two
        // more pass the 2 s mark. The 400 that follow bring the total to 10.02 s, by which time
        // the award has ended.
        tick(99);
        EXPECT_EQ(finishes(), finished);
        tick(2);
        EXPECT_EQ(finishes(), finished + 1) << "confirmed 2 s after the reply";
        tick(400);
        EXPECT_EQ(count(BVES::eBonusEnd), ends + 1);
        EXPECT_EQ(lastEnd()->win(), 2500);
        EXPECT_FALSE(jackpot->isShow());
    }
}

TEST_F(SlotJackpotReelsGame, AReplyWithoutInformationShowsSomeAndStillEnds)
{
    openJackpot();
    announce(29);
    answer(0, "");
    EXPECT_NE(jackpot->m_txtInfo->text().find("some"), std::string::npos);
    // The same 10.02 s as the answered case needs, so the empty reply must go through the whole
    // chain of steps, with a win of 0 and one confirmation.
    tick(501);
    ASSERT_EQ(count(BVES::eBonusEnd), 1u);
    EXPECT_EQ(lastEnd()->win(), 0);
    EXPECT_EQ(finishes(), 1u);
}

TEST_F(SlotJackpotReelsGame, RetiringCancelsTheStepsLeft)
{
    openJackpot();
    announce(29);
    answer(0, R"(<data><info win="100000"/></data>)");
    // One second in, which is before the confirmation at 2 s, so the retirement meets the chain
    // with its steps still waiting.
    tick(50);
    jackpot->retire(false);
    for (const char* step : {"sendTurnMakeAfterGame", "requestBalance", "updateBalance", "bonusExit"})
        EXPECT_FALSE(jackpot->pending(step)) << step;
    // Twelve seconds, longer than the whole chain takes, so a timer that outlived the retirement
    // would show up in the counts below.
    tick(600);
    EXPECT_EQ(finishes(), 0u) << "the confirmation had not run yet";
    EXPECT_EQ(count(BVES::eBonusEnd), 0u);
}

} // namespace
} // namespace BV::Test::SlotBonus
