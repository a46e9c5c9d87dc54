// The two pick bonuses inside a machine, the server played on the bus: the treasure's size from
// the win against the bet, the cells picked, collected and declined, the board rebuilt from the
// history, the game-over panel and the end; the boxes opened from the server's table, the exit
// with and without points, the lamp over the places still open.

#include "tests/game/slots/server/games/BVSlotBoardFixture.h"

#include "game/slots/server/games/BVVSlotBonusTreasure.h"
#include "platform/engine/BVAnimator.h"

namespace BV::Test::SlotGames {
namespace {

using Slot::Bonus::BVVSlotBonusTreasure;
using Slot::Bonus::BVVSlotBonusTreasuryfind;

TEST(SlotTreasureSize, SpreadsTheWinToBetRatioOverFiveSizesLessForSmallBets)
{
    struct Case {
        int64_t win, bet;
        int32_t min, max, size;
    };
    // The rows fit q = win / bet, spread as (q - min) / (max - min) * 5 and rounded, then lowered
    // for small bets and held within 1 to 5. For 410 on 41, q is 10, which gives 5, and the bet
    // under 100 takes one off: 4. The rows with 40 and 41 pin the edge between the two deductions,
    // and those with bet 0 and range 5..5 pin the two cases where a divisor would be zero.
    const Case cases[] = {
        {300, 50, 0, 10, 2},   // q 6: 3, one less for a bet under 100
        {300, 30, 0, 10, 2},   // q 10: 5, three less for a bet of 40 or below
        {100, 200, 0, 10, 1},  // q 0: clamped up to 1
        {700, 100, 0, 10, 4},  // q 7: 3.5 rounds up, unchanged from 100 up
        {5000, 100, 0, 10, 5}, // q 50: clamped down to 5
        {400, 40, 0, 10, 2},   // 40 is still a small bet
        {410, 41, 0, 10, 4},   // 41 takes one less
        {0, 100, 0, 10, 1},    // a pick without a win
        {500, 0, 0, 10, 1},    // no bet: q 0
        {500, 100, 5, 5, 1},   // an empty range of ratios: the smallest
        {900, 100, 5, 10, 4},  // q 9 over 5..10: 4
    };
    for (const auto& c : cases) {
        // The size is a static function of its four arguments, so this test needs no machine or
        // board.
        EXPECT_EQ(BVVSlotBonusTreasuryfind::treasureSize(c.win, c.bet, c.min, c.max), c.size)
            << "win " << c.win << " bet " << c.bet << " range " << c.min << ".." << c.max;
    }
}

// Starts a board of five cells under id 8 for each test and drains the sounds of the start. No
// offer has been sent yet, so the cells are still closed when a test begins.
struct SlotTreasuryfind : SlotBoardFixture {
    std::shared_ptr<BVVSlotBonusTreasuryfind> g;
    void SetUp() override
    {
        openWith("slots_kingocean", [this](BVWSlot& s) { g = BVVSlotBonusTreasuryfind::build(s.node(), 5); });
        ASSERT_TRUE(g && g->isCreate());
        init(8);
        ASSERT_TRUE(g->isOpen());
        oneShots();
    }
    // The two offers differ only in their actions: select opens the cells for a pick,
    // collect,decline asks what to do with the pick just made. The history may be empty for a pick
    // only, where it means a fresh board.
    void pickOffer(const std::string& history = "") { bonusOffer("", 8, "actions=\"select\" history=\"" + history + "\""); }
    void decideOffer(const std::string& history) { bonusOffer("", 8, "actions=\"collect,decline\" history=\"" + history + "\""); }
    std::string cellState(int pos) const
    {
        return g->m_buttons[static_cast<size_t>(pos - 1)]->node()->component<Platform::BVAnimator>()->currentState();
    }
    std::shared_ptr<Platform::BVLabel> score(int pos) const { return g->m_scores[static_cast<size_t>(pos - 1)]; }
};

TEST_F(SlotTreasuryfind, AFreshOfferOpensEveryCellAndAPickSendsItsCellAndCountsDown)
{
    EXPECT_EQ(g->m_id, 8);
    EXPECT_EQ(g->cells(), 5);
    EXPECT_EQ(loopClip(), "bonus_loop_super");
    EXPECT_EQ(cellState(3), "normal3");
    pickOffer();
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(g->m_buttons[static_cast<size_t>(i - 1)]->isEnable()) << i;
    }
    // Three attempts with an empty history. The count falls to 2 on the press itself, before any
    // result arrives.
    EXPECT_EQ(text(g->m_txtAttempts), "3");
    EXPECT_EQ(text(g->m_txtAttemptsTitle), "Left:");
    g->m_buttons[1]->m_btn->press();
    ASSERT_TRUE(lastTurn());
    EXPECT_EQ(turnText(lastTurn()), "<turn place=\"1\" action=\"select\" pos=\"2\"/>");
    for (int i = 1; i <= 5; ++i) {
        EXPECT_FALSE(g->m_buttons[static_cast<size_t>(i - 1)]->isEnable()) << i;
    }
    EXPECT_EQ(text(g->m_txtAttempts), "2");
    // A second press while the cells are closed sends nothing.
    g->m_buttons[2]->m_btn->press();
    EXPECT_EQ(turns.size(), 1u);
}

TEST_F(SlotTreasuryfind, ADecisionOfferGreysTheEarlierPicksAndLeavesThePickOnOfferWhite)
{
    pickOffer();
    // The last entry, cell 5 with 1200, is the pick being decided; cell 3 before it is already
    // past and turns grey with a smaller score. Two entries leave 3 - 2 = 1 attempt.
    decideOffer("3:1:500,5:2:1200");
    for (int i = 1; i <= 5; ++i) {
        EXPECT_FALSE(g->m_buttons[static_cast<size_t>(i - 1)]->isEnable()) << i;
    }
    EXPECT_FLOAT_EQ(grey(g->m_buttons[2]), 0.5f);
    EXPECT_FLOAT_EQ(score(3)->node()->transform().localScale().x, 0.7f);
    EXPECT_FLOAT_EQ(grey(g->m_buttons[4]), 1.0f);
    EXPECT_FLOAT_EQ(score(5)->node()->transform().localScale().x, 1.0f);
    EXPECT_TRUE(g->m_btnCollect->isEnable());
    EXPECT_TRUE(g->m_btnDecline->isEnable());
    EXPECT_EQ(text(g->m_txtAttempts), "1");

    // Declining closes both decision buttons at once, without waiting for the server, so a second
    // answer cannot be pressed for the same offer.
    g->m_btnDecline->m_btn->press();
    EXPECT_EQ(turnText(lastTurn()), "<turn place=\"1\" action=\"decline\"/>");
    EXPECT_FALSE(g->m_btnCollect->isEnable());
    EXPECT_FALSE(g->m_btnDecline->isEnable());
    EXPECT_TRUE(has(oneShots(), "bonus_attempt_empty_super"));
    // Back to picking: the cells not yet picked open again, the picked ones stay grey.
    pickOffer("3:1:500,5:2:1200");
    EXPECT_TRUE(g->m_buttons[0]->isEnable());
    EXPECT_FALSE(g->m_buttons[2]->isEnable());
    // The history is the same as before, but under a select offer no pick is up for decision, so
    // the last one, cell 5, greys too.
    EXPECT_FLOAT_EQ(grey(g->m_buttons[4]), 0.5f);
}

TEST_F(SlotTreasuryfind, APickShowsItsTreasureAtOnceAndItsScoreASecondLater)
{
    pickOffer();
    g->selectCell(4);
    bonusResult(8, "action=\"select\" pos=\"4\" win=\"0\"");
    EXPECT_TRUE(has(oneShots(), "bonus_turn_super"));
    // Finding the prefix at position 0 means the state starts with it. The rest of the name is
    // left open here, as with the sprite name below.
    EXPECT_EQ(cellState(4).rfind("anim4_", 0), 0u) << cellState(4);
    ASSERT_TRUE(g->m_treasureImage[3]->sprite());
    EXPECT_EQ(g->m_treasureImage[3]->sprite()->name.rfind("slot_treasure_", 0), 0u);
    // The score must still be hidden right after the result, although the treasure is already on
    // the board.
    EXPECT_FALSE(shownLabel(score(4)));
    run(1.05);
    EXPECT_TRUE(shownLabel(score(4)));
    // A pick without a win shows an empty score.
    EXPECT_EQ(text(score(4)), "");
}

TEST_F(SlotTreasuryfind, TheGameOverPanelWaitsLongerAfterAPickThanAfterADecisionAndTheEndFollows)
{
    struct Case {
        const char* action;
        double overAfter;
    };
    // overAfter is the wait in seconds from the result to the panel. The end follows three seconds
    // after the panel, so at 6.5 s for a pick and at 4.5 s for a decision.
    for (const Case c : {Case{"select", 3.5}, Case{"collect", 1.5}, Case{"decline", 1.5}}) {
        SCOPED_TRACE(c.action);
        // Each round ends the bonus, so later rounds have to start it again on the same machine.
        if (!g->isOpen())
            init(8);
        pickOffer("1:0:700");
        // The count of ends runs on through the loop, so each round compares against its own
        // starting value.
        const int before = ends();
        // Each result carries win="900", decisions included, which shows that a decision ignores
        // this value and reports the 700 from the history.
        bonusResult(8, std::string("action=\"") + c.action + "\" pos=\"2\" win=\"900\" game=\"end\"");
        run(c.overAfter - 0.05);
        EXPECT_FALSE(g->m_gameover->activeSelf());
        run(0.1);
        EXPECT_TRUE(g->m_gameover->activeSelf());
        run(2.9);
        EXPECT_EQ(ends(), before);
        run(0.1);
        ASSERT_EQ(ends(), before + 1);
        auto res = lastResult(BVES::eBonusEnd);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->id(), 8);
        // A decision keeps the win of the pick before it.
        const int32_t win = std::string(c.action) == "select" ? 900 : 700;
        EXPECT_EQ(res->win(), win);
        EXPECT_FALSE(g->isShow());
        // The end also hides the scores, or a bonus started again on this board would show the old
        // ones.
        for (const auto& s : g->m_scores) {
            EXPECT_FALSE(shownLabel(s));
        }
    }
}

