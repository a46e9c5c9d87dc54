/*
 * Keeps a grid of colours as one flat list of cell objects, each storing its own column and row.
 * Both get() overloads hand out the board's own cells inside the grid, so changing a returned cell
 * changes the board. Colour writes by position end in setCell(), which drops positions outside, so
 * the row and column writers need no range checks.
 */
#include "game/slots/bonus/triplets/BVMTripletsBoard.h"

#include "core/BVRuntime.h"

#include <algorithm>
#include <string>

namespace BV::Game::Slots::Triplets {

namespace {

struct BVTripletsBoardSize {
    int32_t width = 0, height = 0;
};

// One record per runtime, shared by its boards: building another board, clone() included,
// overwrites what WIDTH() and HEIGHT() return.
BVTripletsBoardSize& lastSize()
{
    return *Common::BVRuntime::current().slotOr<BVTripletsBoardSize>(
        [] { return std::make_shared<BVTripletsBoardSize>(); });
}

} // namespace

BVMTripletsBoard::BVMTripletsBoard(int32_t width, int32_t height, const std::vector<BVMTripletsCellPtr>& cells)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0))
{
    // Both sizes are already clamped to 0 or more, so the casts cannot wrap. With width 0 the
    // count is 0 and the loop, which divides by the width, never runs.
    const auto count = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    m_cells.reserve(count);
    const bool copy = cells.size() == count;
    for (size_t i = 0; i < count; ++i) {
        // Cloning keeps two boards from sharing a cell; a null entry in the list becomes an empty
        // cell.
        auto cell = copy && cells[i] ? cells[i]->clone() : BVMTripletsCell::NEW_EMPTY_CELL();
        // Every cell knows its place from the start, not only once a colour is written.
        cell->m_x = static_cast<int32_t>(i % static_cast<size_t>(m_width));
        cell->m_y = static_cast<int32_t>(i / static_cast<size_t>(m_width));
        m_cells.push_back(std::move(cell));
    }
    lastSize() = {m_width, m_height};
}

int32_t BVMTripletsBoard::WIDTH() { return lastSize().width; }
int32_t BVMTripletsBoard::HEIGHT() { return lastSize().height; }

BVMTripletsCellPtr BVMTripletsBoard::get(int32_t x, int32_t y) const
{
    if (!inside(x, y))
        return BVMTripletsCell::NEW_NOT_CELL();
    // On a board 8 wide, x 3 and y 2 give index 3 + 2 * 8 = 19.
    return m_cells[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_width)];
}

BVMTripletsCellPtr BVMTripletsBoard::get(int32_t coord) const
{
    // The test for values below 1 comes first, as a negative number cast to size_t would turn
    // huge.
    if (coord < 1 || static_cast<size_t>(coord) > m_cells.size())
        return BVMTripletsCell::NEW_NOT_CELL();
    return m_cells[static_cast<size_t>(coord) - 1];
}

void BVMTripletsBoard::setCell(int32_t x, int32_t y, int32_t color)
{
    if (inside(x, y))
        get(x, y)->setCell(color, x, y);
}

void BVMTripletsBoard::swap(int32_t fx, int32_t fy, int32_t sx, int32_t sy)
{
    // Both ends must lie on the board: a position outside would hand its NOT_CELL colour in.
    if (!inside(fx, fy) || !inside(sx, sy))
        return;
    // Both colours are read before either is written, because get() returns live cells. Only
    // colours trade places; selection marks stay where they are.
    const int32_t first = get(fx, fy)->color();
    const int32_t second = get(sx, sy)->color();
    setCell(fx, fy, second);
    setCell(sx, sy, first);
}

int32_t BVMTripletsBoard::pairColor(int32_t value)
{
    const std::string text = std::to_string(value);
    if (std::count(text.begin(), text.end(), '0') != 1)
        return value;
    const auto zero = text.find('0');
    // The part after the '0' is the pair's second number, not used here; "10" is colour 1.
    const std::string before = text.substr(0, zero);
    // The value 0 has one '0' with nothing before it, and std::stoi would throw on empty text. A
    // value such as 1005 has two zeros and has already been returned unchanged.
    if (before.empty() || before == "-")
        return 0;
    return std::stoi(before);
}

void BVMTripletsBoard::setRow(int32_t y, const std::vector<int32_t>& values)
{
    for (size_t k = 0; k < values.size(); ++k)
        setCell(static_cast<int32_t>(k), y, pairColor(values[k]));
}

void BVMTripletsBoard::setColumn(int32_t x, const std::vector<int32_t>& values)
{
    // A list shorter than the column leaves the remaining cells as they were.
    for (size_t k = 0; k < values.size(); ++k)
        setCell(x, static_cast<int32_t>(k), pairColor(values[k]));
}

void BVMTripletsBoard::clear()
{
    for (auto& cell : m_cells)
        cell->clear();
}

BVMTripletsBoardPtr BVMTripletsBoard::clone() const
{
    return std::make_shared<BVMTripletsBoard>(m_width, m_height, m_cells);
}

} // namespace BV::Game::Slots::Triplets
