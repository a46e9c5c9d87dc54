// The match-3 window's sound player and pay table: the clip each combination start calls for
// over a turn, the counter's reset at each swap and the switch; the pay table's texts.

#include "tests/game/slots/server/match3/window/BVSlotMatch3WindowFixture.h"

#include "game/match3/exchange/IBVAMatch3.h"

namespace BV::Test::SlotMatch3Window {
namespace {

using Game::Match3::BVMatch3Value;
using Game::Match3::BVMMatch3Combination;
using Slot::Match3::BVVMatch3PayTable;
using Slot::Match3::BVVMatch3Sounds;

// Sends game events straight to the window's listener and checks how its views answer: the clips
// the sound player is asked for, the pay table's texts, the titles, the floating score, the
// multiplier bar and the gamble's gauge. A test builds its own WindowClient, opens a game where
// the view needs one, sends events, lets frames pass and then reads the view's state or the events
// it sent back. Sounds and events pile up in logs over a client's life, so checks compare a whole
// log, its tail or a count taken beforehand. The order of events matters, since the clip counter,
// the gauge's points and the listening state carry over from one event to the next.
struct Start {
    // The combination's number within the turn, which sets the multiplier: 0 gives 1.0, 1 gives
    // 1.3, 3 gives 2.0.
    int32_t id;
    BVMMatch3Combination::TYPE type;
    const char* clip; // "" for none
};

// One turn's combination starts in order, with 4 escalating clips.
TEST(SlotMatch3Sounds, ATurnClimbsThroughTheCombinationClipsAndSoundsWholeMultipliersBetween)
{
    WindowClient c;
    auto& s = *c.window->m_sounds;
    // The table below is written for four clips: with another count the step after "combination4"
    // would not stay on it.
    ASSERT_EQ(s.m_combinations, 4);
    // The type is looked at before the multiplier, so id 6 sounds "lightning" although it stands
    // at 3.0. A whole multiplier sounds its own clip and leaves the counter alone: id 2 takes
    // "combination2", id 3 "multi2", and id 4 goes on with "combination3".
    const std::vector<Start> turn{
        {0, BVMMatch3Combination::TRIPLET, ""},            // multiplier 1.0: nothing, no count
        {1, BVMMatch3Combination::TRIPLET, "combination1"}, // 1.3
        {2, BVMMatch3Combination::QUARTET, "combination2"}, // 1.6
        {3, BVMMatch3Combination::TRIPLET, "multi2"},       // 2.0: the counter stays
        {4, BVMMatch3Combination::TL, "combination3"},
        {5, BVMMatch3Combination::TRIPLET, "combination4"},
        {6, BVMMatch3Combination::LIGHTNING, "lightning"},  // 3.0, yet a lightning
        {7, BVMMatch3Combination::BOMB, "explosion"},
        {8, BVMMatch3Combination::HOR_LINE, "line"},
        {9, BVMMatch3Combination::VERT_LINE, "line"},
        {10, BVMMatch3Combination::TRIPLET, "multi4"},
        {11, BVMMatch3Combination::TRIPLET, "combination4"}, // stays on the last clip
        {12, BVMMatch3Combination::QUINTET, "combination4"},
        {15, BVMMatch3Combination::TRIPLET, "multi5"},
        {30, BVMMatch3Combination::TRIPLET, "multi5"},       // every higher id is 5.0
    };
    std::vector<std::string> want;
    for (const auto& k : turn) {
        c.listener->eventSend(BVEM::eAnimCombStart, BVMatch3Value::ofCombination(BVMMatch3Combination(k.id, k.type, false, false)));
        // Silent rows add nothing to the wanted list, so a clip asked for at id 0 would shift the
        // lists apart and fail the comparison.
        if (*k.clip)
            want.push_back(k.clip);
    }
    // The whole log is compared, which also shows that building the window asked for no sound.
    EXPECT_EQ(s.asked(), want);

    // A swap starts a new turn: the count begins again.
    c.listener->eventSend(BVEM::eModelSwap, BVMatch3Value::ofNumber(0));
    // The counter stood on its last clip after the table, so without the reset this would ask for
    // "combination4" again.
    c.listener->eventSend(BVEM::eAnimCombStart,
                          BVMatch3Value::ofCombination(BVMMatch3Combination(1, BVMMatch3Combination::TRIPLET, false, false)));
    EXPECT_EQ(s.asked().back(), "combination1");

    // Switched off, nothing is asked for and the counter does not move on.
    s.m_on = false;
    const size_t before = s.asked().size();
    for (const char* e : {BVEM::eAnimDoublewin, BVEM::eAnimChestScore, BVEM::eAnimInsteadStepsBomb})
        c.listener->eventSend(e);
    // A direct call is tried besides the events, because both ways in have to respect the switch.
    s.playSwap();
    EXPECT_EQ(s.asked().size(), before);
    s.m_on = true;
    // The same three events again, now with the switch on: their clips prove that the silence
    // above came from the switch and not from events nobody answers.
    for (const char* e : {BVEM::eAnimDoublewin, BVEM::eAnimChestScore, BVEM::eAnimInsteadStepsBomb})
        c.listener->eventSend(e);
    EXPECT_EQ(std::vector<std::string>(s.asked().end() - 3, s.asked().end()),
              (std::vector<std::string>{"double_win", "magic", "step_to_bomb"}));
}

TEST(SlotMatch3PayTable, EachTypePaysItsScoreTimesThePointValueIn32Bits)
{
    // The price is the point value; the texts stand in the order of the type index, 0 to 7.
    struct Case {
        int64_t price;
        std::vector<std::string> texts;
    };
    // The price 10 shows the scores behind the texts: 1, 2, 4, 5, 10, 10, 20 and 2 points. In the
    // last row 200 000 000 x 10 still fits below 2 147 483 647, while x 20 gives 4 000 000 000,
    // which less 4 294 967 296 is -294 967 296.
    const std::vector<Case> cases{
        {10, {"10", "20", "40", "50", "100", "100", "200", "20"}},
        {1, {"1", "2", "4", "5", "10", "10", "20", "2"}},
        {0, {"0", "0", "0", "0", "0", "0", "0", "0"}},
        // 200 000 000 x 20 passes 32 bits: it wraps as the game's own counter does.
        {200000000, {"200000000", "400000000", "800000000", "1000000000", "2000000000", "2000000000", "-294967296",
                     "400000000"}},
    };
    for (const auto& k : cases) {
        std::vector<std::string> got;
        for (int32_t i = 0; i < 8; ++i)
            got.push_back(BVVMatch3PayTable::scoreText(k.price, i));
        EXPECT_EQ(got, k.texts) << k.price;
    }
    // One past the last type and one before the first: an index outside 0 to 7 gives an empty
    // text, not a zero.
    EXPECT_EQ(BVVMatch3PayTable::scoreText(10, 8), "");
    EXPECT_EQ(BVVMatch3PayTable::scoreText(10, -1), "");
}

} // namespace
} // namespace BV::Test::SlotMatch3Window

