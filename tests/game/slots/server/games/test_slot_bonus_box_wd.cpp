// The box bonus inside a machine, the server played on the bus: the start, a board rebuilt from
// the history with its last box opening, a pick, the end with and without points.

#include "tests/game/slots/server/games/BVSlotBoardFixture.h"

#include "game/slots/server/games/BVVSlotBonusBoxWd.h"
#include "platform/engine/BVAnimator.h"

namespace BV::Test::SlotGames {
namespace {

using Slot::Bonus::BVVSlotBonusWD;

// Starts a board of six boxes under id 21 for each test. SetUp drains the one-shot sounds as its
// last step, so a test that compares the clip list sees only what it caused itself.
struct SlotBoxWd : SlotBoardFixture {
    std::shared_ptr<BVVSlotBonusWD> g;
    void SetUp() override
    {
        openWith("slots_wd", [this](BVWSlot& s) { g = BVVSlotBonusWD::build(s.node(), 6); });
        ASSERT_TRUE(g && g->isCreate());
        init(21);
        ASSERT_TRUE(g->isOpen());
        oneShots();
    }
    // Boxes count from 1 here, as in the server's pos, while the vectors count from 0.
    std::string state(int box) const { return g->m_boxesContent[static_cast<size_t>(box - 1)]->currentState(); }
    std::string points(int box) const
    {
        return text(Slot::Bonus::Board::textIn(g->m_boxesContent[static_cast<size_t>(box - 1)]->node()));
    }
    bool outlineLit() const { return g->m_winTextOutline->isEnabled(); }
};

TEST_F(SlotBoxWd, AStartOpensEveryBoxAndShowsZero)
{
    EXPECT_EQ(g->m_id, 21);
    EXPECT_EQ(loopClip(), "bonus_loop");
    for (const auto& b : g->m_boxes)
        EXPECT_FALSE(b->isEnable());
    EXPECT_EQ(state(1), "start_content");
    bonusOffer("", 21, "actions=\"select\" game=\"start\" win=\"0\"");
    for (const auto& b : g->m_boxes)
        EXPECT_TRUE(b->isEnable());
    EXPECT_EQ(text(g->m_winText), "0");
}

TEST_F(SlotBoxWd, APickedBoxLosesItsButtonAtOnceAndTheOthersWaitForTheNextOffer)
{
    bonusOffer("", 21, "actions=\"select\" game=\"start\" win=\"0\"");
    // Index 2 is box 3, hence pos="3" in the turn.
    g->m_boxes[2]->m_btn->press();
    EXPECT_EQ(turnText(lastTurn()), "<turn place=\"1\" action=\"select\" pos=\"3\"/>");
    EXPECT_FALSE(shown(g->m_boxes[2]));
    for (size_t i : {0u, 1u, 3u, 4u, 5u}) {
        EXPECT_TRUE(shown(g->m_boxes[i])) << i;
        EXPECT_FALSE(g->m_boxes[i]->isEnable()) << i;
    }
    // A result that does not end changes nothing on the board but its sound.
    bonusResult(21, "action=\"select\" game=\"continue\" pos=\"3\" plus=\"40\" win=\"40\"");
    EXPECT_EQ(oneShots(), (std::vector<std::string>{"bonus_win"}));
    EXPECT_EQ(state(3), "start_content");
    EXPECT_FALSE(g->m_boxes[0]->isEnable());
    EXPECT_EQ(g->m_win, 40);
}

TEST_F(SlotBoxWd, AContinueHistorySetsTheEarlierBoxesAndOpensTheLastWithItsTotalLater)
{
    // In a history entry the first number is the box and the last its points, so 2:0:150 is box 2
    // with 150. The points of the boxes on the board, 150 + 0 + 40, make the 190 in win; the 10 of
    // box 9 is not part of it.
    bonusOffer("", 21, "actions=\"select\" game=\"continue\" win=\"190\" history=\"2:0:150,5:0:0,4:0:40,9:0:10\"");
    // Box 9 is off the board of six: skipped, so box 4 is the last.
    EXPECT_EQ(g->m_historyPos, (std::vector<int32_t>{2, 5, 4}));
    // Earlier boxes go straight to a final state chosen by their points: 150 gives treasure, 0
    // gives empty. The last box gets an opening state instead, and it alone shows its points as
    // text.
    EXPECT_EQ(state(2), "coffin_treasure");
    EXPECT_EQ(state(5), "coffin_empty");
    EXPECT_EQ(state(4), "open_coffin_treasure");
    EXPECT_EQ(points(4), "40");
    EXPECT_EQ(points(2), "");
    for (int b : {2, 4, 5})
        EXPECT_FALSE(shown(g->m_boxes[static_cast<size_t>(b - 1)])) << b;
    EXPECT_TRUE(g->m_boxes[0]->isEnable());
    EXPECT_EQ(text(g->m_winText), "");
    // After 1.25 s it is still too early for the total, after 1.35 s it is there. The outline
    // lights with it and is out again by 1.85 s.
    run(1.25);
    EXPECT_EQ(text(g->m_winText), "");
    run(0.1);
    EXPECT_EQ(text(g->m_winText), "190");
    EXPECT_TRUE(outlineLit());
    run(0.5);
    EXPECT_FALSE(outlineLit());
}

TEST_F(SlotBoxWd, TheEndWithoutPointsLosesAndEndsAfterThreeSeconds)
{
    bonusOffer("", 21, "actions=\"select\" game=\"start\" win=\"0\"");
    g->selectBox(1);
    // Drops whatever the pick itself played, so the next check covers the result alone.
    oneShots();
    bonusResult(21, "action=\"select\" game=\"end\" pos=\"1\" plus=\"0\" win=\"0\"");
    EXPECT_EQ(oneShots(), (std::vector<std::string>{"bonus_lose"}));
    EXPECT_EQ(state(1), "open_coffin_empty");
    // 2.95 s and 3.05 s bracket the wait of three seconds. Without points the popup must stay
    // hidden all through it.
    run(2.95);
    EXPECT_EQ(ends(), 0);
    EXPECT_FALSE(g->m_winPopup->activeSelf());
    run(0.1);
    ASSERT_EQ(ends(), 1);
    EXPECT_EQ(lastResult(BVES::eBonusEnd)->win(), 0);
    EXPECT_FALSE(g->isShow());
}

TEST_F(SlotBoxWd, TheEndWithPointsShowsThePopupAtOneAndAHalfSecondsAndEndsAtFourAndAHalf)
{
    bonusOffer("", 21, "actions=\"select\" game=\"continue\" win=\"100\" history=\"2:0:100\"");
    g->selectBox(6);
    oneShots();
    // The opened box shows its own plus of 150, while the popup shows the total of 250, which
    // includes the 100 from the history.
    bonusResult(21, "action=\"select\" game=\"end\" pos=\"6\" plus=\"150\" win=\"250\"");
    EXPECT_EQ(oneShots(), (std::vector<std::string>{"bonus_win"}));
    EXPECT_EQ(state(6), "open_coffin_treasure");
    EXPECT_EQ(points(6), "150");
    // The steps add up from the result: 1.45 s and 1.55 s bracket the popup, 4.45 s and 4.55 s
    // bracket the end.
    run(1.45);
    EXPECT_FALSE(g->m_winPopup->activeSelf());
    run(0.1);
    EXPECT_TRUE(g->m_winPopup->activeSelf());
    EXPECT_EQ(text(Slot::Bonus::Board::textIn(g->m_winPopup)), "YOU WON\n250 POINTS");
    EXPECT_TRUE(has(oneShots(), "bonus_end"));
    run(2.9);
    EXPECT_EQ(ends(), 0);
    run(0.1);
    ASSERT_EQ(ends(), 1);
    EXPECT_EQ(lastResult(BVES::eBonusEnd)->win(), 250);
}

TEST_F(SlotBoxWd, ANegativePlusPlaysNothingAndOtherIdsAreIgnored)
{
    bonusOffer("", 21, "actions=\"select\" game=\"start\" win=\"0\"");
    // A plus below zero is not treated like 0, which sounds as a loss when the bonus ends.
    bonusResult(21, "action=\"select\" game=\"continue\" pos=\"1\" plus=\"-5\" win=\"0\"");
    EXPECT_TRUE(oneShots().empty());
    bonusOffer("", 3, "actions=\"select\" game=\"continue\" history=\"1:0:50\"");
    bonusResult(8, "action=\"select\" game=\"end\" pos=\"1\" plus=\"50\" win=\"50\"");
    // Five seconds outlast the longer ending of 4.5 s, so an end taken from id 8 by mistake would
    // show up in ends().
    run(5.0);
    EXPECT_EQ(state(1), "start_content");
    EXPECT_EQ(ends(), 0);
    EXPECT_TRUE(g->m_boxes[0]->isEnable());
}

} // namespace
} // namespace BV::Test::SlotGames
