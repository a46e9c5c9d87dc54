// The free-spin and multiplier bonus on a server machine: the box game's two picks with their
// texts and headline, its resume at the multiplier step and its end; the roulettes' automatic
// picks, the spin and stop onto the server's values, the automatic stop, the click rhythm, the
// resume with "end" and the asymmetrical tables, texts and loops.
#include "tests/game/slots/server/games/bonus/BVSlotServerBonusFixture.h"

#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVSlotServerBonusKit.h"
#include "game/slots/server/games/BVVSlotBonusFreeSpins.h"
#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"

namespace BV::Test::SlotServerBonus {
namespace {

using Slot::Bonus::BVVSlotBonusFreespinAndMulti;
using Slot::Bonus::BVVSlotBonusFreespinAndMultiOnRoulette;
using Slot::Bonus::BVVSlotBonusFreespinAndMultiOnRouletteAsymmetrical;

// The id shared by init, offers, results and end records; a result must carry it to reach the
// bonus under test.
constexpr int32_t kId = 9;

// Reads the button's own active flag, which is separate from whether it can be pressed: a button
// may be shown and still disabled.
bool shown(const std::shared_ptr<Game::Slots::BVGameButton>& b) { return b->node()->activeSelf(); }

// Holds the box game built and hidden. Each test opens it with init and then plays the server's
// part by hand, offer by offer and result by result.
struct FreespinBoxes : BonusMachineFixture {
    std::shared_ptr<BVVSlotBonusFreespinAndMulti> g;
    void SetUp() override
    {
        g = openWith<BVVSlotBonusFreespinAndMulti>(
            [](const Platform::BVNodePtr& n) { return BVVSlotBonusFreespinAndMulti::build(n); });
        ASSERT_TRUE(g && g->isCreate());
    }
    void click(const std::shared_ptr<Game::Slots::BVGameButton>& b) { b->m_btn->onClick(); }
    // Gives the whole group as one vector, so a failed comparison prints the state of every button
    // and not just the first that differs.
    std::vector<bool> enabled(const std::vector<std::shared_ptr<Game::Slots::BVGameButton>>& list) const
    {
        std::vector<bool> out;
        for (const auto& b : list)
            out.push_back(b->isEnable());
        return out;
    }
};

TEST_F(FreespinBoxes, ABoxThenAMultiplierThenTheHeadlineAndTheEndAfterTheNextOffer)
{
    init(kId);
    ASSERT_TRUE(g->isShow());
    EXPECT_EQ(g->m_headText->text(), "Pick a box for your free spins");
    EXPECT_EQ(loopClip(), "bonus_loop");
    // Opening shows the boxes but leaves them disabled; it takes the server's select offer to make
    // them pressable.
    EXPECT_EQ(enabled(g->m_boxes), (std::vector<bool>{false, false, false}));
    for (const auto& m : g->m_multipliers)
        EXPECT_FALSE(shown(m));

    bonusOffer(kId, "actions=\"select\" step_bonus=\"1\"");
    EXPECT_EQ(enabled(g->m_boxes), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(enabled(g->m_multipliers), (std::vector<bool>{false, false, false}));
    // Vectors count from 0 and the protocol from 1: the box at index 2 is sent as pos=3, and
    // boxText and multyText count from 1 as well.
    click(g->m_boxes[2]);
    EXPECT_EQ(enabled(g->m_boxes), (std::vector<bool>{false, false, false})) << "all at once";
    // A second click before the server has answered must send nothing, or one offer would get two
    // picks.
    click(g->m_boxes[1]);
    ASSERT_EQ(turnTexts(), (std::vector<std::string>{"select pos=3"})) << "one pick an offer";

    bonusResult(kId, "action=\"select\" step_bonus=\"1\" win_freespins=\"12\" pos=\"3\"");
    EXPECT_EQ(g->boxText(3), "12");
    EXPECT_EQ(g->boxText(1), "");
    EXPECT_EQ(g->m_boxes[2]->node()->component<Platform::BVAnimator>()->currentState(), "anim_box");
    EXPECT_EQ(playedCount("bonus_attempt"), 1);

    bonusOffer(kId, "actions=\"select\" step_bonus=\"2\"");
    EXPECT_EQ(g->m_headText->text(), "Pick a multiplier");
    EXPECT_EQ(enabled(g->m_boxes), (std::vector<bool>{false, false, false}));
    // The multipliers come in stages after the offer of step 2: nothing at 1.7 s, the intro block
    // and its sound by 1.9 s, the real buttons in its place by 3.0 s.
    run(1.7);
    EXPECT_EQ(playedCount("bonus_turn"), 0);
    EXPECT_FALSE(g->m_multipliersPreviousBlockAnim->activeSelf());
    run(0.2);
    EXPECT_EQ(playedCount("bonus_turn"), 1);
    EXPECT_TRUE(g->m_multipliersPreviousBlockAnim->activeSelf());
    EXPECT_FALSE(shown(g->m_multipliers[0])) << "hidden until the intro reveals them";
    run(1.1);
    EXPECT_TRUE(shown(g->m_multipliers[0]));
    EXPECT_FALSE(g->m_multipliersPreviousBlockAnim->activeSelf());
    EXPECT_EQ(enabled(g->m_multipliers), (std::vector<bool>{true, true, true}));
    click(g->m_multipliers[1]);
    EXPECT_EQ(enabled(g->m_multipliers), (std::vector<bool>{false, false, false}));
    bonusResult(kId, "action=\"select\" step_bonus=\"2\" win_multiplicator=\"3\" pos=\"2\"");
    EXPECT_EQ(g->multyText(2), "x3");
    // The headline joins both results: 12 is kept from the answer to step 1 and 3 comes from this
    // one.
    EXPECT_EQ(g->m_headText->text(), "Free spins: 12 multiplier x3");
    EXPECT_EQ(playedCount("bonus_attempt_win"), 1);

    bonusOffer(kId, "actions=\"end\" step_bonus=\"2\"");
    // The end turn is held back so that the result can be read: not yet sent at 4.4 s, sent by 4.6
    // s.
    run(4.4);
    EXPECT_EQ(turnTexts().size(), 2u);
    run(0.2);
    ASSERT_EQ(turnTexts(), (std::vector<std::string>{"select pos=3", "select pos=2", "end"}));
    EXPECT_TRUE(ends.empty());
    // The end record waits for the offer that follows the end turn. It has win 0 and no data,
    // unlike the expanding bonus, which reports its symbol there.
    offer("round");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]->id(), kId);
    EXPECT_EQ(ends[0]->win(), 0);
    EXPECT_EQ(ends[0]->data(), nullptr);
    EXPECT_FALSE(g->isShow());
    EXPECT_NE(loopClip(), "bonus_loop");
}

TEST_F(FreespinBoxes, ResumedAtTheMultiplierStepTheBoxPickedShowsItsCount)
{
    // The history is the picked box, a semicolon, then the counts by box: "2;8,12,15" puts the
    // second count, 12, on box 2. In "1,x" only the 1 before the comma matters.
    struct Case {
        std::string history;
        int32_t box;          // 0: nothing redrawn
        std::string text;
    };
    const Case cases[] = {
        {"2;8,12,15", 2, "12"},
        {"1,x;8,12,15", 1, "8"},
        {"3;8,12", 0, ""},  // no count for box 3: nothing redrawn
        {"7;8,12,15", 0, ""}, // no box 7
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.history);
        // Opening again must wipe the texts of the case before, since the cases share one game and
        // every box but the picked one is expected empty.
        init(kId);
        bonusOffer(kId, "actions=\"select\" step_bonus=\"2\" history=\"" + c.history + "\"");
        for (int32_t p = 1; p <= 3; ++p)
            EXPECT_EQ(g->boxText(p), p == c.box ? c.text : "");
        // Only the first offer after the open redraws.
        bonusOffer(kId, "actions=\"select\" step_bonus=\"2\" history=\"1;30,30,30\"");
        // The count of 30 would appear here if a later offer redrew the boxes; a box redrawn from
        // the first offer keeps its own text.
        EXPECT_NE(g->boxText(1), "30");
    }
}

