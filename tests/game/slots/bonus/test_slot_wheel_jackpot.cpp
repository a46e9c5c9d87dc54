// The two-wheel jackpot games: one wheel's motion as tables on a fixed frame time, the result a
// pair of sectors gives with its pause and fountain, the lamps' ticks; then both games inside
// the script machine, their steps answered by the test: the results on the screen, the jackpot
// window, the end records, sectors off the wheels, a reply without information, a retirement,
// and the second game's win text, titles, level and balance line.
#include "tests/game/slots/bonus/BVSlotBonusFixture.h"

#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotCommonModule.h"
#include "game/slots/kit/views/BVVSlotBalance.h"
#include "game/slots/script/BVVSlotJackpot.h"
#include "game/slots/bonus/BVSlotJackpotWheels.h"
#include "game/slots/bonus/BVVSlotBonusWheelJackpot.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"
#include "ui/style/BVVKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVSlotJackpotWheel;
using Game::Slots::BVVSlotBonusWheelJackpot;
using Game::Slots::BVVSlotBonusWheelJackpotRoridu;
using Game::Slots::JackpotWheelResult;

// Runs planned spins frame by frame. A plan turns the wheel two full turns inside or three
// outside, plus travel sectors: from 4 to 7 on the outer twelve, travel is 9 and the turn is 1080
// + 9 x 30 = 1350 degrees. The outer wheel's rest angle counts down from 360, so its sector 7
// rests at 360 - 210 = 150.
TEST(SlotJackpotWheel, APlanRunsItsTurnsBrakesOntoTheEndAngleAndRestsOnTheSector)
{
    struct Case {
        int32_t sectors;
        bool outer;
        int32_t from, to, travel;
        float turned; // from the rest angle to the end angle
        float rest;
    };
    const Case cases[] = {
        {12, false, 0, 0, 0, 720.0f, 0.0f},     // the first spin: exactly two turns
        {12, true, 0, 0, 0, 1080.0f, 0.0f},     // and three the other way
        {12, true, 4, 7, 9, 1350.0f, 150.0f},   // from 240 to 1590
        {12, false, 3, 5, 14, 1140.0f, 150.0f}, // 14 sectors and a turn past the plan
        {16, false, 0, 3, 3, 787.5f, 67.5f},    // sectors of 22.5 degrees
        {20, true, 0, 1, 19, 1422.0f, 342.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sectors) + (c.outer ? " out " : " in ") + std::to_string(c.from) + " -> " +
                     std::to_string(c.to));
        BVSlotJackpotWheel m(c.sectors, c.outer);
        // A start other than 0 is reached by a real spin, so the plan under test begins at the
        // angle a previous game would have left.
        if (c.from != 0) {
            m.plan(c.from, 0.0f);
            runToRest(m);
            ASSERT_FLOAT_EQ(m.angle, m.restAngle(c.from));
        }
        const float start = m.angle;
        m.plan(c.to, 0.05f);
        EXPECT_EQ(m.travel, c.travel);
        const float base = c.outer ? 0.15f : 0.25f;
        // The division is between integers, so the extra 0.11 counts whole rounds of travel: 14 /
        // 12 gives 1 and a start speed of 0.05 + 0.25 + 0.11 = 0.41, while 9 / 12 adds nothing.
        EXPECT_NEAR(m.v0, 0.05f + base + 0.11f * static_cast<float>(c.travel / c.sectors), 1e-6);
        EXPECT_FLOAT_EQ(m.s2 - start, c.turned);
        // The point s1 lies one full turn before the end angle s2.
        EXPECT_FLOAT_EQ(m.s2 - m.s1, 360.0f);
        // The speed only falls, never below a hundredth of the start speed, until the end angle.
        float last = m.v0;
        int32_t frames = 0;
        // The frame limit ends the loop if the wheel does not stop; the angle check below then
        // fails.
        while (m.isSpinning() && frames < 100000) {
            const float before = m.angle;
            m.step(20.0f);
            ++frames;
            // The last frame brings the angle back below 360, so the check that it grows would not
            // hold for it.
            if (!m.isSpinning())
                break;
            EXPECT_LE(m.v, last + 1e-6f);
            // The lower bound keeps the wheel moving until it reaches the end angle; a speed
            // falling to zero earlier would leave it between sectors.
            EXPECT_GE(m.v, m.v0 / 100.0f - 1e-6f);
            EXPECT_GT(m.angle, before);
            last = m.v;
        }
        EXPECT_FLOAT_EQ(m.angle, c.rest) << "brought back below 360 onto the sector";
        EXPECT_FLOAT_EQ(m.restAngle(c.to), c.rest);
        EXPECT_FLOAT_EQ(m.anglePointer, 0.0f);
    }
}

