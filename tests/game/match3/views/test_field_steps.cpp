// The steps of the field's queue one by one, from stages made by hand: falls and their times,
// the pause at the bet, the combinations' effects and what they leave, the lightning's bullets
// and the chest bonus.

#include "tests/game/match3/views/BVMatch3FieldFixture.h"

#include "platform/engine/BVAnimator.h"

#include <cmath>
#include <map>

namespace BV::Test::Match3Field {
namespace {

using Comb = BVMMatch3Combination;

// Rows of the background with the places given emptied.
Grid emptied(const std::vector<std::pair<int32_t, int32_t>>& places)
{
    Grid g = background();
    // Code 0 is an empty place. The grid is indexed by row first, so (x, y) is g[y][x].
    for (auto [x, y] : places)
        g[static_cast<size_t>(y)][static_cast<size_t>(x)] = 0;
    return g;
}

// Wraps a handmade stage in the value the field's steps take, so one step can be run without the
// engine. empt is the board after the removals, where a new special may already stand; fill is the
// board after the falls, and without it the stage carries none.
std::shared_ptr<BVMatch3Value> stage(int32_t level, std::vector<Comb> combs, const Grid& start, const Grid& empt,
                                     std::optional<Grid> fill, std::vector<int32_t> insteadSteps = {})
{
    std::optional<BVMMatch3Board> f;
    if (fill)
        f = boardOf(*fill);
    return BVMatch3Value::ofStage(BVMMatch3CascadeResult(level, std::move(combs), boardOf(start), boardOf(empt), f,
                                                         std::move(insteadSteps)));
}

// The combination steps take the stage and the one combination to play together. The index is not
// checked and must be within the stage's list.
std::shared_ptr<BVMatch3Value> withComb(const std::shared_ptr<BVMatch3Value>& s, size_t i)
{
    auto v = std::make_shared<BVMatch3Value>();
    v->stage = s->stage;
    v->combination = s->stage->combinations()[i];
    return v;
}

// When each watched cell began to disappear (its animator left its resting states), in ms
// after `from`; the frames go on for `ms`.
std::map<std::pair<int32_t, int32_t>, int64_t> disappearTimes(FieldClient& f,
                                                             const std::vector<std::pair<int32_t, int32_t>>& places,
                                                             int64_t from, int64_t ms)
{
    // The cells are held from the start, so one that leaves the field while it plays is still
    // watched.
    std::map<std::pair<int32_t, int32_t>, std::shared_ptr<BVVMatch3Cell>> cells;
    for (auto p : places)
        cells[p] = f.cell(p.first, p.second);
    std::map<std::pair<int32_t, int32_t>, int64_t> out;
    auto look = [&] {
        for (auto& [p, c] : cells) {
            const auto& s = c->animator()->currentState();
            // Only the first sighting counts. A cell that never disappears gets no entry, which
            // callers can test for.
            if (!out.count(p) && (s == "disappear" || s == "lightning_disappear"))
                out[p] = f.now() - from;
        }
    };
    // Looked at once before any frame, to catch a cell that began inside the call itself. After
    // that the times are as fine as one 10 ms frame.
    look();
    for (int64_t t = 0; t < ms; t += 10) {
        f.frames(1);
        look();
    }
    return out;
}

TEST(Match3Field, FallsTakeTheirTimeAndSoundByTheDeepestColumn)
{
    struct Case {
        const char* name;
        int32_t refills; // emptied places at the top of column 2
        int64_t endMs;
        const char* sound;
    };
    // The time depends on the deepest column: three places take 3 × 75 = 225 ms, seven take 525 /
    // 1.5 = 350 ms. The sound turns long from four places on.
    for (const auto& c : std::vector<Case>{{"one cell", 1, 75, "fall"},
                                           {"three cells: the short sound", 3, 225, "fall"},
                                           {"four cells: the long sound", 4, 300, "fallLong"},
                                           {"five cells", 5, 375, "fallLong"},
                                           {"six cells fall 1.5 times faster", 6, 300, "fallLong"},
                                           {"seven cells", 7, 350, "fallLong"},
                                           {"nothing moves: the timed end", 0, 600, "fall"}}) {
        SCOPED_TRACE(c.name);
        FieldClient f;
        f.lay(background());
        std::vector<std::pair<int32_t, int32_t>> gone;
        // Emptied from the bottom up: every cell above them falls as far as the refills.
        for (int32_t i = 0; i < c.refills; ++i)
            gone.push_back({2, 6 - i});
        // Differs from the background only at the top of column 2. Any refill brings colour 4
        // there, while with nothing emptied the old colour 3 must stay, although the fill says
        // otherwise.
        auto fill = background(7, 7, {{2, 0, 4}});
        auto s = stage(3, {}, background(), emptied(gone), fill);
        const int64_t t0 = f.now();
        f.field->animFalls(s);
        ASSERT_TRUE(f.runUntil(std::string(BVEM::eAnimCascadeFallEnd) + "_3", 2000));
        const auto end = f.listener->first(std::string(BVEM::eAnimCascadeFallEnd) + "_3")->ms - t0;
        EXPECT_NEAR(static_cast<double>(end), static_cast<double>(c.endMs), 15.0);
        ASSERT_FALSE(f.host.sounds.empty());
        EXPECT_EQ(f.host.sounds.front(), c.sound);
        // 700 ms more is longer than the 600 ms timed end, so a timer left running after real
        // falls would show up as a second end.
        f.frames(70);
        EXPECT_EQ(f.listener->all(std::string(BVEM::eAnimCascadeFallEnd) + "_3").size(), 1u) << "one end, not two";
        EXPECT_EQ(f.cell(2, 0)->color(), c.refills ? 4 : 3);
        EXPECT_TRUE(f.cellsAtPlaces());
    }
}

TEST(Match3Field, PointsCrossingTheBetPauseTheQueueOnce)
{
    struct Case {
        const char* name;
        float bet;
        bool superGame;
        int64_t extra; // ms added before the falls
    };
    // The same triplet is played each time, so only the threshold changes: 1000, 2, then 2 × 2 =
    // 4, then 1 × 2 = 2. The triplet's points pass 2 but not 4.
    for (const auto& c : std::vector<Case>{{"far below the bet", 1000.0f, false, 0},
                                           {"crossing the bet", 2.0f, false, 1400},
                                           {"the super game doubles the threshold", 2.0f, true, 0},
                                           {"crossing twice the bet", 1.0f, true, 1400}}) {
        SCOPED_TRACE(c.name);
        FieldClient f;
        f.ctl.betValue = c.bet;
        f.ctl.superGame = c.superGame;
        f.lay(background(7, 7, {{0, 0, 4}, {1, 0, 4}, {2, 1, 4}}), std::vector<int32_t>{2, 3, 1, 3});
        // Brings the third gem of colour 4 up into the top row, beside the two already at (0, 0)
        // and (1, 0).
        f.field->swapCells(2, 0, 2, 1);
        ASSERT_TRUE(f.runUntil(BVEM::eAnimTurnEnd, 5000));
        ASSERT_EQ(f.listener->all(BVEM::eAnimCombStart).size(), 1u) << "one triplet";
        const auto comb = f.listener->first(BVEM::eAnimCombStart)->ms;
        const auto fallEnd = f.listener->first(std::string(BVEM::eAnimCascadeFallEnd) + "_1")->ms;
        // 400 ms for the combination, the pause if there is one, and 75 ms for a fall of one
        // place, as only the top row is emptied.
        EXPECT_NEAR(static_cast<double>(fallEnd - comb), static_cast<double>(400 + c.extra + 75), 25.0);
    }
}

TEST(Match3Field, LinesLeaveBombsBlastsLeaveBombsAndChestsAndSpecialsComeAtTheirGemsEnd)
{
    // A line along row 3 over a bomb, a special the line makes, and plain gems.
    {
        FieldClient f;
        auto start = background(7, 7, {{2, 3, 103}, {5, 3, 2}});
        f.lay(start);
        // The combination's id, here 1, ends the name of the event waited for below.
        Comb line(1, Comb::HOR_LINE, false, false);
        line.rowSet(3, 7);
        auto empt = emptied({{0, 3}, {1, 3}, {3, 3}, {4, 3}, {6, 3}});
        // The bomb's place is empty on this board too, so the bomb must stay because it is a bomb
        // and not because the board still holds it.
        empt[3][2] = 0;
        // The line's new special is announced as a gem standing on the emptied board; code 201 has
        // feature 1.
        empt[3][5] = 201;
        auto s = stage(1, {line}, start, empt, background());
        f.field->animCombLine(withComb(s, 0));
        ASSERT_TRUE(f.runUntil(std::string(BVEM::eAnimLineEnd) + "_1", 2000));
        // The end event may come before the cells' own animations are over, so they get 400 ms
        // more before the field is looked at.
        f.frames(40);
        EXPECT_TRUE(f.cell(2, 3)) << "the bomb stays";
        ASSERT_TRUE(f.cell(5, 3)) << "the special stays";
        EXPECT_EQ(f.cell(5, 3)->feature(), 1);
        for (int32_t x : {0, 1, 3, 4, 6})
            EXPECT_FALSE(f.cell(x, 3)) << x;
    }
    // A blast at (3, 3) with a bomb and a chest in its reach.
    {
        FieldClient f;
        auto start = background(7, 7, {{3, 3, 103}, {2, 2, 203}, {4, 4, 705}});
        f.lay(start);
        auto bomb = combOf(2, Comb::BOMB, {{3, 3}, {2, 2}, {3, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}});
        // Nothing is emptied on this board, so the seven cells that go must be found from the
        // combination's places.
        auto s = stage(1, {bomb}, start, emptied({}), background());
        f.field->animCombBomb(withComb(s, 0));
        ASSERT_TRUE(f.runUntil(std::string(BVEM::eAnimExplosionEnd) + "_2", 2000));
        f.frames(40);
        EXPECT_TRUE(f.cell(2, 2)) << "another bomb stays";
        EXPECT_TRUE(f.cell(4, 4)) << "a chest stays";
        for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{3, 3}, {3, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 4}, {3, 4}})
            EXPECT_FALSE(f.cell(x, y)) << x << "," << y;
    }
    // A run of four leaves its special where its gem was, when that gem's animation ends.
    {
        FieldClient f;
        auto start = background();
        f.lay(start);
        auto quartet = combOf(3, Comb::QUARTET, {{0, 5}, {1, 5}, {2, 5}, {3, 5}});
        auto empt = emptied({{0, 5}, {1, 5}, {2, 5}});
        // Code 402 is colour 4 with feature 2, what the new cell is checked for below.
        empt[5][3] = 402;
        auto s = stage(1, {quartet}, start, empt, background());
        // Held to tell the old cell from a new one at the same place; while it is held, its
        // address cannot be used again for the new one.
        auto old = f.cell(3, 5);
        f.field->animCombType1(withComb(s, 0));
        EXPECT_EQ(f.listener->all(BVEM::eAnimCombStart).size(), 1u);
        // The change has to fall between 280 ms and 320 ms after the step began.
        f.frames(28);
        EXPECT_EQ(f.cell(3, 5), old) << "the old gem still plays";
        f.frames(4);
        auto made = f.cell(3, 5);
        ASSERT_TRUE(made);
        EXPECT_NE(made, old);
        EXPECT_EQ(made->color(), 4);
        EXPECT_EQ(made->feature(), 2);
        EXPECT_TRUE(f.cellsAtPlaces());
    }
}

