// The prize wheel: its motion law as tables on a fixed frame time, the fountain and the lamps;
// then the wheel game inside the script machine, its steps answered by the test: the requests'
// order, the opening, the stop on the script's sector, the end record, several spins, a data
// update, a sector off the wheel, a reply without information and a retirement mid-game.
#include "tests/game/slots/bonus/BVSlotBonusFixture.h"

#include "game/slots/kit/BVMSlotConfig.h"
#include "game/slots/kit/BVSlotWheelMotion.h"
#include "game/slots/bonus/BVVSlotBonusWheel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "platform/scene/BVGraphics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVSlotWheelMotion;
using Game::Slots::BVVSlotBonusWheel;

// Each row starts from a rested wheel of six sectors, 60 degrees each, and names the sectors to
// move on by. From 2 to 1 the wheel goes forward five sectors and not back one, and from 3 to 3 it
// goes all six, so that each plan moves beyond its whole turn.
TEST(SlotWheelMotion, APlanTravelsATurnPlusTheSectorsBrakesAndRestsOnTheTarget)
{
    struct Case {
        int32_t from, to;
        float v0, t1, t2, rest;
        int32_t travel;
    };
    const Case cases[] = {
        {0, 4, 0.32f, 600.0f, 959.0f, 240.0f, 4},
        {2, 1, 0.32f, 780.0f, 1139.0f, 60.0f, 5},
        {3, 3, 0.43f, 900.0f, 1259.0f, 180.0f, 6},
        {5, 0, 0.32f, 720.0f, 1079.0f, 0.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        BVSlotWheelMotion m(6);
        // A start other than sector 0 is reached by a real spin, so the plan under test begins
        // from the angle that a finished spin leaves. A new motion already stands at 0.
        if (c.from != 0) {
            m.plan(c.from);
            runToRest(m);
            ASSERT_FLOAT_EQ(m.angleWheel, 60.0f * c.from);
        }
        m.plan(c.to);
        EXPECT_NEAR(m.v0, c.v0, 1e-6);
        EXPECT_NEAR(m.a, c.v0 * c.v0 / 720.0f, 1e-9);
        EXPECT_FLOAT_EQ(m.t1, c.t1);
        EXPECT_FLOAT_EQ(m.t2, c.t2);
        int32_t frames = 0;
        // Every edge of a turn plus the travel, and of the braking turn.
        EXPECT_EQ(runToRest(m, &frames), c.travel + 12);
        // The angle grows past several turns while moving and is folded back at rest. In the first
        // row 959 is 239 after two turns, and the wheel still has to stand on exactly 240.
        EXPECT_FLOAT_EQ(m.angleWheel, c.rest) << "brought back below 360 onto the sector";
        EXPECT_FLOAT_EQ(m.anglePointer, 0.0f);
        // Even speed up to t1, then about 720 / v0 ms of braking.
        const float even = (c.t1 - 60.0f * c.from) / c.v0;
        // Checks the braking time that is left after the even part, with a tenth of tolerance for
        // whole 20 ms frames. In the first row the even part is 600 / 0.32 = 1875 ms and the
        // braking 720 / 0.32 = 2250 ms, give or take 225.
        EXPECT_NEAR(frames * 20.0f - even, 720.0f / c.v0, 0.1f * 720.0f / c.v0);
    }
}

TEST(SlotWheelMotion, ThePointerKicksAtAnEdgeAndSettlesByATenthAFrame)
{
    BVSlotWheelMotion m(6, -14.0f);
    m.plan(1);
    // 0.32 degrees a ms: 6.4 a frame; the first edge at 30 degrees is passed in frame 5.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(m.step(20.0f).edge);
    EXPECT_TRUE(m.step(20.0f).edge);
    // The kick is the full -14 given to the constructor. The next two frames end at 38.4 and 44.8
    // degrees, short of the edge at 90, so the pointer only settles: -12.6, then -11.34.
    EXPECT_FLOAT_EQ(m.anglePointer, -14.0f);
    m.step(20.0f);
    EXPECT_FLOAT_EQ(m.anglePointer, -14.0f * 0.9f);
    m.step(20.0f);
    EXPECT_FLOAT_EQ(m.anglePointer, -14.0f * 0.9f * 0.9f);
}

TEST(SlotWheelMotion, TheFountainFollowsThePrizeBetweenTenAndFortyCoins)
{
    // The count is the prize's share of the largest prize times 40, but not below 10: 40 of 40
    // gives 40, and 10 of 40 gives 10. A maximum of 0 or an index outside the list also falls back
    // to 10.
    const std::vector<double> points{2, 4, 6, 8, 10, 40};
    struct Case {
        std::vector<double> points;
        int32_t index;
        double max;
        int32_t coins;
    };
    const Case cases[] = {
        {points, 3, 40.0, 10}, // 8 / 40 × 40 = 8, raised to 10
        {points, 5, 40.0, 40},
        {points, 4, 40.0, 10},
        {{1, 5, 8, 12, 15, 20}, 5, 0.0, 10}, // no list read
        {points, 6, 40.0, 10},               // off the list
        {points, -1, 40.0, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::Slots::wheelFountainCoins(c.points, c.index, c.max), c.coins) << c.index;
}

TEST(SlotWheelMotion, LampsBlinkTogetherAtRestAndTwoDrawnOnesLightWhileSpinning)
{
    // At rest the lamps all take the blink flag and nothing is drawn, so an empty draw function is
    // allowed here.
    EXPECT_EQ(Game::Slots::wheelLamps(4, false, true, nullptr), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(Game::Slots::wheelLamps(4, false, false, nullptr), (std::vector<bool>{false, false, false, false}));
    std::vector<int32_t> draws{1, 3};
    size_t k = 0;
    // Holds `draws` by reference, so giving it a new list changes what is drawn next. The counter
    // runs on and wraps by the list's length, so after two draws it is back at the first entry.
    auto draw = [&](int32_t n) {
        EXPECT_EQ(n, 4);
        return draws[k++ % draws.size()];
    };
    EXPECT_EQ(Game::Slots::wheelLamps(4, true, true, draw), (std::vector<bool>{false, true, false, true}));
    // Both draws may name the same lamp, and then just that one is lit.
    draws = {2, 2};
    EXPECT_EQ(Game::Slots::wheelLamps(4, true, false, draw), (std::vector<bool>{false, false, true, false}));
}

// ---------------------------------------------------------------- the game in the machine

struct SlotWheelGame : SlotBonusFixture {
    // The wheel game of a machine opened by openWheel(), which a test calls itself because some
    // need a hook before the machine is set up. A typical round is started(), spin(), an answer,
    // untilRest() and then the ticks up to the end.
    std::shared_ptr<BVVSlotBonusWheel> wheel;
    void openWheel(const std::function<void(const Platform::BVNodePtr&)>& before = {})
    {
        open("slots_paradise", before);
        wheel = n->componentInChildren<BVVSlotBonusWheel>(true);
        ASSERT_TRUE(wheel);
        // Gives the wheel a fixed 20 ms a frame, the length of a tick, so its motion matches the
        // tables above whatever the speed of the test machine.
        wheel->m_frameMs = [] { return 20.0f; };
    }
    bool spinShown() const { return wheel->m_btnSpin && wheel->m_btnSpin->node()->activeSelf(); }
    // The button can be visible and still locked, as it is between the spins of a longer game, so
    // the tests ask for the two separately.
    bool spinLive() const { return spinShown() && wheel->m_btnSpin->interactable(); }
    // Opens the game and answers the start.
    void started()
    {
        announce(23);
        // Expects the start to be the first request in posted, so a test that plays several rounds
        // has to empty posted before calling this.
        ASSERT_EQ(posted.size(), 1u);
        answer(0, "<data><info state=\"bonus\"/></data>");
    }
    void untilRest()
    {
        // Stops after 2000 ticks, 40 s, if the wheel does not come to rest. If it is not spinning
        // at all, it returns at once without a tick.
        for (int i = 0; i < 2000 && wheel->m_stateWheel == BVVSlotBonusWheel::StateWheel::Spin; ++i)
            tick(1);
    }
    // Builds the script's answer to one spin. The win is in hundredths, so 700 ends up as 7 in the
    // end record.
    static std::string spinReply(int32_t index, int32_t step, int32_t steps, int64_t win, const std::string& state)
    {
        return "<data><info index=\"" + std::to_string(index) + "\" step=\"" + std::to_string(step) + "\" steps=\"" +
               std::to_string(steps) + "\" win=\"" + std::to_string(win) + "\" state=\"" + state + "\"/></data>";
    }
};

TEST_F(SlotWheelGame, StepsCarryTheirAttributesInOrderAndOnlyItsOwnIdOpensIt)
{
    openWheel();
    EXPECT_FALSE(wheel->isShow()) << "hidden when the machine is set up";
    // Another game's id: the boxes open, the wheel stays as it was.
    announce(25);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].attr("bonus_id"), "25");
    EXPECT_FALSE(wheel->isShow());
    EXPECT_FALSE(wheel->isOpen());
    posted.clear();

    announce(23);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(wheel->isShow());
    EXPECT_TRUE(wheel->m_bgBonus->activeSelf());
    EXPECT_EQ(posted[0].names(), "user_id,act,bonus_id,step,key,handle,log_id");
    EXPECT_EQ(posted[0].attr("user_id"), "77");
    EXPECT_EQ(posted[0].attr("act"), "bonus");
    EXPECT_EQ(posted[0].attr("bonus_id"), "23");
    EXPECT_EQ(posted[0].attr("step"), "start");
    EXPECT_EQ(posted[0].attr("key"), "K3Y");
    EXPECT_EQ(posted[0].attr("handle"), "slots_paradise");
    EXPECT_EQ(posted[0].attr("log_id"), "5200000001");
    EXPECT_FALSE(spinLive()) << "not before the start reply";
    answer(0, "<data/>");
    // The reply needs no information in it to unlock the button: an empty data element is enough.
    EXPECT_TRUE(spinLive());
    // Sector prizes are the default multipliers times the total bet.
    const int32_t bet = w->m_modelSlot->betCurrent();
    ASSERT_GT(bet, 0);
    EXPECT_EQ(wheel->m_pointsText[1]->text(), Game::Slots::BVMSlotUtil::points(int64_t(5 * bet), false));

    probe.press(wheel->m_btnSpin->node());
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].names(), "user_id,act,bonus_id,step,key,handle,log_id");
    EXPECT_EQ(posted[1].attr("step"), "spin");
    EXPECT_FALSE(spinShown()) << "a single spin hides the button";
}