namespace BV::Test::SlotMatch3Window {
namespace {

using Slot::Match3::BVVMatch3Score;

// A chest in the bottom row's first column.
const char* kChestBoard = "3,2,4,6,1,1,5;1,3,5,1,5,2,1;1,4,4,1,2,1,5;4,1,5,2,6,6,5;1,5,5,4,1,2,1;5,2,3,4,2,5,1;"
                          "705,3,5,6,2,1,5";

TEST(SlotMatch3Titles, TheChestBannerStartsTheChestScoreWhoseEndLetsTheStepsTurnIntoBombs)
{
    WindowClient c;
    c.open(19, infoOf(3, 0, kChestBoard));
    // Column first, then row: (0, 6) is the 705 that starts the board's last row. Without a chest
    // there the rest of the test would prove nothing.
    ASSERT_TRUE(c.model->engine().get(0, 6).isFeatureChest());
    // Taken before the event is sent, so the banner's whole time is measured.
    const int64_t at = c.clock->now();
    c.listener->eventSend(BVEM::eAnimChestTitle);
    c.frames(1);
    EXPECT_TRUE(c.window->m_titles->m_chestisdown->isShow());
    EXPECT_EQ(c.window->m_sounds->asked().back(), "chest_is_down");
    // The limit is well above the expected 2000, so a banner that is merely late fails on the time
    // check below with its real length.
    ASSERT_TRUE(c.until([&] { return c.listener->count(BVEM::eAnimChestScore) == 1; }, 4000));
    EXPECT_NEAR(static_cast<double>(c.clock->now() - at), 2000.0, 30.0);
    EXPECT_FALSE(c.window->m_titles->m_chestisdown->isShow());
    // The second stretch is timed from the moment the score event was seen, so a deviation in the
    // banner's time does not add to it.
    const int64_t scoreAt = c.clock->now();
    ASSERT_TRUE(c.until([&] { return c.listener->count(BVEM::eAnimChestEnd) == 1; }, 5000));
    EXPECT_NEAR(static_cast<double>(c.clock->now() - scoreAt), 3100.0, 30.0);
    // The end of the chest's score moves the game into the state where the remaining steps turn
    // into bombs.
    EXPECT_TRUE(MState::isInsteadSteps());
    // The clip came with the score event; still being the last one, it shows that nothing else
    // sounded up to the chest's end.
    EXPECT_EQ(c.window->m_sounds->asked().back(), "magic");
}

TEST(SlotMatch3Titles, APraiseComesFromAMultiplierOfFourAndEveryPraiseStepEnds)
{
    struct Case {
        int32_t multi;
        const char* clip; // "" for none
        bool shown;
        // Zero still means that the end event is expected, within the 30 ms tolerance: a
        // multiplier without a praise has to report its end as well.
        int64_t endMs; // after the event
    };
    // Multiplier 4: title 0, its hold m x 0.1 + 0.2 with the engine's current multiplier (1).
    const std::vector<Case> cases{{3, "", false, 0}, {4, "excellent", true, 900}, {5, "fantastic", true, 900},
                                  {6, "", false, 0}, {0, "", false, 0}};
    for (const auto& k : cases) {
        // A fresh client for each case keeps the count of end events at zero before the event, so
        // waiting for exactly one is unambiguous.
        WindowClient c;
        c.open(19, infoOf(3));
        // Opening the game may already have asked for sounds, so a silent case is judged by the
        // growth of the log.
        const size_t asked = c.window->m_sounds->asked().size();
        const int64_t at = c.clock->now();
        c.listener->eventSend(BVEM::eAnimProgressMulti, Game::Match3::BVMatch3Value::ofNumber(k.multi));
        c.frames(1);
        EXPECT_EQ(c.window->m_titles->m_shadow->isShow(), k.shown) << k.multi;
        ASSERT_TRUE(c.until([&] { return c.listener->count(BVEM::eAnimProgressMultiEnd) == 1; }, 3000)) << k.multi;
        // Uses the time recorded with the event itself rather than the clock after the wait.
        EXPECT_NEAR(static_cast<double>(c.listener->last(BVEM::eAnimProgressMultiEnd)->ms - at), k.endMs, 30.0)
            << k.multi;
        if (*k.clip)
            EXPECT_EQ(c.window->m_sounds->asked().back(), k.clip) << k.multi;
        else
            EXPECT_EQ(c.window->m_sounds->asked().size(), asked) << k.multi;
    }
}

TEST(SlotMatch3Titles, TheViewsListenOnlyWhileTheirOwnWindowsGameRuns)
{
    WindowClient c;
    // Before any game, and after the result, the praise is not answered.
    c.listener->eventSend(BVEM::eAnimProgressMulti, Game::Match3::BVMatch3Value::ofNumber(3));
    // Two frames are enough to tell: multiplier 3 has no praise and its end comes at once, as the
    // same wait shows further down when a game runs.
    c.frames(2);
    EXPECT_EQ(c.listener->count(BVEM::eAnimProgressMultiEnd), 0u);
    // Another window's start leaves them idle.
    c.listener->eventSend(BVEM::eInitWindowEnd, std::make_shared<Slot::Match3::BVWMatch3Flow>(c.model));
    // The foreign flow is built on this client's own model, so the views have to tell windows
    // apart by something other than the model.
    c.listener->eventSend(BVEM::eAnimProgressMulti, Game::Match3::BVMatch3Value::ofNumber(3));
    c.frames(2);
    EXPECT_EQ(c.listener->count(BVEM::eAnimProgressMultiEnd), 0u);
    c.open(19, infoOf(3));
    c.listener->eventSend(BVEM::eAnimProgressMulti, Game::Match3::BVMatch3Value::ofNumber(3));
    c.frames(2);
    EXPECT_EQ(c.listener->count(BVEM::eAnimProgressMultiEnd), 1u);
    c.listener->eventSend(BVEM::eResult);
    c.listener->eventSend(BVEM::eAnimProgressMulti, Game::Match3::BVMatch3Value::ofNumber(3));
    c.listener->eventSend(BVEM::eAnimChestTitle);
    // A longer wait than above because of the chest: its score event would follow the title after
    // about 2000 ms, whereas a praise's end would be there within two frames.
    c.frames(300);
    // Still the one from the running game, as counts are never reset within a client.
    EXPECT_EQ(c.listener->count(BVEM::eAnimProgressMultiEnd), 1u);
    EXPECT_EQ(c.listener->count(BVEM::eAnimChestScore), 0u);
}

TEST(SlotMatch3Score, ACombinationsPointsFloatBetweenItsFirstAndLastCellInItsColour)
{
    // Places in cells from the board's corner.
    struct Case {
        BVMMatch3Combination::TYPE type;
        int32_t fx, fy, sx, sy, lx, ly;
        float x, y;
    };
    // The triplet lies midway between first and last cell: x = (1 + 3) / 2 + 0.5 = 2.5 and y = 2 +
    // 0.875 = 2.875. The other two leave that rule: a bomb lands at x 3.5 where the midpoint would
    // give 4.0, and sits lower in its cell, at 4.25. The lightning lands at 3.5 where first and
    // last would give 1.5; first and second, (0 + 6) / 2 + 0.5, agree with it.
    const std::vector<Case> cases{
        {BVMMatch3Combination::TRIPLET, 1, 2, 2, 2, 3, 2, 2.5f, 2.875f},
        {BVMMatch3Combination::VERT_LINE, 4, 0, 4, 1, 4, 6, 4.5f, 3.875f},
        {BVMMatch3Combination::BOMB, 3, 3, 2, 2, 4, 4, 3.5f, 4.25f},
        {BVMMatch3Combination::LIGHTNING, 0, 0, 6, 6, 2, 2, 3.5f, 3.875f},
    };
    for (const auto& k : cases) {
        auto p = BVVMatch3Score::placeOf(k.type, k.fx, k.fy, k.sx, k.sy, k.lx, k.ly);
        EXPECT_FLOAT_EQ(p.x, k.x) << k.type;
        EXPECT_FLOAT_EQ(p.y, k.y) << k.type;
    }
    EXPECT_STREQ(BVVMatch3Score::colorBin(1), "0xDD0B00");
    EXPECT_STREQ(BVVMatch3Score::colorBin(6), "0xF07800");
    // Colour 7 falls back to the text of colour 1.
    EXPECT_STREQ(BVVMatch3Score::colorBin(7), "0xDD0B00");
    // Two hex digits a channel, scaled to 0..1: DD is 221, 0B is 11, 00 is 0.
    const auto red = BVVMatch3Score::colorOf("0xDD0B00");
    EXPECT_FLOAT_EQ(red.r, 221.0f / 255.0f);
    EXPECT_FLOAT_EQ(red.g, 11.0f / 255.0f);
    EXPECT_FLOAT_EQ(red.b, 0.0f);

    // On the board: a triplet of row 0's first three cells at the point value 10, score 1.
    WindowClient c;
    c.open(19, infoOf(3));
    BVMMatch3Combination t(1, BVMMatch3Combination::TRIPLET, false, false);
    // Added out of order on purpose: cell 2 comes first and holds colour 4, so the colour check
    // below depends on the cells being sorted.
    for (int32_t k : {2, 0, 1})
        t.coordAdd(k);
    c.listener->eventSend(BVEM::eAnimCombStart, Game::Match3::BVMatch3Value::ofCombination(t));
    c.frames(1);
    EXPECT_EQ(c.window->m_score->floating(), 1);
    // The floating label is a sibling of the label m_txt and is found by its name.
    auto* n = c.window->m_score->m_txt->node()->parent()->find("score1").get();
    ASSERT_TRUE(n);
    auto l = n->component<Platform::BVLabel>();
    EXPECT_EQ(l->text(), "10");
    // The first cell after sorting, (0, 0), holds colour 3.
    EXPECT_EQ(l->color().b, BVVMatch3Score::colorOf(BVVMatch3Score::colorBin(3)).b);
    // The label removes itself after its flight; nothing has to be sent for it.
    ASSERT_TRUE(c.until([&] { return c.window->m_score->floating() == 0; }, 1000));
    // A combination that scores nothing draws nothing.
    c.listener->eventSend(BVEM::eAnimCombStart, Game::Match3::BVMatch3Value::ofCombination(
                                                    BVMMatch3Combination(1, BVMMatch3Combination::ONE_CELL, false, false)));
    c.frames(1);
    EXPECT_EQ(c.window->m_score->floating(), 0);
}

} // namespace
} // namespace BV::Test::SlotMatch3Window

