#pragma once
// BVMTripletsBoard: the Triplets board, width × height cells in row-major order (x the column,
// y the row, row 0 at the top). Positions outside it read as fresh NOT_CELL cells that the
// board does not keep, and writes there change nothing.

#include "game/slots/bonus/triplets/BVMTripletsCell.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BV::Game::Slots::Triplets {

class BVMTripletsBoard;
using BVMTripletsBoardPtr = std::shared_ptr<BVMTripletsBoard>;

class BVMTripletsBoard {
public:
    // A cell list of exactly width × height entries is copied (colours only); otherwise the
    // board starts empty. Either way its size becomes the last size built.
    BVMTripletsBoard(int32_t width, int32_t height, const std::vector<BVMTripletsCellPtr>& cells = {});

    // The size of the last board built in this client.
    static int32_t WIDTH();
    static int32_t HEIGHT();

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    BVMTripletsCellPtr get(int32_t x, int32_t y) const;
    // By 1-based linear index.
    BVMTripletsCellPtr get(int32_t coord) const;

    void setCell(int32_t x, int32_t y, int32_t color);
    void erase(int32_t x, int32_t y) { setCell(x, y, 0); }
    void swap(int32_t fx, int32_t fy, int32_t sx, int32_t sy);
    void setRow(int32_t y, const std::vector<int32_t>& values);
    void setColumn(int32_t x, const std::vector<int32_t>& values);
    void clear();
    BVMTripletsBoardPtr clone() const;
    bool occupied(int32_t x, int32_t y) const { return !empty(x, y); }
    bool empty(int32_t x, int32_t y) const { return get(x, y)->isEmpty(); }
    bool containsColor(int32_t x, int32_t y, int32_t color) const { return get(x, y)->color() == color; }

    // The colour a row or column value stands for: a value with exactly one '0' digit is a
    // pair whose colour is written before the '0' (305 is 3); any other value is the colour.
    static int32_t pairColor(int32_t value);

    int32_t m_width = 0, m_height = 0;
    std::vector<BVMTripletsCellPtr> m_cells;

private:
    bool inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
};

} // namespace BV::Game::Slots::Triplets