TEST_F(SlotWheelGame, TheLastSpinRestsOnItsSectorConfirmsTheGameAndEndsWithTheWholeWin)
{
    struct Case {
        int64_t win, record;
    };
    // Wins in hundredths with the whole units the record should hold. The fraction is cut and not
    // rounded: 199 gives 1.
    for (const auto c : {Case{12345, 123}, Case{199, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.win);
        posted.clear();
        if (!wheel)
            openWheel();
        const size_t endsBefore = count(BVES::eBonusEnd), finishesBefore = finishes();
        started();
        wheel->spin();
        ASSERT_EQ(posted.size(), 2u);
        answer(1, spinReply(4, 1, 1, c.win, "spin"));
        EXPECT_EQ(w->m_modelSlot->bonusWin(), c.win / 100) << "the model holds the win at once";
        // 360 for the whole turn plus 4 × 60. It is the same in each round, so a new game starts
        // with the wheel back at 0 and not at the 240 where the last one ended.
        EXPECT_FLOAT_EQ(wheel->m_motion.t1, 600.0f);
        untilRest();
        EXPECT_FLOAT_EQ(wheel->m_weel->transform().rotation(), 240.0f);
        EXPECT_EQ(wheel->m_lastCoins, 10);
        EXPECT_EQ(finishes(), finishesBefore + 1) << "the finished game confirmed to the table";
        // The end comes 4 s after the wheel rests. These ticks stop 20 ms before it, and two more
        // pass it.
        tick(199); // 3.98 s
        EXPECT_EQ(count(BVES::eBonusEnd), endsBefore);
        tick(2);
        ASSERT_EQ(count(BVES::eBonusEnd), endsBefore + 1);
        auto r = lastEnd();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->id(), 23);
        EXPECT_EQ(r->win(), c.record);
        EXPECT_FALSE(wheel->isShow());
        EXPECT_FALSE(wheel->m_bgBonus->activeSelf());
    }
}

