#pragma once
// The board toolkit's types, by name, for headers that only pass them around.

#include <cstdint>
#include <memory>

namespace BV::Game::Board {

class BVMBoard;
class BVMBoardCell;
class BVMShashka;
class BVMBoardMove;
class BVMShashkaDel;
class IBVVBoard;
class IBVVBoardCell;
class IBVVShashka;

using BVMBoardPtr = std::shared_ptr<BVMBoard>;
using BVMBoardCellPtr = std::shared_ptr<BVMBoardCell>;
using BVMShashkaPtr = std::shared_ptr<BVMShashka>;
using BVMBoardMovePtr = std::shared_ptr<BVMBoardMove>;
using IBVVBoardPtr = std::shared_ptr<IBVVBoard>;
using IBVVBoardCellPtr = std::shared_ptr<IBVVBoardCell>;
using IBVVShashkaPtr = std::shared_ptr<IBVVShashka>;

// Piece colour codes.
constexpr int32_t BVShashkaEmpty = 0;
constexpr int32_t BVShashkaWhite = 1;
constexpr int32_t BVShashkaBlack = 2;
constexpr int32_t BVShashkaWhiteKing = 4;
constexpr int32_t BVShashkaBlackKing = 8;

} // namespace BV::Game::Board