TEST_F(SlotTreasuryfind, AResumedBonusRedrawsItsPicksAndEndsWithTheLastPicksWin)
{
    decideOffer("2:0:300,9:0:50");
    // Cell 9 is off the board of five: skipped.
    EXPECT_EQ(text(score(2)), "300");
    EXPECT_TRUE(shownLabel(score(2)));
    EXPECT_EQ(cellState(2).rfind("anim2_", 0), 0u);
    EXPECT_FLOAT_EQ(grey(g->m_buttons[1]), 1.0f);
    // Only cell 2 counts as a pick: 3 - 1 = 2. The skipped entry uses up no attempt, and it does
    // not take the place of the last pick either, so cell 2 stays white.
    EXPECT_EQ(text(g->m_txtAttempts), "2");
    g->collect();
    EXPECT_TRUE(has(oneShots(), "bonus_attempt_win_super"));
    // This result has no win at all; the 300 on the panel and in the end comes from the history
    // entry of cell 2.
    bonusResult(8, "action=\"collect\" game=\"end\"");
    run(1.55);
    EXPECT_EQ(text(Slot::Bonus::Board::textIn(g->m_gameover)), "300");
    run(3.0);
    auto res = lastResult(BVES::eBonusEnd);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->win(), 300);
}

TEST_F(SlotTreasuryfind, NothingIsPickedBeforeTheFirstOffer)
{
    for (const auto& b : g->m_buttons) {
        EXPECT_FALSE(b->isEnable()) << b->node()->name();
    }
    const size_t before = turns.size();
    // Calls the method directly, past the disabled button, to show that the pick itself is refused
    // before an offer.
    g->selectCell(1);
    EXPECT_EQ(turns.size(), before) << "a pick before the offer goes out of turn";
    pickOffer();
    EXPECT_TRUE(g->m_buttons[0]->isEnable());
    g->selectCell(1);
    EXPECT_EQ(turns.size(), before + 1);
}