// The third constructor argument is the angle the pointer is kicked to. With twelve sectors an
// edge comes every 30 degrees, offset by half a sector, so 1080 degrees pass 1080 / 30 = 36 of
// them.
TEST(SlotJackpotWheel, ThePointerKicksAtEveryOuterSectorEdge)
{
    BVSlotJackpotWheel m(12, true, -14.0f);
    m.plan(0, 0.0f);
    // 1080 degrees from 0: the edges at 15, 45, ... 1065, 36 of them.
    EXPECT_EQ(runToRest(m), 36);
    BVSlotJackpotWheel k(12, true, -14.0f);
    k.plan(0, 0.0f);
    // 0.15 degrees a ms, 3 a frame: the first edge at 15 degrees in frame 5.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(k.step(20.0f).edge);
    // The fifth frame brings the wheel to 5 x 3 = 15 degrees.
    EXPECT_TRUE(k.step(20.0f).edge);
    EXPECT_FLOAT_EQ(k.anglePointer, -14.0f);
    // The next edge is at 45 degrees, so this frame has no kick and the pointer falls back by a
    // tenth, from -14 to -12.6.
    k.step(20.0f);
    EXPECT_FLOAT_EQ(k.anglePointer, -14.0f * 0.9f);
}

// Inner sector 0 is the jackpot sector and the label is the outer wheel's. "mega" and "lite" win
// their jackpots only together with sector 0 and act as multipliers beside a prize. The pause
// follows from the result alone, but the coins need the pair: Plain gives 30 for "2" and 0 for
// "0".
TEST(SlotJackpotWheel, ResultsPausesAndFountainsFollowTheSectorPair)
{
    struct Case {
        int32_t inner;
        const char* label;
        JackpotWheelResult result;
        double pause;
        int32_t coins;
    };
    const Case cases[] = {
        {0, "mega", JackpotWheelResult::Mega, 7.0, 80},  {0, "lite", JackpotWheelResult::Lite, 6.0, 60},
        {3, "mega", JackpotWheelResult::Multi5, 6.0, 50}, {3, "lite", JackpotWheelResult::Multi3, 6.0, 40},
        {0, "1", JackpotWheelResult::JackpotX5, 5.0, 20}, {0, "0", JackpotWheelResult::Plain, 5.0, 0},
        {3, "2", JackpotWheelResult::Plain, 5.0, 30},     {5, "0", JackpotWheelResult::Plain, 5.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.inner) + " " + c.label);
        EXPECT_EQ(Game::Slots::jackpotWheelResult(c.inner, c.label), c.result);
        EXPECT_DOUBLE_EQ(Game::Slots::jackpotWheelPause(c.result), c.pause);
        EXPECT_EQ(Game::Slots::jackpotWheelCoins(c.inner, c.label), c.coins);
    }
}

// At rest the pattern depends on the tick alone, so the third argument is varied to show that it
// has no effect, and no draw function is needed. While spinning, the drawn indexes are the lamps
// that light up.
TEST(SlotJackpotWheel, LampsRunAFiveTickCycleAtRestAndDrawnOnesWhileSpinning)
{
    using V = std::vector<bool>;
    const V even{true, false, true, false}, odd{false, true, false, true}, none(4, false), all(4, true);
    // The dark pattern comes twice in the five ticks, before and after the one with the full row
    // lit.
    const V cycle[] = {even, odd, none, all, none};
    for (int32_t t = 0; t < 10; ++t)
        EXPECT_EQ(Game::Slots::jackpotWheelLamps(4, false, t % 2 == 0, t, nullptr), cycle[t % 5]) << t;
    std::vector<int32_t> draws{0, 2, 3};
    size_t k = 0;
    auto draw = [&](int32_t n) {
        // A draw is asked for an index below the number of lamps.
        EXPECT_EQ(n, 4);
        return draws[k++ % draws.size()];
    };
    EXPECT_EQ(Game::Slots::jackpotWheelLamps(4, true, true, 0, draw), (V{true, false, true, true}));
    EXPECT_EQ(k, 3u) << "three drawn while both wheels spin";
    // The counter also picks the next prepared draw, so resetting it starts again at 0, 2 and
    // gives lamps 0 and 2.
    k = 0;
    EXPECT_EQ(Game::Slots::jackpotWheelLamps(4, true, false, 0, draw), (V{true, false, true, false}));
    EXPECT_EQ(k, 2u);
    // The counter runs up to and including 100000 before it returns to 0.
    EXPECT_EQ(Game::Slots::jackpotWheelFlashNext(99999), 100000);
    EXPECT_EQ(Game::Slots::jackpotWheelFlashNext(100000), 0);
}

// ---------------------------------------------------------------- the games in the machine