TEST_F(FreespinBoxes, AContinueIsAnsweredAtOnceAndTheLampRunsOverTheOpenBoxes)
{
    init(kId);
    bonusOffer(kId, "actions=\"continue\" step_bonus=\"1\"");
    // No frame is run between the offer and this check, so the answer has to go out inside the
    // offer's handler.
    EXPECT_EQ(turnTexts(), (std::vector<std::string>{"continue"}));
    bonusOffer(kId, "actions=\"select\" step_bonus=\"1\"");
    // Lit at creation: the first box; the light moves to the next open box every 0.5 s.
    std::vector<int32_t> lit;
    for (int i = 0; i < 4; ++i) {
        run(0.5);
        // on is the index of the one lit button, -1 when none is lit and -2 when several are, so
        // either fault of the lamp shows up in the compared list.
        int32_t on = -1;
        for (size_t k = 0; k < g->m_buttons.size(); ++k)
            if (Slot::Bonus::bonusLampOn(g->m_buttons[k]))
                on = on == -1 ? static_cast<int32_t>(k) : -2;
        lit.push_back(on);
    }
    // From box 0, lit at creation, four steps of 0.5 s give 1, 2, 0, 1: the light wraps after the
    // third box and never enters the multipliers, which are not open yet.
    EXPECT_EQ(lit, (std::vector<int32_t>{1, 2, 0, 1}));
}

