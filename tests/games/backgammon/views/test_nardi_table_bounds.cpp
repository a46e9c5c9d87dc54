// The backgammon table over loopback on the product's views, fed positions a broken or hostile
// server might send: each side plays fifteen checkers, so a position of more is refused with a
// log line and the board keeps its own; a pile of checkers put on a point makes one view each;
// the client keeps answering, and round after round the table holds the views of one.

#include "tests/support/BVBoardSceneTable.h"

#include "games/backgammon/BVANardi.h"
#include "games/backgammon/BVMNardi.h"
#include "games/backgammon/views/BVVNardi.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

struct Variant {
    const char* handle;
    int32_t gameId;
};

class NardiBounds : public BVBoardSceneTable<Game::Nardi::BVANardi, Game::Nardi::BVVNardi>,
                    public ::testing::WithParamInterface<Variant> {
public:
    NardiBounds() : BVBoardSceneTable(boardTable(GetParam().handle, GetParam().gameId)) {}
    Game::Nardi::BVMNardiBoard& board() const { return *game->nardi()->m_board; }
    bool position(const std::string& attrs) { return roundBegin("<board " + attrs + "/>"); }
    size_t checkers() const
    {
        size_t n = 0;
        for (int32_t i = 0; i < board().cellCount(); ++i)
            n += onCell(board(), i);
        return n;
    }
};

std::string piles(const std::string& pile, int32_t times)
{
    std::string s;
    for (int32_t i = 0; i < times; ++i)
        s += (i ? "," : "") + pile;
    return s;
}

const char* kStart = R"(white="24:15" black="12:15")";

TEST_P(NardiBounds, APositionOfMoreCheckersThanASideHasIsRefused)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(position(kStart));
    window->frame(2);
    ASSERT_TRUE(boardNode()) << "the table view shows its board";
    ASSERT_EQ(pieceViews(), 30u);
    EXPECT_EQ(onCell(board(), 24), 15u);
    // The next round's fifteen on a point, taken off and put on one by one, make fifteen views,
    // not a stack for each: before the frame the old thirty wait for their destruction, at most
    // beside the new thirty.
    ASSERT_TRUE(position(kStart));
    EXPECT_LE(pieceViews(), 60u);
    window->frame(2);
    EXPECT_EQ(pieceViews(), 30u);

    // A hundred piles of fifteen on one point: refused whole, the position stays, no view made.
    ASSERT_TRUE(position("white=\"" + piles("5:15", 100) + "\" black=\"12:15\""));
    EXPECT_EQ(logCount("refused, the board keeps its position"), 1);
    EXPECT_EQ(onCell(board(), 5), 0u);
    EXPECT_EQ(checkers(), 30u);
    EXPECT_EQ(pieceViews(), 30u);
    EXPECT_TRUE(answers());

    // Sixteen of a side over two points: refused too.
    ASSERT_TRUE(position(R"(white="24:15,23:1" black="12:15")"));
    EXPECT_EQ(logCount("refused, the board keeps its position"), 2);
    EXPECT_EQ(checkers(), 30u);

    // Nothing but bad items on one side: that side has no checker, and the client answers.
    ASSERT_TRUE(position("white=\"" + piles("x", 3000) + "\" black=\"12:15\""));
    EXPECT_EQ(checkers(), 15u);
    EXPECT_TRUE(answers());
}

// Round after round the table holds the nodes of one round's position, not all rounds'.
TEST_P(NardiBounds, RepeatedRoundBeginsKeepOneRoundsViews)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(position(kStart));
    window->frame(3);
    const size_t nodes = tableNodes();
    ASSERT_EQ(pieceViews(), 30u);
    // Thirty round begins before the table is drawn again, as in one pack: the views of one
    // position wait for their destruction, those of the last one are made, none in between.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(position(kStart)) << i;
    EXPECT_LE(pieceViews(), 2 * 30u);
    window->frame(3);
    EXPECT_EQ(pieceViews(), 30u);
    EXPECT_EQ(tableNodes(), nodes);
}

INSTANTIATE_TEST_SUITE_P(Variants, NardiBounds,
                         ::testing::Values(Variant{"nardid", 7}, Variant{"nardik", 6}),
                         [](const auto& info) { return std::string(info.param.handle); });

} // namespace
} // namespace BV::Test
