// The move search: what it prefers, the pair it reports with its combinations, and a board left
// as it was.

#include "tests/game/slots/server/match3/BVSlotMatch3Fixture.h"

#include "game/slots/server/match3/BVMMatch3Moves.h"

namespace BV::Test::SlotMatch3 {
namespace {

using Slot::Match3::BVMMatch3Moves;
using Comb = BVMMatch3Combination;

TEST_F(SlotMatch3EngineTest, OnTheLastStepTheLightningPairsWithTheMostFrequentColour)
{
    // Cells are numbered row by row as y * 5 + x, so 12 is the lightning at (2, 2), 17 is the cell
    // below it at (2, 3) and 11 the cell to its left at (1, 2).
    const struct {
        const char* what;
        Engine::Grid grid;
        int32_t second;
    } cases[] = {
        {"all colours equal: below first", background(5, 5, {{2, 2, 704}}), 17},
        {"the left cell's colour is the most frequent", background(5, 5, {{2, 2, 704}, {1, 2, 4}}), 11},
    };
    for (const auto& c : cases) {
        Engine& e = lay(c.grid, {1, 2, 3}, 1);
        // Held by value: the search takes the engine itself, so only a separate copy can show
        // whether it put every trial change back.
        const BVMMatch3Board before = e.board();
        const auto m = BVMMatch3Moves::possibleMoves(e, true);
        ASSERT_TRUE(m) << c.what;
        EXPECT_EQ(m->first, 12) << c.what;
        EXPECT_EQ(m->second, c.second) << c.what;
        // The pairing is only reported: the board stays as it was.
        EXPECT_EQ(e.board(), before) << c.what;
    }
}

TEST_F(SlotMatch3EngineTest, AdvancedSearchPrefersARunOfFive)
{
    // Row 4 holds 1s at x = 0, 1, 3 and 4, and the fifth waits above the gap at (2, 3). Swapping
    // 17 with 22 closes the gap. The 2s in row 0 offer a mere triplet at lower cell numbers, so a
    // search that settles for less has something else to find.
    Engine& e = lay(background(5, 5, {{0, 4, 1}, {1, 4, 1}, {3, 4, 1}, {4, 4, 1}, {2, 3, 1}, {0, 0, 2}, {1, 0, 2}, {3, 0, 2}}));
    const BVMMatch3Board before = e.board();
    const auto advanced = BVMMatch3Moves::possibleMoves(e, true);
    ASSERT_TRUE(advanced);
    EXPECT_EQ(std::pair(advanced->first, advanced->second), std::pair(17, 22));
    const auto plain = BVMMatch3Moves::possibleMoves(e, false);
    ASSERT_TRUE(plain);
    // Only the difference is checked here: the plain search must find a move but not the best one.
    EXPECT_NE(std::pair(plain->first, plain->second), std::pair(17, 22));
    EXPECT_EQ(e.board(), before);
}

TEST_F(SlotMatch3EngineTest, NoMoveOnABoardWithoutOne)
{
    // The background alone must hold no move, which the other tests rely on when they add a few
    // cells to create one. All three searches report this with an empty result.
    Engine& e = lay(background(5, 5));
    EXPECT_FALSE(BVMMatch3Moves::possibleMoves(e, true));
    EXPECT_FALSE(BVMMatch3Moves::possibleMoves(e, false));
    EXPECT_FALSE(BVMMatch3Moves::possibleCombinations(e));
}

TEST_F(SlotMatch3EngineTest, FirstPairWithTheCombinationsItWouldForm)
{
    Engine& e = lay(background(5, 5, {{0, 0, 1}, {1, 0, 1}, {3, 0, 1}}));
    const BVMMatch3Board before = e.board();
    const auto pair = BVMMatch3Moves::possibleCombinations(e);
    ASSERT_TRUE(pair);
    ASSERT_TRUE(pair->first);
    EXPECT_EQ(pair->first->type(), Comb::TRIPLET);
    // A triplet with four cells: 0, 1 and 2 form the run, and 3 is where the swapped 1 comes from.
    // The vectors are compared in order, so the sequence 1, 0, 2, 3 matters too.
    EXPECT_EQ(pair->first->coords(), (std::vector<int32_t>{1, 0, 2, 3}));
    EXPECT_EQ(pair->first->id(), 1);
    // The background cell that would move to (3, 0) lines up with nothing, so its half of the pair
    // is empty.
    EXPECT_FALSE(pair->second);
    EXPECT_EQ(e.board(), before);
    // A combination found by the search must not be booked in the engine as one that was removed.
    EXPECT_TRUE(e.removedComb().empty());
}

} // namespace
} // namespace BV::Test::SlotMatch3
