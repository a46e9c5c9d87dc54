// Forming across a turn: both swapped cells scoring double, lines firing lines but sparing
// bombs, and a run of five that a refill completes turning its lowest cell into a lightning.

#include "tests/game/slots/server/match3/BVSlotMatch3Fixture.h"

namespace BV::Test::SlotMatch3 {
namespace {

using Comb = BVMMatch3Combination;
using Cell = BVMMatch3Cell;

TEST_F(SlotMatch3EngineTest, BothSwappedCellsFormingRunsScoreDouble)
{
    // The 2 at (2,2) trades places with the 1 at (3,2). Column 2 then holds three 1s in rows 1 to
    // 3 and column 3 three 2s, so each swapped cell completes its own triplet.
    Engine& e = lay(background(5, 5, {{3, 2, 1}, {2, 1, 1}, {2, 3, 1}, {2, 2, 2}, {3, 1, 2}, {3, 3, 2}}));
    ASSERT_TRUE(e.swapBalls(2, 2, 3, 2, true, true));
    const auto& combs = m_rec.last("/event/match3/eModelSwap")->snapshot->combinations();
    ASSERT_EQ(combs.size(), 2u);
    for (const Comb& c : combs) {
        EXPECT_EQ(c.type(), Comb::TRIPLET);
        EXPECT_TRUE(c.isCombo());
        EXPECT_EQ(c.score(e.scoring()), 2);
    }
    // A plain triplet scores 1; as combos the two score 2 each, which makes 4.
    EXPECT_EQ(e.score(), 4);
}

TEST_F(SlotMatch3EngineTest, ARowLineFiresTheColumnLinesOfItsRowAndSparesItsBomb)
{
    // Moving the 1 from (2,1) to (2,2) completes 1, 1, 1 in row 2. Its first cell, code 101,
    // carries a row line; that row also crosses a bomb (503) and a column line (502).
    Engine& e = lay(background(5, 5, {{0, 2, 101}, {1, 2, 1}, {2, 1, 1}, {3, 2, 503}, {4, 2, 502}}));
    ASSERT_TRUE(e.swapBalls(2, 1, 2, 2, true, true));
    const auto& snap = *m_rec.last("/event/match3/eModelSwap")->snapshot;
    std::vector<std::pair<Comb::TYPE, int32_t>> got;
    for (const Comb& c : snap.combinations())
        got.emplace_back(c.type(), c.id());
    // The ids follow the firing order: the run, the row line inside it, then the column line the
    // row reached.
    EXPECT_EQ(got, (std::vector<std::pair<Comb::TYPE, int32_t>>{
                       {Comb::TRIPLET, 1}, {Comb::HOR_LINE, 2}, {Comb::VERT_LINE, 3}}));
    EXPECT_EQ(snap.combinations()[1].row(), 2);
    EXPECT_EQ(snap.combinations()[2].column(), 4);
    const BVMMatch3Board& after = snap.boardEmptiness();
    // The bomb stands in the fired row, yet it is neither set off nor removed.
    EXPECT_EQ(after.get(3, 2), Cell(5, Cell::Bomb));
    for (int32_t y = 0; y < 5; ++y)
        EXPECT_TRUE(after.get(4, y).isEmpty()) << y;
    for (int32_t x = 0; x < 3; ++x)
        EXPECT_TRUE(after.get(x, 2).isEmpty()) << x;
    EXPECT_EQ(e.score(), 1 + 10 + 20);
}

TEST_F(SlotMatch3EngineTest, ARefillThatCompletesARunOfFiveMakesItsLowestCellALightning)
{
    // The swap clears three 2s from rows 0 to 2 of column 0. The first three list entries, all 1,
    // land there on top of the 1s in rows 3 and 4 and complete five.
    std::vector<int32_t> list{1, 1, 1, 2, 3, 2, 3, 2, 3};
    Engine& e = lay(background(5, 5, {{0, 0, 2}, {0, 1, 2}, {1, 2, 2}, {0, 3, 1}, {0, 4, 1}}), list);
    ASSERT_TRUE(e.swapBalls(0, 2, 1, 2, true, true));
    answer(0, 5, 4);

    const auto* cascade = m_rec.last("/event/match3/eModelCascadeResult");
    ASSERT_TRUE(cascade);
    const auto& snap = *cascade->snapshot;
    // Level 1 was the swap's own stage, so the first run made by a refill is level 2. Its id is 2
    // because numbering goes on through the turn.
    EXPECT_EQ(snap.level(), 2);
    ASSERT_EQ(snap.combinations().size(), 1u);
    const Comb& five = snap.combinations()[0];
    EXPECT_EQ(five.type(), Comb::QUINTET);
    EXPECT_EQ(five.id(), 2);
    // A coordinate is y * width + x, so these are rows 0 to 4 of column 0.
    EXPECT_EQ(five.coords(), (std::vector<int32_t>{0, 5, 10, 15, 20}));
    EXPECT_EQ(snap.boardEmptiness().get(0, 4), Cell(7, Cell::Lightning));
    EXPECT_EQ(e.get(0, 4), Cell(7, Cell::Lightning));
    // No mismatch is logged, so the engine's own total for both stages is also the 5 passed to
    // answer().
    EXPECT_FALSE(logged("score model != score from server"));
    EXPECT_EQ(*m_rec.last("/event/match3/eModelTurnEnd")->value, 1);
}

} // namespace
} // namespace BV::Test::SlotMatch3