// ---------------------------------------------------------------- the roulettes

template <class T>
struct RouletteOf : BonusMachineFixture {
    // The roulette under test, of type T, so that both variants run through the same helpers and
    // differ only in what each test expects.
    std::shared_ptr<T> r;
    void SetUp() override
    {
        // The base class's build is a template that makes the T asked for, so the asymmetrical
        // roulette comes from the same builder.
        r = openWith<T>([](const Platform::BVNodePtr& n) { return BVVSlotBonusFreespinAndMultiOnRoulette::build<T>(n); });
        ASSERT_TRUE(r && r->isCreate());
    }
    void spinPress() { r->m_btnSpin->m_btn->onClick(); }
    void stopPress() { r->m_btnStop->m_btn->onClick(); }
    // The server's two picks answered as the roulette makes them.
    void picks(int32_t freespins, int32_t multi)
    {
        // The order matters: each offer makes the roulette send its own select, and the result
        // then brings the value that the wheel is to stop on.
        bonusOffer(kId, "actions=\"select\" step_bonus=\"1\" game=\"start\"");
        bonusResult(kId, "action=\"select\" step_bonus=\"1\" win_freespins=\"" + std::to_string(freespins) + "\" pos=\"1\"");
        bonusOffer(kId, "actions=\"select\" step_bonus=\"2\"");
        bonusResult(kId, "action=\"select\" step_bonus=\"2\" win_multiplicator=\"" + std::to_string(multi) + "\" pos=\"1\"");
    }
    int32_t runToRest()
    {
        // Both flags are watched because the two wheels need not rest together. The cap of 5000
        // frames is 50 s, well beyond the 10 s that the wheels turn freely when nobody presses
        // stop.
        int32_t f = 0;
        while ((r->m_isSpin || r->m_isSpinMin) && f < 5000)
            frame(), ++f;
        return f;
    }
};
using FreespinRoulette = RouletteOf<BVVSlotBonusFreespinAndMultiOnRoulette>;
using FreespinRouletteAsym = RouletteOf<BVVSlotBonusFreespinAndMultiOnRouletteAsymmetrical>;

