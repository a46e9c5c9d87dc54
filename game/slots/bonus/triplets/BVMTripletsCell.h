#pragma once
// BVMTripletsCell: one position of the Triplets board: its colour (0 empty, 1.. a colour,
// NOT_CELL outside the board), whether the player selected it, and its column and row.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game::Slots::Triplets {

class BVMTripletsCell;
using BVMTripletsCellPtr = std::shared_ptr<BVMTripletsCell>;

class BVMTripletsCell {
public:
    static constexpr int32_t NOT_CELL = 1073741824;
    static constexpr int32_t EMPTY_CELL = 0;
    // Colour names and tints by index (0 = empty); the cell views pick a look by index alone.
    static constexpr std::array<const char*, 11> COLORS{"empty", "sky",   "red",  "pink", "orange", "salt",
                                                        "blue",  "white", "coin", "pearl", "leaf"};
    static constexpr std::array<const char*, 11> COLORS_BIN{"0x000000", "0x22CE02", "0x9E1DFE", "0xDD0B00",
                                                            "0xF07800", "0x9E1DFE", "0x3D6D87", "0x002BF4",
                                                            "0xE09E05", "0xFFFFFF", "0xFFFFFF"};

    explicit BVMTripletsCell(int32_t color = EMPTY_CELL) : m_color(color) {}
    static BVMTripletsCellPtr NEW_EMPTY_CELL() { return std::make_shared<BVMTripletsCell>(EMPTY_CELL); }
    static BVMTripletsCellPtr NEW_NOT_CELL() { return std::make_shared<BVMTripletsCell>(NOT_CELL); }

    void setCell(int32_t color, int32_t x, int32_t y)
    {
        m_color = color;
        m_x = x;
        m_y = y;
    }
    void resetColor() { m_color = EMPTY_CELL; }
    void clear() { m_color = 0; }
    // The colour only: coordinates 0, not selected.
    BVMTripletsCellPtr clone() const { return std::make_shared<BVMTripletsCell>(m_color); }

    int32_t color() const { return m_color; }
    int32_t x() const { return m_x; }
    int32_t y() const { return m_y; }
    bool isEmpty() const { return m_color == EMPTY_CELL; }
    bool isSelect() const { return m_select; }
    void setSelect(bool select) { m_select = select; }
    bool isNotCell() const { return m_color == NOT_CELL; }
    bool equal(const BVMTripletsCell& cell) const { return m_color == cell.m_color; }
    std::string toString() const { return "cell color:" + std::to_string(m_color); }

    int32_t m_color = EMPTY_CELL;
    bool m_select = false;
    int32_t m_x = 0, m_y = 0;
};

} // namespace BV::Game::Slots::Triplets
