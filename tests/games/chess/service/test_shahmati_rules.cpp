// The service's chess referee: the move tree's leaf counts from known positions (any fault in
// check, castling, en passant or promotion moves them), and the rules around a game's end.

#include "tests/service/BVServiceShahmatiRules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BV::Test::Chess {
namespace {

struct PerftCase {
    const char* name;
    const char* fen;
    std::vector<uint64_t> counts; // depth 1, 2, ...
};

// Positions with published leaf counts: the start; one full of castling, en passant, promotion
// and pins; a rook-and-pawn ending where en passant would expose the king; promotions with
// capture and a king in check; a position with a pawn about to promote by capture.
const PerftCase kPerft[] = {
    {"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {20, 400, 8902, 197281}},
    {"CastlingEnPassantPromotion", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
     {48, 2039, 97862}},
    {"PinnedEnPassant", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812, 43238}},
    {"PromotionsUnderCheck", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", {6, 264, 9467}},
    {"PromotionByCapture", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", {44, 1486, 62379}},
};

TEST(ShahmatiRules, LeafCountsOfKnownPositions)
{
    for (const auto& c : kPerft) {
        const auto pos = positionOf(c.fen);
        ASSERT_TRUE(pos) << c.name;
        for (size_t d = 0; d < c.counts.size(); ++d)
            EXPECT_EQ(perft(*pos, static_cast<int32_t>(d + 1)), c.counts[d]) << c.name << " depth " << d + 1;
    }
}

TEST(ShahmatiRules, TheStartIsTheClientsBoard)
{
    // Black's back rank on row 0: rook on 0, king on 4; white's king on 60.
    EXPECT_EQ(positionText(startPosition().board),
              "0,24;1,22;2,23;3,25;4,26;5,23;6,22;7,24;8,21;9,21;10,21;11,21;12,21;13,21;14,21;15,21;"
              "48,11;49,11;50,11;51,11;52,11;53,11;54,11;55,11;56,14;57,12;58,13;59,15;60,16;61,13;62,12;63,14");
}

bool has(const std::vector<Move>& moves, const Move& m)
{
    return std::find(moves.begin(), moves.end(), m) != moves.end();
}

// What a move does to the board, the rights and the passed cell.
struct MoveCase {
    const char* name;
    const char* fen;
    Move move;
    const char* after;      // the pieces afterwards
    int32_t castling;       // the rights afterwards
    int32_t enPassant;      // the passed cell afterwards
};

const MoveCase kMoves[] = {
    {"WhiteCastlesShort", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", {60, 62, -1, 0, 63, 61}, "4,26;56,14;61,14;62,16", 0, -1},
    {"WhiteCastlesLong", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", {60, 58, -1, 0, 56, 59}, "4,26;58,16;59,14;63,14", 0, -1},
    {"BlackCastlesShort", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", {4, 6, -1, 0, 7, 5}, "0,24;5,24;6,26;60,16", 0, -1},
    {"BlackCastlesLong", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", {4, 2, -1, 0, 0, 3}, "2,26;3,24;7,24;60,16", 0, -1},
    {"RookMoveLosesOneRight", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {63, 62}, "0,24;4,26;7,24;56,14;60,16;62,14",
     kWhiteLong | kBlackShort | kBlackLong, -1},
    {"RookTakenLosesItsRight", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {56, 0, 0},
     "0,14;4,26;7,24;60,16;63,14", kWhiteShort | kBlackShort, -1},
    {"DoubleStepLeavesThePassedCell", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", {52, 36}, "4,26;36,11;60,16", 0, 44},
    {"EnPassantTakesBeside", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", {28, 19, 27}, "4,26;19,11;60,16", 0, -1},
    {"BlackPromotesToAKnight", "4k3/8/8/8/8/8/p7/4K3 b - - 0 1", {48, 56, -1, kKnight}, "4,26;56,22;60,16", 0, -1},
};

TEST(ShahmatiRules, MovesChangeTheBoardAsPlayed)
{
    for (const auto& c : kMoves) {
        auto pos = positionOf(c.fen);
        ASSERT_TRUE(pos) << c.name;
        ASSERT_TRUE(has(legalMoves(*pos), c.move)) << c.name;
        applyMove(*pos, c.move);
        EXPECT_EQ(positionText(pos->board), c.after) << c.name;
        EXPECT_EQ(pos->castling, c.castling) << c.name;
        EXPECT_EQ(pos->enPassant, c.enPassant) << c.name;
    }
}

// Moves the rules forbid, each from a position where a careless generator offers it.
struct RefusedCase {
    const char* name;
    const char* fen;
    Move move;
};

const RefusedCase kRefused[] = {
    {"CastlingOutOfCheck", "4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", {60, 62, -1, 0, 63, 61}},
    {"CastlingThroughAnAttackedCell", "4k3/8/8/8/8/8/5r2/R3K2R w KQ - 0 1", {60, 62, -1, 0, 63, 61}},
    {"CastlingOntoAnAttackedCell", "4k3/8/8/8/8/8/2r5/R3K2R w KQ - 0 1", {60, 58, -1, 0, 56, 59}},
    {"CastlingWithoutTheRight", "4k3/8/8/8/8/8/8/R3K2R w Q - 0 1", {60, 62, -1, 0, 63, 61}},
    {"CastlingOverAPiece", "4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1", {60, 58, -1, 0, 56, 59}},
    {"APinnedPieceMoving", "4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", {52, 37}},
    {"EnPassantALateMove", "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", {28, 19, 27}},
    {"KingBesideTheKing", "8/8/8/3k4/8/3K4/8/8 w - - 0 1", {43, 35}},
    {"APawnStaysAPawnOnTheLastRank", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", {8, 0}},
};

TEST(ShahmatiRules, TheRulesRefuse)
{
    for (const auto& c : kRefused) {
        const auto pos = positionOf(c.fen);
        ASSERT_TRUE(pos) << c.name;
        EXPECT_FALSE(has(legalMoves(*pos), c.move)) << c.name;
    }
}

TEST(ShahmatiRules, MateStalemateAndDeadPositions)
{
    struct Case {
        const char* fen;
        bool moves, check, dead;
    };
    const Case cases[] = {
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", false, true, false}, // mated
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", false, false, false},                                 // stalemate
        {"8/8/8/3k4/8/3K4/8/8 w - - 0 1", true, false, true},                                    // kings alone
        {"8/8/8/3k4/8/3K1N2/8/8 w - - 0 1", true, false, true},                                  // a knight
        {"8/8/2b5/3k4/8/3K1B2/8/8 w - - 0 1", true, false, true},   // bishops on cells of one shade
        {"8/8/3b4/3k4/8/3K1B2/8/8 w - - 0 1", true, false, false},  // bishops on both shades
        {"8/8/8/3k4/8/3K1NN1/8/8 w - - 0 1", true, false, false},   // two knights can mate
        {"8/8/8/3k4/8/3K4/7P/8 w - - 0 1", true, false, false},     // a pawn
    };
    for (const auto& c : cases) {
        const auto pos = positionOf(c.fen);
        ASSERT_TRUE(pos) << c.fen;
        EXPECT_EQ(!legalMoves(*pos).empty(), c.moves) << c.fen;
        EXPECT_EQ(inCheck(*pos, pos->toMove), c.check) << c.fen;
        EXPECT_EQ(deadPosition(pos->board), c.dead) << c.fen;
    }
}

} // namespace
} // namespace BV::Test::Chess
