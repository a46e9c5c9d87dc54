#pragma once
// IBVVMatch3Field: what the match-3 window, the cells and the side views ask of a field view.
// The window finds its field as the first child view that implements this and talks to it only
// through these operations, so the plain and the corner field can take each other's place.

#include <cstdint>

namespace BV::Game::Match3 {

class BVWMatch3;
class BVVMatch3Cell;

class IBVVMatch3Field {
public:
    virtual ~IBVVMatch3Field() = default;

    virtual void initField() = 0;
    virtual void clear() = 0;
    virtual void fallDownAll() = 0;
    virtual BVWMatch3* match3Window() = 0;
    virtual void click(int32_t x, int32_t y) = 0;
    virtual float cellWidth() const = 0;
    virtual float cellHeight() const = 0;
    virtual void setCell(BVVMatch3Cell* cell, int32_t x, int32_t y) = 0;
    virtual void nbSwapIncrement(bool unswap) = 0;
    virtual int32_t nbSwaps() const = 0;
    virtual BVVMatch3Cell* getCell(int32_t x, int32_t y) = 0;
    virtual void normal() = 0;
    virtual void shadowField() = 0;
    virtual void swapCells(int32_t fx, int32_t fy, int32_t sx, int32_t sy) = 0;
};

} // namespace BV::Game::Match3
