/*
 * Lays tables out in three stake columns over the single position map of the base class, row by
 * row. Both a fill and an addition pad with null slots, so a table's column can be read from its
 * position.
 */
#include "lobby/rooms/BVPMTablesQuick3.h"

#include "model/tables/BVMTable.h"

#include <algorithm>
#include <array>

namespace BV::Lobby {

using Models::BVMTablePtr;

BVPMTablesQuick3::BVPMTablesQuick3(BVPMRoom* owner) : BVPMTablesQuick("BVPMTablesQuick3", owner) {}

int32_t BVPMTablesQuick3::columnForBet(int32_t bet)
{
    if (bet < 50000)
        return 0;
    return bet <= 200000 ? 1 : 2;
}

void BVPMTablesQuick3::fill(std::vector<BVMTablePtr>& tables)
{
    m_presentedTables.clear();
    // The caller's vector stays as it is; only these copies are sorted.
    std::array<std::vector<BVMTablePtr>, 3> columns;
    for (const auto& t : tables)
        if (t)
            columns[columnForBet(t->m_bet)].push_back(t);
    size_t rows = 0;
    for (auto& c : columns) {
        sortTables(c);
        rows = std::max(rows, c.size());
    }
    rows = std::min<size_t>(rows, m_capacity);
    // The longest column sets the rows. Columns of 2, 0 and 1 tables give positions 0 to 5, with
    // tables at 0, 3 and 2.
    for (size_t p = 0; p < 3 * rows; ++p) {
        const auto& column = columns[p % 3];
        size_t row = p / 3;
        m_presentedTables[static_cast<int32_t>(p)] = row < column.size() ? column[row] : nullptr;
    }
}

int32_t BVPMTablesQuick3::addToPresentationModel(const BVMTablePtr& table)
{
    if (!table || refuseDuplicate(table))
        return -1;
    int32_t column = columnForBet(table->m_bet);
    int32_t n = positions();
    for (int32_t p = column; p < n; p += 3) {
        auto it = m_presentedTables.find(p);
        if (it == m_presentedTables.end() || !it->second) {
            m_presentedTables[p] = table;
            return p;
        }
    }
    // The first position from n on that lies in the column: n = 4 and column 0 give 6, and 4 and 5
    // are padded with null.
    int32_t target = n + ((column - n % 3) + 3) % 3;
    for (int32_t p = n; p < target; ++p)
        m_presentedTables[p] = nullptr;
    m_presentedTables[target] = table;
    return target;
}

} // namespace BV::Lobby
