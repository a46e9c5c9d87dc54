#pragma once
// BVMShashka: one piece of a board game. It stands on at most one cell (held weakly: the cell
// holds its pieces) and refers to its view weakly. Its colour code decides what it is: 0 empty,
// 1 white, 2 black, 4 white king, 8 black king. Setters act on a change only and refresh the
// view. Main thread only.

#include "game/board/BVBoardTypes.h"
#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Board {

class BVMShashka : public BVMActiveObject {
public:
    // The number is the game's: the base keeps the cell's number in its id instead.
    BVMShashka(int32_t number, int32_t color, const char* className = "BVMShashka");

    // ---- Properties
    IBVVShashkaPtr view() const { return m_view.lock(); }
    // The old view, when it shows this piece, loses its model (and is destroyed by that).
    void setView(const IBVVShashkaPtr& view);
    BVMBoardCellPtr cell() const { return m_cell.lock(); }
    // Leaves the old cell, then stands on the new one (on top) and takes its board.
    void setCell(const BVMBoardCellPtr& cell);
    BVMBoardPtr board() const { return m_board.lock(); }
    void setBoard(const BVMBoardPtr& board) { m_board = board; }
    int32_t color() const { return m_color; }
    // A colour above 2 also sets the crowned flag.
    void setColor(int32_t color);
    bool king() const { return m_king; }
    // Crowning turns 1 into 4 and 2 into 8; an empty piece is never crowned; clearing the flag
    // leaves the colour.
    void setKing(bool king);
    bool select() const { return m_select; }
    void setSelect(bool select);
    bool active() const { return m_active; }
    void setActive(bool active);

    // ---- Colour tests (by the colour, not the flag)
    bool isEmpty() const { return m_color == BVShashkaEmpty; }
    bool isWhite() const { return m_color == BVShashkaWhite || m_color == BVShashkaWhiteKing; }
    bool isBlack() const { return m_color == BVShashkaBlack || m_color == BVShashkaBlackKing; }
    bool isKing() const { return m_color == BVShashkaWhiteKing || m_color == BVShashkaBlackKing; }

    // Refreshes the view.
    void clean();
    void update();

    // The base keeps the number of the cell it stands on (0 on none) in the id.
    virtual void onSetCell(const BVMBoardCellPtr& cell);
    // Detaches the view and leaves the cell.
    void onDestroy() override;

private:
    std::weak_ptr<IBVVShashka> m_view;
    std::weak_ptr<BVMBoardCell> m_cell;
    std::weak_ptr<BVMBoard> m_board;
    int32_t m_color = BVShashkaEmpty;
    bool m_king = false;
    bool m_select = false;
    bool m_active = false;
};

} // namespace BV::Game::Board