template <class Game>
struct SlotJackpotWheelGame : SlotBonusFixture {
    // Shared by both games of this kind; the template parameter picks the component and its state
    // type. The tests call openWheel first, then started, then spinTo and ticksToEnd, and read the
    // end record last.
    std::shared_ptr<Game> wheel;
    int32_t id = 0;
    // The before hook is handed to open, which lets a test change the machine's nodes ahead of the
    // game's own setup.
    void openWheel(const std::function<void(const Platform::BVNodePtr&)>& before = {})
    {
        open("slots_paradise", before);
        for (auto& g : n->componentsInChildren<Game>(true))
            if (std::string(g->className()) == std::string(std::is_same_v<Game, BVVSlotBonusWheelJackpot>
                                                                ? "BVVSlotBonusWheelJackpot"
                                                                : "BVVSlotBonusWheelJackpotRoridu"))
                wheel = g;
        ASSERT_TRUE(wheel);
        wheel->m_frameMs = [] { return 20.0f; };
        // The games differ in their bonus id, 24 for the first and 31 for the second, so started
        // takes it from the component.
        id = wheel->m_id;
    }
    bool active(const Platform::BVNodePtr& o) const { return o && o->activeInHierarchy(); }
    // Both conditions are needed: the first game hides its button during a single-step spin, the
    // second leaves it visible and just disables it.
    bool spinLive() const { return wheel->m_btnSpin->node()->activeSelf() && wheel->m_btnSpin->interactable(); }
    void started()
    {
        announce(id);
        ASSERT_FALSE(posted.empty());
        answer(posted.size() - 1, "<data><info state=\"bonus\"/></data>");
    }
    // The outer wheel starts later than the inner one, so its pending start timer counts as
    // spinning as well.
    bool spinning() const
    {
        return wheel->m_stateWheelIn == Game::StateWheel::Spin || wheel->m_stateWheelOut == Game::StateWheel::Spin ||
               wheel->pending("spinOut");
    }
    void untilRest()
    {
        // Gives up after 5000 ticks, 100 s of game time, without a failure of its own.
        for (int i = 0; i < 5000 && spinning(); ++i)
            tick(1);
    }
    // Builds a spin reply for a game of one step. The win is text in hundredths, which lets a test
    // send a fraction, and more takes further attributes with their leading space.
    static std::string reply(int32_t in, int32_t out, const std::string& win, const std::string& state = "spin",
                             const std::string& more = "")
    {
        return "<data><info index_in=\"" + std::to_string(in) + "\" index_out=\"" + std::to_string(out) +
               "\" step=\"1\" steps=\"1\" win=\"" + win + "\" state=\"" + state + "\"" + more + "/></data>";
    }
    // Spins onto the pair and waits for the outer wheel's stop.
    void spinTo(int32_t in, int32_t out, const std::string& win, const std::string& state = "spin",
                const std::string& more = "")
    {
        const size_t k = posted.size();
        wheel->spin();
        // Makes sure that this spin sent exactly one request, so that index k is the one being
        // answered. A refused spin stops here instead of answering an older request.
        ASSERT_EQ(posted.size(), k + 1);
        answer(k, reply(in, out, win, state, more));
        untilRest();
    }
    // Ticks until the end record or `limit` ticks; the ticks taken.
    int32_t ticksToEnd(int32_t limit = 1000)
    {
        // Counts from the current number of end records, since a machine can play several games in
        // one test. With no end, the return value is the limit, which then fails the comparison
        // with the expected ticks.
        const size_t ends = count(BVES::eBonusEnd);
        int32_t t = 0;
        while (count(BVES::eBonusEnd) == ends && t < limit) {
            tick(1);
            ++t;
        }
        return t;
    }
};

using SlotWheelJackpotGame = SlotJackpotWheelGame<BVVSlotBonusWheelJackpot>;

// The band under the title names both jackpots and reads the machine's amounts when the wheel
// opens, a machine without jackpots included (a plate never stands empty).
TEST_F(SlotWheelJackpotGame, TheJackpotBandNamesBothJackpotsAndReadsTheMachinesAmounts)
{
    openWheel();
    struct Case {
        int64_t lite, mega; // hundredths
        const char *liteText, *megaText;
    };
    // The amounts are hundredths: 2500000 reads as 25 000, with a space between the thousands.
    for (const auto c : {Case{2500000, 25000000, "25 000", "250 000"}, Case{0, 0, "0", "0"}}) {
        SCOPED_TRACE(c.liteText);
        // Set before the announcement, because the band takes the amounts when the wheel opens.
        w->m_modelSlot->jackpotLiteSet(c.lite);
        w->m_modelSlot->jackpotMegaSet(c.mega);
        announce(24);
        ASSERT_TRUE(wheel->isShow());
        EXPECT_EQ(wheel->m_txtJackpotLite->text(), c.liteText);
        EXPECT_EQ(wheel->m_txtJackpotMega->text(), c.megaText);
        for (const auto& [plate, name] : {std::pair{"JackpotLite", "Lite"}, std::pair{"JackpotMega", "Mega"}}) {
            auto caption = wheel->node()->find(std::string("Jackpots/") + plate + "/Caption");
            ASSERT_TRUE(caption) << plate;
            ASSERT_TRUE(caption->component<Platform::BVLabel>());
            EXPECT_EQ(caption->component<Platform::BVLabel>()->text(), name);
        }
        // Closes the wheel so that the second pair is read by a new opening.
        wheel->bonusExit();
    }
}