TEST_F(FreespinRoulette, ThePicksGoByThemselvesThenSpinAndStopRestTheWheelsOnTheServersValues)
{
    init(kId);
    ASSERT_TRUE(r->isShow());
    EXPECT_TRUE(r->m_btnSpin->isEnable());
    EXPECT_FALSE(r->m_btnStop->isEnable());
    EXPECT_EQ(loopClip(), "double_loop");
    // A remainder of 0 shows a wheel standing exactly on a sector: the outer wheel has 12 of 30
    // degrees, the inner one 6 of 60.
    EXPECT_EQ(std::fmod(r->angle(), 30.0f), 0.0f) << "a random sector";
    EXPECT_EQ(std::fmod(r->angleIn(), 60.0f), 0.0f);
    picks(20, 2);
    EXPECT_EQ(r->m_info->text(), "Press SPIN");
    EXPECT_EQ(turnTexts(), (std::vector<std::string>{"select pos=1", "select pos=1"}));
    EXPECT_EQ(r->m_send_step, 2);

    spinPress();
    EXPECT_EQ(r->m_info->text(), "Press STOP");
    EXPECT_FALSE(r->m_btnSpin->isEnable());
    EXPECT_TRUE(r->m_btnStop->isEnable());
    // The targets are the rest angles plus whole turns: 450 is 90 + 360 for 20 free spins, 780 is
    // 60 + 720 for multiplier 2.
    EXPECT_FLOAT_EQ(r->wheels().outer.t1, 450.0f);
    EXPECT_FLOAT_EQ(r->wheels().inner.t1, 780.0f);
    // Turning freely: a click every frame, past the stop angles.
    run(4.0);
    EXPECT_TRUE(r->m_isSpin);
    // Four seconds are 400 frames of 10 ms, one click for each.
    EXPECT_EQ(r->clicks(), 400);
    stopPress();
    EXPECT_FALSE(r->m_btnStop->isEnable());
    // The stop sets both wheels to their t1 at once, wherever the free turning had taken them, so
    // the braking always starts from the same angles.
    EXPECT_FLOAT_EQ(r->angle(), 450.0f);
    EXPECT_FLOAT_EQ(r->angleIn(), 780.0f);
    // After the stop the clicks slow: frames 1, 3, 6, 10, 15 ...
    std::vector<int32_t> at;
    for (int32_t f = 1; f <= 15; ++f) {
        const int32_t before = r->clicks();
        frame();
        if (r->clicks() > before)
            at.push_back(f);
    }
    // Each gap is one frame longer than the last: 2, 3, 4, then 5 frames.
    EXPECT_EQ(at, (std::vector<int32_t>{1, 3, 6, 10, 15}));
    runToRest();
    // The whole turns are taken off at rest, so the angles are back below 360 and the nodes'
    // rotations must agree with them.
    EXPECT_FLOAT_EQ(r->angle(), 90.0f);
    EXPECT_FLOAT_EQ(r->angleIn(), 60.0f);
    EXPECT_FLOAT_EQ(r->m_reel->transform().rotation(), 90.0f);
    EXPECT_FLOAT_EQ(r->m_reelMin->transform().rotation(), 60.0f);
    EXPECT_EQ(r->m_info->text(), "Free spins: 20, multiplier x2");
    const int32_t resting = r->clicks();
    run(1.0);
    EXPECT_EQ(r->clicks(), resting) << "no click with the wheels at rest";
    // With the second already run this is 2.9 s at rest, and the end turn is due before 3.1 s.
    run(1.9);
    EXPECT_EQ(turnTexts().size(), 2u);
    run(0.2);
    EXPECT_EQ(turnTexts().back(), "end");
    // This one offer does two things: it is the offer after the end turn, which closes the bonus,
    // and it carries an end action that must not be answered with a second end turn.
    bonusOffer(kId, "actions=\"end\" step_bonus=\"2\"", "bet"); // the server's answer: nothing more to do
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]->id(), kId);
    EXPECT_EQ(ends[0]->win(), 0);
    EXPECT_EQ(turnTexts().size(), 3u) << "an end offer after both picks sends nothing";
    EXPECT_FALSE(r->isShow());
    EXPECT_FALSE(r->m_bgBonus->activeSelf());
    EXPECT_NE(loopClip(), "double_loop");
}

TEST_F(FreespinRoulette, WithoutTheStopTheWheelsBrakeTenSecondsAfterTheSpinAndTwoFreeSpinsHoldTheInnerWheelBack)
{
    init(kId);
    picks(2, 4);
    spinPress();
    EXPECT_FLOAT_EQ(r->wheels().inner.t1, 900.0f); // sector 0 + 720 + 180
    EXPECT_FLOAT_EQ(r->wheels().inner.t2, 1258.0f);
    // speed is 2 while the wheels turn freely and 1 once they brake. The change has to fall
    // between 9.9 and 10.1 s after the spin, and it disables the stop button too.
    run(9.9);
    EXPECT_EQ(r->speed, 2);
    run(0.2);
    EXPECT_EQ(r->speed, 1);
    EXPECT_FALSE(r->m_btnStop->isEnable());
    runToRest();
    EXPECT_FLOAT_EQ(r->angle(), 300.0f);
    EXPECT_FLOAT_EQ(r->angleIn(), 0.0f);
}

