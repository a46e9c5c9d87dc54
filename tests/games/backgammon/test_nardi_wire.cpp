// The wire numbers of backgammon against the board's cells, the step lists, the relayed and
// taken-back steps and the dice, as plain readers: what reads, what is refused and why.

#include "games/backgammon/BVNardiWire.h"

#include <gtest/gtest.h>

namespace BV::Test::Nardi {
namespace {

using namespace BV::Game::Nardi;

TEST(NardiWire, WireNumbersMapToCellsByColourAndGame)
{
    struct Case {
        int32_t wire, color;
        bool isShort;
        std::optional<int32_t> cell;
    };
    for (const auto& c : std::initializer_list<Case>{
             {0, 1, false, 0}, {0, 2, false, 25}, {0, 2, true, 25}, {25, 1, true, 26}, {25, 2, true, 27},
             {25, 1, false, 25}, {13, 2, true, 13}, {0, 0, true, 0}, {25, 0, true, 25}, {26, 1, true, std::nullopt},
             {-1, 1, false, std::nullopt}}) {
        EXPECT_EQ(wireToCell(c.wire, c.color, c.isShort), c.cell) << c.wire << " colour " << c.color << " short " << c.isShort;
    }
    // My steps go back: the bars as 25 in the short game, black's tray as 0 in both.
    EXPECT_EQ(cellToWireFrom(26, true), 25);
    EXPECT_EQ(cellToWireFrom(27, true), 25);
    EXPECT_EQ(cellToWireFrom(22, true), 22);
    EXPECT_EQ(cellToWireTo(25), 0);
    EXPECT_EQ(cellToWireTo(0), 0);
    EXPECT_EQ(cellToWireTo(20), 20);
}

TEST(NardiWire, DiceAreTwoDigitsOneToSix)
{
    EXPECT_EQ(readBrick("53"), std::make_pair(5, 3));
    EXPECT_EQ(readBrick("66"), std::make_pair(6, 6));
    EXPECT_EQ(readBrick("11"), std::make_pair(1, 1));
    for (const char* bad : {"0", "10", "67", "70", "5", "111", "x", "", "5 3", "-53"})
        EXPECT_FALSE(readBrick(bad)) << bad;
}

TEST(NardiWire, BoardPilesReadAndBadOnesAreNamed)
{
    std::vector<std::string> errors;
    auto whites = readPiles("24:2,13:5,25:1", 1, true, 28, errors);
    ASSERT_EQ(whites.size(), 3u);
    EXPECT_EQ(whites[2].cell, 26);
    auto blacks = readPiles("0:3,1:2", 2, true, 28, errors);
    EXPECT_EQ(blacks[0].cell, 25);
    EXPECT_EQ(blacks[0].count, 3);
    EXPECT_TRUE(errors.empty());

    // Off the board, too many, negative, not a pair: each named, the good ones kept.
    auto mixed = readPiles("30:1,5:16,6:-1,7,8:x,9:1", 1, false, 26, errors);
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_EQ(mixed[0].cell, 9);
    EXPECT_EQ(errors.size(), 5u);
    // The long game has no bars: wire 25 of white names black's tray, a cell of the board.
    errors.clear();
    EXPECT_EQ(readPiles("25:1", 1, false, 26, errors).at(0).cell, 25);

    // A pile for each cell at most: a longer list is read no further, whatever its items.
    for (const char* item : {"5:15", "x"}) {
        std::string text;
        for (int i = 0; i < 10000; ++i)
            text += (i ? "," : "") + std::string(item);
        errors.clear();
        EXPECT_LE(readPiles(text, 1, false, 26, errors).size(), 26u) << item;
        EXPECT_LE(errors.size(), 27u) << item;
    }
    // A relayed move of more steps than cells is read no further.
    std::string steps, error;
    for (int i = 0; i < 10000; ++i)
        steps += (i ? ";" : "") + std::string("13,9");
    EXPECT_LE(readSteps(steps, 1, false, false, 26, error).size(), 26u);
    EXPECT_FALSE(error.empty());
}

TEST(NardiWire, StepListsMapOriginsAndDestinations)
{
    std::vector<std::string> errors;
    auto longWhite = readStepList("13,9,7;24,20", 1, false, 26, errors);
    ASSERT_EQ(longWhite.size(), 2u);
    EXPECT_EQ(longWhite[0].origin, 13);
    EXPECT_EQ(longWhite[0].ends, (std::vector<std::pair<int32_t, bool>>{{9, false}, {7, false}}));
    auto longBlack = readStepList("6,0", 2, false, 26, errors);
    EXPECT_EQ(longBlack.at(0).ends.at(0).first, 25);
    auto shortWhite = readStepList("25,20:0,18:1", 1, true, 28, errors);
    EXPECT_EQ(shortWhite.at(0).origin, 26);
    EXPECT_EQ(shortWhite[0].ends, (std::vector<std::pair<int32_t, bool>>{{20, false}, {18, true}}));
    auto shortBlack = readStepList("3,0:0;25,25:0", 2, true, 28, errors);
    EXPECT_EQ(shortBlack.at(0).ends.at(0).first, 25);
    EXPECT_EQ(shortBlack.at(1).origin, 27);
    EXPECT_EQ(shortBlack.at(1).ends.at(0).first, 27);
    // An origin alone offers nothing.
    EXPECT_TRUE(readStepList("5", 1, false, 26, errors).at(0).ends.empty());
    EXPECT_TRUE(errors.empty());

    // Unreadable items and steps are named and left out, the rest kept.
    auto bad = readStepList("x,3;13,q,7;30,1;;8,5:1:1", 1, true, 28, errors);
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0].origin, 13);
    EXPECT_EQ(bad[0].ends.size(), 1u);
    EXPECT_TRUE(bad[1].ends.empty());
    EXPECT_EQ(errors.size(), 5u);
}

TEST(NardiWire, StepsStopAtTheFirstItemThatIsNotTwoCells)
{
    std::string error;
    auto set = readSteps("8,5;5,3", 1, true, false, 28, error);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(set[1].from, 5);
    EXPECT_EQ(set[1].to, 3);

    auto back = readSteps("20,25:1", 1, true, true, 28, error);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].to, 26);
    EXPECT_TRUE(back[0].hit);
    // Black's checker comes back from its tray.
    EXPECT_EQ(readSteps("0,3:0", 2, true, true, 28, error).at(0).from, 25);

    auto cut = readSteps("8,5;5;3,1", 1, false, false, 26, error);
    EXPECT_EQ(cut.size(), 1u);
    EXPECT_NE(error.find("\"5\""), std::string::npos) << error;
}

} // namespace
} // namespace BV::Test::Nardi