TEST_F(SlotTreasuryfind, OffersAndResultsOfAnotherBonusChangeNothing)
{
    pickOffer();
    // Both messages carry id 3 while this board was started with 8. The id alone has to keep them
    // out, since the result would otherwise be a valid end.
    bonusOffer("", 3, "actions=\"open\" table=\"2:100\"");
    bonusResult(3, "action=\"select\" pos=\"1\" win=\"500\" game=\"end\"");
    run(5.0);
    EXPECT_TRUE(g->isOpen());
    EXPECT_TRUE(g->m_buttons[0]->isEnable());
    EXPECT_EQ(ends(), 0);
}

// Starts a board of four boxes under id 3 for each test, with the sounds of the start drained.
struct SlotTreasureBoxes : SlotBoardFixture {
    std::shared_ptr<BVVSlotBonusTreasure> g;
    void SetUp() override
    {
        openWith("slots_kingocean", [this](BVWSlot& s) { g = BVVSlotBonusTreasure::build(s.node(), 4); });
        ASSERT_TRUE(g && g->isCreate());
        init(3);
        ASSERT_TRUE(g->isOpen());
        oneShots();
    }
    // The table holds one kind:value entry per box, in board order. In these tests 0 is a box
    // still closed, 1 an empty one, 2 points and 3 extra attempts, so 2:150 is a box with 150
    // points.
    void tableOffer(const std::string& actions, const std::string& table)
    {
        bonusOffer("", 3, "actions=\"" + actions + "\" table=\"" + table + "\"");
    }
    std::string content(int box) const
    {
        auto s = g->m_boxesContent[static_cast<size_t>(box - 1)]->sprite();
        // A box without a sprite gives an empty name, so a failed check reports a mismatch instead
        // of crashing.
        return s ? s->name : "";
    }
};

