#pragma once
// BVMMatch3Board: a match-3 board as a plain value, width × height cells in row order
// (index x + y × width; x the column from the left, y the row from the top). Copies are
// independent; two boards compare equal when their sizes and cells do.

#include "game/match3/engine/BVMMatch3Cell.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Match3 {

class BVMMatch3Board {
public:
    BVMMatch3Board() = default;
    // Holds the given cells when there are exactly width × height of them, else empty cells.
    BVMMatch3Board(int32_t width, int32_t height, const std::vector<BVMMatch3Cell>& cells = {});

    // The stored cell; a position outside the board reads as a NOT_CELL cell of no board.
    const BVMMatch3Cell& get(int32_t x, int32_t y) const
    {
        return contains(x, y) ? m_cells[static_cast<size_t>(x + y * m_width)] : notCell();
    }
    // 1-based position in row order.
    const BVMMatch3Cell& get(int32_t coord) const;
    // The stored cell for changing it, or null outside the board.
    BVMMatch3Cell* cell(int32_t x, int32_t y)
    {
        return contains(x, y) ? &m_cells[static_cast<size_t>(x + y * m_width)] : nullptr;
    }
    bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    bool occupied(int32_t x, int32_t y) const;
    bool empty(int32_t x, int32_t y) const { return !occupied(x, y); }
    bool containsColor(int32_t x, int32_t y, int32_t color) const { return get(x, y).color() == color; }

    void setCell(int32_t x, int32_t y, int32_t color, BVMMatch3Cell::FEATURE feature);
    void erase(int32_t x, int32_t y);
    // Exchanges colour and feature, not the tag, when both lie on the board.
    void swap(int32_t fx, int32_t fy, int32_t sx, int32_t sy);
    void clear();
    BVMMatch3Board clone() const;

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    const std::vector<BVMMatch3Cell>& cells() const { return m_cells; }
    bool allEmpty() const;

    // Rows top to bottom joined by ";" (";\n" with splitRow), cells by ",", in the cell value code.
    std::string toString(bool splitRow = false) const;
    bool operator==(const BVMMatch3Board&) const = default;

private:
    static const BVMMatch3Cell& notCell();

    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<BVMMatch3Cell> m_cells;
};

} // namespace BV::Game::Match3