// Follows one game from the announcement to its end. On the pair 0/0 the outer "mega" meets the
// inner jackpot sector, so the window comes 7 s after the stop and the end 6 s after that.
TEST_F(SlotWheelJackpotGame, StepsCarryTheirAttributesAndTheFirstMegaSpinRunsTheJackpotSequence)
{
    openWheel();
    EXPECT_FALSE(wheel->isShow());
    announce(24);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].names(), "user_id,act,bonus_id,step,key,handle,log_id");
    EXPECT_EQ(posted[0].attr("bonus_id"), "24");
    EXPECT_EQ(posted[0].attr("step"), "start");
    EXPECT_TRUE(wheel->isShow());
    // The button comes alive with the reply to the start step, not with the opening.
    EXPECT_FALSE(spinLive());
    answer(0, "<data/>");
    EXPECT_TRUE(spinLive());
    const int32_t bet = w->m_modelSlot->betCurrent();
    // A bet of 0 would make the price texts equal whatever their multipliers are.
    ASSERT_GT(bet, 0);
    // The inner texts are multiplier times bet: 100 at sector 0 and 2 at sector 2.
    EXPECT_EQ(wheel->m_pointsText[0]->text(), Game::Slots::BVMSlotUtil::points(int64_t(100 * bet), false));
    EXPECT_EQ(wheel->m_pointsText[2]->text(), Game::Slots::BVMSlotUtil::points(int64_t(2 * bet), false));

    probe.press(wheel->m_btnSpin->node());
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].names(), "user_id,act,bonus_id,step,key,handle,log_id") << "no test inputs here";
    EXPECT_EQ(posted[1].attr("step"), "spin");
    EXPECT_FALSE(wheel->m_btnSpin->node()->activeSelf()) << "a single spin hides the button";
    // The reply also brings new jackpot amounts in hundredths; they go into the model, and the
    // band shows the mega amount once the wheels rest.
    answer(1, reply(0, 0, "5000000", "spin", " jackpot_lite=\"120000\" jackpot_mega=\"9900000\""));
    EXPECT_EQ(w->m_modelSlot->jackpotLite(), 1200);
    EXPECT_EQ(w->m_modelSlot->jackpotMega(), 99000);
    EXPECT_FLOAT_EQ(wheel->m_in.s2, 720.0f);
    EXPECT_FLOAT_EQ(wheel->m_out.s2, 1080.0f);
    EXPECT_EQ(wheel->m_stateWheelOut, BVVSlotBonusWheelJackpot::StateWheel::Wait) << "the outer wheel waits 0.5 s";
    // 26 ticks of 20 ms are 0.52 s, just past the outer wheel's delay.
    tick(26);
    EXPECT_EQ(wheel->m_stateWheelOut, BVVSlotBonusWheelJackpot::StateWheel::Spin);
    untilRest();
    EXPECT_EQ(finishes(), 1u);
    EXPECT_EQ(wheel->m_txtJackpotMega->text(), Game::Slots::BVMSlotUtil::points(int64_t(99000), false));
    EXPECT_TRUE(active(wheel->m_jackpotAnim));
    EXPECT_TRUE(active(wheel->m_mega));
    EXPECT_FALSE(active(wheel->m_lite));
    // The coins and the sound follow the stop by about half a second, so they are checked after
    // another 26 ticks.
    tick(26);
    EXPECT_EQ(wheel->m_lastCoins, 80);
    EXPECT_EQ(w->m_soundsPlayed.back(), "bonus_jackpot");
    auto window = wheel->m_jackpotWindow;
    EXPECT_FALSE(window->isShow());
    // With the 26 ticks before, this makes 350, or 7.00 s.
    tick(324); // 7 s after the stop
    ASSERT_TRUE(window->isShow());
    EXPECT_EQ(window->m_txtTitle->text(), "Mega Jackpot");
    // The window shows the reply's win, 5000000 hundredths, and not the jackpot amount of the
    // band.
    EXPECT_EQ(window->m_txtValue->text(), Game::Slots::BVMSlotUtil::points(int64_t(50000), true));
    EXPECT_FALSE(active(wheel->m_holder)) << "the wheels make room for the window";
    EXPECT_EQ(count(BVES::eBonusEnd), 0u);
    // 300 ticks are 6 s; two ticks of tolerance absorb the rounding of timers to frames.
    EXPECT_NEAR(ticksToEnd(), 300, 2) << "the end 6 s after the window";
    EXPECT_EQ(lastEnd()->id(), 24);
    EXPECT_EQ(lastEnd()->win(), 50000);
    EXPECT_FALSE(wheel->isShow());
    EXPECT_FALSE(wheel->m_bgBonus->activeSelf());
}

