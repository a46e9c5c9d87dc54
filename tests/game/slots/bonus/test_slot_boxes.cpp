// The boxes bonus inside the script machine, its steps answered by the test: the requests'
// order, a history that starts with boxes opened, the counter that waits for each flying win,
// the end five seconds after the script's last box, the wandering highlight, and a history that
// names a box the screen does not have.
#include "tests/game/slots/bonus/BVSlotBonusFixture.h"

#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/bonus/BVVSlotBonusBoxes.h"
#include "platform/scene/BVGraphics.h"

#include <gtest/gtest.h>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVVSlotBonusBoxes;

// Plays the boxes with replies written by the test. Requests gather in posted and are answered by
// their index, so a test can leave several open and choose when each reply comes.
struct SlotBoxesGame : SlotBonusFixture {
    std::shared_ptr<BVVSlotBonusBoxes> boxes;
    // Called by each test and not by a constructor, because the ASSERT macros need a function that
    // returns void.
    void openBoxes()
    {
        open("slots_m3xmas");
        boxes = n->componentInChildren<BVVSlotBonusBoxes>(true);
        ASSERT_TRUE(boxes);
        ASSERT_EQ(boxes->m_boxes.size(), 9u);
    }
    // Expects posted to be empty beforehand, since the start has to be its only request. A test
    // that starts the bonus again clears posted first, which also puts the start back at index 0.
    void started(const std::string& info = "<info step=\"0\" steps=\"3\" history=\"\"/>")
    {
        announce(25);
        ASSERT_EQ(posted.size(), 1u);
        answer(0, "<data>" + info + "</data>");
    }
    // Both wins are in hundredths: winStep is the box's own, win the total so far. The state
    // "bonus" keeps the game open, "spin" marks the last box.
    static std::string cellReply(int32_t step, int32_t steps, int64_t winStep, int64_t win, const std::string& state)
    {
        return "<data><info step=\"" + std::to_string(step) + "\" steps=\"" + std::to_string(steps) +
               "\" win_step=\"" + std::to_string(winStep) + "\" win=\"" + std::to_string(win) + "\" state=\"" +
               state + "\"/></data>";
    }
    // The lit boxes, 1-based.
    std::vector<int32_t> lit() const
    {
        std::vector<int32_t> out;
        for (int32_t k = 1; k <= 9; ++k)
            if (boxes->isLit(k))
                out.push_back(k);
        return out;
    }
};

TEST_F(SlotBoxesGame, TheStartAndEachBoxCarryTheirAttributesInOrder)
{
    openBoxes();
    announce(27); // the three-wheel jackpot is not built
    EXPECT_TRUE(posted.empty()) << "no game of that id here";
    announce(25);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].names(), "user_id,act,bonus_id,bonus_act,key,handle,log_id");
    EXPECT_EQ(posted[0].attr("bonus_id"), "25");
    EXPECT_EQ(posted[0].attr("bonus_act"), "start");
    EXPECT_FALSE(boxes->isShow()) << "shown when the start is answered";
    answer(0, "<data><info step=\"0\" steps=\"3\"/></data>");
    EXPECT_TRUE(boxes->isShow());
    // The fourth box by index goes out as cell 4: the list counts from 0, the script from 1.
    probe.press(boxes->m_boxes[3]->node());
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].names(), "user_id,act,bonus_id,cell,key,handle,log_id");
    EXPECT_EQ(posted[1].attr("cell"), "4");
    EXPECT_FALSE(boxes->isClosed(4));
    // The box's content keeps the states it was given in order: one from the start, one from the
    // opening. A state set twice or out of order would fail.
    EXPECT_EQ(boxes->m_contentStates[3], (std::vector<std::string>{"start_4", "cell_4"}));
}

TEST_F(SlotBoxesGame, AHistoryStartsWithItsBoxesOpenAndTheCounterAtTheirSum)
{
    openBoxes();
    // The empty entry between the commas and the one after the last comma are passed over. The
    // rest sum to 1500 + 250 = 1750, shown as 17 because the hundredths are dropped.
    started("<info step=\"2\" steps=\"4\" history=\"3:1500:0,,7:250:1,\"/>");
    EXPECT_EQ(boxes->m_textWin->text(), Game::Slots::BVMSlotUtil::points(int64_t(17), false));
    EXPECT_EQ(boxes->m_textSteps->text(), "2/4");
    for (int32_t k = 1; k <= 9; ++k)
        EXPECT_EQ(boxes->isClosed(k), k != 3 && k != 7) << k;
    // A box opened by the history goes to its end state, unlike one the player opens, which gets a
    // cell state.
    EXPECT_EQ(boxes->m_contentStates[2].back(), "end_3");
    EXPECT_EQ(boxes->m_win, 1750);

    // A box the screen does not have, and one that is no number: logged, skipped.
    boxes->bonusExit();
    posted.clear();
    const size_t before = logged("the history names box").size();
    // Box 12 lies outside 1 to 9 and x is no number, so each leaves one log line and adds nothing;
    // of the three entries only 300 counts.
    started("<info step=\"1\" steps=\"3\" history=\"12:500:0,x:100:0,2:300:0\"/>");
    EXPECT_EQ(logged("the history names box").size(), before + 2);
    EXPECT_EQ(boxes->m_win, 300);
    EXPECT_FALSE(boxes->isClosed(2));
}

