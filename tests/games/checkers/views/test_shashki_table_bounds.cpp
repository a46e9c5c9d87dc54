// The checkers table over loopback on the product's views, fed layouts a broken or hostile
// server might send: a board holds a piece a cell, so a layout of more pieces than cells is
// refused with a log line and the board keeps its position; a second piece on a cell is left
// out. The client keeps answering, and round after round the table holds the views of one.

#include "tests/support/BVBoardSceneTable.h"

#include "games/checkers/BVAShashki.h"
#include "games/checkers/BVMShashki.h"
#include "games/checkers/views/BVVShashki.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

struct Variant {
    const char* handle;
    int32_t gameId;
};

class ShashkiBounds : public BVBoardSceneTable<Game::Shashki::BVAShashki, Game::Shashki::BVVShashki>,
                      public ::testing::WithParamInterface<Variant> {
public:
    ShashkiBounds() : BVBoardSceneTable(boardTable(GetParam().handle, GetParam().gameId)) {}
    Game::Shashki::BVMShashkiBoard& board() const { return *game->shashki()->m_board; }
    bool layout(const std::string& chips) { return roundBegin("<board>" + chips + "</board>"); }
    // The cells and colours of the pieces: "27:1 40:1".
    std::string pieces() const
    {
        std::string out;
        for (int32_t i = 0; i < board().cellCount(); ++i)
            if (auto c = board().cell(i); c && c->shashkas())
                for (const auto& p : *c->shashkas())
                    out += (out.empty() ? "" : " ") + std::to_string(i) + ":" + std::to_string(p->color());
        return out;
    }
};

std::string sameCell(int32_t cell, int32_t times)
{
    std::string s;
    for (int32_t i = 0; i < times; ++i)
        s += (i ? "," : "") + std::to_string(cell);
    return s;
}

const char* kGood = R"(<chip set="40,42" color="1"/><chip set="17" color="2"/>)";

TEST_P(ShashkiBounds, PiecesPiledOnOneCellAreRefusedOrLeftOut)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(layout(kGood));
    window->frame(2);
    ASSERT_TRUE(boardNode()) << "the table view shows its board";
    ASSERT_EQ(pieceViews(), 3u);

    // More pieces than the board has cells, all on one: refused whole, the position stays, and
    // not one view was made for them.
    ASSERT_TRUE(layout("<chip set=\"" + sameCell(27, 100) + "\" color=\"1\"/>"));
    EXPECT_EQ(logCount("refused, the board keeps its position"), 1);
    EXPECT_EQ(pieces(), "17:2 40:1 42:1");
    EXPECT_EQ(pieceViews(), 3u);
    EXPECT_TRUE(answers());

    // A few on one cell: the first stays, each other one is logged and left out.
    ASSERT_TRUE(layout("<chip set=\"" + sameCell(27, 3) + "\" color=\"1\"/><chip set=\"27,36\" color=\"2\"/>"));
    EXPECT_EQ(pieces(), "27:1 36:2");
    EXPECT_EQ(logCount("already holds a piece; the second is left out"), 3);
    window->frame(2);
    EXPECT_EQ(pieceViews(), 2u);

    // Nothing but bad entries: no piece, and the client answers.
    ASSERT_TRUE(layout("<chip set=\"" + std::string(3000, ',') + "\" color=\"1\"/>"));
    EXPECT_EQ(pieces(), "");
    EXPECT_TRUE(answers());
}

// Round after round the table holds the nodes of one round's position, not all rounds'.
TEST_P(ShashkiBounds, RepeatedRoundBeginsKeepOneRoundsViews)
{
    ASSERT_TRUE(begin());
    const std::string start = R"(<chip set="40,42,44,46,49,51,53,55" color="1"/><chip set="1,3,5,7,8,10,12,14" color="2"/>)";
    ASSERT_TRUE(layout(start));
    window->frame(3);
    const size_t nodes = tableNodes();
    ASSERT_EQ(pieceViews(), 16u);
    // Thirty round begins before the table is drawn again, as in one pack: the views of one
    // position wait for their destruction, those of the last one are made, none in between.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(layout(start)) << i;
    EXPECT_LE(pieceViews(), 2 * 16u);
    window->frame(3);
    EXPECT_EQ(pieceViews(), 16u);
    EXPECT_EQ(tableNodes(), nodes);
}

INSTANTIATE_TEST_SUITE_P(Variants, ShashkiBounds,
                         ::testing::Values(Variant{"shashki", 8}, Variant{"poddavki", 13}, Variant{"ugolki", 39}),
                         [](const auto& info) { return std::string(info.param.handle); });

} // namespace
} // namespace BV::Test
