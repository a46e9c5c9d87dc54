#pragma once
// The checkers game's server forms read into plain values: the cell lists of offers, relays and
// board layouts, the offered path steps in the form the board's path library takes, and a
// relayed move as the steps the board queues. Every reader checks what it reads (cells 0 to
// 63, piece colours 1, 2, 4 and 8, one capture per jump) and says why it refused a part, so the
// controller logs it and keeps the board as it was. No state; any thread.

#include "core/BVData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Game::Shashki {

constexpr int32_t kBoardSide = 8;
constexpr int32_t kCellCount = kBoardSide * kBoardSide;
// The corners game's id; the other two variants behave alike in the client.
constexpr int32_t kUgolkiGameId = 39;

// The cells of a list separated by `sep`: none when an entry is not a cell number (0 to 63);
// the empty text is the empty list.
std::optional<std::vector<int32_t>> cellList(std::string_view text, char sep = ',');
// The path key of the cells: their numbers joined by ",".
std::string pathKey(const std::vector<int32_t>& cells);
// A piece colour code the board knows: 1, 2, 4 or 8.
bool isPieceColour(int32_t colour);

// One offered step: after the path `prefix` (a path key) the piece may land on `next`,
// capturing the piece on `del` (none for a plain move).
struct OfferEntry {
    std::string prefix;
    int32_t next = 0;
    std::optional<int32_t> del;
    bool operator==(const OfferEntry&) const = default;
};
// The steps of an offer's `user` element. A `step` that does not read is left out and its
// reason added to `errors`.
std::vector<OfferEntry> readOffer(const Common::BVDataPtr& user, bool corners, std::vector<std::string>& errors);

// One step of a relayed move as the board queues it.
struct RelayStep {
    enum Kind { Move, Capture, Crown };
    Kind kind = Move;
    int32_t from = 0; // Move: the source; Capture: the captured cell
    int32_t to = 0;   // Move: the destination
    bool operator==(const RelayStep&) const = default;
};
// The steps of a relayed `turn` element: each move, its capture when the move has one, and the
// crowning after the first landing on the mover's last row (row 0 for white, 7 for black) when
// the move crowns. None (with `error`) when the move does not read; empty for fewer than two
// cells.
std::optional<std::vector<RelayStep>> readRelay(const Common::BVDataPtr& turn, bool moverWhite, std::string& error);

// The pieces of a `board` element: cell and colour code of each, in the order given. A `chip`
// of another colour, or a cell that is not on the board, is left out with its reason. Reading
// stops past kCellCount pieces (one more is returned, so the caller sees that the layout does
// not fit) or kCellCount bad entries.
struct Chip {
    int32_t cell = 0;
    int32_t colour = 0;
    int32_t number = 0; // its place in its chip's list
};
std::vector<Chip> readBoard(const Common::BVDataPtr& board, std::vector<std::string>& errors);

} // namespace BV::Game::Shashki