TEST(Match3Field, LightningBulletsFlyToFarTargetsAndBounceOnToNearOnes)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> places; // the origin first
        std::map<std::pair<int32_t, int32_t>, int64_t> disappear; // ms after the step began
        int64_t endMs;
        size_t bullets;
    };
    // 0.1 s before a bullet leaves, d × 0.08 s on its way; a bounce leaves where it stopped.
    const std::vector<Case> cases{
        {"near targets only: bullets to C and B, C's bounces on to A",
         {{3, 3}, {2, 3}, {3, 2}, {4, 4}},
         {{{4, 4}, 213}, {{3, 2}, 180}, {{2, 3}, 492}},
         992,
         2},
        {"far ones first (the last found in front), so their bullets bounce",
         {{0, 0}, {5, 0}, {0, 5}, {3, 0}, {1, 0}},
         {{{5, 0}, 500}, {{0, 5}, 500}, {{3, 0}, 340}, {{1, 0}, 1008}},
         1508,
         3},
        {"only its own cell: it still ends, half a second later", {{3, 3}}, {}, 500, 0},
    };
    // First case: the bullet to (4, 4) flies √2 places, 100 + 113 = 213 ms. It then bounces √5
    // places to (2, 3), 100 + 179 ms more, which makes 492. In the second case the bounce to (1,
    // 0) leaves (0, 5) at 500 and flies √26 places, arriving at 1008. The step ends half a second
    // after the last hit: 992 and 1508.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FieldClient f;
        f.lay(background(7, 7, {{c.places[0].first, c.places[0].second, 904}}));
        Comb comb(1, Comb::LIGHTNING, false, false);
        for (auto [x, y] : c.places)
            comb.coordAdd(x + 7 * y);
        auto s = stage(1, {comb}, background(), emptied(c.places), background());
        std::vector<std::pair<int32_t, int32_t>> watched;
        for (auto& [p, ms] : c.disappear)
            watched.push_back(p);
        const int64_t t0 = f.now();
        f.field->animCombLightning(withComb(s, 0));
        // The origin starts to disappear within the call, before any frame has run.
        EXPECT_EQ(f.cell(c.places[0].first, c.places[0].second)->animator()->currentState(), "lightning_disappear");
        size_t flying = 0;
        // Counted before the first frame, when no bullet has bounced yet. Bounces add no bullet:
        // the first case hits three targets with two. Inactive nodes are left out.
        for (auto& n : f.field->node()->find("board/cells")->children())
            flying += n->name() == "bullet" && n->activeSelf() ? 1 : 0;
        EXPECT_EQ(flying, c.bullets);
        // 1100 ms covers the latest hit expected, at 1008.
        auto times = disappearTimes(f, watched, t0, 1100);
        for (auto& [p, ms] : c.disappear) {
            ASSERT_TRUE(times.count(p)) << p.first << "," << p.second;
            EXPECT_NEAR(static_cast<double>(times[p]), static_cast<double>(ms), 25.0) << p.first << "," << p.second;
        }
        ASSERT_TRUE(f.runUntil(BVEM::eAnimLightningEnd, 2000));
        EXPECT_NEAR(static_cast<double>(f.listener->first(BVEM::eAnimLightningEnd)->ms - t0),
                    static_cast<double>(c.endMs), 35.0);
        // Another 600 ms, longer than the half second before an end, so that a second one would be
        // seen.
        f.frames(60);
        EXPECT_EQ(f.listener->all(BVEM::eAnimLightningEnd).size(), 1u);
    }
}

