/*
 * Holds a piece's state and keeps its links to cell, board and view in step. The setters return
 * early when nothing changes and otherwise refresh the view, if there still is one. A change of
 * cell also updates the piece lists of the cells involved.
 */
#include "game/board/BVMShashka.h"

#include "game/board/BVMBoardCell.h"
#include "game/board/IBVVBoard.h"

namespace BV::Game::Board {

BVMShashka::BVMShashka(int32_t number, int32_t color, const char* className)
    : BVMActiveObject(className)
    , m_color(color)
{
}

void BVMShashka::setView(const IBVVShashkaPtr& view)
{
    auto old = m_view.lock();
    if (old == view)
        return;
    // Stored before the old view lets go, so that while detaching it is no longer this piece's
    // view.
    m_view = view;
    if (old && old->model().get() == this) {
        old->setModel(nullptr);
        old->update();
    }
    if (view)
        view->update();
}

void BVMShashka::setCell(const BVMBoardCellPtr& cell)
{
    auto old = m_cell.lock();
    if (old == cell)
        return;
    // The cells' lists need a shared pointer to the piece; without one the call returns before
    // anything has changed.
    auto me = std::static_pointer_cast<BVMShashka>(self());
    if (!me) {
        logErr("setCell: the piece is not held by a shared pointer");
        return;
    }
    // Stored first, so that the old cell's removal does not come back here.
    m_cell = cell;
    if (old)
        old->delShashka(me);
    if (cell) {
        onSetCell(cell);
        cell->addShashka(me);
        m_board = cell->board();
    } else {
        // m_board is left as it was, so a piece taken off its cell still knows its board.
        onSetCell(nullptr);
    }
    update();
}

void BVMShashka::setColor(int32_t color)
{
    if (m_color == color)
        return;
    m_color = color;
    if (color > BVShashkaBlack)
        m_king = true;
    update();
}

void BVMShashka::setKing(bool king)
{
    if (m_king == king || m_color < BVShashkaWhite)
        return;
    m_king = king;
    // With colour 4 or 8 neither branch applies and only the flag changes.
    if (king && m_color == BVShashkaWhite)
        m_color = BVShashkaWhiteKing;
    else if (king && m_color == BVShashkaBlack)
        m_color = BVShashkaBlackKing;
    update();
}

void BVMShashka::setSelect(bool select)
{
    if (m_select == select)
        return;
    m_select = select;
    update();
}

void BVMShashka::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    update();
}

void BVMShashka::clean() { update(); }

void BVMShashka::update()
{
    if (auto v = m_view.lock())
        v->update();
}

void BVMShashka::onSetCell(const BVMBoardCellPtr& cell) { setId(cell ? cell->id() : 0); }

void BVMShashka::onDestroy()
{
    if (auto v = m_view.lock()) {
        // Let go first, so that the update at the end of setCell does not reach the detached view.
        m_view.reset();
        if (v->model().get() == this)
            v->setModel(nullptr);
    }
    setCell(nullptr);
}

} // namespace BV::Game::Board