TEST_F(SlotBoxesGame, TheCounterTakesEachWinWhenItArrivesAndTheLastBoxEndsTheBonusFiveSecondsLater)
{
    // Both passes use the same machine, so the second also shows that a bonus can start again
    // after it ended. Events and finishes are therefore counted from the values at the start of
    // each pass.
    for (bool effect : {false, true}) {
        SCOPED_TRACE(effect);
        posted.clear();
        if (!boxes)
            openBoxes();
        boxes->m_winEffect = effect;
        const size_t ends = count(BVES::eBonusEnd), finished = finishes();
        started();
        boxes->selectCell(4);
        answer(1, cellReply(1, 2, 300, 300, "bonus"));
        boxes->selectCell(6);
        // The state "spin" at step 2 of 2 closes the bonus. The model takes the total at once,
        // 2050 becoming 20, while the screen's counter waits for the flights.
        answer(2, cellReply(2, 2, 1750, 2050, "spin"));
        EXPECT_EQ(w->m_modelSlot->bonusWin(), 20) << "the machine's bonus win at once";
        EXPECT_EQ(boxes->m_textWin->text(), "") << "nothing has arrived yet";
        EXPECT_EQ(finishes(), finished + 1);
        EXPECT_EQ(boxes->m_boxesContent[5]->text(), Game::Slots::BVMSlotUtil::points(int64_t(17), false));
        tick(51); // the flights land
        if (effect) {
            EXPECT_EQ(boxes->m_textWin->text(), "") << "blank while the effect plays";
            tick(25);
        }
        EXPECT_EQ(boxes->m_textWin->text(), Game::Slots::BVMSlotUtil::points(int64_t(20), false));
        // Only boxes 4 and 6 were chosen, yet none is closed: the last box opens the remaining
        // ones as well.
        for (int32_t k = 1; k <= 9; ++k)
            EXPECT_FALSE(boxes->isClosed(k));
        EXPECT_EQ(count(BVES::eBonusEnd), ends);
        // Fills up to 250 ticks from the last reply, five seconds at 20 ms each: 51 have passed
        // without the effect and 51 + 25 = 76 with it, leaving 199 or 174.
        tick(250 - (effect ? 76 : 51));
        ASSERT_EQ(count(BVES::eBonusEnd), ends + 1);
        EXPECT_EQ(lastEnd()->id(), 25);
        EXPECT_EQ(lastEnd()->win(), 20);
        EXPECT_FALSE(boxes->isShow());
    }
}

TEST_F(SlotBoxesGame, TwoQuickTapsEachShowTheirOwnWin)
{
    openBoxes();
    started();
    // Both requests are out before either is answered, so each reply has to find its own box and
    // not the one chosen last.
    boxes->selectCell(1);
    boxes->selectCell(2);
    ASSERT_EQ(posted.size(), 3u);
    answer(1, cellReply(1, 3, 100, 100, "bonus"));
    answer(2, cellReply(2, 3, 900, 1000, "bonus"));
    EXPECT_EQ(boxes->m_boxesContent[0]->text(), Game::Slots::BVMSlotUtil::points(int64_t(1), false));
    EXPECT_EQ(boxes->m_boxesContent[1]->text(), Game::Slots::BVMSlotUtil::points(int64_t(9), false));
    // A reply without information changes nothing; the player opens another.
    boxes->selectCell(5);
    // The empty reply leaves the total at 1000 and does not count as a last box, so box 6 stays
    // closed.
    answer(3, "");
    EXPECT_EQ(boxes->m_win, 1000);
    EXPECT_TRUE(boxes->isClosed(6));
}

TEST_F(SlotBoxesGame, TheHighlightStepsOverTheClosedBoxesAndWraps)
{
    openBoxes();
    started();
    std::vector<int32_t> seen;
    for (int i = 0; i < 10; ++i) {
        // The highlight moves once in 25 ticks, half a second, so each pass sees exactly one step.
        tick(25);
        auto l = lit();
        ASSERT_EQ(l.size(), 1u) << i;
        seen.push_back(l[0]);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 1, 2}));

    // One box left: first of the row, never lit; elsewhere, lit on one tick and dark on the next.
    struct Case {
        int32_t left;
        std::vector<size_t> lights;
    };
    // With only box 1 left the light count stays 0 for four steps; with only box 5 left it goes 1,
    // 0, 1, 0.
    for (const auto& c : {Case{1, {0, 0, 0, 0}}, Case{5, {1, 0, 1, 0}}}) {
        SCOPED_TRACE(c.left);
        for (int32_t k = 1; k <= 9; ++k)
            if (k != c.left && boxes->isClosed(k)) {
                // Boxes are taken out by hand instead of being selected, so no request, win or
                // flight takes part in what the highlight does.
                boxes->m_boxes[static_cast<size_t>(k - 1)]->setInteractable(false);
                boxes->m_boxes[static_cast<size_t>(k - 1)]->node()->setActive(false);
            }
        // Clears the light left by the steps before, which would otherwise be counted in the first
        // result of the case.
        for (int32_t k = 1; k <= 9; ++k)
            boxes->m_outlines[static_cast<size_t>(k - 1)]->setActive(false);
        std::vector<size_t> lights;
        for (int i = 0; i < 4; ++i) {
            // Stepped directly instead of by ticks, so each call is one move of the highlight and
            // the four counts need no timing.
            boxes->flash();
            lights.push_back(lit().size());
        }
        EXPECT_EQ(lights, c.lights);
        // Reopen all for the next case.
        for (int32_t k = 1; k <= 9; ++k) {
            // The first case took out box 5, which the second needs as its one closed box; without
            // this it would have none left.
            boxes->m_boxes[static_cast<size_t>(k - 1)]->setInteractable(true);
            boxes->m_boxes[static_cast<size_t>(k - 1)]->node()->setActive(true);
        }
    }
}

} // namespace
} // namespace BV::Test::SlotBonus
