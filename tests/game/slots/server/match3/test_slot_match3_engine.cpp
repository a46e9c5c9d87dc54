// The machines' match-3 rules: the swap's own stage waits for the server, the step goes at the
// swap, refills follow the server's list from its position, the server's score wins, and the
// steps left after a chest turn into bombs.

#include "tests/game/slots/server/match3/BVSlotMatch3Fixture.h"

namespace BV::Test::SlotMatch3 {
namespace {

using Comb = BVMMatch3Combination;
using Cell = BVMMatch3Cell;

constexpr const char* eSwap = "/event/match3/eModelSwap";
constexpr const char* eFirst = "/event/match3/eModelCascadeResultFirst";
constexpr const char* eTurnEnd = "/event/match3/eModelTurnEnd";
constexpr const char* eInstead = "/event/match3/eModelInsteadStepsResult";

// Moving (2,2) down to (2,3) makes a row of four colour-1 cells through the moved cell.
const char* const kQuartet = "4,5,6,4,5;5,6,4,5,6;4,5,1,6,4;1,1,6,1,5;6,4,5,6,4";

// A list whose last two entries and first entry are 1, 2 and 3, so a refill that starts at 40 and
// needs three cells shows by its colours whether it wrapped.
std::vector<int32_t> fortyTwo()
{
    std::vector<int32_t> list(42, 2);
    list[40] = 1;
    list[41] = 2;
    list[0] = 3;
    return list;
}

TEST_F(SlotMatch3EngineTest, SwapStopsBeforeTheRefillAndTakesItsStep)
{
    Engine& e = lay(gridOf(kQuartet), fortyTwo(), 5, 116);
    ASSERT_TRUE(e.swapBalls(2, 2, 2, 3, true, true));

    // The swap event is the only one so far: the cascade and the turn's end come after the
    // server's answer.
    EXPECT_EQ(m_rec.names(), std::vector<std::string>{eSwap});
    EXPECT_TRUE(e.isAwaitingServer());
    EXPECT_EQ(e.step(), 4);
    const auto& snap = *m_rec.last(eSwap)->snapshot;
    EXPECT_EQ(snap.level(), 1);
    // The stage has no refilled board yet, and reading boardFill() as if it had one would be an
    // error.
    EXPECT_FALSE(snap.boardFill().has_value());
    ASSERT_EQ(snap.combinations().size(), 1u);
    const Comb& quartet = snap.combinations()[0];
    EXPECT_EQ(quartet.type(), Comb::QUARTET);
    // Coordinates are y * 5 + x, so 15 to 18 are the first four cells of row 3. The order is
    // compared too.
    EXPECT_EQ(quartet.coords(), (std::vector<int32_t>{16, 15, 17, 18}));
    // The moved cell keeps its colour with a column line; the other three are gone.
    EXPECT_EQ(snap.boardEmptiness().get(2, 3), Cell(1, Cell::VertLine));
    for (int32_t x : {0, 1, 3})
        EXPECT_TRUE(snap.boardEmptiness().get(x, 3).isEmpty()) << x;
    // Fallen, not refilled.
    EXPECT_TRUE(e.get(0, 0).isEmpty());
    // The quartet adds 2 to the starting 116.
    EXPECT_EQ(e.score(), 118);
}

TEST_F(SlotMatch3EngineTest, AnswerRefillsFromItsPositionWrapsAndTheServerScoreWins)
{
    Engine& e = lay(gridOf(kQuartet), fortyTwo(), 5, 116);
    ASSERT_TRUE(e.swapBalls(2, 2, 2, 3, true, true));
    answer(40, 120, 4);

    EXPECT_EQ(m_rec.names(), (std::vector<std::string>{eSwap, eFirst, eTurnEnd}));
    // Three cells were removed and a fourth became a line, so after the fall one cell is missing
    // at the top of columns 0, 1 and 3.
    const auto& fill = *m_rec.last(eFirst)->snapshot->boardFill();
    EXPECT_EQ(fill.get(0, 0).color(), 1); // entry 40
    EXPECT_EQ(fill.get(1, 0).color(), 2); // entry 41
    EXPECT_EQ(fill.get(3, 0).color(), 3); // entry 0, after the list's end
    // Three entries were used from 40 on: (40 + 3) % 42 = 1 is the next position.
    EXPECT_EQ(e.currentIndex(), 1);
    EXPECT_EQ(e.score(), 120);
    // The engine had counted 118. The mismatch is logged once and the server's 120 is kept.
    EXPECT_EQ(countLogged("Warning!!! score model != score from server !!! 118 _ 120"), 1);
    EXPECT_EQ(*m_rec.last(eTurnEnd)->value, 1);
    EXPECT_FALSE(e.isAwaitingServer());
    // The step was taken at the swap, and the answer's 4 sets the same value instead of taking
    // another.
    EXPECT_EQ(e.step(), 4);
}

TEST_F(SlotMatch3EngineTest, RefillWithoutAUsableListLeavesTheCellsEmptyAndSaysSo)
{
    // A list of three has positions 0 to 2, so 3 is the first one past its end. An empty list has
    // no valid position, not even 0.
    const struct {
        const char* what;
        std::vector<int32_t> list;
        int32_t index;
    } cases[] = {{"position past the list", {1, 2, 3}, 3}, {"negative position", {1, 2, 3}, -1}, {"no list", {}, 0}};
    for (const auto& c : cases) {
        // Each case has its own runtime and engine, so no list, position or board carries over
        // from the case before.
        Common::BVRuntime runtime;
        Common::BVRuntime::Scope scope{runtime};
        Engine e{BVMMatch3Profile::server()};
        const auto grid = gridOf(kQuartet);
        e.initBaseParam(5, 5, 4, 5);
        e.initParam(1.0f, 5, 0, grid, c.list, std::nullopt);
        ASSERT_TRUE(e.swapBalls(2, 2, 2, 3, true, true)) << c.what;
        e.currentIndexSet(c.index);
        e.swapContinue(true);
        // The turn still goes on without a refill; the gap left at the top by the fall simply
        // stays.
        EXPECT_TRUE(e.get(0, 0).isEmpty()) << c.what;
        EXPECT_TRUE(logged("the board is not refilled")) << c.what;
    }
}

TEST_F(SlotMatch3EngineTest, RefusedSwapsChangeNothing)
{
    // In the second case the 1 from (3,3) would complete three 1s in row 0, so only the distance
    // stands in the way. The first case moves neighbours but lines up no more than two equal
    // cells.
    const struct {
        const char* what;
        Engine::Grid grid;
        int32_t fx, fy, sx, sy;
    } cases[] = {
        {"no run", gridOf(kQuartet), 0, 0, 1, 0},
        {"not neighbours", background(5, 5, {{0, 0, 1}, {1, 0, 1}, {3, 3, 1}}), 3, 3, 2, 0},
        {"two lightnings", background(5, 5, {{0, 0, 704}, {1, 0, 704}}), 0, 0, 1, 0},
        {"an empty cell", background(5, 5, {{0, 0, 0}, {2, 0, 4}}), 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        Engine& e = lay(c.grid);
        // The sink from the previous case is still attached while lay() runs, so its events are
        // dropped before the swap is tried.
        m_rec.events.clear();
        const BVMMatch3Board before = e.board();
        EXPECT_FALSE(e.swapBalls(c.fx, c.fy, c.sx, c.sy, true, true)) << c.what;
        EXPECT_EQ(e.board(), before) << c.what;
        EXPECT_EQ(e.step(), 5) << c.what;
        EXPECT_TRUE(m_rec.events.empty()) << c.what;
    }
}

TEST_F(SlotMatch3EngineTest, SwapFarNeedsItsBooster)
{
    // The same board and move as the refused "not neighbours" case, now with the booster.
    Engine& e = lay(background(5, 5, {{0, 0, 1}, {1, 0, 1}, {3, 3, 1}}));
    // Without a booster in stock the request is ignored, and the mode stays off.
    e.setBoosterSwapFar(true);
    EXPECT_FALSE(e.isSwapFar());
    EXPECT_EQ(e.boosterAdd(Engine::SwapFar), 1);
    e.setBoosterSwapFar(true);
    ASSERT_TRUE(e.isSwapFar());
    ASSERT_TRUE(e.swapBalls(3, 3, 2, 0, true, true));
    EXPECT_EQ(m_rec.last(eSwap)->snapshot->combinations().at(0).type(), Comb::TRIPLET);
    answer(0, 1, 4);
    // The mode lasts for one move: once the turn is answered, the next far swap has to be asked
    // for again.
    EXPECT_FALSE(e.isSwapFar());
    // Counts never fall.
    EXPECT_EQ(e.boosterSwapFarCount(), 1);
}

TEST_F(SlotMatch3EngineTest, LightningTakesEveryCellOfItsPartnersColour)
{
    // Code 704 is a lightning. After the swap it stands at (0,0) and its partner of colour 3 at
    // (1,0); the other cells of colour 3 are at (2,2), (3,1) and (4,4).
    Engine& e = lay(background(5, 5, {{0, 0, 3}, {1, 0, 704}, {2, 2, 3}, {3, 1, 302}, {4, 4, 3}}));
    ASSERT_TRUE(e.swapBalls(0, 0, 1, 0, true, true));
    const auto& snap = *m_rec.last(eSwap)->snapshot;
    ASSERT_EQ(snap.combinations().size(), 1u);
    const Comb& l = snap.combinations()[0];
    EXPECT_EQ(l.type(), Comb::LIGHTNING);
    // The lightning itself comes first, then its partner, then the rest of that colour. These are
    // not in index order: 12 comes before 8.
    EXPECT_EQ(l.coords(), (std::vector<int32_t>{0, 1, 12, 8, 24}));
    EXPECT_EQ(l.score(e.scoring()), 8);
    // The line cell of that colour goes without firing its row.
    EXPECT_TRUE(snap.boardEmptiness().get(3, 1).isEmpty());
    EXPECT_EQ(snap.boardEmptiness().get(4, 1).color(), snap.boardStart().get(4, 1).color());
    EXPECT_EQ(BVMMatch3Profile::server().lightningColor, 7);
}

TEST_F(SlotMatch3EngineTest, CrossingOfThreeAndThreeLeavesABomb)
{
    // The 1 moved from (2,1) to (2,2) closes three in row 2 and three in column 2 at once.
    Engine& e = lay(background(5, 5, {{0, 2, 1}, {1, 2, 1}, {2, 1, 1}, {2, 3, 1}, {2, 4, 1}}));
    ASSERT_TRUE(e.swapBalls(2, 1, 2, 2, true, true));
    const auto& snap = *m_rec.last(eSwap)->snapshot;
    ASSERT_EQ(snap.combinations().size(), 1u);
    const Comb& tl = snap.combinations()[0];
    EXPECT_EQ(tl.type(), Comb::TL);
    // Two runs of three share the cell at 12, which is listed once, so one combination of five
    // cells comes out instead of two triplets.
    EXPECT_EQ(tl.coords(), (std::vector<int32_t>{11, 10, 12, 17, 22}));
    EXPECT_EQ(tl.score(e.scoring()), 5);
    // The bomb appears at the crossing, in the colour of the run; index 12 is therefore left out
    // of the loop below.
    EXPECT_EQ(snap.boardEmptiness().get(2, 2), Cell(1, Cell::Bomb));
    for (int32_t c : {11, 10, 17, 22})
        EXPECT_TRUE(snap.boardEmptiness().get(c % 5, c / 5).isEmpty()) << c;
}

TEST_F(SlotMatch3EngineTest, RunsThenLinesThenBombsAndWhatABlastSpares)
{
    // The run in row 2 contains a row line (101) and a bomb (103). A frozen cell (506) and a chest
    // (705) lie within the bomb's reach.
    Engine& e = lay(background(5, 5, {{0, 2, 101}, {1, 2, 103}, {2, 1, 1}, {0, 1, 506}, {1, 3, 705}}));
    ASSERT_TRUE(e.swapBalls(2, 1, 2, 2, true, true));
    const auto& snap = *m_rec.last(eSwap)->snapshot;
    std::vector<std::pair<Comb::TYPE, int32_t>> got;
    for (const Comb& c : snap.combinations())
        got.emplace_back(c.type(), c.id());
    EXPECT_EQ(got, (std::vector<std::pair<Comb::TYPE, int32_t>>{
                       {Comb::TRIPLET, 1}, {Comb::HOR_LINE, 2}, {Comb::BOMB, 3}}));
    // The centre 11 comes first, then its eight neighbours. The list tells what the blast reaches,
    // not what it removes: 5 is the frozen cell and 16 the chest, and both remain.
    EXPECT_EQ(snap.combinations()[2].coords(), (std::vector<int32_t>{11, 5, 6, 7, 10, 12, 15, 16, 17}));
    EXPECT_EQ(e.score(), 1 + 10 + 40);

    const BVMMatch3Board& after = snap.boardEmptiness();
    EXPECT_EQ(after.get(0, 1), Cell(5, Cell::None)); // frozen: only thawed
    EXPECT_EQ(after.get(1, 3), Cell(7, Cell::Chest)); // chests stay
    EXPECT_TRUE(after.get(1, 2).isEmpty());           // the bomb itself
    EXPECT_TRUE(after.get(4, 2).isEmpty());           // the fired row
    // Row 0 lies outside the blast, which covers rows 1 to 3, so this cell is untouched.
    EXPECT_EQ(after.get(0, 0), snap.boardStart().get(0, 0));
}

TEST_F(SlotMatch3EngineTest, StepsLeftTurnIntoBombsOutsideTheLastColumnAndRow)
{
    // Code 401 puts a row line at (1,1), index 1 * 5 + 1 = 6, inside the square from which the
    // bomb cells are drawn.
    Engine& e = lay(background(5, 5, {{1, 1, 401}}));
    const int32_t score = e.score();
    e.insteadStepsSet(3);
    e.calcInsteadSteps();

    const auto& snap = *m_rec.last(eInstead)->snapshot;
    ASSERT_EQ(snap.insteadSteps().size(), 3u);
    for (int32_t c : snap.insteadSteps()) {
        // On a 5 by 5 board the allowed columns and rows are 0 to 3.
        EXPECT_LT(c % 5, 4) << c;
        EXPECT_LT(c / 5, 4) << c;
        EXPECT_NE(c, 6) << "the line cell keeps its line";
        EXPECT_TRUE(e.get(c % 5, c / 5).isFeatureBomb()) << c;
    }
    std::vector<Comb::TYPE> types;
    for (size_t i = 0; i < snap.combinations().size(); ++i) {
        types.push_back(snap.combinations()[i].type());
        EXPECT_EQ(snap.combinations()[i].id(), static_cast<int32_t>(i) + 1);
    }
    // The line already on the board fires before the new bombs, and the ids count on from 1
    // through all four.
    EXPECT_EQ(types, (std::vector<Comb::TYPE>{Comb::HOR_LINE, Comb::BOMB, Comb::BOMB, Comb::BOMB}));
    EXPECT_EQ(e.step(), 0);
    EXPECT_TRUE(e.isInsteadSteps());
    // The bombs are already on the board, but nothing has been cleared or scored at this point;
    // that is why the stage's starting board equals the current one.
    EXPECT_EQ(e.score(), score);
    EXPECT_EQ(snap.boardStart(), e.board());
}

TEST_F(SlotMatch3EngineTest, StepsIntoBombsPlaceWhatFitsWhenFreeCellsRunOut)
{
    // Of the 4 × 4 drawing square only (0,0) and (3,3) carry no feature.
    Engine::Grid grid = background(5, 5);
    // Multiplying by 100 and adding 6 turns a plain colour into a frozen cell of it, for example 5
    // into 506, which cannot become a bomb.
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            if (!(x == 0 && y == 0) && !(x == 3 && y == 3))
                grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = grid[static_cast<size_t>(y)][static_cast<size_t>(x)] * 100 + 6;
    Engine& e = lay(grid);
    e.insteadStepsSet(3);
    e.calcInsteadSteps();
    auto bombs = m_rec.last(eInstead)->snapshot->insteadSteps();
    // Sorted because the draw order depends on the random source; 0 and 18 are (0,0) and (3,3).
    std::sort(bombs.begin(), bombs.end());
    EXPECT_EQ(bombs, (std::vector<int32_t>{0, 18}));
    EXPECT_TRUE(logged("no free cell for 1 of the 3 steps left"));
    // The step that found no cell is used up as well.
    EXPECT_EQ(e.step(), 0);
}

TEST_F(SlotMatch3EngineTest, NoStepsLeftGivesAnEmptyConversion)
{
    Engine& e = lay(background(5, 5, {{1, 1, 401}}));
    // insteadStepsSet() is not called here. The event still goes out, but the line at (1,1) does
    // not fire and the steps stay at 5.
    e.calcInsteadSteps();
    const auto& snap = *m_rec.last(eInstead)->snapshot;
    EXPECT_TRUE(snap.combinations().empty());
    EXPECT_TRUE(snap.insteadSteps().empty());
    EXPECT_EQ(e.step(), 5);
}

TEST_F(SlotMatch3EngineTest, TheOtherProfileKeepsItsWholeMove)
{
    // The script tables play the move through at once and use the step up when it is shown.
    Common::BVRuntime runtime;
    // This scope makes the local runtime current in place of the fixture's until the test ends.
    Common::BVRuntime::Scope scope{runtime};
    Engine e{BVMMatch3Profile::script()};
    e.initBaseParam(5, 5, 4, 5);
    e.initParam(1.0f, 5, 0, gridOf(kQuartet), std::vector<int32_t>{1, 2, 3}, std::nullopt);
    ASSERT_TRUE(e.swapBalls(2, 2, 2, 3, true, true));
    EXPECT_FALSE(e.isAwaitingServer());
    // The gap at the top was filled from the list without swapContinue() being called.
    EXPECT_FALSE(e.get(0, 0).isEmpty());
    EXPECT_EQ(e.step(), 4);
}

} // namespace
} // namespace BV::Test::SlotMatch3
