// Playing moves: the swap check, the fall and refill, the cascade loop and its events, the super
// game, the boosters that no round gives, and moves that must end however the board looks.

#include "tests/game/match3/BVMatch3Fixture.h"

namespace BV::Test::Match3 {
namespace {

using Comb = BVMMatch3Combination;

// The event paths are spelled out here, so a changed path fails these tests. Within a move they
// come in this order: the swap, the first cascade result, further cascades, the blast and the
// total clear if there are any, and the turn's end.
const std::string kSwap = "/event/m3/eModelSwap";
const std::string kFirst = "/event/m3/eModelCascadeResultFirst";
const std::string kCascade = "/event/m3/eModelCascadeResult";
const std::string kDouble = "/event/m3/eModelDoubleResult";
const std::string kClear = "/event/m3/eModelTotalClear";
const std::string kTurnEnd = "/event/m3/eModelTurnEnd";

TEST_F(Match3Test, TheSwapCheck)
{
    struct Case {
        const char* name;
        std::vector<Place> cells;
        Swap swap;
        bool accepted;
    };
    // The 1s at (0,1) and (1,1) become a run when the 1 at (2,0) moves down to (2,1), whichever of
    // the two cells is named first. The diagonal swap would complete the same run, so it is the
    // distance that refuses it. A lightning, code 904, needs no run, but two of them can't be
    // swapped with each other.
    for (const Case& c : std::vector<Case>{
             {"no run", {}, {0, 0, 1, 0}, false},
             {"a run made", {{0, 1, 1}, {1, 1, 1}, {2, 0, 1}}, {2, 0, 2, 1}, true},
             {"a run made, cells named the other way", {{0, 1, 1}, {1, 1, 1}, {2, 0, 1}}, {2, 1, 2, 0}, true},
             {"not neighbours", {{0, 1, 1}, {1, 1, 1}, {3, 1, 1}}, {3, 1, 2, 1 + 1}, false},
             {"diagonal", {{0, 1, 1}, {1, 1, 1}, {3, 0, 1}}, {3, 0, 2, 1}, false},
             {"outside the board", {{6, 0, 1}, {6, 1, 1}, {5, 2, 1}}, {6, 2, 7, 2}, false},
             {"above the board", {}, {0, 0, 0, -1}, false},
             {"two lightnings", {{0, 0, 904}, {1, 0, 904}}, {0, 0, 1, 0}, false},
             {"a lightning and any neighbour", {{3, 3, 904}}, {3, 3, 3, 4}, true},
             {"an empty cell", {{3, 3, 0}, {1, 3, 1}, {2, 2, 1}, {2, 4, 1}}, {2, 3, 3, 3}, false},
         }) {
        BVMMatch3Model& m = lay(background(7, 7));
        // A code packs the cell's colour and feature into one number; fromCode splits them for
        // setCell.
        for (const Place& p : c.cells)
            m.setCell(p.x, p.y, BVMMatch3Cell::fromCode(p.code).color(), BVMMatch3Cell::fromCode(p.code).feature());
        const BVMMatch3Board before = m.board();
        EXPECT_EQ(m.swapBallsWithDifficulty(c.swap.fx, c.swap.fy, c.swap.sx, c.swap.sy), c.accepted) << c.name;
        // A refused swap must leave no trace: the cells are back in place, no event is raised and
        // none of the 5 moves left is spent.
        if (!c.accepted) {
            EXPECT_EQ(m.board(), before) << c.name;
            EXPECT_TRUE(m_rec.events.empty()) << c.name;
            EXPECT_EQ(m.step(), 5) << c.name;
        } else {
            EXPECT_EQ(m.step(), 4) << c.name;
        }
    }
}

TEST_F(Match3Test, AMoveRemovesFallsAndRefillsTheTopCellsLeftColumnFirst)
{
    BVMMatch3Model& m = lay(gridOf("5,6,5;1,1,8;6,5,1"), {2, 3, 4, 2, 3});
    ASSERT_TRUE(m.swapBalls(2, 1, 2, 2, true, true));
    // The row of 1s empties, the top row falls into it, and the ring's first three values, 2, 3
    // and 4, fill the top from left to right.
    EXPECT_EQ(m.board().toString(), "2,3,4;5,6,5;6,5,8");
    EXPECT_EQ(m.boardStart().toString(), "5,6,5;1,1,8;6,5,1");
    EXPECT_EQ(m_rec.names(), (std::vector<std::string>{kSwap, kFirst, kTurnEnd}));
    const BVMMatch3CascadeResult& swap = *m_rec.events[0].snapshot;
    // The snapshot's start board already has the swap in it, while the model's own boardStart
    // above is the one from before the swap.
    EXPECT_EQ(swap.boardStart().toString(), "5,6,5;1,1,1;6,5,8");
    EXPECT_EQ(swap.boardEmptiness().toString(), "5,6,5;0,0,0;6,5,8");
    // The refill belongs to the next event: the swap's snapshot ends with the emptied cells.
    EXPECT_FALSE(swap.boardFill().has_value());
    EXPECT_EQ(m_rec.events[1].snapshot->boardFill()->toString(), "2,3,4;5,6,5;6,5,8");
    EXPECT_EQ(m_rec.events[1].snapshot->combinations()[0].cascadeLevel(), 1);
    EXPECT_EQ(m.score(), 2);
    EXPECT_EQ(m.scoreStep(), 2);
    EXPECT_EQ(m.step(), 4);
    EXPECT_EQ(*m_rec.events[2].value, 1);
    // Three cells were refilled, so three of the ring's five values are used up.
    EXPECT_EQ(m.currentIndex(), 3);
}

TEST_F(Match3Test, EveryCellFallsToCloseTheGapsBelowIt)
{
    struct Case {
        const char* column, *want; // one cell a row, top to bottom
    };
    // The order within a column is kept, and gaps collect at the top: 1, 2 and 3 end as the three
    // lowest cells. Chests (705) and ice (106) fall like other cells.
    for (const Case& c : std::initializer_list<Case>{
             {"1;0;2;0;0;3;0", "0;0;0;0;1;2;3"},
             {"0;0;0", "0;0;0"},
             {"1;2;3", "1;2;3"},
             {"705;0;106;0", "0;0;705;106"},
             {"0;4;0;0;2", "0;0;0;4;2"},
         }) {
        BVMMatch3Model& m = lay(gridOf(c.column));
        m.shiftEmptiness();
        EXPECT_EQ(m.board().toString(), c.want) << c.column;
    }
    BVMMatch3Model& wide = lay(gridOf("1,0,3;0,2,0;4,0,0"));
    wide.shiftEmptiness();
    EXPECT_EQ(wide.board().toString(), "0,0,0;1,0,0;4,2,3");
    // Five cells are empty, one in the first column and two in each of the others. The draws 2, 3,
    // 4, 1, 2 go down one column before the next begins, so column 1 takes 3 and 4.
    EXPECT_EQ(wide.randomFillEmptiness(), 5);
    EXPECT_EQ(wide.board().toString(), "2,3,1;1,4,2;4,2,3") << "top to bottom, left column first";
}

TEST_F(Match3Test, ChainReactionsAreLaterLevelsWithTheirOwnBoards)
{
    // The refill's first cell completes a column run of colour 2.
    BVMMatch3Model& m = lay(gridOf("2,6,5;2,8,6;6,1,8;1,5,1"), {2, 8, 6, 5, 6, 8});
    // The swap completes the bottom row of 1s. After the fall, column 0 holds 2, 2 and 6 below its
    // top cell, and the refill puts the ring's first 2 there, which makes the second run.
    ASSERT_TRUE(m.swapBalls(1, 2, 1, 3, true, true));
    EXPECT_EQ(m_rec.names(), (std::vector<std::string>{kSwap, kFirst, kCascade, kTurnEnd}));
    const BVMMatch3CascadeResult& second = *m_rec.events[2].snapshot;
    EXPECT_EQ(second.level(), 2);
    ASSERT_EQ(second.combinations().size(), 1u);
    EXPECT_EQ(second.combinations()[0].type(), Comb::TRIPLET);
    EXPECT_EQ(second.combinations()[0].id(), 2) << "ids run on over the move's stages";
    // Each level takes up the board where the one before it left off, after that level's refill.
    EXPECT_EQ(second.boardStart(), *m_rec.events[1].snapshot->boardFill());
    EXPECT_EQ(m.cascadeLevel(), 2);
    EXPECT_EQ(m.countRemovedComb(), 2);
    // Two triplets of 2 points each.
    EXPECT_EQ(m.score(), 4);
}

TEST_F(Match3Test, BothSwappedCellsMakingRunsDoubleTheirScores)
{
    BVMMatch3Model& m = lay(background(7, 7, {{0, 0, 1}, {1, 0, 1}, {2, 1, 1}, {3, 1, 2}, {4, 1, 2}, {2, 0, 2}}),
                            {5, 6, 8, 5, 6, 8, 5, 6, 8});
    // The swap puts a 1 at the end of row 0 and a 2 at the start of the run in row 1, so both
    // cells complete a triplet. Each is worth 2 alone and 4 as a combo.
    ASSERT_TRUE(m.swapBalls(2, 0, 2, 1, true, true));
    const auto& combs = m_rec.events[0].snapshot->combinations();
    ASSERT_EQ(combs.size(), 2u);
    EXPECT_TRUE(combs[0].isCombo());
    EXPECT_TRUE(combs[1].isCombo());
    EXPECT_EQ(m_rec.events[0].snapshot->combinations()[0].score(m.scoring()), 4);
}

TEST_F(Match3Test, WithoutTheCheckAMoveWithoutARunStillCounts)
{
    BVMMatch3Model& m = lay(background(7, 7));
    // The last argument turns the run check off. The swap is accepted, costs a move and raises the
    // usual events, though nothing is removed.
    EXPECT_TRUE(m.swapBalls(0, 0, 1, 0, true, false));
    EXPECT_EQ(m.step(), 4);
    EXPECT_EQ(m.countRemovedComb(), 0);
    EXPECT_EQ(m.score(), 0);
    EXPECT_EQ(m_rec.names(), (std::vector<std::string>{kSwap, kFirst, kTurnEnd}));
}

TEST_F(Match3Test, TheMovesMultiplierComesFromItsCombinationCount)
{
    BVMMatch3Model m;
    struct Case {
        int32_t count, multi;
    };
    // The multiplier grows with the count and has reached its top value of 5 by 19, as 30 gives no
    // more.
    for (const Case& c : std::initializer_list<Case>{{1, 1}, {9, 3}, {19, 5}, {30, 5}})
        EXPECT_EQ(m.MULTI(c.count), c.multi) << c.count;
    BVMMatch3Model& played = lay(gridOf("2,6,5;2,8,6;6,1,8;1,5,1"), {2, 8, 6, 5, 6, 8});
    ASSERT_TRUE(played.swapBalls(1, 2, 1, 3, true, true));
    EXPECT_EQ(played.multi(), played.MULTI(played.countRemovedComb()));
}

TEST_F(Match3Test, TheLastMoveOfASuperGameRoundFiresTheLinesAndClearsTheBoard)
{
    // The move's refill brings a column line into each column.
    BVMMatch3Model& m = lay(gridOf("5,6,8;6,101,5;1,8,1"), {102, 202, 302}, 1);
    m.superGameSet(true);
    ASSERT_TRUE(m.swapBalls(1, 1, 1, 2, true, true));
    EXPECT_EQ(m.boardEndStep().toString(), "102,202,302;5,6,8;6,8,5");
    EXPECT_EQ(m_rec.names(), (std::vector<std::string>{kSwap, kFirst, kDouble, kClear, kTurnEnd}));
    const BVMMatch3CascadeResult& blast = *m_rec.events[2].snapshot;
    ASSERT_EQ(blast.combinations().size(), 3u);
    for (const Comb& c : blast.combinations()) {
        EXPECT_EQ(c.type(), Comb::VERT_LINE);
        EXPECT_TRUE(c.isDouble());
    }
    // Three column lines empty the three columns, and an empty board is what earns the 2000 of the
    // clear event.
    EXPECT_TRUE(m.board().allEmpty());
    EXPECT_EQ(*m_rec.events[3].value, 2000);
    EXPECT_EQ(m.scoreEndStep(), 8) << "a triplet and its row line";
    EXPECT_EQ(m.score(), 8 + 6 + 12 + 12 + 2000) << "the blast's lines score on the game only";
    // The step's score adds the clear bonus to the move's 8 but leaves out the blast's 6 + 12 +
    // 12, which count in the game's score alone.
    EXPECT_EQ(m.scoreStep(), 8 + 2000);
    EXPECT_EQ(m.step(), 0);
}

TEST_F(Match3Test, TheSuperGameCascadesWithoutRefill)
{
    BVMMatch3Model& m = lay(gridOf("0,0,0;0,0,0;1,1,1"), {2, 3, 4}, 1);
    // Called directly and not through a swap, so there is no swap event, first result or turn end.
    // The fill board exists but stays empty, and the ring is untouched.
    m.calcPlusSuperResult();
    EXPECT_EQ(m_rec.names(), (std::vector<std::string>{kCascade, kClear}));
    EXPECT_TRUE(m_rec.events[0].snapshot->boardFill()->allEmpty());
    EXPECT_EQ(m.score(), 2 + 2000);
    EXPECT_EQ(m.currentIndex(), 0) << "no colour drawn";
}

TEST_F(Match3Test, ABlastWithThreeLightningsAndTwoColoursLeft)
{
    BVMMatch3Model& m = lay(gridOf("904,904,904;1,1,2;1,1,2"), {2, 3, 4}, 1);
    // Cells are numbered row by row, y * 3 + x. The first lightning, cell 0, takes the four 1s;
    // the second, cell 1, takes the two 2s. Nothing is left for the third. The result is the
    // blast's score, 8 + 4, and the clear bonus isn't part of this call.
    EXPECT_EQ(m.calcDoubleResult(), 8 + 4);
    ASSERT_EQ(m_rec.names(), (std::vector<std::string>{kDouble}));
    const auto& combs = m_rec.events[0].snapshot->combinations();
    ASSERT_EQ(combs.size(), 2u);
    EXPECT_EQ(combs[0].coords(), (std::vector<int32_t>{0, 3, 6, 4, 7})) << "the most frequent colour first";
    EXPECT_EQ(combs[1].coords(), (std::vector<int32_t>{1, 5, 8}));
    EXPECT_TRUE(m.board().allEmpty()) << "the third lightning is simply emptied";
    EXPECT_EQ(m.score(), 12);
}

TEST_F(Match3Test, ABlastFiresBombsWithoutAChainAndKeepsChestsAndIce)
{
    // The bomb in the middle, cell 4, reaches the whole 3 by 3 board, yet the bomb beside it, cell
    // 5, is still listed as a combination of its own. The chest drops from the top right corner to
    // the bottom, and nothing is refilled.
    BVMMatch3Model& m = lay(gridOf("1,2,705;2,303,303;106,1,2"), {}, 1);
    m.calcDoubleResult();
    const auto& combs = m_rec.events.at(0).snapshot->combinations();
    ASSERT_EQ(combs.size(), 2u);
    EXPECT_EQ(combs[0].type(), Comb::BOMB);
    EXPECT_EQ(combs[0].coord(0), 4);
    EXPECT_EQ(combs[1].coord(0), 5);
    EXPECT_EQ(m.board().toString(), "0,0,0;0,0,0;106,0,705") << "chests and ice fall too";
}

TEST_F(Match3Test, CellDeleteWithoutTheBoosterPlaysNothing)
{
    BVMMatch3Model& m = lay(background(7, 7));
    const BVMMatch3Board before = m.board();
    // Besides the board and the events, the move count, multiplier and step score must stay as
    // they were.
    m.cellDel(3, 3);
    EXPECT_EQ(m.board(), before);
    EXPECT_TRUE(m_rec.events.empty());
    EXPECT_EQ(m.step(), 5);
    EXPECT_EQ(m.multi(), 1);
    EXPECT_EQ(m.scoreStep(), 0);
}

TEST_F(Match3Test, StepPlusAddsMovesButKeepsTheMovesNumber)
{
    BVMMatch3Model& m = lay(background(7, 7));
    m.initParam(1.0f, 3, 0, std::nullopt, std::nullopt, std::nullopt);
    // The move's number is the total less the moves left plus one: 5 - 3 + 1 = 3. Adding 2 to both
    // gives 7 - 5 + 1, still 3; raising just the moves left would turn the number back.
    ASSERT_EQ(m.steps() - m.step() + 1, 3);
    m.stepPlus(2);
    EXPECT_EQ(m.step(), 5);
    EXPECT_EQ(m.steps(), 7);
    EXPECT_EQ(m.steps() - m.step() + 1, 3);
    ASSERT_EQ(m_rec.names(), (std::vector<std::string>{"/event/match3/step/plus"}));
    EXPECT_EQ(*m_rec.events[0].value, 2);
}

TEST_F(Match3Test, MovesEndOnBoardsThatWouldCascadeForEver)
{
    struct Case {
        const char* name;
        std::string grid;
        std::vector<int32_t> ring;
        Swap swap;
        const char* line;
    };
    // Two separate stops are tested. The swapped chests form a run that can't be removed, so a
    // pass leaves the board as it was and the loop ends. With a ring of 1s each refilled top row
    // is a new run, so the board does change each time and the level limit has to end it.
    for (const Case& c : std::initializer_list<Case>{
             // Chests match as any colour does but never leave.
             {"a run of chests", "705,705,1;5,6,705;6,5,8", {2, 3, 4}, {2, 1, 2, 0}, "changed nothing"},
             // Every refill completes another run.
             {"a ring of one colour", "5,6,5;1,1,8;6,5,1", {1}, {2, 1, 2, 2}, "cascade level 500 reached"},
         }) {
        BVMMatch3Model& m = lay(gridOf(c.grid), c.ring);
        EXPECT_TRUE(m.swapBalls(c.swap.fx, c.swap.fy, c.swap.sx, c.swap.sy, true, true)) << c.name;
        // Even a cascade that was cut short closes the move in the normal way, with the turn's end
        // as the last event and one move spent.
        EXPECT_EQ(m_rec.names().back(), kTurnEnd) << c.name;
        EXPECT_EQ(m.step(), 4) << c.name;
        EXPECT_TRUE(logged(c.line)) << c.name;
    }
}

TEST_F(Match3Test, ALaidBoardOfTheWrongSizeKeepsItsSizeAndSaysSo)
{
    BVMMatch3Model& m = lay(background(3, 3));
    m.initBoard(gridOf("1,2;3,4"));
    // The 2 by 2 grid is laid from the top left corner, and the cells it doesn't cover stay empty.
    // The fill event is still raised.
    EXPECT_EQ(m.board().toString(), "1,2,0;3,4,0;0,0,0");
    EXPECT_TRUE(m.isInitOutBoard());
    EXPECT_TRUE(logged("board of the wrong size"));
    EXPECT_EQ(m_rec.names(), (std::vector<std::string>{"/event/m3/model/fill/board"}));
}

TEST_F(Match3Test, AGeneratedBoardHoldsNoRunAndOffersAMove)
{
    // The values run from 1 to 4, the board's four colours: i = 0 gives 1, and i = 1 gives 1 + 7 %
    // 4 = 4. The 49 cells need fewer than 150 draws, which leaves spare values for those that
    // would complete a run.
    std::vector<int32_t> ring;
    for (int32_t i = 0; i < 150; ++i)
        ring.push_back(1 + (i * 7 + i / 5) % 4);
    BVMMatch3Model& m = lay(background(7, 7), ring);
    m.initBoard();
    EXPECT_FALSE(m.isInitOutBoard());
    EXPECT_FALSE(m.isNextCascade());
    EXPECT_TRUE(m.possibleMoves());
    // A second model, set up separately with the same size and ring, must arrive at an equal
    // board, so laying depends on the ring and not on chance.
    EXPECT_EQ(m.board(), [&] {
        BVMMatch3Model again;
        again.initBaseParam(7, 7, 4, 5);
        again.initParam(1.0f, 5, 0, std::nullopt, ring, std::nullopt);
        again.initBoard();
        return again.board();
    }()) << "the same ring lays the same board";
}

TEST_F(Match3Test, GeneratingFromARingThatCannotFitEndsWithALogLine)
{
    struct Case {
        const char* name;
        std::vector<int32_t> ring;
        const char* line;
    };
    // A ring of 1s has nothing else to offer once a third 1 would complete a run. A ring of 0s
    // makes no run, but its empty cells give no move either, so the board is laid again until the
    // limit of 64. Both must end with the fill event.
    for (const Case& c : std::initializer_list<Case>{
             {"every value completes a run", {1}, "no value of the ring fits"},
             {"no board offers a move", {0}, "no board with a move after 64 layings"},
         }) {
        BVMMatch3Model& m = lay(background(7, 7), c.ring);
        m.initBoard();
        EXPECT_TRUE(logged(c.line)) << c.name;
        EXPECT_EQ(m_rec.names().back(), "/event/m3/model/fill/board") << c.name;
    }
}

} // namespace
} // namespace BV::Test::Match3
