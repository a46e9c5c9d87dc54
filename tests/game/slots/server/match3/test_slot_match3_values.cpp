// Cells, boards and combinations under the machines' scores and multipliers.

#include "tests/game/slots/server/match3/BVSlotMatch3Fixture.h"

namespace BV::Test::SlotMatch3 {
namespace {

using Comb = BVMMatch3Combination;

// The single source of the rules for this file, so the tests of scores and multipliers use the
// same profile.
const Game::Match3::BVMMatch3Scoring& scoring() { return BVMMatch3Profile::server().scoring; }

TEST(SlotMatch3Values, TypeScoresFollowTheMachinesNumbering)
{
    // These are base scores, before the multiplier. The 2 of the lightning is a rate for each cell
    // it takes besides itself, as the combination scores below show.
    const struct {
        Comb::TYPE type;
        int32_t score;
    } cases[] = {{Comb::ONE_CELL, 0}, {Comb::TRIPLET, 1}, {Comb::QUARTET, 2}, {Comb::QUINTET, 4},  {Comb::TL, 5},
                 {Comb::HOR_LINE, 10}, {Comb::VERT_LINE, 10}, {Comb::BOMB, 20}, {Comb::LIGHTNING, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(scoring().scoreOf(c.type), c.score) << Comb::typeName(c.type);
}

TEST(SlotMatch3Values, MultiplierByIdAndByCount)
{
    // The ids stand on both sides of each step: 1 to 2 give 1, 3 to 5 give 2, 6 to 9 give 3, 10 to
    // 14 give 4, and from 15 on it is 5. The 40 checks that the value does not go on growing
    // there.
    const struct {
        int32_t id, multi;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {9, 3}, {10, 4}, {14, 4}, {15, 5}, {40, 5}};
    for (const auto& c : cases) {
        Comb comb(c.id, Comb::TRIPLET, false, false);
        // The member and the static form must agree, since either may be used for the same id.
        EXPECT_EQ(comb.multi(scoring()), c.multi) << c.id;
        EXPECT_EQ(Comb::MULTI(scoring(), c.id), c.multi) << c.id;
    }
    // For id 1 the float form gives 1.3 where the integer form gives 1, so neither can stand in
    // for the other.
    EXPECT_FLOAT_EQ(Comb(1, Comb::TRIPLET, false, false).multiAsFloat(scoring()), 1.3f);
}

TEST(SlotMatch3Values, CombinationScores)
{
    // Adds the indexes 0 to cells - 1. They must differ, because a repeated index is not added
    // twice and the lightning's score depends on the count.
    const auto make = [](int32_t id, Comb::TYPE type, int32_t cells, bool combo) {
        Comb c(id, type, false, false);
        for (int32_t i = 0; i < cells; ++i)
            c.coordAdd(i);
        c.comboSet(combo);
        return c;
    };
    // The score is base times multiplier, doubled for a double swap: the bomb with id 3 gives 20 *
    // 2 = 40, the TL with id 6 gives 5 * 3 = 15, the quartet gives 2 * 1 * 2 = 4. The lightning
    // leaves out its own cell: (10 - 1) * 2 * 1 = 18, and with one cell 0.
    const struct {
        const char* what;
        Comb comb;
        int32_t score;
    } cases[] = {
        {"triplet id 1", make(1, Comb::TRIPLET, 3, false), 1},
        {"bomb id 3", make(3, Comb::BOMB, 9, false), 40},
        {"lightning id 1 taking 9 besides itself", make(1, Comb::LIGHTNING, 10, false), 18},
        {"lightning of its own cell only", make(1, Comb::LIGHTNING, 1, false), 0},
        {"quartet id 2 of a double swap", make(2, Comb::QUARTET, 4, true), 4},
        {"one cell", make(7, Comb::ONE_CELL, 1, true), 0},
        {"TL id 6", make(6, Comb::TL, 5, false), 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.comb.score(scoring()), c.score) << c.what;
}

TEST(SlotMatch3Values, OutsideTheBoardReadsNotCellAndWritesNothing)
{
    BVMMatch3Board board(4, 3);
    // The bomb is the inner end of the swaps below, so a swap that wrote only one half would lose
    // it and show in the comparison.
    board.setCell(1, 1, 2, BVMMatch3Cell::Bomb);
    const BVMMatch3Board before = board;
    // One point just past each side of the 4 x 3 board: left, right, below and above. The sizes
    // themselves, x = 4 and y = 3, are already outside.
    for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{4, 0}, std::pair{0, 3}, std::pair{0, -1}}) {
        EXPECT_EQ(board.get(x, y).color(), 1073741824) << x << "," << y;
        EXPECT_EQ(static_cast<int32_t>(board.get(x, y).feature()), 1073741824) << x << "," << y;
        // Outside counts as occupied, so code looking for a free place cannot take one beyond the
        // edge.
        EXPECT_TRUE(board.occupied(x, y)) << x << "," << y;
        board.setCell(x, y, 3, BVMMatch3Cell::HorLine);
        board.swap(x, y, 1, 1);
    }
    EXPECT_EQ(board, before);
}

TEST(SlotMatch3Values, ClonesDropArtifactsAndAWrongCellListGivesAnEmptyBoard)
{
    BVMMatch3Cell cell(3, BVMMatch3Cell::Freezing);
    cell.artifactAdd(5);
    EXPECT_EQ(cell.clone().artifact(), 0);
    // The clone equals its source although the artifact is gone: equality takes no account of
    // artifacts.
    EXPECT_TRUE(cell.clone().equal(cell));

    // Three cells for four places: the list is refused as a whole, and the first three places stay
    // empty too.
    const BVMMatch3Board wrong(2, 2, {cell, cell, cell});
    for (const BVMMatch3Cell& c : wrong.cells())
        EXPECT_TRUE(c.isEmpty());
    // With the right count the cells are taken over, but as clones, without the artifact 5.
    const BVMMatch3Board right(2, 2, {cell, cell, cell, cell});
    for (const BVMMatch3Cell& c : right.cells())
        EXPECT_EQ(c.artifact(), 0);
}

TEST(SlotMatch3Values, CellCodes)
{
    // In a three-digit code the hundreds are the colour and the rest is the feature: 203 gives
    // colour 2 and feature 3, the bomb. A small code such as 7 is a colour with no feature.
    const struct {
        int32_t code, color;
        BVMMatch3Cell::FEATURE feature;
    } cases[] = {{203, 2, BVMMatch3Cell::Bomb},      {704, 7, BVMMatch3Cell::Lightning},
                 {7, 7, BVMMatch3Cell::None},        {0, 0, BVMMatch3Cell::None},
                 {106, 1, BVMMatch3Cell::Freezing},  {705, 7, BVMMatch3Cell::Chest}};
    for (const auto& c : cases) {
        const BVMMatch3Cell cell = BVMMatch3Cell::fromCode(c.code);
        EXPECT_EQ(cell.color(), c.color) << c.code;
        EXPECT_EQ(cell.feature(), c.feature) << c.code;
    }
}

TEST(SlotMatch3Values, RowsAndColumnsFollowTheBoardTheyAreAskedFor)
{
    // Each client's board size reaches its own rows: no size is kept between two games.
    Comb row(1, Comb::HOR_LINE, false, false);
    // Row 1 starts at 1 * width, so width 7 gives 7 to 13 and width 8 gives 8 to 15. The second
    // call replaces the cells of the first.
    row.rowSet(1, 7);
    EXPECT_EQ(row.coords(), (std::vector<int32_t>{7, 8, 9, 10, 11, 12, 13}));
    row.rowSet(1, 8);
    EXPECT_EQ(row.coords(), (std::vector<int32_t>{8, 9, 10, 11, 12, 13, 14, 15}));
    Comb column(1, Comb::VERT_LINE, false, false);
    // Column 2 on a board 8 wide and 3 high: 2, 2 + 8 = 10 and 2 + 16 = 18.
    column.columnSet(2, 8, 3);
    EXPECT_EQ(column.coords(), (std::vector<int32_t>{2, 10, 18}));
    EXPECT_EQ(column.column(), 2);

    Comb shared(1, Comb::TL, false, false);
    // The second 3 is dropped and the first keeps its place in the order.
    for (int32_t c : {3, 4, 3, 5})
        shared.coordAdd(c);
    EXPECT_EQ(shared.coords(), (std::vector<int32_t>{3, 4, 5}));
}

} // namespace
} // namespace BV::Test::SlotMatch3