// Plays the pairs in a row on one machine. Ticks are 20 ms, so 250 is the plain pause of 5 s, 300
// the 6 s of a multiplier, and 600 a lite jackpot with 6 s before its window and 6 s after.
TEST_F(SlotWheelJackpotGame, EachSectorPairShowsItsResultThrowsItsCoinsAndEndsOnTime)
{
    struct Case {
        int32_t in, out;
        const char* shown; // the result object, or none
        int32_t coins;
        const char* sound;
        int32_t ticks; // from the stop to the end
    };
    const Case cases[] = {
        {3, 4, "", 30, "bonus_win", 250},             // "2"
        {0, 3, "JackpotNoTitle", 20, "bonus_win", 250}, // "1": the jackpot sector's x5
        {4, 11, "", 0, "bonus_zero", 250},            // "0"
        {2, 0, "Multi5", 50, "bonus_win", 300},        // a mega label on a prize
        {1, 5, "Multi3", 40, "bonus_win", 300},        // a lite one
        {0, 2, "Lite", 60, "bonus_jackpot", 600},      // the window at 6 s, the end 6 s later
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.in) + "/" + std::to_string(c.out));
        // The clear and the two resets at the loop's end keep a case from passing on what an
        // earlier one left behind.
        posted.clear();
        if (!wheel)
            openWheel();
        started();
        spinTo(c.in, c.out, "123400");
        const std::pair<const char*, Platform::BVNodePtr> objects[] = {
            {"Mega", wheel->m_mega},         {"Lite", wheel->m_lite},
            {"Multi3", wheel->m_multi3},     {"Multi5", wheel->m_multi5},
            {"JackpotNoTitle", wheel->m_jackpotNoTitle}, {"JackpotX5", wheel->m_txtJackpotX5->node()->parent()}};
        const std::string shown = c.shown;
        // The x5 result is the one that shows two objects, the picture without a title and the
        // amount's parent; the other cases show one or none.
        for (const auto& [name, object] : objects)
            EXPECT_EQ(active(object), shown == name || (shown == "JackpotNoTitle" && std::string(name) == "JackpotX5"))
                << name;
        if (std::string(c.shown) == "JackpotNoTitle") {
            // The amount is five times the current bet and does not depend on the reply's win.
            EXPECT_EQ(wheel->m_txtJackpotX5->text(),
                      Game::Slots::BVMSlotUtil::points(int64_t(5 * w->m_modelSlot->betCurrent()), false));
        }
        const int32_t t = ticksToEnd();
        EXPECT_NEAR(t, c.ticks, 2);
        // Read after the end, because the fountain starts later than the stop from which the ticks
        // are counted.
        EXPECT_EQ(wheel->m_lastCoins, c.coins);
        // Looked up in the whole list, since other sounds may have been played after it.
        EXPECT_NE(std::find(w->m_soundsPlayed.begin(), w->m_soundsPlayed.end(), c.sound), w->m_soundsPlayed.end());
        EXPECT_EQ(lastEnd()->win(), 1234);
        w->m_soundsPlayed.clear();
        wheel->m_lastCoins = 0;
    }
    // The rest position carries over: the last spin rested on outer 2, inner 0.
    EXPECT_FLOAT_EQ(-wheel->m_wheelOut->transform().rotation(), 300.0f);
}

// The first of two steps: the wheels must keep their position and the button must come back. Outer
// sector 4 rests at 360 - 4 x 30 = 240 and inner sector 2 at 2 x 30 = 60; the two rotations have
// opposite signs.
TEST_F(SlotWheelJackpotGame, TheOuterWheelTurnsOnFromWhereItRestsAcrossSpins)
{
    openWheel();
    // As a shorter configured list and two steps would set them.
    wheel->m_pointsIn = {50, 3, 3, 3};
    // With more than one step the button stays visible, unlike in the single spin above.
    wheel->m_steps = 2;
    started();
    const int32_t bet = w->m_modelSlot->betCurrent();
    EXPECT_EQ(wheel->m_pointsText[0]->text(), Game::Slots::BVMSlotUtil::points(int64_t(50 * bet), false));
    // The list has four multipliers, so the text at index 4 has none to show and stays empty.
    EXPECT_EQ(wheel->m_pointsText[4]->text(), "") << "no multiplier for it";
    EXPECT_TRUE(wheel->m_btnSpin->node()->activeSelf());
    wheel->spin();
    // Request 0 was the start, so the spin is 1. The state "bonus" means that the script's game
    // goes on, hence no confirmation below.
    answer(1, "<data><info index_in=\"2\" index_out=\"4\" step=\"1\" steps=\"2\" win=\"0\" state=\"bonus\"/></data>");
    untilRest();
    EXPECT_FLOAT_EQ(-wheel->m_wheelOut->transform().rotation(), 240.0f);
    EXPECT_FLOAT_EQ(wheel->m_wheelIn->transform().rotation(), 60.0f);
    EXPECT_TRUE(spinLive()) << "a second step comes";
    EXPECT_EQ(finishes(), 0u);
    wheel->spin(); // refused: the game is ending anyway
    EXPECT_EQ(posted.size(), 2u);
}

// The cases leave the range 0 to 11 on both sides, on one wheel at a time; the valid partner does
// not turn either. The win of the reply is still paid, 70000 hundredths as 700.
TEST_F(SlotWheelJackpotGame, ASectorOffTheWheelsIsLoggedShowsNothingAndTheGameStillEndsWithTheWin)
{
    struct Case {
        int32_t in, out;
    };
    for (const auto c : {Case{12, 0}, Case{-1, 3}, Case{0, 12}, Case{2, -5}}) {
        SCOPED_TRACE(std::to_string(c.in) + "/" + std::to_string(c.out));
        posted.clear();
        if (!wheel)
            openWheel();
        started();
        // The log and the confirmations run on across the cases, so the checks compare with counts
        // taken before the spin.
        const size_t errors = logged("are not on the wheels").size();
        const size_t finished = finishes();
        wheel->spin();
        answer(1, reply(c.in, c.out, "70000"));
        EXPECT_EQ(logged("are not on the wheels").size(), errors + 1);
        EXPECT_FALSE(spinning());
        EXPECT_EQ(finishes(), finished + 1) << "the script's game is still confirmed";
        EXPECT_FALSE(active(wheel->m_mega));
        EXPECT_FALSE(active(wheel->m_jackpotNoTitle));
        // With no spin to wait for, the 5 s of a plain result run from the reply itself.
        EXPECT_NEAR(ticksToEnd(), 250, 2);
        EXPECT_EQ(wheel->m_lastCoins, 0) << "no fountain";
        EXPECT_EQ(lastEnd()->win(), 700);
    }
}

