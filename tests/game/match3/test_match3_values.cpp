// Cells and their value code, boards and their text, and the score of a combination.

#include "tests/game/match3/BVMatch3Fixture.h"

#include "core/BVCommon.h"
#include "game/match3/engine/BVMMatch3Profile.h"

namespace BV::Test::Match3 {
namespace {

using Cell = BVMMatch3Cell;
using Comb = BVMMatch3Combination;

// Covers the value types under the match-3 model, from single cells up to scores. A cell's code is
// its colour times 100 plus its feature, or the bare colour without one, and a board's text joins
// these codes by row. Combinations hold cell positions counted from 0 along the rows and take
// their score from a table, a multiplier chosen by id and a combo factor. The last test replaces
// that table with server text and checks that large results stop at the 32-bit limit.
TEST(Match3Cell, ValueCodeBothWays)
{
    struct Case {
        int32_t color;
        Cell::FEATURE feature;
        std::string code;
    };
    for (const Case& c : std::initializer_list<Case>{{3, Cell::HorLine, "301"},
                                                     {9, Cell::Lightning, "904"},
                                                     {7, Cell::Chest, "705"},
                                                     {2, Cell::None, "2"},
                                                     {1, Cell::Freezing, "106"},
                                                     {4, Cell::Bomb, "403"},
                                                     {0, Cell::None, "0"}}) {
        EXPECT_EQ(Cell(c.color, c.feature).code(), c.code) << c.code;
        EXPECT_EQ(Cell::fromCode(Common::BVCommon::stringToInt(c.code)), Cell(c.color, c.feature)) << c.code;
    }
}

TEST_F(Match3Test, UnknownPartsOfACellCodeReadAsNoneAndAreLogged)
{
    struct Case {
        int32_t value;
        Cell want;
    };
    // A bad part is dropped by itself: 307 keeps colour 3 and loses feature 7. Since 55 is under
    // 100 it is read as a bare colour, and an unknown one becomes 0.
    for (const Case& c : std::initializer_list<Case>{{307, Cell(3, Cell::None)},
                                                     {1001, Cell(1, Cell::None)},
                                                     {55, Cell(0, Cell::None)},
                                                     {-4, Cell(0, Cell::None)},
                                                     {100, Cell(1, Cell::None)}})
        EXPECT_EQ(Cell::fromCode(c.value), c.want) << c.value;
    EXPECT_TRUE(logged("cell code 307: feature 7 unknown"));
    EXPECT_TRUE(logged("cell code 55: colour 55 unknown"));
}

TEST(Match3Board, TextFormAndCellsOutsideTheBoard)
{
    // The list fills the board row by row, so it must hold width times height cells, six here.
    BVMMatch3Board board(3, 2, {Cell(1, Cell::None), Cell(2, Cell::None), Cell(3, Cell::HorLine),
                                Cell(4, Cell::None), Cell(9, Cell::Lightning), Cell(2, Cell::None)});
    EXPECT_EQ(board.toString(), "1,2,301;4,904,2");
    EXPECT_EQ(board.toString(true), "1,2,301;\n4,904,2");
    EXPECT_TRUE(board.get(3, 0).isNotCell());
    // A place off the board counts as occupied, so it can't be taken for a hole to fill.
    EXPECT_TRUE(board.occupied(-1, 0));
    EXPECT_EQ(board.get(3).code(), "301") << "get(coord) counts from 1";

    BVMMatch3Board changed = board;
    changed.setCell(5, 5, 1, Cell::Bomb);
    changed.erase(-1, 0);
    // With one end outside, the swap must leave the inside cell alone as well.
    changed.swap(0, 0, 3, 0);
    EXPECT_EQ(changed, board) << "writes outside the board are ignored";
    changed.swap(0, 0, 2, 1);
    EXPECT_EQ(changed.toString(), "2,2,301;4,904,1");
    EXPECT_EQ(board.toString(), "1,2,301;4,904,2") << "a copy is its own board";

    EXPECT_EQ(BVMMatch3Board(2, 2, {Cell(1, Cell::None)}).toString(), "0,0;0,0")
        << "a cell list of the wrong length gives an empty board";
}

TEST(Match3Combination, ScoreByTypeComboMultiplierAndLightningCells)
{
    const BVMMatch3Scoring& scoring = BVMMatch3Profile::script().scoring;
    struct Case {
        const char* name;
        int32_t id;
        Comb::TYPE type;
        bool combo;
        int32_t cells;
        int32_t want;
    };
    // The score is the table entry times the multiplier of the id, doubled for a combo. A quintet
    // with id 5 is 4 times 2, a bomb with id 9 is 8 times 3, and a line with id 25 is 6 times 5. A
    // lightning also depends on its cell count, and id 4 doubles its 22 to 44.
    for (const Case& c : std::initializer_list<Case>{
             {"first triplet", 1, Comb::TRIPLET, false, 3, 2},
             {"triplet of a combo swap", 1, Comb::TRIPLET, true, 3, 4},
             {"quintet with id 5", 5, Comb::QUINTET, false, 5, 8},
             {"lightning of 12 cells, id 1", 1, Comb::LIGHTNING, false, 12, 22},
             {"lightning of 12 cells, id 4", 4, Comb::LIGHTNING, false, 12, 44},
             {"bomb with id 9", 9, Comb::BOMB, false, 9, 24},
             {"column line with id 25", 25, Comb::VERT_LINE, false, 7, 30},
             {"one cell", 1, Comb::ONE_CELL, false, 1, 0},
         }) {
        Comb comb(c.id, c.type, c.combo, false);
        comb.comboSet(c.combo);
        for (int32_t i = 0; i < c.cells; ++i)
            comb.coordAdd(i);
        EXPECT_EQ(comb.score(scoring), c.want) << c.name;
    }
}

// Ids up to 3 give 1, then the value rises at 4, 9, 14 and 19 and stays at 5. The entries are
// fractions: id 1 holds 1.25, which scoring cuts to 1 and multiAsFloat returns whole.
TEST(Match3Combination, MultiplierIsTheTruncatedEntryOfTheId)
{
    const BVMMatch3Scoring& scoring = BVMMatch3Profile::script().scoring;
    struct Case {
        int32_t id, want;
    };
    for (const Case& c : std::initializer_list<Case>{
             {0, 1}, {1, 1}, {3, 1}, {4, 2}, {8, 2}, {9, 3}, {13, 3}, {14, 4}, {18, 4}, {19, 5}, {40, 5}})
        EXPECT_EQ(Comb::MULTI(scoring, c.id), c.want) << c.id;
    EXPECT_FLOAT_EQ(Comb(1, Comb::TRIPLET, false, false).multiAsFloat(scoring), 1.25f);
}

TEST(Match3Combination, LinesSpanTheBoardTheyAreMadeOn)
{
    Comb row(1, Comb::HOR_LINE, false, false);
    // The second argument is the board's width: row 2 of a board 7 wide starts at 2 times 7, which
    // is 14.
    row.rowSet(2, 7);
    EXPECT_EQ(row.coords(), (std::vector<int32_t>{14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(row.row(), 2);
    Comb column(2, Comb::VERT_LINE, false, false);
    // Width and height follow the column: from 3, steps of 5 are taken four times, ending at 18. A
    // column has no row, so row() gives -1.
    column.columnSet(3, 5, 4);
    EXPECT_EQ(column.coords(), (std::vector<int32_t>{3, 8, 13, 18}));
    EXPECT_EQ(column.column(), 3);
    EXPECT_EQ(column.row(), -1);
}

TEST_F(Match3Test, ServerScoresReplaceTheTableAndAShortListKeepsTheRest)
{
    struct Case {
        const char* name;
        std::string scores;
        std::vector<int32_t> want;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"full list", "0,1,3,4,5,6,7,7,9,3", {0, 1, 3, 4, 5, 6, 7, 7, 9, 3}},
             {"four entries", "0,1,9,9", {0, 1, 9, 9, 4, 5, 6, 6, 8, 2}},
             {"a part that is no number", "0,0,x,3,4,5,6,6,8,2", {0, 0, 0, 3, 4, 5, 6, 6, 8, 2}},
         }) {
        // Each case needs a new model, because entries that the text leaves out keep what the
        // table held before.
        BVMMatch3Model model;
        model.setScores(c.scores);
        EXPECT_EQ(model.scoring().scores, c.want) << c.name;
    }
    EXPECT_TRUE(logged("scores: 4 of 10 entries"));

    BVMMatch3Model huge;
    // The third entry is the triplet's and is too large for 32 bits even as text. Id 19 multiplies
    // by 5 and the combo by 2, so the product must be clamped as well.
    huge.setScores("0,0,99999999999,0,0,0,0,0,0,2147483647");
    Comb combo(19, Comb::TRIPLET, true, false);
    combo.comboSet(true);
    EXPECT_EQ(combo.score(huge.scoring()), INT32_MAX) << "a huge server score clamps";
    Comb lightning(19, Comb::LIGHTNING, false, false);
    for (int32_t i = 0; i < 49; ++i)
        lightning.coordAdd(i);
    EXPECT_EQ(lightning.score(huge.scoring()), INT32_MAX);

    BVMMatch3Model& m = lay(gridOf("5,6,5;1,1,8;6,5,1"), {2, 3, 4});
    // The round starts 5 points below the limit, so the triplet worth 2147483647 set next would
    // overflow a plain 32-bit sum.
    m.initParam(1.0f, 5, INT32_MAX - 5, gridOf("5,6,5;1,1,8;6,5,1"), std::vector<int32_t>{2, 3, 4}, std::nullopt);
    m.setScores("0,0,2147483647");
    ASSERT_TRUE(m.swapBalls(2, 1, 2, 2, true, true));
    EXPECT_EQ(m.score(), INT32_MAX) << "the game's score stops at the top";
}

} // namespace
} // namespace BV::Test::Match3
