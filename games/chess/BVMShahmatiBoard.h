#pragma once
// The chess board on the board toolkit: 8 by 8 cells, cell n at row n / 8 and column n % 8;
// row 0 is Black's back rank, so White's pawns promote on cells 0 to 7 and Black's on 56 to
// 63. The client knows no chess rule: the server offers every move. The one thing the board
// decides itself is whether the user's own move is a pawn reaching the last rank, which asks
// for the promotion prompt before the move is sent. Main thread only.
//
// BVMShahmatiShahmata is a piece whose id is its type (1 pawn … 6 king), BVMShahmataChange the
// promotion step of the queue.

#include "game/board/BVMBoard.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMBoardMove.h"
#include "game/board/BVMShashka.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Shahmati {

class BVMShahmati;

class BVMShahmatiCell : public Board::BVMBoardCell {
public:
    explicit BVMShahmatiCell(int32_t number) : BVMBoardCell(number, "BVMShahmatiCell") {}
};

class BVMShahmatiShahmata : public Board::BVMShashka {
public:
    BVMShahmatiShahmata(int32_t type, int32_t color);
    // A new piece of that type (1 to 6) and colour (1 white, 2 black).
    static std::shared_ptr<BVMShahmatiShahmata> shahmata(int32_t type, int32_t color);
    int32_t type() const { return id(); }
    // The piece keeps its type as its id wherever it stands.
    void onSetCell(const Board::BVMBoardCellPtr&) override {}
};

// Turns the pawn into the new piece in one call. The pawn is the top piece of m_cell when the
// step runs (the move queued before it has brought it there by then), unless m_shashka names it.
class BVMShahmataChange : public Board::BVMBoardMove {
public:
    BVMShahmataChange(int32_t newFigureType, const Board::BVMBoardCellPtr& cell);
    void execute() override;

    // Colour × 10 + type.
    int32_t m_newFigureType = 0;
    Board::BVMBoardCellPtr m_cell;
};

class BVMShahmatiBoard : public Board::BVMBoard {
public:
    BVMShahmatiBoard();

    bool onCreate() override;
    // The user's move: a pawn reaching its last rank opens the promotion prompt, any other
    // move is sent at once.
    void onStepEndWithId(int32_t from, int32_t to, int32_t pathId) override;
    void doOnTheEndOfMoves(const BV::Common::BVEventPtr&) override {}

    // A pawn of that colour reaching cell `to` is promoted.
    static bool isPromotion(int32_t type, int32_t color, int32_t to);

    void queueMove(int32_t from, int32_t to);
    void queueCapture(int32_t cell);
    void queueChange(int32_t code, int32_t cell);

    std::shared_ptr<BVMShahmati> shahmati() const;

    int32_t m_width = 8;
    int32_t m_height = 8;
    // The figures' names in type order (1 pawn … 6 king).
    static const std::vector<std::string>& figureNames();
    std::vector<std::string> m_figuresNames = figureNames();
};

} // namespace BV::Game::Shahmati