// A spin without a usable answer must leave the game open: no result, no confirmation and no end
// record, but words for the failure and a live button. Then the same game is played to its normal
// end.
TEST_F(SlotWheelJackpotGame, AFailedSpinRequestShowsNoWinSaysSoAndTheNextSpinPlays)
{
    // A failed request and a reply without its information: whatever a draw would have picked
    // (the first outer sectors are "mega" and "lite"), no jackpot is shown.
    for (const char* reply : {"", "<data/>"}) {
        for (int32_t drawn : {0, 2}) {
            SCOPED_TRACE(std::string(std::string(reply).empty() ? "failed" : "no info") + " " + std::to_string(drawn));
            posted.clear();
            if (!wheel)
                openWheel();
            // The draw is fixed to outer 0 and 2, the mega and lite sectors, so a result made up
            // by a draw would show itself as a jackpot.
            wheel->m_draw = [drawn](int32_t) { return drawn; };
            started();
            const size_t errors = logged("the spin request failed").size();
            const size_t ends = count(BVES::eBonusEnd), finished = finishes();
            wheel->spin();
            answer(1, reply);
            EXPECT_EQ(logged("the spin request failed").size(), errors + 1);
            EXPECT_FALSE(spinning()) << "the wheels stay";
            ASSERT_TRUE(wheel->m_failure);
            EXPECT_TRUE(active(wheel->m_failure)) << "the failure is said in words";
            // Ten seconds on, nothing on the screen looked like a win and the game is still open.
            int32_t winShown = 0;
            // 500 ticks are 10 s, longer than the 7 s before a mega window and the 5 s after which
            // a plain game ends. The sum counts ticks, so even a brief appearance is caught.
            for (int32_t t = 0; t < 500; ++t) {
                tick(1);
                winShown += active(wheel->m_mega) || active(wheel->m_lite) || active(wheel->m_jackpotAnim) ||
                            active(wheel->m_multi5) || active(wheel->m_multi3) || wheel->m_jackpotWindow->isShow();
            }
            EXPECT_EQ(winShown, 0);
            EXPECT_EQ(wheel->m_lastCoins, 0) << "no fountain";
            EXPECT_EQ(std::count(w->m_soundsPlayed.begin(), w->m_soundsPlayed.end(), "bonus_jackpot"), 0);
            EXPECT_EQ(finishes(), finished) << "nothing is confirmed to the game server";
            EXPECT_EQ(count(BVES::eBonusEnd), ends) << "the script still holds the game";
            EXPECT_TRUE(spinLive()) << "the player spins again";
            // The next spin is answered: the failure words go and the result plays as usual.
            const size_t k = posted.size();
            probe.press(wheel->m_btnSpin->node());
            ASSERT_EQ(posted.size(), k + 1);
            // The words go with the press, before the reply has come.
            EXPECT_FALSE(active(wheel->m_failure));
            // The loop variable has the same name as the helper, so the helper is reached through
            // this.
            answer(k, this->reply(3, 4, "70000"));
            untilRest();
            EXPECT_EQ(finishes(), finished + 1);
            EXPECT_NEAR(ticksToEnd(), 250, 2);
            ASSERT_EQ(count(BVES::eBonusEnd), ends + 1);
            EXPECT_EQ(lastEnd()->win(), 700);
            EXPECT_FALSE(active(wheel->m_failure));
            w->m_soundsPlayed.clear();
            wheel->m_lastCoins = 0;
        }
    }
}

// After a retirement neither a running timer nor a reply under way may act on the game. The first
// half retires it between the stop and the jackpot window, the second between the start request
// and its reply.
TEST_F(SlotWheelJackpotGame, RetiringMidGameCancelsItsTimersAndALateReplyReachesNothing)
{
    openWheel();
    started();
    spinTo(0, 0, "100");
    ASSERT_TRUE(wheel->pending("showJackpotWindow"));
    // Retired with the window's timer still pending; the checks below name the fountain's and the
    // lamps' timers too.
    wheel->retire(false);
    EXPECT_FALSE(wheel->pending("showJackpotWindow"));
    EXPECT_FALSE(wheel->pending("coinsFly"));
    EXPECT_FALSE(wheel->pending("flashLamps"));
    // 16 s go beyond the 13 s after which this mega win would have sent its end record.
    tick(800);
    EXPECT_EQ(count(BVES::eBonusEnd), 0u);

    posted.clear();
    // Built by hand on the same machine, so the slot has to be assigned before create.
    auto other = BVVSlotBonusWheelJackpot::build(n);
    other->m_slot = w;
    other->create();
    announce(24);
    // One request shows that the retired wheel no longer answers the announcement.
    ASSERT_EQ(posted.size(), 1u);
    other->retire(false);
    // On a live game this reply enables the button, so a disabled button shows that it was not
    // taken.
    answer(0, "<data/>");
    EXPECT_FALSE(other->m_btnSpin->interactable());
}