namespace BV::Test::SlotMatch3Window {
namespace {

// The combination carries no cells: the bar and the gauge are checked through its id and type
// alone.
Common::BVObjectPtr combOf(int32_t id, BVMMatch3Combination::TYPE type)
{
    return Game::Match3::BVMatch3Value::ofCombination(BVMMatch3Combination(id, type, false, false));
}

TEST(SlotMatch3Progress, TheBarGrowsAUnitAMultiplierStepAndHidesAtThePraisesEnd)
{
    WindowClient c;
    c.open(19, infoOf(3));
    auto& p = *c.window->m_progress;
    EXPECT_FALSE(p.m_scaler->activeSelf());
    struct Case {
        int32_t id;
        float multi, scale;
    };
    // The bar's scale is the multiplier less 1, so 1.3 gives 0.3 and 5.0 gives 4.0. The upper end
    // sits at its base place at multiplier 2.0 and moves one m_width a unit: 0.7 widths below at
    // 1.3, 3 widths above at 5.0. No frames pass between event and check, so the bar has to change
    // within the event itself.
    for (const Case& k : {Case{1, 1.3f, 0.3f}, Case{2, 1.6f, 0.6f}, Case{3, 2.0f, 1.0f}, Case{15, 5.0f, 4.0f}}) {
        c.listener->eventSend(BVEM::eAnimCombStart, combOf(k.id, BVMMatch3Combination::TRIPLET));
        EXPECT_FLOAT_EQ(p.multi(), k.multi);
        EXPECT_NEAR(p.m_scaler->transform().localScale().y, k.scale, 1e-5) << k.multi;
        EXPECT_NEAR(p.m_up->transform().anchoredPosition().y, p.m_upPosX + (k.multi - 2.0f) * p.m_width, 1e-3)
            << k.multi;
        EXPECT_TRUE(p.m_up->activeSelf());
    }
    // With a width of 0 the place checks above would hold without the upper end ever moving.
    EXPECT_GT(p.m_width, 0.0f);
    // The first combination of a turn (multiplier 1) shows no bar.
    c.listener->eventSend(BVEM::eAnimCombStart, combOf(0, BVMMatch3Combination::TRIPLET));
    // Coming after multiplier 5.0, this also shows that a new turn takes the old bar away.
    EXPECT_FALSE(p.m_scaler->activeSelf());
    EXPECT_TRUE(p.m_starter->activeSelf());
    c.listener->eventSend(BVEM::eAnimProgressMultiEnd);
    EXPECT_FALSE(p.m_starter->activeSelf());
}

TEST(SlotMatch3Progress, TheGaugeClimbsWithTheGamblesPointsAndTellsOnceTheTargetIsReached)
{
    WindowClient c;
    // Target 1000 at the point value 100, the server's score 20 (a win of 2000).
    c.open(20, infoOf(3, 1000, kBoard, 20, 100));
    auto& g = *c.window->m_progressDouble;
    ASSERT_TRUE(g.isShow());
    EXPECT_EQ(g.points(), 0);
    // The cursor's resting place comes from the layout, so its travel is measured relative to it.
    const float start = g.m_cursor->transform().anchorMin().y;
    // Ids 0 to 2 count at the whole multiplier 1.
    c.listener->eventSend(BVEM::eAnimCombStart, combOf(0, BVMMatch3Combination::TL));      // 500
    c.listener->eventSend(BVEM::eAnimCombStart, combOf(1, BVMMatch3Combination::TRIPLET)); // 100
    EXPECT_EQ(g.points(), 600);
    // 600 of 1000: below the target there is neither the animation nor the announcement.
    EXPECT_FALSE(g.m_animBack->activeSelf());
    EXPECT_EQ(c.listener->count(BVEM::eAnimDoublewin), 0u);
    c.listener->eventSend(BVEM::eAnimCombStart, combOf(2, BVMMatch3Combination::TL)); // 500
    EXPECT_EQ(g.points(), 1100);
    EXPECT_FLOAT_EQ(g.share(), 1.1f);
    // The cursor travels half the share, 1.1 / 2 = 0.55, which leaves room for the cap at twice
    // the target.
    EXPECT_NEAR(g.m_cursor->transform().anchorMin().y, start + 0.55f, 1e-5);
    EXPECT_TRUE(g.m_animBack->activeSelf());
    EXPECT_EQ(c.listener->count(BVEM::eAnimDoublewin), 1u);
    // Beyond: capped at twice the target on the gauge and at the model's win in points; no
    // second announcement.
    for (int32_t i = 4; i < 8; ++i)
        c.listener->eventSend(BVEM::eAnimCombStart, combOf(0, BVMMatch3Combination::BOMB)); // 2000 each
    // The first bomb alone would bring 1100 + 2000 = 3100; the points stop at 20 x 100 = 2000, and
    // 2000 / 1000 is the share 2.0.
    EXPECT_EQ(g.points(), 2000);
    EXPECT_FLOAT_EQ(g.share(), 2.0f);
    EXPECT_EQ(c.listener->count(BVEM::eAnimDoublewin), 1u);

    // A bonus has no gauge.
    WindowClient b;
    b.open(19, infoOf(3));
    EXPECT_FALSE(b.window->m_progressDouble->isShow());
}

} // namespace
} // namespace BV::Test::SlotMatch3Window
