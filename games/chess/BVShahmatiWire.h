#pragma once
// The chess wire forms as plain values: a position ("cell,code;cell,code"), one `turn` entry
// of an offer (the piece's cell, the move id, its destinations and what each takes, and the
// promotion choices) and a move report (origin, destination, what it takes, the new piece,
// the rook of a castling). The readers check every number: cells 0 to 63, piece codes 11 to
// 16 and 21 to 26 (colour × 10 + type); what does not read comes back as an error text, and
// the caller logs it and leaves the board as it was.

#include "game/framework/BVGameTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BV::Game::Shahmati {

constexpr int32_t kShahmatiGameId = 9;
constexpr int32_t kCellCount = 64;

// Piece types; a code is colour × 10 + type.
enum BVShahmataType : int32_t {
    BVShahmataPawn = 1,
    BVShahmataKnight = 2,
    BVShahmataBishop = 3,
    BVShahmataRook = 4,
    BVShahmataQueen = 5,
    BVShahmataKing = 6,
};

bool isCell(int32_t cell);
bool isPieceCode(int32_t code);

struct BVShahmatiPlacedPiece {
    int32_t cell = 0;
    int32_t type = 0;
    int32_t color = 0;
};

// The pieces of a position; entries that do not read are left out, each with its error.
// Reading stops past kCellCount pieces (one more is returned, so the caller sees that the
// position does not fit) or kCellCount bad entries.
std::vector<BVShahmatiPlacedPiece> readPosition(std::string_view set, std::vector<std::string>& errors);

struct BVShahmatiDestination {
    int32_t cell = 0;
    // The cell whose piece the move takes: the destination itself, or another cell (en
    // passant); none for a quiet move.
    std::optional<int32_t> taken;
};

struct BVShahmatiOfferTurn {
    int32_t pathId = 0;
    // The cell of the piece that moves, as the path library's key (plain decimal digits).
    std::string begin;
    std::vector<BVShahmatiDestination> ends;
    // The promotion choices, when the entry carries a `change` list.
    std::optional<std::vector<std::string>> changes;
};

// One `turn` child of an offer; none (with the error) when its id or its piece's cell does not
// read. Destinations that do not read are left out, each with its error.
std::optional<BVShahmatiOfferTurn> readOfferTurn(const BVDataPtr& turn, std::vector<std::string>& errors);

struct BVShahmatiReport {
    int32_t from = 0;
    int32_t to = 0;
    // The destination's piece is taken.
    bool capture = false;
    // A piece taken on another cell (en passant), or none.
    std::optional<int32_t> taken;
    // The code of the piece the pawn becomes.
    std::optional<int32_t> change;
    // The rook of a castling: from, to.
    std::optional<std::pair<int32_t, int32_t>> castle;
};

// A move report's `turn`; none (with the error) when any part of it does not read, so that a
// half-read move never reaches the board.
std::optional<BVShahmatiReport> readReport(const BVDataPtr& turn, std::string& error);

} // namespace BV::Game::Shahmati