TEST_F(FreespinRoulette, ResumedWithEndTheWheelsTurnToTheHistorysValuesWithoutThePlayer)
{
    // In this history the second part is the free spins and the third the multiplier: "1;10;2"
    // rests the outer wheel at 30 degrees for 10 and the inner one at 60 for 2.
    struct Case {
        std::string history;
        float rest, restIn;
        std::string line;
    };
    const Case cases[] = {
        {"1;15;4", 0.0f, 0.0f, "Free spins: 15, multiplier x4"},
        {"1;10;2", 30.0f, 60.0f, "Free spins: 10, multiplier x2"},
        {"1;x", 0.0f, 0.0f, "Free spins: 0, multiplier x0"}, // unreadable parts read 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.history);
        turns.clear();
        ends.clear();
        init(kId);
        bonusOffer(kId, "actions=\"end\" step_bonus=\"2\" history=\"" + c.history + "\"");
        // No frame has run yet: the offer itself starts the wheels already braking, and with both
        // buttons disabled the player cannot interfere.
        EXPECT_EQ(r->speed, 1) << "braking at once";
        EXPECT_FALSE(r->m_btnSpin->isEnable());
        EXPECT_FALSE(r->m_btnStop->isEnable());
        runToRest();
        EXPECT_FLOAT_EQ(r->angle(), c.rest);
        EXPECT_FLOAT_EQ(r->angleIn(), c.restIn);
        EXPECT_EQ(r->m_info->text(), c.line);
        run(2.9);
        // The end action in the offer is not answered straight away; the wheels come to rest first
        // and the turn follows after the same delay of about 3 s as in a played bonus.
        EXPECT_TRUE(turns.empty());
        run(0.2);
        ASSERT_EQ(turnTexts(), (std::vector<std::string>{"end"}));
        offer("bet");
        ASSERT_EQ(ends.size(), 1u);
    }
}

TEST_F(FreespinRouletteAsym, TheOtherTablesTextsAndLoops)
{
    init(kId);
    EXPECT_EQ(loopClip(), "bonus_loop");
    picks(20, 3);
    EXPECT_EQ(r->m_info->text(), "Press SPIN") << "under the machine's own handle";
    spinPress();
    // The loop changes with the spin here, where the other roulette keeps one loop from its
    // opening to its end.
    EXPECT_EQ(loopClip(), "bonus_loop_super");
    // The same 20 free spins lie at 120 degrees on this table, not at 90, so the target is 120 +
    // 360 = 480; multiplier 3 gives 120 + 720 = 840 on the inner wheel.
    EXPECT_FLOAT_EQ(r->wheels().outer.t1, 480.0f);
    EXPECT_FLOAT_EQ(r->wheels().inner.t1, 840.0f);
    stopPress();
    runToRest();
    EXPECT_FLOAT_EQ(r->angle(), 120.0f);
    EXPECT_FLOAT_EQ(r->angleIn(), 120.0f);
    run(3.1);
    offer("bet");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NE(loopClip(), "bonus_loop_super");
}

TEST_F(FreespinRoulette, SpunBeforeThePicksTheWheelsHeadForTheHeldValuesAndRetiringStopsEverything)
{
    init(kId);
    spinPress(); // before any pick: 0 and 0, neither on the wheels: sector 0
    stopPress();
    runToRest();
    EXPECT_FLOAT_EQ(r->angle(), 0.0f);
    EXPECT_FLOAT_EQ(r->angleIn(), 0.0f);
    run(3.1);
    offer("bet");
    ASSERT_EQ(ends.size(), 1u) << "nothing checks that the server's results came";
    // The second opening starts clean: the roulette makes both picks again although the first
    // round ended without any.
    init(kId);
    picks(5, 4);
    spinPress();
    run(1.0);
    r->retire(false);
    // Longer than the 10 s after which the wheels would brake by themselves, so a timer that
    // survived the retirement would have fired.
    run(15.0);
    offer("bet");
    // turns is not cleared between the rounds: the first entry is the end turn of round one, the
    // two selects belong to round two, and no second end follows them.
    EXPECT_EQ(turnTexts(), (std::vector<std::string>{"end", "select pos=1", "select pos=1"}));
}

} // namespace
} // namespace BV::Test::SlotServerBonus