TEST_F(SlotWheelGame, ThreeSpinsBringTheButtonBackTwiceAndTheWheelTurnsOnFromWhereItRests)
{
    openWheel();
    auto p = w->m_modelSlot->bonusParamFromId(23);
    ASSERT_TRUE(p);
    // Changes the machine's stored data for id 23 to three spins. The wheel takes it over on the
    // update event sent next, so the event has to come before the game starts.
    p->dataSet(Common::BVData::bvDataFromString(R"(<b id="23" steps="3"/>)"));
    w->m_modelSlot->eventSend(BVES::eBonusDataUpdate, nullptr);
    started();
    const std::vector<std::string> replies = {spinReply(2, 1, 3, 500, "bonus"), spinReply(1, 2, 3, 900, "bonus"),
                                              spinReply(3, 3, 3, 1500, "spin")};
    const float t1s[] = {480.0f, 780.0f, 900.0f};
    for (size_t k = 0; k < replies.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(spinLive());
        probe.press(wheel->m_btnSpin->node());
        // One start request and k + 1 spins so far, so the answer to this spin belongs to request
        // k + 1.
        ASSERT_EQ(posted.size(), k + 2);
        EXPECT_TRUE(spinShown()) << "three spins keep the button";
        EXPECT_FALSE(spinLive());
        answer(k + 1, replies[k]);
        EXPECT_FLOAT_EQ(wheel->m_motion.t1, t1s[k]);
        untilRest();
        // The button comes back after the first two spins and stays locked after the third, when
        // the game is ending.
        EXPECT_EQ(spinLive(), k < 2);
    }
    EXPECT_EQ(finishes(), 1u);
    EXPECT_EQ(w->m_soundsPlayed.back(), "bonus_win");
    tick(201);
    ASSERT_TRUE(lastEnd());
    // The record holds the last reply's win, 1500 hundredths, and not the sum of the three
    // replies, which would be 29.
    EXPECT_EQ(lastEnd()->win(), 15);
}

