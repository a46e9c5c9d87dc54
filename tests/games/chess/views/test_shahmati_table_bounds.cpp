// The chess table over loopback on the product's views, fed positions a broken or hostile server
// might send: a board holds a piece a cell, so a position of more pieces than cells is refused
// with a log line and the board keeps its own; a second piece on a cell is left out. The client
// keeps answering, and round after round the table holds the views of one.

#include "tests/support/BVBoardSceneTable.h"

#include "games/chess/BVAShahmati.h"
#include "games/chess/BVMShahmati.h"
#include "games/chess/views/BVVShahmati.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

struct ShahmatiBounds : BVBoardSceneTable<Game::Shahmati::BVAShahmati, Game::Shahmati::BVVShahmati> {
    ShahmatiBounds() : BVBoardSceneTable(boardTable("shahmati", 9)) {}
    Game::Shahmati::BVMShahmatiBoard& board() const { return *game->shahmati()->m_board; }
    bool position(const std::string& set) { return roundBegin("<board set=\"" + set + "\"/>"); }
    size_t pieces() const
    {
        size_t n = 0;
        for (int32_t i = 0; i < board().cellCount(); ++i)
            n += onCell(board(), i);
        return n;
    }
};

std::string sameCell(const std::string& entry, int32_t times)
{
    std::string s;
    for (int32_t i = 0; i < times; ++i)
        s += (i ? ";" : "") + entry;
    return s;
}

const char* kStart = "4,16;60,26;52,11;12,21";

TEST_F(ShahmatiBounds, PiecesPiledOnOneCellAreRefusedOrLeftOut)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(position(kStart));
    window->frame(2);
    ASSERT_TRUE(boardNode()) << "the table view shows its board";
    ASSERT_EQ(pieceViews(), 4u);

    ASSERT_TRUE(position(sameCell("27,15", 100)));
    EXPECT_EQ(logCount("refused, the board keeps its position"), 1);
    EXPECT_EQ(onCell(board(), 27), 0u);
    EXPECT_EQ(pieces(), 4u);
    EXPECT_EQ(pieceViews(), 4u);
    EXPECT_TRUE(answers());

    ASSERT_TRUE(position(sameCell("27,15", 3) + ";36,21"));
    EXPECT_EQ(onCell(board(), 27), 1u);
    EXPECT_EQ(pieces(), 2u);
    EXPECT_EQ(logCount("already holds a piece; the second is left out"), 2);

    // Nothing but bad entries: no piece, and the client answers.
    ASSERT_TRUE(position(sameCell("x", 3000)));
    EXPECT_EQ(pieces(), 0u);
    EXPECT_TRUE(answers());
}

// Round after round the table holds the nodes of one round's position, not all rounds'.
TEST_F(ShahmatiBounds, RepeatedRoundBeginsKeepOneRoundsViews)
{
    ASSERT_TRUE(begin());
    const std::string start = "0,14;1,12;2,13;3,15;4,16;5,13;6,12;7,14;8,11;9,11;10,11;11,11;12,11;13,11;14,11;15,11;"
                              "48,21;49,21;50,21;51,21;52,21;53,21;54,21;55,21;56,24;57,22;58,23;59,25;60,26;61,23;62,22;63,24";
    ASSERT_TRUE(position(start));
    window->frame(3);
    const size_t nodes = tableNodes();
    ASSERT_EQ(pieceViews(), 32u);
    // Thirty round begins before the table is drawn again, as in one pack: the views of one
    // position wait for their destruction, those of the last one are made, none in between.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(position(start)) << i;
    EXPECT_LE(pieceViews(), 2 * 32u);
    window->frame(3);
    EXPECT_EQ(pieceViews(), 32u);
    EXPECT_EQ(tableNodes(), nodes);
}

} // namespace
} // namespace BV::Test
