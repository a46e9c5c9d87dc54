// The race board: throws and cells from an offer's history, the path markers ahead of the
// chip, the chip's drive in whole units a frame, mirrored while it moves left, and a drive that
// never passes the finish.

#include "game/slots/server/games/BVVSlotBonusRace.h"

#include <gtest/gtest.h>

namespace BV::Test::SlotGames {
namespace {

using Slot::Bonus::BVSlotRaceTrack;

// `count` cells 100 units apart on a row.
BVSlotRaceTrack track(int32_t count = 10)
{
    BVSlotRaceTrack t;
    for (int32_t i = 0; i < count; ++i)
        t.m_points.push_back({static_cast<float>(i * 100), 0.0f});
    t.m_count = count;
    t.reset();
    return t;
}

// Frames of `dt` seconds until the chip stops; the frame count, or -1 after `limit` frames.
int32_t driveOut(BVSlotRaceTrack& t, double dt, int32_t limit = 10000)
{
    for (int32_t i = 1; i <= limit; ++i)
        if (t.frame(dt))
            return i;
    return -1;
}

TEST(SlotRaceTrack, HistoryGivesThrowsLeftAndCell)
{
    struct Case {
        const char* history;
        int32_t left, cell;
    } cases[] = {
        {"", 5, 1},
        {"3", 4, 4},
        {"3:40,4:10", 3, 8},   // a resumed bonus: cell 1 + 3 + 4
        {"6:0:x,1", 3, 8},      // only the first field of an entry is the throw
        {"2,x:5,3", 2, 6},      // an entry that is no number counts as a throw of 0
        {"1,1,1,1,1,1,1", 0, 8} // more entries than throws: none left, never below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.history);
        EXPECT_EQ(BVSlotRaceTrack::attemptsLeft(5, c.history), c.left);
        EXPECT_EQ(BVSlotRaceTrack::cellAfter(c.history), c.cell);
    }
}

TEST(SlotRaceTrack, FrameStepIsWholeUnitsHalvesToEven)
{
    struct Case {
        double dt;
        float speed;
        int32_t step;
    } cases[] = {
        {1.0 / 60, 300.0f, 5}, {1.0 / 100, 300.0f, 3}, {1.0 / 30, 300.0f, 10},
        {0.0125, 200.0f, 2},   // 2.5 goes down to 2
        {0.0175, 200.0f, 4},   // 3.5 goes up to 4
        {0.0, 300.0f, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVSlotRaceTrack::frameStep(c.dt, c.speed), c.step) << c.dt << " s at " << c.speed;
}

TEST(SlotRaceTrack, MarkersAheadOfTheChipSkipThosePastTheList)
{
    auto t = track();
    t.stepChip(8);
    // The chip on cell 8 with a throw of 5: markers 7 to 11; with 9 markers only 7 and 8 exist.
    EXPECT_EQ(t.wayMarkers(5, 20), (std::vector<int32_t>{7, 8, 9, 10, 11}));
    EXPECT_EQ(t.wayMarkers(5, 9), (std::vector<int32_t>{7, 8}));
    EXPECT_TRUE(t.wayMarkers(0, 9).empty());
}

TEST(SlotRaceTrack, DriveStopsOnTheFinishAndNeverPastIt)
{
    auto t = track(10);
    t.stepChip(8);
    t.driveChip(5);
    EXPECT_EQ(t.m_chipEnd, 10);
    EXPECT_TRUE(t.m_isMove);
    // 100 units at 5 a frame reach a cell on the 20th frame; it counts as passed on the next.
    EXPECT_EQ(driveOut(t, 1.0 / 60), 42);
    EXPECT_FALSE(t.m_isMove);
    EXPECT_EQ(t.m_chipCurrent, 10);
    EXPECT_TRUE(t.atFinish());
    // Put exactly on its cell, not where the last step left it.
    EXPECT_FLOAT_EQ(t.m_chip.x, 900.0f);
    EXPECT_FLOAT_EQ(t.m_chip.y, 0.0f);
    // A throw at the finish: nowhere to go, the chip stays.
    EXPECT_FALSE(t.driveChip(3));
    EXPECT_EQ(driveOut(t, 1.0 / 60, 100), -1);
    EXPECT_EQ(t.m_chipCurrent, 10);
    EXPECT_FLOAT_EQ(t.m_chip.x, 900.0f);
}

TEST(SlotRaceTrack, AThrowThatLeavesNoCellBehindMovesNothing)
{
    struct Case {
        const char* name;
        int32_t cell, thrown;
    };
    for (const Case& k : std::initializer_list<Case>{{"a throw of 0", 4, 0},
                                                      {"a throw below 0", 4, -2},
                                                      {"a throw of 0 on cell 1", 1, 0},
                                                      {"any throw at the finish", 10, 3}}) {
        auto t = track(10);
        t.stepChip(k.cell);
        EXPECT_FALSE(t.driveChip(k.thrown)) << k.name;
        EXPECT_FALSE(t.m_isMove) << k.name;
        for (int i = 0; i < 100; ++i)
            t.frame(1.0 / 60);
        EXPECT_EQ(t.m_chipCurrent, k.cell) << k.name;
        EXPECT_FLOAT_EQ(t.m_chip.x, static_cast<float>((k.cell - 1) * 100)) << k.name;
    }
    // One cell is a drive.
    auto t = track(10);
    t.stepChip(4);
    EXPECT_TRUE(t.driveChip(1));
    EXPECT_GT(driveOut(t, 1.0 / 60), 0);
    EXPECT_EQ(t.m_chipCurrent, 5);
}

TEST(SlotRaceTrack, ChipMovesAlongTheLineByItsStep)
{
    auto t = track();
    // A diagonal cell: 30 across and 40 up, 50 away.
    t.m_points[1] = {30.0f, 40.0f};
    t.driveChip(1);
    EXPECT_FALSE(t.frame(1.0 / 100)); // 3 units
    EXPECT_NEAR(t.m_chip.x, 1.8f, 1e-4);
    EXPECT_NEAR(t.m_chip.y, 2.4f, 1e-4);
    EXPECT_EQ(t.m_chipCurrent, 1);
    // 17 frames make 51 units: past the cell, stopped on it.
    int32_t n = 1 + driveOut(t, 1.0 / 100);
    EXPECT_EQ(n, 17);
    EXPECT_EQ(t.m_chipCurrent, 2);
    EXPECT_FLOAT_EQ(t.m_chip.x, 30.0f);
    EXPECT_FLOAT_EQ(t.m_chip.y, 40.0f);
}

TEST(SlotRaceTrack, ChipIsMirroredWhileItMovesLeft)
{
    BVSlotRaceTrack t;
    t.m_points = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    t.m_count = 4;
    t.m_scaleChip = 0.8f;
    t.reset();
    t.driveChip(3);
    struct Seen {
        int32_t cell;
        float scale;
    };
    std::vector<Seen> seen;
    // 3 units a frame: the chip never lands on a cell exactly, so it passes each one while
    // heading for it.
    for (int32_t i = 0; i < 1000 && t.m_isMove; ++i) {
        t.frame(1.0 / 100);
        seen.push_back({t.m_chipCurrent, t.m_chipScaleX});
    }
    ASSERT_FALSE(t.m_isMove);
    EXPECT_EQ(t.m_chipCurrent, 4);
    // Right and up keep the chip's own scale; the last leg to the left mirrors it.
    EXPECT_FLOAT_EQ(seen.front().scale, 0.8f);
    EXPECT_FLOAT_EQ(seen.back().scale, -0.8f);
    // The chip moved left on its last frame: the pay text is turned back to read.
    EXPECT_FLOAT_EQ(t.m_scoreScaleX, -1.0f);
    EXPECT_FLOAT_EQ(t.m_chip.x, 0.0f);

    t.reset();
    t.driveChip(1);
    driveOut(t, 1.0 / 60);
    EXPECT_FLOAT_EQ(t.m_scoreScaleX, 1.0f);
    EXPECT_EQ(t.m_chipCurrent, 2);
}

TEST(SlotRaceTrack, ResetPutsTheChipBackOnCellOne)
{
    auto t = track();
    t.stepChip(7);
    t.driveChip(2);
    t.frame(1.0 / 60);
    t.reset();
    EXPECT_FALSE(t.m_isMove);
    EXPECT_EQ(t.m_chipCurrent, 1);
    EXPECT_FLOAT_EQ(t.m_chip.x, 0.0f);
    // A track shorter than its cell count: the chip stops before the missing cell.
    BVSlotRaceTrack s;
    s.m_points = {{0, 0}, {10, 0}};
    s.m_count = 5;
    s.reset();
    s.driveChip(4);
    EXPECT_GT(driveOut(s, 1.0 / 60), 0);
    EXPECT_EQ(s.m_chipCurrent, 2);
}

} // namespace
} // namespace BV::Test::SlotGames