// The table's finished turn brings the machine back to spinning while the wheel still shows its
// end: the machine's Spin waits for the end, when the table has offered the next turn.
TEST_F(SlotWheelGame, TheMachineStaysLockedUntilTheWheelHasEnded)
{
    openWheel();
    // Puts the machine itself in its bonus state and refreshes its buttons, so that its Spin is
    // locked before the wheel opens.
    w->m_modelSlot->stateScriptSet("bonus");
    w->buttonsSet();
    ASSERT_FALSE(w->m_btnSpin->interactable());
    started();
    wheel->spin();
    answer(1, spinReply(1, 1, 1, 800, "spin"));
    untilRest();
    // The state alone would allow spinning again, but the wheel is still showing its result, so
    // the button must not follow yet.
    w->m_modelSlot->stateScriptSet("spin"); // the finished turn
    EXPECT_FALSE(w->m_btnSpin->interactable());
    tick(201);
    ASSERT_EQ(count(BVES::eBonusEnd), 1u);
    EXPECT_TRUE(w->m_btnSpin->interactable());
}

TEST_F(SlotWheelGame, ADataUpdateShowsNewPrizesFromTheNextOpening)
{
    openWheel();
    const int32_t bet = w->m_modelSlot->betCurrent();
    auto p = w->m_modelSlot->bonusParamFromId(23);
    ASSERT_TRUE(p);
    p->dataSet(Common::BVData::bvDataFromString(R"(<b id="23" points="2,4,6,8,10,40" steps="2"/>)"));
    w->m_modelSlot->eventSend(BVES::eBonusDataUpdate, nullptr);
    // The number of spins and the largest prize are taken over with the event itself; the texts on
    // the sectors are checked after the next opening.
    EXPECT_EQ(wheel->m_steps, 2);
    EXPECT_DOUBLE_EQ(wheel->m_pointMax, 40.0);
    started();
    EXPECT_EQ(wheel->m_pointsText[5]->text(), Game::Slots::BVMSlotUtil::points(int64_t(40 * bet), false));
    wheel->spin();
    answer(1, spinReply(5, 1, 2, 4000, "bonus"));
    untilRest();
    // The prize of sector 5 is the largest in the new list, so the fountain gives its full 40.
    // With the old list's values this would show a different share.
    EXPECT_EQ(wheel->m_lastCoins, 40);
}