TEST_F(SlotWheelJackpotGame, LampsTickWhileShownAndTheCounterWraps)
{
    openWheel();
    started();
    // Set one below the limit, so that two lamp ticks show both the last value and the wrap. A
    // lamp tick comes every 25 frames, 0.5 s.
    wheel->countFlash = 99999;
    tick(25);
    EXPECT_EQ(wheel->countFlash, 100000);
    tick(25);
    EXPECT_EQ(wheel->countFlash, 0);
    // Tick 0 of the cycle: the even lamps.
    EXPECT_EQ(wheel->m_lampsImage[0]->sprite(), Views::Kit::sprite(wheel->m_lampFlash));
    EXPECT_EQ(wheel->m_lampsImage[1]->sprite(), Views::Kit::sprite(wheel->m_lampNormal));
}

#if defined(BV_DEV_TOOLS)
// Here the two fields work one by one: a -1 on the inner wheel leaves index_in out, while the 0
// beside it is a valid sector and is sent. Text such as "2x" does not count as a number, although
// it begins with one.
TEST_F(SlotWheelJackpotGame, TestInputsAskForTheirSectorsOnlyAsWholeNumbers)
{
    openWheel();
    wheel->m_ifIn = wheel->node()->addChild("In")->addComponent<Platform::BVInputField>();
    wheel->m_ifOut = wheel->node()->addChild("Out")->addComponent<Platform::BVInputField>();
    struct Case {
        const char *in, *out, *names;
    };
    const Case cases[] = {
        {"3", "7", "user_id,act,bonus_id,step,index_in,index_out,key,handle,log_id"},
        {"-1", "0", "user_id,act,bonus_id,step,index_out,key,handle,log_id"},
        {"2x", "", "user_id,act,bonus_id,step,key,handle,log_id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.in) + "/" + c.out);
        posted.clear();
        wheel->m_ifIn->setText(c.in);
        wheel->m_ifOut->setText(c.out);
        started();
        wheel->spin();
        ASSERT_EQ(posted.size(), 2u);
        EXPECT_EQ(posted[1].names(), c.names);
        if (std::string(c.names).find("index_in") != std::string::npos) {
            EXPECT_EQ(posted[1].attr("index_in"), c.in);
        }
        answer(1, reply(0, 1, "100"));
        untilRest();
        // Plays the game to its end, so that the next case can open it again.
        ticksToEnd();
    }
}

TEST_F(SlotWheelJackpotGame, TheDeveloperHookOpensTheWheelOnlyWhenItIsAmongTheFirstTwoBonuses)
{
    // In this machine the jackpot wheel comes after the prize wheel and the boxes.
    openWheel();
    // The hook has other bonuses ahead of this one here, so the wheel sends no request and stays
    // closed.
    w->testBonus();
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(wheel->isShow());
    // A machine whose first bonus it is.
    close();
    // Dropped so that the check in openWheel speaks of the new machine's wheel and not of the
    // closed one's.
    wheel = nullptr;
    openWheel([](const Platform::BVNodePtr& machine) {
        // The search goes by the bonus interface, which need not give access to a node, hence the
        // cast to the component before the other bonuses are taken out of the tree.
        for (auto& b : machine->componentsInChildren<Game::Slots::IBVVSlotBonus>(true))
            if (auto c = std::dynamic_pointer_cast<Platform::BVComponent>(b);
                c && !std::dynamic_pointer_cast<BVVSlotBonusWheelJackpot>(b))
                c->node()->setParent(nullptr);
    });
    w->testBonus();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].attr("bonus_id"), "24");
    EXPECT_TRUE(wheel->isShow());
}
#endif

// ---------------------------------------------------------------- the second game

using SlotWheelJackpotRoriduGame = SlotJackpotWheelGame<BVVSlotBonusWheelJackpotRoridu>;

TEST_F(SlotWheelJackpotRoriduGame, AFractionalWinCountsItsWholeHundredthsAndTheLevelIsOneAfterwards)
{
    openWheel();
    EXPECT_EQ(wheel->m_sectorCountOut, 20);
    EXPECT_EQ(wheel->m_pointsText.size(), 16u);
    listener->hear(BVES::eLevelSet);
    auto m = w->m_modelSlot;
    // A level other than 1, so that the 1 at the end must have been set by the game.
    m->levelCurrentSet(4);
    started();
    EXPECT_EQ(wheel->m_txtWin->text(), "");
    wheel->spin();
    EXPECT_TRUE(wheel->m_btnSpin->node()->activeSelf()) << "disabled, still shown";
    EXPECT_FALSE(wheel->m_btnSpin->interactable());
    // The state is "bonus" here, and the model has to take it over from the reply.
    answer(1, reply(3, 4, "150075.50", "bonus"));
    EXPECT_EQ(wheel->m_win, 150075);
    EXPECT_EQ(m->bonusWin(), 1500);
    EXPECT_EQ(m->stateScript(), "bonus") << "the model follows the script's state";
    untilRest();
    EXPECT_EQ(wheel->m_txtWin->text(), "You have won " + Game::Slots::BVMSlotUtil::points(int64_t(1500), false) + " points!");
    // The literal text also pins the space between the thousands, which the comparison above would
    // share with the formatter.
    EXPECT_EQ(wheel->m_txtWin->text(), "You have won 1 500 points!");
    EXPECT_NEAR(ticksToEnd(), 250, 2) << "a number label ends after 5 s";
    EXPECT_EQ(lastEnd()->id(), 31);
    EXPECT_EQ(lastEnd()->win(), 1500);
    EXPECT_EQ(m->levelCurrent(), 1);
    ASSERT_GE(count(BVES::eLevelSet), 1u);
    int32_t level = -1;
    // Walks back to the latest level event; the -1 remains if there is none and fails the check.
    for (size_t i = listener->heard.size(); i-- > 0;)
        if (listener->heard[i].rfind(BVES::eLevelSet, 0) == 0) {
            level = Game::Slots::slotUnbox<int32_t>(listener->data[i]);
            break;
        }
    EXPECT_EQ(level, 1);
    EXPECT_EQ(wheel->m_lastCoins, 0) << "no fountain";
}

