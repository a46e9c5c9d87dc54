// The service's backgammon referee: the single steps it offers for a roll, as the wire writes
// them, and the wire texts of a move, its take-back and the board node.

#include "tests/service/BVServiceNardiRules.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace BV::Test {
namespace {

using namespace NardiRules;

struct Pile {
    int32_t side;
    int32_t point; // 25: the bar, 0: borne off
    int32_t count;
};

Board boardOf(std::initializer_list<Pile> piles)
{
    Board b;
    for (const auto& p : piles) {
        auto& points = p.side == kWhite ? b.white : b.black;
        if (p.point == kBar)
            (p.side == kWhite ? b.whiteBar : b.blackBar) += p.count;
        else if (p.point == kOff)
            (p.side == kWhite ? b.whiteOff : b.blackOff) += p.count;
        else
            points[static_cast<size_t>(p.point)] += p.count;
    }
    return b;
}

struct StepCase {
    const char* name;
    bool isLong;
    Board board;
    int32_t side;
    int32_t die1, die2;
    bool first;
    const char* offer;  // the offered first steps
    size_t steps;       // steps of the longest legal play
};

class NardiSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(NardiSteps, TheOfferHoldsTheLegalFirstSteps)
{
    const auto& c = GetParam();
    const auto plays = legalPlays(c.board, c.isLong, c.side, c.die1, c.die2, c.first);
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(stepList(plays, c.isLong), c.offer);
    size_t longest = 0;
    for (const auto& p : plays)
        longest = std::max(longest, p.size());
    EXPECT_EQ(longest, c.steps);
}

const StepCase kSteps[] = {
    // Long game: one checker leaves the start point a turn, so it plays both dice.
    {"LongOpeningOneFromTheStart", true, startBoard(true), kWhite, 3, 5, true, "24,21,19", 2},
    {"LongBlackOpening", true, startBoard(true), kBlack, 5, 2, true, "12,7,10", 2},
    // 6-6 on the first roll: two leave the start; the third six would land on black's start.
    {"LongFirstDoubleSixTakesTwo", true, startBoard(true), kWhite, 6, 6, true, "24,18", 2},
    {"LongLaterDoubleSixTakesOne", true, boardOf({{kWhite, 24, 14}, {kWhite, 20, 1}, {kBlack, 12, 15}}), kWhite, 6, 6,
     false, "24,18;20,14", 4},
    // A point any foe holds is closed in the long game.
    {"LongNoLandingOnAFoe", true, boardOf({{kWhite, 24, 15}, {kBlack, 21, 1}, {kBlack, 12, 14}}), kWhite, 3, 4, false,
     "24,20", 2},
    // Bearing off: the higher checker first; a die above every checker takes the highest.
    {"LongBearOffTheHighestFirst", true, boardOf({{kWhite, 3, 1}, {kWhite, 1, 14}, {kBlack, 12, 15}}), kWhite, 6, 5,
     false, "3,0", 2},
    {"LongBlackBearsOffToZero", true, boardOf({{kBlack, 18, 1}, {kBlack, 0, 14}, {kWhite, 24, 15}}), kBlack, 6, 1,
     false, "18,0,17", 2},
    // Short game: a checker on the bar enters first; a point of two foes is closed.
    {"ShortEntersFromTheBar", false,
     boardOf({{kWhite, 25, 1}, {kWhite, 24, 1}, {kWhite, 13, 5}, {kWhite, 8, 3}, {kWhite, 6, 5}, {kBlack, 1, 2},
              {kBlack, 12, 5}, {kBlack, 17, 3}, {kBlack, 19, 5}}),
     kWhite, 5, 6, false, "25,20:0", 2},
    {"ShortHitsABlot", false, boardOf({{kWhite, 10, 1}, {kWhite, 0, 14}, {kBlack, 7, 1}, {kBlack, 20, 14}}), kWhite,
     3, 1, false, "10,7:1,9:0", 2},
    // Each die alone can be played but not both: the larger one.
    {"ShortLargerDieWhenOnlyOne", false, boardOf({{kWhite, 13, 1}, {kWhite, 0, 14}, {kBlack, 2, 2}, {kBlack, 20, 13}}),
     kWhite, 6, 5, false, "13,7:0", 1},
    // Black bears off toward 24: its last checker off ends the move with one die.
    {"ShortBlackBearsOffItsLast", false, boardOf({{kBlack, 22, 1}, {kBlack, 0, 14}, {kWhite, 6, 15}}), kBlack, 3, 1,
     false, "22,0:0,23:0", 2},
    {"ShortNothingToPlay", false, boardOf({{kWhite, 25, 1}, {kWhite, 0, 14}, {kBlack, 19, 2}, {kBlack, 20, 2},
                                          {kBlack, 0, 11}}),
     kWhite, 5, 6, false, "", 0},
};
INSTANTIATE_TEST_SUITE_P(Rules, NardiSteps, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// Six points in a row held in the long game stand only when a foe has passed them.
TEST(NardiRules, LongSixInARowNeedsAFoePastThem)
{
    Board b = boardOf({{kWhite, 24, 10}, {kWhite, 22, 1}, {kWhite, 21, 1}, {kWhite, 20, 1}, {kWhite, 19, 1},
                       {kWhite, 18, 1}, {kBlack, 12, 15}});
    auto played = [&](const Board& board, const char* text) {
        for (const auto& p : legalPlays(board, true, kWhite, 1, 6, false))
            if (setText(p) == text)
                return true;
        return false;
    };
    EXPECT_TRUE(played(b, "24,23;22,16"));
    EXPECT_FALSE(played(b, "24,23;23,17")) << "17..22 would stand with no black checker past it";
    // A black checker past the points (on its road beyond them) makes the same move sound.
    b.black[12] = 14;
    b.black[15] = 1;
    EXPECT_TRUE(played(b, "24,23;23,17"));
}

TEST(NardiRules, TheMoveItsHitsAndItsTakeBack)
{
    Board b = boardOf({{kWhite, 10, 2}, {kWhite, 0, 13}, {kBlack, 7, 1}, {kBlack, 5, 1}, {kBlack, 20, 13}});
    const Play play{{10, 7, true, 3}, {7, 5, true, 2}};
    EXPECT_EQ(setText(play), "10,7;7,5");
    EXPECT_EQ(delText(play), "7,5");
    EXPECT_EQ(rollbackText(play, false), "5,7:1;7,10:1");
    EXPECT_EQ(rollbackText({{24, 21}, {21, 16}}, true), "16,21;21,24");
    for (const auto& s : play)
        applyStep(b, false, kWhite, s);
    EXPECT_EQ(b.blackBar, 2);
    EXPECT_EQ(piles(b, kWhite), "10:1,5:1,0:13");
    EXPECT_EQ(piles(b, kBlack), "20:13,25:2");
    const auto cells = cellsOf(b);
    EXPECT_EQ(cells.at(27).second, 2) << "black's bar is the client's cell 27";
    EXPECT_EQ(cells.at(0).first, 13);
}

struct PointsCase {
    const char* name;
    bool isLong;
    Board board;
    bool mars;
    int32_t stake;
    int32_t points;
};

class NardiPoints : public ::testing::TestWithParam<PointsCase> {};

TEST_P(NardiPoints, TheWinnerScores)
{
    const auto& c = GetParam();
    EXPECT_EQ(winPoints(c.board, c.isLong, kWhite, c.mars, c.stake), c.points);
}

const PointsCase kPoints[] = {
    {"LongPlain", true, boardOf({{kWhite, 0, 15}, {kBlack, 15, 14}, {kBlack, 0, 1}}), true, 1, 1},
    {"LongMars", true, boardOf({{kWhite, 0, 15}, {kBlack, 15, 15}}), true, 1, 2},
    {"LongNoMarsRule", true, boardOf({{kWhite, 0, 15}, {kBlack, 15, 15}}), false, 1, 1},
    {"ShortPlainDoubled", false, boardOf({{kWhite, 0, 15}, {kBlack, 20, 14}, {kBlack, 0, 1}}), false, 4, 4},
    {"ShortGammon", false, boardOf({{kWhite, 0, 15}, {kBlack, 20, 15}}), false, 1, 2},
    {"ShortBackgammon", false, boardOf({{kWhite, 0, 15}, {kBlack, 20, 14}, {kBlack, 3, 1}}), false, 2, 6},
};
INSTANTIATE_TEST_SUITE_P(Rules, NardiPoints, ::testing::ValuesIn(kPoints),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace BV::Test