// The wheel's first and last sectors are on it: each is spun to and rests under the pointer.
TEST_F(SlotWheelGame, TheFirstAndLastSectorsAreSpunTo)
{
    for (int32_t index : {0, 5}) {
        SCOPED_TRACE(index);
        posted.clear();
        if (!wheel)
            openWheel();
        started();
        wheel->spin();
        // The log keeps the entries of earlier rounds, so its length is taken before the reply and
        // compared after it.
        const size_t errors = logged("is not on the wheel").size();
        answer(1, spinReply(index, 1, 1, 700, "spin"));
        EXPECT_EQ(logged("is not on the wheel").size(), errors);
        ASSERT_EQ(wheel->m_stateWheel, BVVSlotBonusWheel::StateWheel::Spin);
        EXPECT_EQ(wheel->m_reelIndex, index);
        EXPECT_GE(wheel->m_motion.t1, 360.0f) << "at least a whole turn";
        untilRest();
        // Adding 360 before the remainder brings a slightly negative rotation into the range from
        // 0 to 360 too, so both ends of the wheel compare the same way.
        EXPECT_NEAR(std::fmod(wheel->m_weel->transform().rotation() + 360.0f, 360.0f), 60.0f * index, 0.01f);
        EXPECT_GT(wheel->m_lastCoins, 0) << "the fountain of the sector's prize";
        tick(201);
        ASSERT_TRUE(lastEnd());
        EXPECT_EQ(lastEnd()->win(), 7);
    }
}

TEST_F(SlotWheelGame, ASectorOffTheWheelIsLoggedSpinsNothingAndTheGameStillEndsWithTheWin)
{
    // With six sectors the last index is 5, so 6 is the first one past the end; -1 and 99 lie well
    // off on either side.
    for (int32_t index : {6, -1, 99}) {
        SCOPED_TRACE(index);
        posted.clear();
        if (!wheel)
            openWheel();
        const size_t ends = count(BVES::eBonusEnd);
        started();
        wheel->spin();
        const size_t errors = logged("is not on the wheel").size();
        answer(1, spinReply(index, 1, 1, 700, "spin"));
        EXPECT_EQ(logged("is not on the wheel").size(), errors + 1);
        EXPECT_EQ(wheel->m_stateWheel, BVVSlotBonusWheel::StateWheel::Wait);
        EXPECT_FLOAT_EQ(wheel->m_weel->transform().rotation(), 0.0f);
        EXPECT_EQ(wheel->m_lastCoins, 0) << "no fountain";
        // Nothing turns, so the 4 s to the end count from the reply itself, with no untilRest()
        // before them.
        tick(201);
        ASSERT_EQ(count(BVES::eBonusEnd), ends + 1);
        EXPECT_EQ(lastEnd()->win(), 7);
    }
}