TEST(Match3Field, TheInsteadStepsBonusPlaysItsBombsAndCombinationsAtTheirPauses)
{
    FieldClient f;
    f.lay(background());
    MState::nogameSet();
    Comb line(5, Comb::HOR_LINE, false, false);
    // Row 1 also holds the first bonus bomb, at (3, 1).
    line.rowSet(1, 7);
    auto bomb = combOf(6, Comb::BOMB, {{3, 4}, {2, 3}, {3, 3}});
    // The last list holds the bonus bombs' packed places: 10 is (3, 1) and 40 is (5, 5).
    auto s = stage(1, {line, bomb}, background(), emptied({}), background(), {3 + 7 * 1, 5 + 7 * 5});
    const int64_t t0 = f.now();
    // Read before the bonus bomb takes the gem's place, to be compared at the end.
    const int32_t colour = f.cell(5, 5)->color();
    // Sent as the engine's event and not by calling a step, so the field queues the whole bonus
    // itself and the order of its steps is tested too.
    f.announce(BVEM::eModelInsteadStepsResult, *s->stage);
    ASSERT_TRUE(f.runUntil(BVEM::eAnimTurnEnd, 12000));
    auto at = [&](const std::string& name, size_t i = 0) {
        auto all = f.listener->all(name);
        // An event that never came gives -1, far from every time expected, so the check fails
        // instead of reading past the list.
        return all.size() > i ? all[i]->ms - t0 : -1;
    };
    // Times count from the announcement. The bombs come 800 ms apart, at 3600 and 4400. The first
    // combination starts as the bombs end, at 6400, the second 550 ms later, and the turn ends a
    // second after that.
    struct Want {
        std::string name;
        size_t index;
        int64_t ms;
    };
    // No chest on the bottom row: its step ends itself after the first second.
    for (const auto& w : std::vector<Want>{{BVEM::eAnimChestEnd, 0, 1000},
                                           {BVEM::eAnimInsteadStepsBomb, 0, 3300 + 300},
                                           {BVEM::eAnimInsteadStepsBomb, 1, 4100 + 300},
                                           {BVEM::eAnimInsteadStepsBombEnd, 0, 6400},
                                           {BVEM::eAnimCombStart, 0, 6400},
                                           {std::string(BVEM::eAnimLineEnd) + "_5", 0, 6750},
                                           {BVEM::eAnimCombStart, 1, 6950},
                                           {BVEM::eAnimTurnEnd, 0, 7950}})
        EXPECT_NEAR(static_cast<double>(at(w.name, w.index)), static_cast<double>(w.ms), 60.0)
            << w.name << " #" << w.index;
    EXPECT_FALSE(f.listener->first(BVEM::eAnimChestTitle));
    // The second bonus bomb stands in its place with the gem's colour; no falls follow.
    f.frames(100);
    // (5, 5) is neither on the line's row nor among the blast's places, so nothing removes this
    // bomb.
    ASSERT_TRUE(f.cell(5, 5));
    EXPECT_EQ(f.cell(5, 5)->feature(), 3);
    EXPECT_EQ(f.cell(5, 5)->color(), colour);
    EXPECT_TRUE(f.cellsAtPlaces());
    // The stage is level 1, so falls would have ended with this name; the extra second above gives
    // them time to show.
    EXPECT_FALSE(f.listener->first(std::string(BVEM::eAnimCascadeFallEnd) + "_1"));
}

} // namespace
} // namespace BV::Test::Match3Field
