#pragma once
// The local service's referee of chess on the client's board: cell n is row n / 8, column n % 8;
// row 0 is black's back rank (a black rook starts on 0, the black king on 4, the white king on
// 60), so white pawns move toward row 0 and black pawns toward row 7. A piece is its wire code,
// colour × 10 + type (1 pawn, 2 knight, 3 bishop, 4 rook, 5 queen, 6 king), 0 an empty cell.
// Pure functions of a position: the legal moves (check, castling, en passant, promotion) and
// applying one; the table (BVServiceShahmati) keeps the game and its draw rules.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Test::Chess {

constexpr int32_t kWhite = 1;
constexpr int32_t kBlack = 2;
enum Type : int32_t { kPawn = 1, kKnight = 2, kBishop = 3, kRook = 4, kQueen = 5, kKing = 6 };

using Board = std::array<int32_t, 64>;

constexpr int32_t colorOf(int32_t code) { return code / 10; }
constexpr int32_t typeOf(int32_t code) { return code % 10; }
constexpr int32_t otherSide(int32_t side) { return side == kWhite ? kBlack : kWhite; }

// Castling rights, as bits.
enum Castling : int32_t { kWhiteShort = 1, kWhiteLong = 2, kBlackShort = 4, kBlackLong = 8 };

struct Position {
    Board board{};
    int32_t toMove = kWhite;
    int32_t castling = 0;
    // The cell a pawn passed over with its double step on the last move, or -1.
    int32_t enPassant = -1;
    // Moves of both sides since the last capture or pawn move.
    int32_t quiet = 0;
    bool operator==(const Position&) const = default;
};

struct Move {
    int32_t from = 0;
    int32_t to = 0;
    // The cell whose piece is taken: the destination, the passed pawn's cell, or -1.
    int32_t taken = -1;
    // The type a pawn becomes on the last rank, else 0.
    int32_t promotion = 0;
    // The rook of a castling, or -1.
    int32_t rookFrom = -1;
    int32_t rookTo = -1;
    bool operator==(const Move&) const = default;
};

Position startPosition();
// A position in the common notation ("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
// none for one that does not read.
std::optional<Position> positionOf(std::string_view fen);

// Whether a piece of `by` attacks the cell.
bool attacked(const Board& board, int32_t cell, int32_t by);
bool inCheck(const Position& position, int32_t side);
// Every legal move of the side to move; a promotion is four moves, one per piece.
std::vector<Move> legalMoves(const Position& position);
// The move played: the piece to its cell (promoted when so), the taken piece off, the rook of a
// castling beside the king; the rights, the passed cell, the quiet count and the side updated.
void applyMove(Position& position, const Move& move);
// The leaf count of the move tree to `depth`.
uint64_t perft(const Position& position, int32_t depth);
// Neither side can mate: kings alone, or with one knight or bishop, or bishops on one colour.
bool deadPosition(const Board& board);
// The same position for the repetition rule: pieces, side to move, rights, passed cell.
bool samePlace(const Position& a, const Position& b);

// "0,24;4,26;60,16": the pieces in cell order.
std::string positionText(const Board& board);

} // namespace BV::Test::Chess
