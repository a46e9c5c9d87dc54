// Finding the combinations of a stage: runs, crossings, fired lines and bombs, the lightning swap,
// their order, and what the removal leaves.

#include "tests/game/match3/BVMatch3Fixture.h"

namespace BV::Test::Match3 {
namespace {

using Comb = BVMMatch3Combination;

// Types in list order, which is the order the combinations were found in until sortCombinations
// rearranges them.
std::vector<Comb::TYPE> typesOf(const BVMMatch3Model& m)
{
    std::vector<Comb::TYPE> out;
    for (const Comb& c : m.removedComb())
        out.push_back(c.type());
    return out;
}

std::vector<int32_t> idsOf(const BVMMatch3Model& m)
{
    std::vector<int32_t> out;
    for (const Comb& c : m.removedComb())
        out.push_back(c.id());
    return out;
}

// Asks for the combination through one cell, in both situations: as the cell just swapped, or as
// one met later. The flag decides where the special lands, at the swapped cell or at the far end
// of the run. In a run of five from x=1 to 5 that is (3,3) for the swap and (5,3) otherwise.
TEST_F(Match3Test, RunsThroughOneCell)
{
    struct Case {
        const char* name;
        std::vector<Place> cells;
        int32_t x, y;
        bool swapCell;
        bool formed;
        Comb::TYPE type;
        // Cell ids are y * 7 + x on this board. A straight run lists the cells before the asked
        // one outwards, then the cell itself, then those after it: from (3,3) that gives 23, 22,
        // 24, 25, 26.
        std::vector<int32_t> coords;
        // The last digit of a code is the feature and the hundreds are the colour. A row of four
        // in colour 1 leaves 102, a column line, and a column of four in colour 4 leaves 401, a
        // row line. A crossing leaves a bomb such as 203, and five or more leave 904 whatever the
        // colour.
        Place special; // the cell that gets the special, with its code afterwards
    };
    const auto row = [](int32_t y, int32_t from, int32_t to, int32_t code) {
        std::vector<Place> out;
        for (int32_t x = from; x <= to; ++x)
            out.push_back({x, y, code});
        return out;
    };
    const auto column = [](int32_t x, int32_t from, int32_t to, int32_t code) {
        std::vector<Place> out;
        for (int32_t y = from; y <= to; ++y)
            out.push_back({x, y, code});
        return out;
    };
    // Row 1 and column 1 meet at (1,1). Asked from either end the shape forms nothing, although
    // three alike lie in line there, because it has to be taken as a whole from its crossing.
    std::vector<Place> corner = row(1, 1, 3, 2);
    corner.push_back({1, 2, 2});
    corner.push_back({1, 3, 2});
    std::vector<Place> tee = row(4, 2, 4, 3);
    tee.push_back({3, 5, 3});
    tee.push_back({3, 6, 3});
    for (const Case& c : std::vector<Case>{
             {"quintet at the swapped cell", row(3, 1, 5, 1), 3, 3, true, true, Comb::QUINTET, {23, 22, 24, 25, 26}, {3, 3, 904}},
             {"the same quintet found later", row(3, 1, 5, 1), 1, 3, false, true, Comb::QUINTET, {22, 23, 24, 25, 26}, {5, 3, 904}},
             {"a run of six", row(3, 0, 5, 1), 0, 3, false, true, Comb::QUINTET, {21, 22, 23, 24, 25, 26}, {5, 3, 904}},
             {"a run of seven", row(3, 0, 6, 1), 2, 3, true, true, Comb::QUINTET, {22, 21, 23, 24, 25, 26, 27}, {2, 3, 904}},
             {"row of four at the swap", row(3, 1, 4, 1), 2, 3, true, true, Comb::QUARTET, {22, 23, 24, 25}, {2, 3, 102}},
             {"row of four found later", row(3, 1, 4, 1), 1, 3, false, true, Comb::QUARTET, {22, 23, 24, 25}, {4, 3, 102}},
             {"column of four found later", column(2, 1, 4, 4), 2, 1, false, true, Comb::QUARTET, {9, 16, 23, 30}, {2, 4, 401}},
             {"column of five at the swap", column(0, 2, 6, 4), 0, 4, true, true, Comb::QUINTET, {21, 14, 28, 35, 42}, {0, 4, 904}},
             {"a triplet", row(0, 0, 2, 3), 0, 0, false, true, Comb::TRIPLET, {0, 1, 2}, {2, 0, 3}},
             {"L from its crossing", corner, 1, 1, false, true, Comb::TL, {8, 9, 10, 15, 22}, {1, 1, 203}},
             {"L from the row's end", corner, 3, 1, false, false, Comb::TL, {}, {3, 1, 2}},
             {"L from the column's end", corner, 1, 3, true, false, Comb::TL, {}, {1, 3, 2}},
             {"T from its crossing", tee, 3, 4, true, true, Comb::TL, {30, 31, 32, 38, 45}, {3, 4, 303}},
             {"T from its foot", tee, 3, 6, false, false, Comb::TL, {}, {3, 6, 3}},
             {"two alike", row(0, 0, 1, 3), 0, 0, false, false, Comb::TL, {}, {0, 0, 3}},
         }) {
        // The board is laid again for each case, which also empties the list of combinations. The
        // cells are set afterwards because background takes an initializer list and not a vector.
        BVMMatch3Model& m = lay(background(7, 7));
        for (const Place& p : c.cells)
            m.setCell(p.x, p.y, BVMMatch3Cell::fromCode(p.code).color(), BVMMatch3Cell::fromCode(p.code).feature());
        EXPECT_EQ(m.formCombinationsForCell(c.x, c.y, c.swapCell), c.formed) << c.name;
        EXPECT_EQ(m.get(c.special.x, c.special.y).code(), std::to_string(c.special.code)) << c.name;
        // For a cell that forms nothing, the type and coordinates in the table are not read; the
        // code check above has already shown that the cell is unchanged.
        if (!c.formed) {
            EXPECT_TRUE(m.removedComb().empty()) << c.name;
            continue;
        }
        // ASSERT is needed here because the lines below index the first combination.
        ASSERT_EQ(m.removedComb().size(), 1u) << c.name;
        EXPECT_EQ(m.removedComb()[0].type(), c.type) << c.name;
        EXPECT_EQ(m.removedComb()[0].coords(), c.coords) << c.name;
        EXPECT_EQ(m.removedComb()[0].isSwap(), c.swapCell) << c.name;
    }
}

// All three cells belong to the run found from the first one. Without this rule a scan over the
// board would count one triplet three times.
TEST_F(Match3Test, ACellAlreadyInARunFormsNothingMore)
{
    BVMMatch3Model& m = lay(background(7, 7, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}));
    EXPECT_TRUE(m.formCombinationsForCell(0, 0, false));
    EXPECT_FALSE(m.formCombinationsForCell(1, 0, false));
    EXPECT_FALSE(m.formCombinationsForCell(2, 0, false));
    EXPECT_EQ(m.removedComb().size(), 1u);
}

TEST_F(Match3Test, ALineCellInARunFiresItsRowAndTheCrossingLinesOnce)
{
    // Row 2: a triplet whose left cell carries a row line; further on a column line and a bomb.
    BVMMatch3Model& m = lay(background(7, 7, {{0, 2, 101}, {1, 2, 1}, {2, 2, 1}, {4, 2, 303}, {5, 2, 302}, {6, 2, 601}}));
    // One call follows the whole chain: the triplet fires the row line at (0,2), which crosses the
    // lines at (5,2) and (6,2) and fires them in turn.
    ASSERT_TRUE(m.formCombinationsForCell(1, 2, true));
    EXPECT_EQ(typesOf(m), (std::vector<Comb::TYPE>{Comb::TRIPLET, Comb::HOR_LINE, Comb::VERT_LINE, Comb::VERT_LINE}));
    EXPECT_EQ(m.removedComb()[1].row(), 2);
    EXPECT_EQ(m.removedComb()[2].column(), 5);
    EXPECT_EQ(m.removedComb()[3].column(), 6) << "a row line crossing the row adds a column line, not a second row line";
    // The last cell is 601, itself a row line. Fired along row 2 it would only repeat that row, so
    // it takes column 6.
    EXPECT_EQ(m.removedComb()[2].coords(), (std::vector<int32_t>{5, 12, 19, 26, 33, 40, 47}));
    // A fired cell loses its feature as soon as it is listed, before anything is removed.
    EXPECT_FALSE(m.get(0, 2).isFeature());
    EXPECT_FALSE(m.get(5, 2).isFeature());
    EXPECT_TRUE(m.get(4, 2).isFeatureBomb()) << "a line sets off no bomb";

    m.sortCombinations();
    m.removeCombinations();
    EXPECT_EQ(m.get(4, 2).code(), "303") << "the bomb under the line stays";
    EXPECT_TRUE(m.get(0, 2).isEmpty());
    EXPECT_TRUE(m.get(5, 0).isEmpty()) << "the column line empties its column";
}

TEST_F(Match3Test, ChainedBombsEachFireOnceAndChestsAndIceWithstandThem)
{
    BVMMatch3Model& m = lay(background(7, 7, {{2, 2, 303}, {3, 2, 303}, {1, 1, 705}, {4, 1, 106}}));
    // The blast covers the 3 × 3 square around the bomb, listed with its centre first and the rest
    // row by row. The second bomb, id 17, lies in that square and fires too; its own square
    // contains 16 again, which must not start another round.
    m.formExplosion(2, 2);
    ASSERT_EQ(typesOf(m), (std::vector<Comb::TYPE>{Comb::BOMB, Comb::BOMB}));
    EXPECT_EQ(m.removedComb()[0].coords(), (std::vector<int32_t>{16, 8, 9, 10, 15, 17, 22, 23, 24}));
    EXPECT_EQ(m.removedComb()[1].coords(), (std::vector<int32_t>{17, 9, 10, 11, 16, 18, 23, 24, 25}));
    EXPECT_EQ(idsOf(m), (std::vector<int32_t>{1, 2}));
    m.formExplosion(3, 2);
    EXPECT_EQ(m.removedComb().size(), 2u) << "a bomb already fired is not fired again";

    // Being listed does not mean being emptied: the chest at id 8 and the frozen cell at id 11 are
    // both among the coordinates above. Cell (4,3) goes with the second square, while (5,2) lies
    // just outside it.
    m.removeCombinations();
    EXPECT_EQ(m.get(1, 1).code(), "705") << "a chest stays";
    EXPECT_EQ(m.get(4, 1).code(), "1") << "a frozen cell only thaws";
    EXPECT_TRUE(m.get(2, 2).isEmpty());
    EXPECT_TRUE(m.get(3, 2).isEmpty());
    EXPECT_TRUE(m.get(4, 3).isEmpty());
    EXPECT_FALSE(m.get(5, 2).isEmpty());
}

TEST_F(Match3Test, AFrozenCellThawsInItsFirstRunAndGoesInTheSecond)
{
    BVMMatch3Model& m = lay(background(7, 7, {{0, 4, 106}, {1, 4, 1}, {2, 4, 1}}));
    // The frozen cell 106 counts as colour 1 and completes the run, but removal takes just its ice
    // and leaves a plain 1.
    ASSERT_TRUE(m.formCombinationsForCell(1, 4, true));
    m.removeCombinations();
    EXPECT_EQ(m.get(0, 4).code(), "1");
    EXPECT_TRUE(m.get(1, 4).isEmpty());

    m.setCell(1, 4, 1, BVMMatch3Cell::None);
    m.setCell(2, 4, 1, BVMMatch3Cell::None);
    m.sortCombinations();
    // The list still holds the first run, and a cell already listed forms nothing more, so the
    // second run needs an emptied list. Passing no grid keeps the copied board.
    BVMMatch3Model fresh = m;
    fresh.initParam(1.0f, 5, 0, std::nullopt, std::nullopt, std::nullopt); // empties the stage's list
    ASSERT_TRUE(fresh.formCombinationsForCell(0, 4, false));
    fresh.removeCombinations();
    EXPECT_TRUE(fresh.get(0, 4).isEmpty());
}

TEST_F(Match3Test, TheLightningSwapTakesEveryCellOfThePartnersColour)
{
    BVMMatch3Model& m = lay(background(7, 7, {{3, 3, 904}, {4, 3, 2}, {0, 0, 2}, {6, 6, 2}, {0, 5, 2}, {2, 2, 202}}));
    ASSERT_TRUE(m.formCombinationsForLightning(3, 3, 4, 3));
    ASSERT_EQ(typesOf(m), (std::vector<Comb::TYPE>{Comb::LIGHTNING}));
    EXPECT_EQ(m.removedComb()[0].coords(), (std::vector<int32_t>{24, 25, 0, 35, 16, 48}));
    EXPECT_EQ(m.get(3, 3).code(), "204") << "the lightning takes the partner's colour";
    EXPECT_EQ(m.removedComb()[0].score(m.scoring()), 10);
    m.removeCombinations();
    EXPECT_TRUE(m.get(2, 2).isEmpty()) << "a line it takes goes without firing";
    EXPECT_TRUE(m.get(3, 3).isEmpty());

    // This reuses the fixture's model, so m now shows this board as well. The swap needs exactly
    // one lightning: two of them, or two plain cells, form nothing here.
    BVMMatch3Model& two = lay(background(7, 7, {{3, 3, 904}, {4, 3, 904}}));
    EXPECT_FALSE(two.formCombinationsForLightning(3, 3, 4, 3));
    EXPECT_FALSE(two.formCombinationsForLightning(0, 0, 1, 0));
}

TEST_F(Match3Test, SortingPutsFiredSpecialsLastAndRenumbers)
{
    // Two separate runs, the upper one with a row line in it, put the fired line between the two
    // triplets in the order found.
    BVMMatch3Model& m = lay(background(7, 7, {{0, 2, 101}, {1, 2, 1}, {2, 2, 1}, {0, 5, 2}, {1, 5, 2}, {2, 5, 2}}));
    ASSERT_TRUE(m.formCombinationsForCell(1, 2, false));
    ASSERT_TRUE(m.formCombinationsForCell(0, 5, false));
    EXPECT_EQ(typesOf(m), (std::vector<Comb::TYPE>{Comb::TRIPLET, Comb::HOR_LINE, Comb::TRIPLET}));
    m.sortCombinations();
    EXPECT_EQ(typesOf(m), (std::vector<Comb::TYPE>{Comb::TRIPLET, Comb::TRIPLET, Comb::HOR_LINE}));
    // The ids follow the new order, so the second triplet, found third, becomes number 2. Its
    // cells 35 to 37 are the start of row 5.
    EXPECT_EQ(idsOf(m), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(m.removedComb()[1].coords(), (std::vector<int32_t>{35, 36, 37}));
}

} // namespace
} // namespace BV::Test::Match3
