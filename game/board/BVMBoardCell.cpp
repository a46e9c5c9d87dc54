/*
 * Keeps a stack of pieces and the two marks, select and active, and refreshes the view when any of
 * them changes. Adding and removing keep both sides in step: the list holds the piece, and the
 * piece points back to its cell. The board calls in here for its moves and for clean() and
 * destroy(), which destroy the pieces still on the cell.
 */
#include "game/board/BVMBoardCell.h"

#include "game/board/BVMShashka.h"
#include "game/board/IBVVBoard.h"

#include <algorithm>

namespace BV::Game::Board {

BVMBoardCell::BVMBoardCell(const char* className)
    : BVMActiveObject(className)
{
}

BVMBoardCell::BVMBoardCell(int32_t number, const char* className)
    : BVMActiveObject(className)
{
    setId(number);
}

void BVMBoardCell::setView(const IBVVBoardCellPtr& view)
{
    auto old = m_view.lock();
    if (old == view)
        return;
    m_view = view;
    if (old && old->model().get() == this)
        old->setModel(nullptr);
}

void BVMBoardCell::setBoard(const BVMBoardPtr& board)
{
    if (m_board.lock() == board)
        return;
    m_board = board;
    update();
}

void BVMBoardCell::setSelect(bool select)
{
    // An unchanged value returns early, so repeated marking costs no refresh.
    if (m_select == select)
        return;
    m_select = select;
    update();
}

void BVMBoardCell::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    update();
}

BVMShashkaPtr BVMBoardCell::shashka() const
{
    // The last element is the top piece; a list not yet made and an empty one both give none.
    return m_shashkas && !m_shashkas->empty() ? m_shashkas->back() : nullptr;
}

BVMShashkaPtr BVMBoardCell::prevShashka() const
{
    // With three pieces this is index 1, the middle one.
    return m_shashkas && m_shashkas->size() >= 2 ? (*m_shashkas)[m_shashkas->size() - 2] : nullptr;
}

bool BVMBoardCell::isShashka(const BVMShashkaPtr& piece) const
{
    // Null is never found, so delShashka(nullptr) ends at its first check.
    return piece && m_shashkas && std::find(m_shashkas->begin(), m_shashkas->end(), piece) != m_shashkas->end();
}

void BVMBoardCell::addShashka(const BVMShashkaPtr& piece)
{
    if (!piece)
        return;
    if (!m_shashkas)
        m_shashkas.emplace();
    // A piece already here keeps its place in the stack and is not listed twice.
    if (isShashka(piece))
        return;
    m_shashkas->push_back(piece);
    // The piece is not taken off its former cell here; the caller does that first, as
    // BVMBoard::moveShashka() does.
    piece->setCell(std::static_pointer_cast<BVMBoardCell>(self()));
    update();
}

void BVMBoardCell::delShashka(const BVMShashkaPtr& piece)
{
    if (!isShashka(piece))
        return;
    m_shashkas->erase(std::find(m_shashkas->begin(), m_shashkas->end(), piece));
    // The back link is cleared only if it still points here, so a piece already placed on another
    // cell keeps its new link.
    if (piece->cell().get() == this)
        piece->setCell(nullptr);
    update();
}

void BVMBoardCell::clean()
{
    if (m_shashkas) {
        // Each piece leaves the list as it goes: walk a copy.
        auto pieces = *m_shashkas;
        for (auto& p : pieces)
            p->destroy();
        m_shashkas->clear();
    }
    // The marks are reset directly rather than through their setters, so the view is refreshed
    // once for the whole change.
    m_select = false;
    m_active = false;
    update();
}

void BVMBoardCell::destroy()
{
    if (m_shashkas) {
        // A copy is walked, as a piece being destroyed may take itself off the list.
        auto pieces = *m_shashkas;
        for (auto& p : pieces)
            p->destroy();
        m_shashkas->clear();
    }
    BVMActiveObject::destroy();
    if (auto v = m_view.lock()) {
        m_view.reset();
        if (v->model().get() == this)
            v->setModel(nullptr);
    }
}

void BVMBoardCell::update()
{
    if (auto v = m_view.lock())
        v->update();
}

} // namespace BV::Game::Board