TEST_F(SlotTreasureBoxes, TheTableOpensTheBoxesWithTheirContentsAndCountsRoundsAndPoints)
{
    EXPECT_EQ(g->m_id, 3);
    EXPECT_EQ(loopClip(), "bonus_loop");
    for (const auto& b : g->m_boxes) {
        EXPECT_FALSE(b->isEnable());
    }
    tableOffer("open", "0:0,2:150,3:2,1:0");
    EXPECT_TRUE(shown(g->m_boxes[0]));
    EXPECT_TRUE(g->m_boxes[0]->isEnable());
    for (int i = 2; i <= 4; ++i) {
        EXPECT_FALSE(shown(g->m_boxes[static_cast<size_t>(i - 1)])) << i;
    }
    EXPECT_EQ(content(2), "slot_box_points");
    EXPECT_EQ(content(3), "slot_box_attempts");
    EXPECT_EQ(content(4), "slot_box_empty");
    // The three histories run in parallel, one entry per opened box. Box 3 with 3:2 is the second
    // entry: position 3, points 0, plus 2. Closed boxes such as box 1 leave no entry.
    EXPECT_EQ(g->m_historyPos, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(g->m_historyPoints, (std::vector<int32_t>{150, 0, 0}));
    EXPECT_EQ(g->m_historyPlus, (std::vector<int32_t>{0, 2, 0}));
    EXPECT_EQ(text(g->m_roundText), "2");
    EXPECT_EQ(text(g->m_winText), "150");

    g->m_boxes[0]->m_btn->press();
    // This bonus names the box in coord, where the other one names its cell in pos.
    EXPECT_EQ(turnText(lastTurn()), "<turn place=\"1\" action=\"open\" coord=\"1\"/>");
    EXPECT_FALSE(g->m_boxes[0]->isEnable());
}

TEST_F(SlotTreasureBoxes, EntriesPastTheBoardAndOtherActionsAreSkipped)
{
    // The fifth entry has no box among the four. If it were counted, the win would read 1050
    // instead of 150.
    tableOffer("open", "0:0,2:150,0:0,0:0,2:900");
    EXPECT_EQ(g->m_historyPos, (std::vector<int32_t>{2}));
    EXPECT_EQ(text(g->m_winText), "150");
    // Neither open nor exit: the histories empty, nothing else moves.
    tableOffer("wait", "2:100,2:100");
    EXPECT_TRUE(g->m_historyPos.empty());
    EXPECT_TRUE(shown(g->m_boxes[0]));
    EXPECT_EQ(text(g->m_winText), "150");
}

TEST_F(SlotTreasureBoxes, AResultOnlySoundsTheBoxJustOpened)
{
    struct Case {
        const char* turn;
        std::vector<std::string> clips;
    };
    // The clip follows from the result: a win sounds first of all, added attempts without a win
    // sound as an attempt, and neither as a loss. An exit stays silent even with the same zeros as
    // the loss.
    const Case cases[] = {
        {"actions=\"open\" win=\"150\" addopen=\"0\"", {"bonus_win"}},
        {"actions=\"open\" win=\"0\" addopen=\"2\"", {"bonus_attempt"}},
        {"actions=\"open\" win=\"0\" addopen=\"0\"", {"bonus_lose"}},
        {"actions=\"exit\" win=\"0\" addopen=\"0\"", {}},
    };
    tableOffer("open", "0:0,0:0,0:0,0:0");
    for (const auto& c : cases) {
        bonusResult(3, c.turn);
        // Reading the clips also empties the list, so each row is compared with its own sounds
        // only.
        EXPECT_EQ(oneShots(), c.clips) << c.turn;
    }
    // The board waits for the next offer.
    EXPECT_TRUE(g->m_historyPos.empty());
}

TEST_F(SlotTreasureBoxes, AnExitWithPointsShowsThePopupThenSendsExitAndEndsOnTheMachinesOffer)
{
    struct Case {
        const char* table;
        bool popup;
    };
    // The second table still has a closed box, 0:0, and no points: the exit must close that box
    // too and show no popup.
    for (const Case c : {Case{"2:150,1:0,1:0,1:0", true}, Case{"1:0,1:0,1:0,0:0", false}}) {
        SCOPED_TRACE(c.table);
        if (!g->isOpen())
            init(3);
        // Cleared in each round so that the count of one below covers this exit alone.
        turns.clear();
        const int before = ends();
        tableOffer("exit", c.table);
        for (const auto& b : g->m_boxes) {
            EXPECT_FALSE(b->isEnable());
        }
        // The steps add up to 1.55 s for the popup check, then 3.45 s with no turn yet and 3.55 s
        // with the turn sent. The wait is the same with and without a popup.
        run(1.55);
        EXPECT_EQ(g->m_winPopup->activeSelf(), c.popup);
        if (c.popup) {
            EXPECT_EQ(text(Slot::Bonus::Board::textIn(g->m_winPopup)), "150");
        }
        run(1.9);
        EXPECT_TRUE(turns.empty());
        run(0.1);
        ASSERT_EQ(turns.size(), 1u);
        EXPECT_EQ(turnText(lastTurn()), "<turn place=\"1\" action=\"exit\"/>");
        // Time alone does not end the bonus after the exit turn; the machine's next bet offer
        // does.
        run(5.0);
        EXPECT_EQ(ends(), before);
        offer("bet");
        ASSERT_EQ(ends(), before + 1);
        // The end reports 0 even in the round with 150 points, unlike the cell bonus, whose end
        // carries the win.
        EXPECT_EQ(lastResult(BVES::eBonusEnd)->win(), 0);
        EXPECT_FALSE(g->isShow());
    }
}

TEST_F(SlotTreasureBoxes, TheLampLightsTheOnlyOpenBoxOnOneTickAndLeavesItDarkOnTheNext)
{
    tableOffer("open", "0:0,0:0,0:0,0:0");
    // Only box 3 stays open.
    for (size_t i : {0u, 1u, 3u})
        g->m_boxes[i]->enable(false);
    // Ticks are called by hand, so the test depends on no timer. With a single box open the lamp
    // has only one place to go, which makes the lit box certain.
    g->flash();
    EXPECT_TRUE(lit(g->m_boxes[2]));
    g->flash();
    for (const auto& b : g->m_boxes) {
        EXPECT_FALSE(lit(b));
    }
    g->flash();
    EXPECT_TRUE(lit(g->m_boxes[2]));
}

} // namespace
} // namespace BV::Test::SlotGames
