// The local service's checkers referee: the moves it offers from a position, as tables of
// positions and the moves they must allow (every other move refused), and its corners.

#include "tests/service/BVServiceShashkiRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace BV::Test::Shashki {
namespace {

struct MoveCase {
    const char* name;
    Variant variant;
    std::map<int32_t, int32_t> pieces; // cell -> colour
    int32_t side;
    std::vector<Move> expected; // in any order
};

std::string text(const Move& m)
{
    return joined(m.cells) + (m.beat.empty() ? "" : " x" + joined(m.beat)) + (m.crowned ? " K" : "");
}

std::vector<std::string> texts(std::vector<Move> moves)
{
    std::vector<std::string> out;
    for (const auto& m : moves)
        out.push_back(text(m));
    std::sort(out.begin(), out.end());
    return out;
}

Board boardOf(const std::map<int32_t, int32_t>& pieces)
{
    Board b{};
    for (const auto& [cell, color] : pieces)
        b[static_cast<size_t>(cell)] = color;
    return b;
}

class Moves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Moves, OfferedExactly)
{
    const auto& c = GetParam();
    EXPECT_EQ(texts(legalMoves(boardOf(c.pieces), c.variant, c.side)), texts(c.expected));
}

const MoveCase kMoveCases[] = {
    // A capture must be taken: the plain moves of the man on 46 are not offered.
    {"CaptureIsCompulsory", Variant::Russian, {{42, kWhite}, {46, kWhite}, {33, kBlack}}, kWhite,
     {{{42, 24}, {33}, false}}},
    // A man captures backward too; black men move toward row 7.
    {"ManCapturesBackward", Variant::Russian, {{26, kWhite}, {35, kBlack}, {10, kBlack}}, kWhite,
     {{{26, 44}, {35}, false}}},
    {"BlackMenStepDown", Variant::Giveaway, {{10, kBlack}, {56, kWhite}}, kBlack,
     {{{10, 17}, {}, false}, {{10, 19}, {}, false}}},
    // The jumps are taken to the end: three in a row, no stop on the way.
    {"MultiJump", Variant::Russian, {{58, kWhite}, {49, kBlack}, {33, kBlack}, {19, kBlack}}, kWhite,
     {{{58, 40, 26, 12}, {49, 33, 19}, false}}},
    // Crowned on row 0 mid-capture, it goes on as a king and may stop anywhere behind the piece.
    {"CrownedMidJump", Variant::Russian, {{21, kWhite}, {12, kBlack}, {10, kBlack}}, kWhite,
     {{{21, 3, 17}, {12, 10}, true}, {{21, 3, 24}, {12, 10}, true}}},
    // A black man crowns on row 7; a king is never crowned again.
    {"BlackCrownsOnRowSeven", Variant::Russian, {{50, kBlack}, {62, kBlackKing}, {0, kWhite}}, kBlack,
     {{{50, 57}, {}, true},
      {{50, 59}, {}, true},
      {{62, 53}, {}, false},
      {{62, 44}, {}, false},
      {{62, 35}, {}, false},
      {{62, 26}, {}, false},
      {{62, 17}, {}, false},
      {{62, 8}, {}, false},
      {{62, 55}, {}, false}}},
    // A flying king must stop where it can capture again (28), and only there.
    {"KingStopsWhereItCapturesAgain", Variant::Russian, {{56, kWhiteKing}, {42, kBlack}, {19, kBlack}}, kWhite,
     {{{56, 28, 10}, {42, 19}, false}, {{56, 28, 1}, {42, 19}, false}}},
    // Corners: side steps, and a chain of jumps over any pieces, each cell reached once.
    {"CornersJumpChain", Variant::Corners, {{56, kWhite}, {48, kBlack}, {32, kBlack}, {41, kBlack}}, kWhite,
     {{{56, 57}, {}, false}, {{56, 40}, {}, false}, {{56, 40, 24}, {}, false}, {{56, 40, 42}, {}, false}}},
};

