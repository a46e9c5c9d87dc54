/*
 * Keeps the cells in one row-ordered vector whose size stays width × height. Reads outside the
 * board are answered with a shared NOT_CELL cell, and writes there are dropped, because they go
 * through cell() and its null result. The changing methods touch colour and feature and leave the
 * tag alone.
 */
#include "game/match3/engine/BVMMatch3Board.h"

#include <algorithm>

namespace BV::Game::Match3 {

namespace {
const BVMMatch3Cell kNotCell = BVMMatch3Cell::NEW_NOT_CELL();
}

BVMMatch3Board::BVMMatch3Board(int32_t width, int32_t height, const std::vector<BVMMatch3Cell>& cells)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0))
{
    // The clamped sizes make this product non-negative, so a negative width or height gives a
    // board with no cells.
    const size_t n = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    if (cells.size() == n) {
        m_cells.reserve(n);
        // Cell clone() carries colour and feature only, so tags in the given cells restart at 0.
        for (const BVMMatch3Cell& c : cells)
            m_cells.push_back(c.clone());
    } else {
        m_cells.assign(n, BVMMatch3Cell());
    }
}

const BVMMatch3Cell& BVMMatch3Board::notCell()
{
    return kNotCell;
}

const BVMMatch3Cell& BVMMatch3Board::get(int32_t coord) const
{
    // Position 0 is off the board here. On a board 9 wide, position 10 is index 9, which is x = 0,
    // y = 1; coordinates counted from 0, as rowSet makes them, need 1 added.
    if (coord < 1 || coord > static_cast<int32_t>(m_cells.size()))
        return kNotCell;
    return m_cells[static_cast<size_t>(coord - 1)];
}


bool BVMMatch3Board::occupied(int32_t x, int32_t y) const
{
    // Outside the board this reads a NOT_CELL colour, which is not 0, so off-board positions count
    // as occupied and empty() is false there.
    const BVMMatch3Cell& c = get(x, y);
    return c.color() != 0 || c.feature() != BVMMatch3Cell::None;
}

void BVMMatch3Board::setCell(int32_t x, int32_t y, int32_t color, BVMMatch3Cell::FEATURE feature)
{
    if (BVMMatch3Cell* c = cell(x, y)) {
        c->setColor(color);
        c->setFeature(feature);
    }
}

void BVMMatch3Board::erase(int32_t x, int32_t y)
{
    if (BVMMatch3Cell* c = cell(x, y))
        c->clear();
}

void BVMMatch3Board::swap(int32_t fx, int32_t fy, int32_t sx, int32_t sy)
{
    BVMMatch3Cell* f = cell(fx, fy);
    BVMMatch3Cell* s = cell(sx, sy);
    if (!f || !s)
        return;
    // The first cell is overwritten before the second takes its values, so they must be held here.
    const BVMMatch3Cell held = *f;
    f->setColor(s->color());
    f->setFeature(s->feature());
    s->setColor(held.color());
    s->setFeature(held.feature());
}

void BVMMatch3Board::clear()
{
    for (BVMMatch3Cell& c : m_cells)
        c.clear();
}

BVMMatch3Board BVMMatch3Board::clone() const
{
    // Goes through the cell-copying constructor and so drops the tags, unlike a plain copy of the
    // board.
    return BVMMatch3Board(m_width, m_height, m_cells);
}

bool BVMMatch3Board::allEmpty() const
{
    // Tags are not looked at, and a board without cells counts as empty.
    return std::all_of(m_cells.begin(), m_cells.end(), [](const BVMMatch3Cell& c) { return c.isEmpty(); });
}

std::string BVMMatch3Board::toString(bool splitRow) const
{
    std::string text;
    for (int32_t y = 0; y < m_height; ++y) {
        if (y > 0)
            text += splitRow ? ";\n" : ";";
        for (int32_t x = 0; x < m_width; ++x) {
            if (x > 0)
                text += ",";
            // A 2 × 2 board may read 1,2;301,0.
            text += get(x, y).code();
        }
    }
    return text;
}

} // namespace BV::Game::Match3
