#pragma once
// Helpers of the piece list wire forms shared by cards and bones.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace BV::Game::Cards {

// The highest slot a positioned insertion may reach. Hands and fields hold a few dozen
// pieces; a position beyond this comes from bad data and would pad the list without end.
inline constexpr int32_t kMaxPieceSlot = 255;

// The most entries a list of pieces may have: more than any stock, hand or field holds.
// A longer list is refused before any piece is made, so a flood of entries cannot cost a
// re-sort per entry.
inline constexpr size_t kMaxPieceList = kMaxPieceSlot + 1;

// The entries of a comma list: none for no text, one empty entry for the empty text
// (the games' readers have always read "" as one entry).
std::vector<std::string_view> pieceListSplit(std::optional<std::string_view> list);

} // namespace BV::Game::Cards