TEST_F(SlotWheelGame, AReplyWithoutInformationSpinsToADrawnSectorAndTheGameGoesOn)
{
    // The draw covers the wheel's own sectors, its last one too.
    for (int32_t pick : {0, 5}) {
        SCOPED_TRACE(pick);
        posted.clear();
        if (!wheel)
            openWheel();
        std::vector<int32_t> asked;
        wheel->m_draw = [&asked, pick](int32_t n) {
            asked.push_back(n);
            return pick;
        };
        const size_t ends = count(BVES::eBonusEnd), finished = finishes();
        started();
        // Set after the start so that the failed spin is not the last one. The game then has to
        // give the button back and wait, not end.
        wheel->m_steps = 2;
        wheel->spin();
        answer(1, ""); // a failed request
        // Comparing the whole list checks two things at once: the sector was drawn a single time,
        // and from the wheel's own number of sectors.
        EXPECT_EQ(asked, std::vector<int32_t>{wheel->m_sectorCount}) << "drawn from the wheel's sectors";
        EXPECT_EQ(wheel->m_stateWheel, BVVSlotBonusWheel::StateWheel::Spin);
        EXPECT_EQ(wheel->m_reelIndex, pick);
        untilRest();
        EXPECT_NEAR(std::fmod(wheel->m_weel->transform().rotation() + 360.0f, 360.0f), 60.0f * pick, 0.01f);
        EXPECT_TRUE(spinLive());
        // Six seconds, longer than the 4 s a finished game waits, so an end or a confirmation set
        // off by the failed reply would be seen.
        tick(300);
        EXPECT_EQ(count(BVES::eBonusEnd), ends);
        EXPECT_EQ(finishes(), finished);
        // The function holds a reference to `asked`, which lives for one round of the loop, so the
        // wheel must let go of it before the round is over.
        wheel->m_draw = nullptr;
        // Ends the game for the next case.
        wheel->spin();
        answer(2, spinReply(1, 2, 2, 0, "spin"));
        untilRest();
        tick(201);
        ASSERT_EQ(count(BVES::eBonusEnd), ends + 1);
    }
}

TEST_F(SlotWheelGame, TwoWheelsOfOneIdBothOpen)
{
    // The hook adds a second wheel while the machine is being opened, so both are set up with it.
    // Each hears the same announcement and posts its own start, hence two requests.
    openWheel([](const Platform::BVNodePtr& machine) { BVVSlotBonusWheel::build(machine); });
    EXPECT_EQ(n->componentsInChildren<BVVSlotBonusWheel>(true).size(), 2u);
    announce(23);
    EXPECT_EQ(posted.size(), 2u);
}

TEST_F(SlotWheelGame, RetiringMidGameCancelsItsTimersAndALateReplyReachesNothing)
{
    openWheel();
    started();
    wheel->spin();
    answer(1, spinReply(0, 1, 1, 300, "spin"));
    untilRest();
    // The wheel has come to rest on its last spin, so the timer for the end is running and there
    // is something for the retirement to cancel.
    ASSERT_TRUE(wheel->pending("bonusExit"));
    wheel->spin(); // refused: the game is ending
    wheel->retire(false);
    EXPECT_FALSE(wheel->pending("bonusExit"));
    EXPECT_FALSE(wheel->pending("flashLamps"));
    // Six seconds, well past the 4 s after which the end would have gone out.
    tick(300);
    EXPECT_EQ(count(BVES::eBonusEnd), 0u);

    // A second machine's wheel retired while its spin is on the way.
    posted.clear();
    // This wheel is added after the machine was set up, so the test links it to the machine and
    // calls create() itself.
    auto other = BVVSlotBonusWheel::build(n);
    other->m_slot = w;
    other->create();
    announce(23);
    // A single request shows that the wheel retired above no longer answers its id; the one sent
    // comes from the new wheel.
    ASSERT_EQ(posted.size(), 1u);
    other->retire(false);
    answer(0, "<data/>");
    // The same empty reply unlocks the button of a living wheel, so a button that stays off shows
    // that the reply did not get through.
    EXPECT_FALSE(other->m_btnSpin->interactable());
}

} // namespace
} // namespace BV::Test::SlotBonus
