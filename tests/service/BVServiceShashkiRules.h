#pragma once
// The local service's referee of the three checkers games on the client's board: cell n is row
// n / 8, column n % 8; row 0 is white's far side, so white men move toward row 0 and black men
// toward row 7. Colours as on the wire: 0 empty, 1 white, 2 black, 4 white king, 8 black king.
// Russian checkers and giveaway share the moves (men step forward, capture both ways, captures
// compulsory and taken to the end, a man crowned mid-capture goes on as a king, flying kings);
// corners steps to a side neighbour or jumps over any one piece, again and again, capturing
// nothing. Pure functions of a position; the table (BVServiceShashki) keeps the game.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace BV::Test::Shashki {

enum class Variant { Russian, Giveaway, Corners };

constexpr int32_t kEmpty = 0;
constexpr int32_t kWhite = 1;
constexpr int32_t kBlack = 2;
constexpr int32_t kWhiteKing = 4;
constexpr int32_t kBlackKing = 8;

using Board = std::array<int32_t, 64>;

// "shashki", "poddavki", "ugolki"; Russian for any other.
Variant variantOf(const std::string& handle);

// One move: the start cell and every landing cell, the captured cells in jump order, and
// whether a man was crowned on the way.
struct Move {
    std::vector<int32_t> cells;
    std::vector<int32_t> beat;
    bool crowned = false;
    bool operator==(const Move&) const = default;
};

// The side (kWhite or kBlack) of a piece colour, 0 for an empty cell.
int32_t sideOf(int32_t color);

// The starting position. Corners: `layout` 1 (nine pieces, 3 by 3), 2 (twelve, 3 rows of 4) or 3
// (ten, a stair of 4, 3, 2, 1); white in the lower left corner, black in the upper right.
Board startBoard(Variant variant, int32_t layout = 1);
// The corners game's home cells of a side for the layout (its starting cells).
std::vector<int32_t> homeOf(int32_t side, int32_t layout);

// Every legal move of the side. Russian and giveaway: the capture sequences when any exists,
// else the plain moves. Corners: one move per reachable cell (a jump chain by the fewest jumps).
std::vector<Move> legalMoves(const Board& board, Variant variant, int32_t side);
// The move played on the board: the piece to its last cell (crowned when so), captures removed.
void applyMove(Board& board, const Move& move);

// The corners game: every cell of the other side's home holds one of this side's pieces.
bool cornerFilled(const Board& board, int32_t side, int32_t layout);

// The corners game: a piece of this side still stands in its own home.
bool stillHome(const Board& board, int32_t side, int32_t layout);

// "21,30,39"
std::string joined(const std::vector<int32_t>& cells);
// A comma list of cell numbers 0 to 63; false (and `out` emptied) for anything else.
bool cellsOf(const std::string& text, std::vector<int32_t>& out);

} // namespace BV::Test::Shashki
