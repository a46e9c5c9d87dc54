#pragma once
// The checkers board on the board toolkit: 8 by 8 cells, cell n at row n / 8 and column n % 8
// (row 0 is white's last row: white men move toward it, black men toward row 7). The only rule
// the client applies itself is the crowning of its own man; the server offers every path.
// BVMShashkiShashka is a checker, BVMShashkaKing the crowning step. Main thread only.

#include "game/board/BVMBoard.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMBoardMove.h"
#include "game/board/BVMShashka.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game::Shashki {

class BVMShashki;

class BVMShashkiCell : public Board::BVMBoardCell {
public:
    explicit BVMShashkiCell(int32_t number) : BVMBoardCell(number, "BVMShashkiCell") {}
};

class BVMShashkiShashka : public Board::BVMShashka {
public:
    BVMShashkiShashka(int32_t type, int32_t color) : BVMShashka(type, color, "BVMShashkiShashka") { setId(type); }
    // A new piece of that colour code whose id is `type` until it stands on a cell.
    static std::shared_ptr<BVMShashkiShashka> shashka(int32_t type, int32_t color);
};

// Crowns its piece in one call (begun and ended at once); without a piece, the top piece of
// m_cellFrom when the step runs.
class BVMShashkaKing : public Board::BVMBoardMove {
public:
    explicit BVMShashkaKing(const Board::BVMShashkaPtr& piece, const Board::BVMBoardCellPtr& cell = nullptr);
    void execute() override;
};

class BVMShashkiBoard : public Board::BVMBoard {
public:
    BVMShashkiBoard(int32_t width = 8, int32_t height = 8);

    bool onCreate() override;
    // My man landing on its last row is crowned (never in the corners game).
    void onStepEnd(int32_t from, int32_t to) override;
    // My seat sends the turn of the completed path.
    void onPathEnd(const std::string& path) override;

    // Queues a move of that piece (the top piece of `from` when none), without an animation
    // of its own: the views animate it.
    void queueMove(int32_t from, int32_t to, const Board::BVMShashkaPtr& piece);
    void queueCapture(int32_t cell);
    // The piece, or (none) the top piece of the cell when the step runs.
    void queueCrown(const Board::BVMShashkaPtr& piece, int32_t at = -1);

    std::shared_ptr<BVMShashki> shashki() const;

    int32_t m_width = 8;
    int32_t m_height = 8;
};

} // namespace BV::Game::Shashki