INSTANTIATE_TEST_SUITE_P(Referee, Moves, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Referee, StartingPositions)
{
    const auto russian = startBoard(Variant::Russian);
    int32_t white = 0, black = 0;
    for (int32_t cell = 0; cell < 64; ++cell) {
        const int32_t c = russian[static_cast<size_t>(cell)];
        if (c != kEmpty) {
            EXPECT_EQ((cell / 8 + cell % 8) % 2, 1) << cell; // the dark cells only
        }
        white += c == kWhite && cell / 8 >= 5;
        black += c == kBlack && cell / 8 <= 2;
    }
    EXPECT_EQ(white, 12);
    EXPECT_EQ(black, 12);
    // White opens with its front row: 40, 42, 44 and 46 toward row 4.
    EXPECT_EQ(legalMoves(russian, Variant::Russian, kWhite).size(), 7u);
    EXPECT_EQ(legalMoves(russian, Variant::Russian, kBlack).size(), 7u);
    EXPECT_EQ(startBoard(Variant::Giveaway), russian);

    const std::pair<int32_t, size_t> layouts[] = {{1, 9}, {2, 12}, {3, 10}, {7, 9}};
    for (const auto& [layout, count] : layouts) {
        const auto corners = startBoard(Variant::Corners, layout);
        const auto home = homeOf(kWhite, layout);
        EXPECT_EQ(home.size(), count) << layout;
        EXPECT_TRUE(std::find(home.begin(), home.end(), 56) != home.end()) << "white holds the lower left corner";
        for (int32_t cell : home) {
            EXPECT_EQ(corners[static_cast<size_t>(cell)], kWhite) << layout << " " << cell;
            EXPECT_EQ(corners[static_cast<size_t>(63 - cell)], kBlack) << layout << " " << cell;
        }
        EXPECT_FALSE(cornerFilled(corners, kWhite, layout));
    }
}

// Every position reachable from the start, counted to a depth: the known figures of Russian
// checkers (backward captures part from the English game's at five moves).
int64_t perft(const Board& board, int32_t side, int32_t depth)
{
    if (depth == 0)
        return 1;
    int64_t n = 0;
    for (const auto& m : legalMoves(board, Variant::Russian, side)) {
        Board next = board;
        applyMove(next, m);
        n += perft(next, side == kWhite ? kBlack : kWhite, depth - 1);
    }
    return n;
}

TEST(Referee, PerftFromTheStart)
{
    const int64_t known[] = {7, 49, 302, 1469, 7482, 37986};
    for (int32_t depth = 1; depth <= 6; ++depth)
        EXPECT_EQ(perft(startBoard(Variant::Russian), kWhite, depth), known[depth - 1]) << depth;
}

TEST(Referee, MovesPlayOut)
{
    // The crowning capture: the piece lands as a king, both captured pieces gone.
    Board b = boardOf({{21, kWhite}, {12, kBlack}, {10, kBlack}});
    applyMove(b, Move{{21, 3, 24}, {12, 10}, true});
    EXPECT_EQ(b, boardOf({{24, kWhiteKing}}));
    // A corners chain: the piece ends on the chain's last cell, the pieces it jumped stay.
    b = boardOf({{56, kWhite}, {48, kBlack}, {32, kBlack}});
    applyMove(b, Move{{56, 40, 24}, {}, false});
    EXPECT_EQ(b, boardOf({{24, kWhite}, {48, kBlack}, {32, kBlack}}));
}

TEST(Referee, CornerFilled)
{
    Board b{};
    for (int32_t cell : homeOf(kBlack, 1))
        b[static_cast<size_t>(cell)] = kWhite;
    EXPECT_TRUE(cornerFilled(b, kWhite, 1));
    EXPECT_FALSE(cornerFilled(b, kBlack, 1));
    b[5] = kBlack; // one of black's own pieces still at home
    EXPECT_FALSE(cornerFilled(b, kWhite, 1));
}

TEST(Referee, CellLists)
{
    const std::pair<const char*, std::vector<int32_t>> cases[] = {
        {"21,30,39", {21, 30, 39}}, {"0", {0}}, {"63", {63}}, {"", {}},   {"64", {}}, {"-1", {}},
        {"1,,2", {}},               {"1,", {}}, {"a", {}},    {"1 ,2", {}}, {"7.5", {}},
    };
    for (const auto& [textIn, expected] : cases) {
        std::vector<int32_t> out{99};
        EXPECT_EQ(cellsOf(textIn, out), !expected.empty()) << textIn;
        EXPECT_EQ(out, expected) << textIn;
    }
}

} // namespace
} // namespace BV::Test::Shashki
