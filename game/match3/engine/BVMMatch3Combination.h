#pragma once
// BVMMatch3Combination: one combination of a cascade stage (a run, a crossing, a fired line,
// bomb or lightning) with the linear coordinates of its cells in the order they were taken.
// Its score depends on the rule profile's tables, which are passed in.

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Match3 {

struct BVMMatch3Scoring;

class BVMMatch3Combination {
public:
    enum TYPE : int32_t {
        ONE_CELL = 1,
        TRIPLET = 2,
        QUARTET = 3,
        QUINTET = 4,
        TL = 5,
        HOR_LINE = 6,
        VERT_LINE = 7,
        BOMB = 8,
        LIGHTNING = 9,
    };
    static const char* typeName(TYPE type);

    BVMMatch3Combination() = default;
    BVMMatch3Combination(int32_t id, TYPE type, bool isSwap, bool isDouble)
        : m_type(type), m_isSwap(isSwap), m_isDouble(isDouble), m_id(id)
    {
    }

    // A coordinate already present is ignored.
    void coordAdd(int32_t coord);
    void coordSort();
    // The whole row (left to right) or column (top to bottom) of a board of that size.
    void rowSet(int32_t y, int32_t width);
    void columnSet(int32_t x, int32_t width, int32_t height);

    bool contains(int32_t coord) const;
    int32_t count() const { return static_cast<int32_t>(m_coords.size()); }
    int32_t coord(int32_t index) const;
    const std::vector<int32_t>& coords() const { return m_coords; }
    TYPE type() const { return m_type; }
    int32_t row() const { return m_row; }
    int32_t column() const { return m_column; }
    int32_t id() const { return m_id; }
    void idSet(int32_t id) { m_id = id; }
    bool isSwap() const { return m_isSwap; }
    bool isDouble() const { return m_isDouble; }
    void comboSet(bool combo) { m_isCombo = combo; }
    bool isCombo() const { return m_isCombo; }

    bool isType1() const { return m_type < HOR_LINE; }
    bool isType2() const { return m_type > TL; }
    bool isTypeOneCell() const { return m_type == ONE_CELL; }
    bool isTypeHorLine() const { return m_type == HOR_LINE; }
    bool isTypeVertLine() const { return m_type == VERT_LINE; }
    bool isTypeLine() const { return m_type == HOR_LINE || m_type == VERT_LINE; }
    bool isTypeBomb() const { return m_type == BOMB; }
    bool isTypeLightning() const { return m_type == LIGHTNING; }

    // Level of the stage snapshot that holds it (the snapshot made last), −1 before any.
    int32_t cascadeLevel() const { return m_cascadeLevel; }
    void cascadeLevelSet(int32_t level) { m_cascadeLevel = level; }

    int32_t score(const BVMMatch3Scoring& scoring) const;
    int32_t multi(const BVMMatch3Scoring& scoring) const;
    float multiAsFloat(const BVMMatch3Scoring& scoring) const;
    static int32_t MULTI(const BVMMatch3Scoring& scoring, int32_t count);

    std::string toString() const;
    bool operator==(const BVMMatch3Combination&) const = default;

private:
    TYPE m_type = TRIPLET;
    std::vector<int32_t> m_coords;
    int32_t m_row = -1;
    int32_t m_column = -1;
    bool m_isSwap = false;
    bool m_isCombo = false;
    bool m_isDouble = false;
    int32_t m_id = 0;
    int32_t m_cascadeLevel = -1;
};

} // namespace BV::Game::Match3