// The same pair 0/0 has two titles: "Jackpot" on the highest coin and "Jackpot Part" below it. Its
// 650 ticks are 350 until the window and 300 until the end. A "mega" on a prize sector opens no
// window and takes the 6 s of a multiplier.
TEST_F(SlotWheelJackpotRoriduGame, TheJackpotTitleFollowsTheCoinAndTheOtherPairsEndOnTime)
{
    struct Case {
        int32_t in, out;
        bool highest;
        const char* title; // the window's, or none
        int32_t ticks;
    };
    const Case cases[] = {
        {0, 0, false, "Jackpot Part", 650}, // the window at 7 s, the end 6 s later
        {0, 0, true, "Jackpot", 650},
        {0, 5, false, "", 250}, // "3"
        {5, 13, false, "", 250},
        {5, 0, false, "", 300}, // "mega" on a prize
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.in) + "/" + std::to_string(c.out));
        posted.clear();
        if (!wheel)
            openWheel();
        auto m = w->m_modelSlot;
        // With a single coin, coin 1 would also be the highest and the first case would expect the
        // wrong title.
        ASSERT_GT(m->coinCount(), 1);
        // Coins count from 1, so the highest one equals the number of coins.
        m->coinCurrentSet(c.highest ? m->coinCount() : 1);
        started();
        spinTo(c.in, c.out, "2500000");
        const int32_t t = ticksToEnd();
        EXPECT_NEAR(t, c.ticks, 2);
        if (*c.title) {
            EXPECT_EQ(wheel->m_jackpotWindow->m_txtTitle->text(), c.title);
        }
        EXPECT_EQ(lastEnd()->win(), 25000);
        // Cleared so that the title of the second jackpot case must have been written by its own
        // game.
        wheel->m_jackpotWindow->m_txtTitle->setText("");
    }
}

TEST_F(SlotWheelJackpotRoriduGame, TheBalanceLineReadsTheMachinesBalanceWhenTheBonusOpens)
{
    openWheel();
    int64_t balance = 1234500;
    // The model gets its balance from this function; 1234500 hundredths read as 12 345.
    w->m_modelSlot->m_balance = [&balance] { return balance; };
    announce(31);
    ASSERT_TRUE(wheel->isShow());
    EXPECT_EQ(wheel->m_txtBalance->text(), "12 345");
}

// The animated balance needs two things, the template from the common module and a node
// "balance_placer" beside the text. The three machines have no module, then both, then the module
// without a placer under that name.
TEST_F(SlotWheelJackpotRoriduGame, TheBalanceLineAnimatesOnlyWithAPlacerBesideIt)
{
    // Without the common module: nothing to copy.
    openWheel();
    EXPECT_FALSE(wheel->m_animBalance);
    close();
    wheel = nullptr;

    // The module must be loaded before the machine opens, because the wheel makes its copy during
    // the opening.
    auto module = node("Common")->addComponent<Game::Slots::BVSlotCommonModule>();
    module->m_animBalance = Platform::BVTemplate::make("TestBalance", [] {
        auto b = Platform::BVNode::make("TestBalance");
        b->addComponent<Game::Slots::BVVSlotBalance>();
        return b;
    });
    module->load();
    openWheel();
    ASSERT_TRUE(wheel->m_animBalance);
    auto copy = wheel->m_animBalance->node();
    auto text = wheel->m_txtBalance->node();
    EXPECT_EQ(copy->parent(), text->parent());
    // The copy stands directly after the text among the siblings and takes its position and size
    // from the placer, not from the text.
    EXPECT_EQ(copy->siblingIndex(), text->siblingIndex() + 1);
    auto placer = text->parent()->find("balance_placer");
    EXPECT_EQ(copy->transform().anchoredPosition(), placer->transform().anchoredPosition());
    EXPECT_EQ(copy->transform().sizeDelta(), placer->transform().sizeDelta());
    // The copy does not bring a label of its own into use: it drives the one the wheel already
    // has.
    EXPECT_EQ(wheel->m_animBalance->m_txtBalance, wheel->m_txtBalance);
    close();
    wheel = nullptr;

    // A balance text without the placer beside it.
    openWheel([](const Platform::BVNodePtr& machine) {
        // Renaming the placer ahead of the opening is enough to hide it, as it is looked up by
        // name; the module is still loaded, so the missing copy is due to the placer alone.
        for (auto& g : machine->componentsInChildren<BVVSlotBonusWheelJackpotRoridu>(true))
            if (auto placer = g->m_txtBalance->node()->parent()->find("balance_placer"))
                placer->setName("elsewhere");
    });
    EXPECT_FALSE(wheel->m_animBalance);
}

} // namespace
} // namespace BV::Test::SlotBonus
