/*
 * Stores a combination's cells as a list without duplicates and works out its points. The list
 * order carries meaning, since the first coordinate identifies a bomb's centre, and its length
 * carries points for a lightning. The id also picks the multiplier from the scoring table, so a
 * combination's score is final only once its id and combo flag are set.
 */
#include "game/match3/engine/BVMMatch3Combination.h"

#include "game/match3/engine/BVMMatch3Profile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace BV::Game::Match3 {

const char* BVMMatch3Combination::typeName(TYPE type)
{
    // Without a default branch, a compiler can warn when a new enumerator has no name here.
    switch (type) {
    case ONE_CELL: return "ONE_CELL";
    case TRIPLET: return "TRIPLET";
    case QUARTET: return "QUARTET";
    case QUINTET: return "QUINTET";
    case TL: return "TL";
    case HOR_LINE: return "HOR_LINE";
    case VERT_LINE: return "VERT_LINE";
    case BOMB: return "BOMB";
    case LIGHTNING: return "LIGHTNING";
    }
    return "UNKNOWN";
}

void BVMMatch3Combination::coordAdd(int32_t coord)
{
    // A repeated cell would raise count() and with it a lightning's score.
    if (!contains(coord))
        m_coords.push_back(coord);
}

void BVMMatch3Combination::coordSort()
{
    // Loses the order of taking, so coord(0) may no longer be a bomb's centre.
    std::sort(m_coords.begin(), m_coords.end());
}

void BVMMatch3Combination::rowSet(int32_t y, int32_t width)
{
    // The stored row is what marks this row as already fired; it stays -1 for combinations not
    // built here. Row 2 of a board 5 wide gives 10 to 14.
    m_row = y;
    m_coords.clear();
    for (int32_t x = 0; x < width; ++x)
        m_coords.push_back(x + y * width);
}

void BVMMatch3Combination::columnSet(int32_t x, int32_t width, int32_t height)
{
    // Column 2 of a board 5 wide and 3 high gives 2, 7 and 12.
    m_column = x;
    m_coords.clear();
    for (int32_t y = 0; y < height; ++y)
        m_coords.push_back(x + y * width);
}

bool BVMMatch3Combination::contains(int32_t coord) const
{
    return std::find(m_coords.begin(), m_coords.end(), coord) != m_coords.end();
}

int32_t BVMMatch3Combination::coord(int32_t index) const
{
    // The -1 equals no cell's coordinate, so comparing an index past the end simply fails to
    // match.
    if (index < 0 || index >= count())
        return -1;
    return m_coords[static_cast<size_t>(index)];
}

int32_t BVMMatch3Combination::multi(const BVMMatch3Scoring& scoring) const
{
    return MULTI(scoring, m_id);
}

float BVMMatch3Combination::multiAsFloat(const BVMMatch3Scoring& scoring) const
{
    return scoring.multiOf(m_id);
}

int32_t BVMMatch3Combination::MULTI(const BVMMatch3Scoring& scoring, int32_t count)
{
    // The entry truncated: 1.25 counts as 1.
    return static_cast<int32_t>(std::trunc(scoring.multiOf(count)));
}

int32_t BVMMatch3Combination::score(const BVMMatch3Scoring& scoring) const
{
    // The table comes from the server: a huge entry clamps rather than overflows.
    int64_t s = static_cast<int64_t>(scoring.scoreOf(m_type)) * (m_isCombo ? 2 : 1) * multi(scoring);
    // The lightning's own cell earns nothing. With a table score of 50, a combo and a multiplier
    // entry of 1.25, the base is 50 × 2 × 1 = 100, and six coordinates make it 500.
    if (m_type == LIGHTNING)
        s *= std::max(count() - 1, 0);
    return static_cast<int32_t>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

std::string BVMMatch3Combination::toString() const
{
    std::string list;
    for (size_t i = 0; i < m_coords.size(); ++i)
        list += (i ? "," : "") + std::to_string(m_coords[i]);
    return std::string("{ type:") + typeName(m_type) + "coord:" + list + " }";
}

} // namespace BV::Game::Match3
