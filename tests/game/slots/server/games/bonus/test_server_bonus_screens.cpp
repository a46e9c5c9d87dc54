// The kit machine's bonus screens on each device profile: the checks of what a person meets
// (targets, safe area, texts, contrast) with the ring ready to spin and opened on its symbol,
// the free-spin roulette ready and at rest on its result, the quest choosing and deciding, and
// the multi-roulette showing a spin's win, the race ready to throw, after a drive and over;
// with a display, drawn to be looked at.
#include "tests/game/slots/kit/BVSlotKitFixture.h"
#include "tests/game/slots/server/games/bonus/BVSlotServerBonusFixture.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVShippedTexts.h"

#include "core/BVData.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVSlotBonusesInstall.h"
#include "game/slots/server/games/BVVSlotBonusExpanding.h"
#include "game/slots/server/games/BVVSlotBonusFreeSpins.h"
#include "game/slots/server/games/BVVSlotBonusMultiRoulette.h"
#include "game/slots/server/games/BVVSlotBonusQuest.h"
#include "game/slots/server/games/BVVSlotBonusRace.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVControls.h"

#include <filesystem>

#ifdef BV_SLOTS_SERVER_BONUS_WINDOW
#include "tests/window/BVDeviceShots.h"
#endif

namespace BV::Test::SlotKit {
namespace {

using Slot::Bonus::BVVSlotBonusExpandingRoulette;
using Slot::Bonus::BVVSlotBonusFreespinAndMultiOnRoulette;
using Slot::Bonus::BVVSlotBonusFreespinQuest;
using Slot::Bonus::BVVSlotBonusMultiRoulette;
using Slot::Bonus::BVVSlotBonusRacegame;
using Slot::Slots::BVWSlot;

// Each helper brings one bonus to a known state: it opens the bonus by id, sends the server's
// messages and ticks until the picture is at rest. The ids in open() and in the messages must
// agree. The game is looked up under the same root each time, so calling a helper again drives the
// same object from the start.
struct BonusScreen : KitBonusScreen {
    std::shared_ptr<BVVSlotBonusExpandingRoulette> ringOpened(bool spun)
    {
        auto g = game<BVVSlotBonusExpandingRoulette>();
        open(12);
        // The offer already carries the outcome, symbol 6, so spin() below needs no further answer
        // from the server.
        bonusOffer(12, "actions=\"end\" symbol_expanding=\"6\"");
        tick(2);
        if (spun) {
            g->spin();
            tick(300);
        }
        return g;
    }
    std::shared_ptr<BVVSlotBonusFreespinAndMultiOnRoulette> rouletteAtRest(bool spun)
    {
        auto g = game<BVVSlotBonusFreespinAndMultiOnRoulette>();
        open(9);
        // Both choices are answered before the first tick: step 1 wins 20 free spins and step 2 a
        // multiplier of 2, which the info text later shows together.
        bonusOffer(9, "actions=\"select\" step_bonus=\"1\" game=\"start\"");
        bonusResult(9, "action=\"select\" step_bonus=\"1\" win_freespins=\"20\" pos=\"1\"");
        bonusOffer(9, "actions=\"select\" step_bonus=\"2\"");
        bonusResult(9, "action=\"select\" step_bonus=\"2\" win_multiplicator=\"2\" pos=\"1\"");
        tick(2);
        if (spun) {
            // The wheel is started and stopped by two presses; the long wait after the stop lets
            // it run down to its result.
            g->clickSpin();
            tick(20);
            g->clickStop();
            tick(250);
        }
        return g;
    }
    std::shared_ptr<BVVSlotBonusFreespinQuest> questDeciding(bool deciding)
    {
        auto g = game<BVVSlotBonusFreespinQuest>();
        open(14);
        // One history entry with "select" leaves the boxes to choose from; a second entry with
        // "collect,decline" brings up the panel that asks for a decision, which needs the longer
        // wait.
        if (!deciding) {
            bonusOffer(14, "actions=\"select\" history=\"2:10\"");
            tick(2);
            return g;
        }
        bonusOffer(14, "actions=\"collect,decline\" history=\"2:10,4:15\"");
        tick(170);
        return g;
    }
    std::shared_ptr<BVVSlotBonusMultiRoulette> multiShown()
    {
        auto g = game<BVVSlotBonusMultiRoulette>();
        open(15);
        // The win on screen follows from this entry and the table's bet of 20: 10 * 4 * 20 = 800.
        // The wait covers the whole spin, so the text is read at rest.
        bonusOffer(15, "actions=\"continue\" history=\"10:4\"");
        tick(450);
        return g;
    }
    // The race resumed after `history` with one more throw shown when `dice` is above 0.
    std::shared_ptr<BVVSlotBonusRacegame> raceAt(const std::string& history, int dice = 0,
                                                  const std::string& state = "continue")
    {
        auto g = game<BVVSlotBonusRacegame>();
        open(7);
        // The first number of each history entry is a throw and moves the chip on from cell 1:
        // "3:10" puts it on cell 4, and throws of 3, 4, 2 and 1 on cell 11.
        bonusOffer(7, "actions=\"dice\" history=\"" + history + "\" game=\"continue\" win=\"30\"");
        tick(20);
        if (dice > 0)
            thrown(g, dice, state);
        return g;
    }
    void thrown(const std::shared_ptr<BVVSlotBonusRacegame>& g, int dice, const std::string& state = "continue")
    {
        // The throw is asked for first and answered after, as in play. The answer's win of 80 is
        // the 30 from the offer in raceAt() plus the 50 of this throw.
        g->dice();
        bonusResult(7, "diceres=\"" + std::to_string(dice) + "\" curpay=\"50\" win=\"80\" game=\"" + state + "\"");
        // The die and the path ahead take 3.7 s; the chip drives till it stops.
        tick(200);
        // The drive's length depends on the throw, so the loop watches the flag. The cap of 500
        // ticks turns a chip that never stops into a failed check instead of a hanging test.
        for (int i = 0; i < 500 && g->m_track.m_isMove; ++i)
            tick(1);
        tick(2);
    }
    // The chip's centre and the centre of track cell `c`, in the screen's units.
    static Platform::BVVector2 centre(const Platform::BVNodePtr& n)
    {
        // World coordinates, because the chip and the cells need not share a parent.
        const auto r = n->worldRect();
        return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    }
    static void onCell(const std::shared_ptr<BVVSlotBonusRacegame>& g, int c)
    {
        // Cells are counted from 1 and the list from 0, so cell 4 is entry 3; `c` must be at least
        // 1. Half a unit is allowed for rounding.
        const auto chip = centre(g->m_chipNode), cell = centre(g->m_cellNodes[static_cast<size_t>(c - 1)]);
        EXPECT_NEAR(chip.x, cell.x, 0.5f) << "cell " << c;
        EXPECT_NEAR(chip.y, cell.y, 0.5f) << "cell " << c;
    }
};

TEST_P(BonusScreen, TheRingPassesTheChecksReadyAndOpened)
{
    auto g = ringOpened(false);
    ASSERT_TRUE(g->isShow());
    // Checked on its own because pressable() skips disabled buttons and would pass without
    // measuring anything.
    EXPECT_TRUE(g->m_btnSpin->isEnable());
    pressable({g->m_btnSpin});
    EXPECT_EQ(check(root), "") << "ready";
    // Reopens the same ring, so `g` stays valid for the checks below.
    ringOpened(true);
    EXPECT_TRUE(g->isRingOpen());
    // The resting angle that belongs to the offered symbol 6; the two change together.
    EXPECT_FLOAT_EQ(g->angle(), 324.0f);
    EXPECT_EQ(check(root), "") << "opened";
}

TEST_P(BonusScreen, TheFreeSpinRoulettePassesTheChecksReadyAndAtRest)
{
    auto g = rouletteAtRest(false);
    ASSERT_TRUE(g->isShow());
    // Both buttons can be passed in either state, as the one that cannot be pressed now is
    // skipped.
    pressable({g->m_btnSpin, g->m_btnStop});
    EXPECT_EQ(check(root), "") << "ready";
    g = rouletteAtRest(true);
    EXPECT_FALSE(g->m_isSpinMin);
    EXPECT_EQ(g->m_info->text(), "Free spins: 20, multiplier x2");
    EXPECT_EQ(check(root), "") << "at rest";
}

TEST_P(BonusScreen, TheQuestPassesTheChecksChoosingAndDeciding)
{
    auto g = questDeciding(false);
    ASSERT_TRUE(g->isShow());
    pressable(g->m_boxes);
    EXPECT_EQ(check(root), "") << "choosing";
    g = questDeciding(true);
    // Has to hold before the next line: with the panel hidden, its buttons would be skipped and
    // their size never checked.
    ASSERT_TRUE(g->m_continue->activeSelf());
    pressable(g->m_continue_btns);
    EXPECT_EQ(check(root), "") << "deciding";
}

TEST_P(BonusScreen, TheMultiRoulettePassesTheChecksShowingASpin)
{
    auto g = multiShown();
    ASSERT_TRUE(g->isShow());
    EXPECT_FALSE(g->m_isSpinMin);
    // Covers the spin count and each factor of the win, so a lost bet or multiplier shows up here.
    EXPECT_EQ(g->m_info->text(), "Spin 1 of 3. Win 10*4*20 = 800 points");
    EXPECT_EQ(check(root), "");
}

TEST_P(BonusScreen, TheRacePassesTheChecksReadyAfterADriveAndOver)
{
    auto g = raceAt("3:10");
    ASSERT_TRUE(g->isShow());
    ASSERT_TRUE(g->m_chipNode->activeInHierarchy());
    onCell(g, 4);
    pressable({g->m_btn});
    // One throw of five is spent by the history, which leaves 4; the drive further down brings it
    // to 3.
    EXPECT_EQ(g->m_lblAttempts->text(), "4");
    EXPECT_EQ(check(root), "") << "ready";
    // Every cell of the track stands whole on the track, none over another.
    for (size_t i = 0; i < g->m_cellNodes.size(); ++i)
        for (size_t j = i + 1; j < g->m_cellNodes.size(); ++j) {
            // Two cells are apart when, on either axis, one ends before the other begins. Shared
            // edges are allowed: a cell from 0 to 10 and one starting at 10 pass. Starting `j`
            // after `i` compares each pair once.
            const auto a = g->m_cellNodes[i]->worldRect(), b = g->m_cellNodes[j]->worldRect();
            EXPECT_TRUE(a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                        b.y + b.height <= a.y)
                << "cells " << i + 1 << " and " << j + 1;
        }

    // The race is resumed at cell 4 again and a 4 is thrown, so the chip must end on cell 8.
    g = raceAt("3:10", 4);
    EXPECT_FALSE(g->m_track.m_isMove);
    onCell(g, 8);
    EXPECT_EQ(g->m_lblDie->text(), "4");
    ASSERT_TRUE(g->m_scoreNode->activeInHierarchy());
    EXPECT_EQ(g->m_lblAttempts->text(), "3");
    EXPECT_EQ(check(root), "") << "after a drive";
}

TEST_P(BonusScreen, TheRaceOverAtTheFinishShowsTheWin)
{
    // Four throws led to cell 11; the last one reaches the finish, which celebrates for 5 s.
    auto g = raceAt("3:0,4:0,2:0,1:0", 1, "end");
    // 1 + 3 + 4 + 2 + 1 + 1 = 12, the finish.
    onCell(g, 12);
    EXPECT_FALSE(g->m_btn->node()->activeInHierarchy());
    // The waits sample three moments in turn: the chip's celebration with the panel still hidden,
    // the panel with the win, and the bonus closed by itself. They depend on each other, so a
    // change in the celebration's length shifts all of them.
    tick(110);
    EXPECT_EQ(g->m_chipAnim, "ship_anim1");
    EXPECT_FALSE(g->m_gameoverNode->activeInHierarchy());
    tick(250);
    ASSERT_TRUE(g->m_gameoverNode->activeInHierarchy());
    // The amount is the win from the last result, not the 30 the race was resumed with.
    EXPECT_EQ(g->m_lblGameover->text(), Game::Slots::BVMSlotUtil::points(80, true));
    EXPECT_EQ(check(root), "") << "over";
    tick(160);
    EXPECT_FALSE(g->isShow());
}

// Runs each test once per device profile; the parameter reaches the screen through GetParam() in
// the KitBonusScreen constructor.
INSTANTIATE_TEST_SUITE_P(Profiles, BonusScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

#ifdef BV_SLOTS_SERVER_BONUS_WINDOW
struct ServerBonusShots : BVDeviceShots<BonusScreen> {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(ServerBonusShots, TheBonusesDrawn)
{
    auto ring = ringOpened(true);
    shoot("slot_server_ring");
    // The bonuses share one machine, so each is hidden before the next is opened, or it could
    // stand in the next picture.
    ring->hide();
    auto roulette = rouletteAtRest(true);
    shoot("slot_server_freespin_roulette");
    roulette->hide();
    auto quest = questDeciding(true);
    shoot("slot_server_quest");
    quest->hide();
    auto multi = multiShown();
    shoot("slot_server_multi_roulette");
    multi->hide();
    auto race = raceAt("3:0,4:0,2:0,1:0", 1, "end");
    // The same 110 + 250 ticks as in the finish test, when the win panel is up; the 160 after the
    // picture let the race close.
    tick(360);
    shoot("slot_server_race_over");
    tick(160);
    ASSERT_FALSE(race->isShow());
    raceAt("3:10");
    shoot("slot_server_race_ready");
    // `race` still points at the reopened race, since raceAt() finds the same component under the
    // root.
    thrown(race, 4);
    shoot("slot_server_race");
}

INSTANTIATE_TEST_SUITE_P(Profiles, ServerBonusShots, ::testing::ValuesIn(kEveryProfile), profileTestName);

#endif

} // namespace
} // namespace BV::Test::SlotKit
