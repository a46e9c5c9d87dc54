// Finding, ordering, removing and scoring the combinations of one cascade stage.

#include "game/match3/engine/BVMMatch3Model.h"

#include <algorithm>
#include <cstdint>

namespace BV::Game::Match3 {

using Comb = BVMMatch3Combination;
using Cell = BVMMatch3Cell;

// Returns an index and not a reference, because firing a special appends more combinations and may
// move the vector's storage. Callers index m_removedComb afresh after each such step.
size_t BVMMatch3Model::combAppend(Comb::TYPE type, bool isSwap, bool isDouble)
{
    m_removedComb.emplace_back(nextId(), type, isSwap, isDouble);
    return m_removedComb.size() - 1;
}

// Adds a cell to a run or crossing and fires the bomb or line it carries. What fires becomes a
// combination of its own at the end of m_removedComb.
void BVMMatch3Model::takeCell(size_t at, int32_t x, int32_t y)
{
    const int32_t coord = coordOf(x, y);
    // The crossing's own cell is taken twice (row, then column); it fires once.
    if (m_removedComb[at].contains(coord))
        return;
    m_removedComb[at].coordAdd(coord);
    const Cell& c = m_board.get(x, y);
    if (c.isFeatureBomb())
        formExplosion(x, y);
    else if (c.isFeatureLine())
        formLines(x, y);
}

// Counts same-coloured neighbours on both sides of a cell, leaving out the cell itself. The first
// number is towards (dx, dy), so right or below, and the second is the opposite way. In a row
// 2,2,2,2,1, asking from x = 2 gives {1, 2}. Features do not break a run; another colour or the
// board's edge does.
std::pair<int32_t, int32_t> BVMMatch3Model::countEqualsBalls(int32_t x, int32_t y, int32_t color, int32_t dx,
                                                             int32_t dy) const
{
    const auto run = [&](int32_t sx, int32_t sy) {
        int32_t n = 0;
        for (int32_t cx = x + sx, cy = y + sy; m_board.contains(cx, cy) && m_board.get(cx, cy).color() == color;
             cx += sx, cy += sy)
            ++n;
        return n;
    };
    return {run(dx, dy), run(-dx, -dy)};
}

// Tests for a run of at least the given size through a cell without changing the board or the
// combination list.
bool BVMMatch3Model::isCombinationForCell(int32_t x, int32_t y, int32_t size) const
{
    const Cell& c = m_board.get(x, y);
    // Empty cells share colour 0 and would otherwise count as a run; a position off the board is
    // turned away by isNotCell.
    if (c.isFeatureLightning() || c.color() == 0 || c.isNotCell())
        return false;
    const auto [right, left] = countEqualsBalls(x, y, c.color(), 1, 0);
    const auto [below, above] = countEqualsBalls(x, y, c.color(), 0, 1);
    return left + 1 + right >= size || above + 1 + below >= size;
}

// Forms at most one run or crossing from a cell, trying a crossing first, then the row, then the
// column. It returns false when the cell already belongs to such a combination, or when the run
// should be formed from another cell. The special the run earns is placed after its cells are
// taken, so takeCell does not fire it at once.
bool BVMMatch3Model::formCombinationsForCell(int32_t x, int32_t y, bool swapCell)
{
    if (removedCombContainsType1(coordOf(x, y)))
        return false;
    const Cell& c = m_board.get(x, y);
    if (c.isFeatureLightning() || c.color() == 0 || c.isNotCell())
        return false;
    const int32_t color = c.color();
    const auto [R, L] = countEqualsBalls(x, y, color, 1, 0);
    const auto [D, U] = countEqualsBalls(x, y, color, 0, 1);
    const int32_t H = L + 1 + R;
    const int32_t V = U + 1 + D;
    const auto typeOf = [](int32_t n) {
        return n >= QUINTET_BALLS_SIZE ? Comb::QUINTET : n == QUARTET_BALLS_SIZE ? Comb::QUARTET : Comb::TRIPLET;
    };

    // With L = 1, R = 1, U = 0 and D = 2, H and V are both 3; the loops make six visits but store
    // five coordinates, as the crossing cell comes up twice.
    if (H >= TRIPLET_BALLS_SIZE && V >= TRIPLET_BALLS_SIZE) {
        const size_t at = combAppend(Comb::TL, swapCell);
        for (int32_t i = 1; i <= L; ++i)
            takeCell(at, x - i, y);
        for (int32_t i = 0; i <= R; ++i)
            takeCell(at, x + i, y);
        for (int32_t i = 1; i <= U; ++i)
            takeCell(at, x, y - i);
        for (int32_t i = 0; i <= D; ++i)
            takeCell(at, x, y + i);
        // Any old bomb or line here has fired by now. removeCombinations does not clear a featured
        // cell on behalf of a crossing, so the new bomb outlasts its own combination.
        m_board.cell(x, y)->setFeatureBomb();
        return true;
    }
    if (H >= TRIPLET_BALLS_SIZE) {
        // A crossing through another cell of the row is formed from that cell.
        for (int32_t i = -L; i <= R; ++i) {
            // This cell's own column run is already known to be too short for a crossing.
            if (i == 0)
                continue;
            const auto [down, up] = countEqualsBalls(x + i, y, color, 0, 1);
            if (up + 1 + down >= TRIPLET_BALLS_SIZE)
                return false;
        }
        const size_t at = combAppend(typeOf(H), swapCell);
        for (int32_t i = 1; i <= L; ++i)
            takeCell(at, x - i, y);
        for (int32_t i = 0; i <= R; ++i)
            takeCell(at, x + i, y);
        // A run made by a swap leaves its special on the swapped cell, any other run on its right
        // end. A quartet in a row earns a column line, and a triplet earns nothing.
        Cell* special = swapCell ? m_board.cell(x, y) : m_board.cell(x + R, y);
        if (H >= QUINTET_BALLS_SIZE)
            special->setFeatureLightning(m_profile->lightningColor);
        else if (H == QUARTET_BALLS_SIZE)
            special->setFeatureVertLine();
        return true;
    }
    if (V >= TRIPLET_BALLS_SIZE) {
        // Same check as for rows: if another cell of the column has a long enough row run, the
        // crossing is left to that cell.
        for (int32_t i = -U; i <= D; ++i) {
            if (i == 0)
                continue;
            const auto [right, left] = countEqualsBalls(x, y + i, color, 1, 0);
            if (left + 1 + right >= TRIPLET_BALLS_SIZE)
                return false;
        }
        const size_t at = combAppend(typeOf(V), swapCell);
        for (int32_t i = 1; i <= U; ++i)
            takeCell(at, x, y - i);
        for (int32_t i = 0; i <= D; ++i)
            takeCell(at, x, y + i);
        // Without a swap the special goes to the lowest cell, since y grows downwards. Here a
        // quartet earns a row line.
        Cell* special = swapCell ? m_board.cell(x, y) : m_board.cell(x, y + D);
        if (V >= QUINTET_BALLS_SIZE)
            special->setFeatureLightning(m_profile->lightningColor);
        else if (V == QUARTET_BALLS_SIZE)
            special->setFeatureHorLine();
        return true;
    }
    return false;
}

// Fires a lightning swapped with an ordinary cell: it gathers the cells of the partner's colour.
// It needs exactly one lightning in the pair; two, none, or a position off the board give false
// and change nothing.
bool BVMMatch3Model::formCombinationsForLightning(int32_t fx, int32_t fy, int32_t sx, int32_t sy)
{
    Cell* f = m_board.cell(fx, fy);
    Cell* s = m_board.cell(sx, sy);
    if (!f || !s || f->isFeatureLightning() == s->isFeatureLightning())
        return false;
    const bool firstIsLightning = f->isFeatureLightning();
    Cell* lightning = firstIsLightning ? f : s;
    const Cell& other = firstIsLightning ? *s : *f;
    const int32_t color = other.color();
    lightning->setColor(color);
    const size_t at = combAppend(Comb::LIGHTNING, false);
    // The lightning comes first and its partner second, whichever way the swap went. The scan
    // below meets the partner again, and coordAdd ignores it.
    m_removedComb[at].coordAdd(firstIsLightning ? coordOf(fx, fy) : coordOf(sx, sy));
    m_removedComb[at].coordAdd(firstIsLightning ? coordOf(sx, sy) : coordOf(fx, fy));
    for (int32_t x = 0; x < m_width; ++x)
        for (int32_t y = 0; y < m_height; ++y) {
            const Cell& c = m_board.get(x, y);
            // Other lightnings are left out even when their colour matches. Bombs and lines are
            // only listed, not fired, because takeCell is not used.
            if (c.color() == color && !c.isFeatureLightning())
                m_removedComb[at].coordAdd(coordOf(x, y));
        }
    return true;
}

void BVMMatch3Model::formExplosion(int32_t x, int32_t y)
{
    if (m_board.get(x, y).isFeatureBomb())
        addNextExplosion(x, y);
}

// Adds a bomb's blast and follows neighbouring bombs recursively, each as its own combination.
// Lines inside the blast are not fired here.
void BVMMatch3Model::addNextExplosion(int32_t x, int32_t y)
{
    const int32_t first = coordOf(x, y);
    // The centre is stored first, so coord(0) tells whether this bomb has gone off. Without this
    // check two adjacent bombs would call each other without end.
    for (const Comb& c : m_removedComb)
        if (c.isTypeBomb() && c.coord(0) == first)
            return;
    const size_t at = combAppend(Comb::BOMB, false);
    m_removedComb[at].coordAdd(first);
    static constexpr int32_t around[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const auto& d : around) {
        const int32_t nx = x + d[0], ny = y + d[1];
        // On a board at least 2 × 2, a bomb in a corner holds 4 coordinates, against 9 for one
        // away from the edges.
        if (!m_board.contains(nx, ny))
            continue;
        m_removedComb[at].coordAdd(coordOf(nx, ny));
        if (m_board.get(nx, ny).isFeatureBomb())
            addNextExplosion(nx, ny);
    }
}

// Fires a line cell over its whole row or column, and crosswise through the other line cells it
// meets. The chain stops there: line cells in those crossing rows or columns are not followed
// further.
void BVMMatch3Model::formLines(int32_t x, int32_t y)
{
    Cell* c = m_board.cell(x, y);
    if (!c)
        return;
    if (c->isFeatureHorLine()) {
        // The feature goes even when the row has fired already; otherwise removeCombinations would
        // spare the cell, as a line combination does not clear featured cells.
        c->delFeatures();
        if (removedCombContainsRow(y))
            return;
        const size_t at = combAppend(Comb::HOR_LINE, false);
        m_removedComb[at].rowSet(y, m_width);
        for (int32_t cx = 0; cx < m_width; ++cx) {
            Cell* other = m_board.cell(cx, y);
            if (cx == x || !other->isFeatureLine())
                continue;
            other->delFeatures();
            // A met line fires down its column whichever direction it had, since the row is
            // already covered.
            if (!removedCombContainsColumn(cx))
                m_removedComb[combAppend(Comb::VERT_LINE, false)].columnSet(cx, m_width, m_height);
        }
    } else if (c->isFeatureVertLine()) {
        // The same steps with row and column exchanged.
        c->delFeatures();
        if (removedCombContainsColumn(x))
            return;
        const size_t at = combAppend(Comb::VERT_LINE, false);
        m_removedComb[at].columnSet(x, m_width, m_height);
        for (int32_t cy = 0; cy < m_height; ++cy) {
            Cell* other = m_board.cell(x, cy);
            if (cy == y || !other->isFeatureLine())
                continue;
            other->delFeatures();
            if (!removedCombContainsRow(cy))
                m_removedComb[combAppend(Comb::HOR_LINE, false)].rowSet(cy, m_width);
        }
    }
}

void BVMMatch3Model::sortCombinations()
{
    if (m_removedComb.empty())
        return;
    // Read before sorting, as another combination may then stand in front.
    const int32_t first = m_removedComb.front().id();
    const auto& groups = m_profile->sortGroup;
    std::stable_sort(m_removedComb.begin(), m_removedComb.end(), [&](const Comb& a, const Comb& b) {
        // Indexed by the type's number, so the table needs entries up to 9 for lightnings. The
        // stable sort keeps the order of forming within a group.
        return groups[static_cast<size_t>(a.type())] < groups[static_cast<size_t>(b.type())];
    });
    // Ids are dealt out again in the new order: with first 4, three combinations get 4, 5 and 6.
    // Because the id picks the multiplier, this must come before scoring.
    for (size_t i = 0; i < m_removedComb.size(); ++i)
        m_removedComb[i].idSet(first + static_cast<int32_t>(i));
}

void BVMMatch3Model::removeCombinations()
{
    for (const Comb& comb : m_removedComb) {
        // These types clear cells that carry a feature; runs, crossings and lines spare them,
        // which keeps newly made specials on the board.
        const bool clears = comb.isTypeOneCell() || comb.isTypeBomb() || comb.isTypeLightning();
        for (int32_t coord : comb.coords()) {
            // Turns a linear coordinate back into a position: 13 on a board 5 wide is x = 3, y =
            // 2.
            Cell* c = m_board.cell(coord % m_width, coord / m_width);
            if (!c || c->isFeatureChest())
                continue;
            // Freezing absorbs one hit and the ball stays. If a second combination holds the same
            // cell, it finds no feature and clears it.
            if (c->isFeatureFreezing())
                c->delFeatures();
            else if (clears || !c->isFeature())
                c->clear();
        }
    }
}

// Clears plain cells only, whatever the combination's type, so frozen cells keep their freezing
// here.
void BVMMatch3Model::removeCombinationsForDouble()
{
    for (const Comb& comb : m_removedComb)
        for (int32_t coord : comb.coords()) {
            Cell* c = m_board.cell(coord % m_width, coord / m_width);
            if (c && !c->isFeature())
                c->clear();
        }
}

// Adds in 64 bits and clamps, so a counter stops at the 32-bit limits and does not wrap.
void BVMMatch3Model::addPoints(int32_t& counter, int64_t points)
{
    counter = static_cast<int32_t>(std::clamp<int64_t>(counter + points, INT32_MIN, INT32_MAX));
}

// Adds up the stage's scores from the current ids and combo flags. The step counter always
// receives the sum, the total only when isShow is set.
int32_t BVMMatch3Model::scoreCascadeCalc(bool isShow)
{
    int64_t sum = 0;
    for (const Comb& c : m_removedComb)
        sum += c.score(m_scoring);
    addPoints(m_scoreStep, sum);
    if (isShow)
        addPoints(m_score, sum);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Looks at runs and crossings only, so a cell hit just by a line, bomb or lightning can still
// start a run.
bool BVMMatch3Model::removedCombContainsType1(int32_t coord) const
{
    return std::any_of(m_removedComb.begin(), m_removedComb.end(),
                       [&](const Comb& c) { return c.isType1() && c.contains(coord); });
}

bool BVMMatch3Model::removedCombContains(int32_t coord, Comb::TYPE type) const
{
    return std::any_of(m_removedComb.begin(), m_removedComb.end(),
                       [&](const Comb& c) { return c.type() == type && c.contains(coord); });
}

bool BVMMatch3Model::removedCombContainsByIndex(int32_t coord, Comb::TYPE type, int32_t index) const
{
    // A combination too short for the index yields -1 and does not match a board coordinate.
    return std::any_of(m_removedComb.begin(), m_removedComb.end(),
                       [&](const Comb& c) { return c.type() == type && c.coord(index) == coord; });
}

bool BVMMatch3Model::removedCombContainsRow(int32_t y) const
{
    // Only rowSet gives a combination a row, so a run lying in row y does not count as that row
    // having fired.
    return std::any_of(m_removedComb.begin(), m_removedComb.end(), [&](const Comb& c) { return c.row() == y; });
}

bool BVMMatch3Model::removedCombContainsColumn(int32_t x) const
{
    return std::any_of(m_removedComb.begin(), m_removedComb.end(), [&](const Comb& c) { return c.column() == x; });
}

} // namespace BV::Game::Match3
