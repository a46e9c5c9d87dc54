/*
 * Keeps a one-column table list as a map from position to table. A fill sorts the tables and
 * numbers them from 0; after that, tables are found by id and keep their positions. Removal
 * empties a slot, and addition takes the lowest empty slot or appends. Nothing is sorted again
 * until the next fill, so the order can drift from isBefore in between.
 */
#include "lobby/rooms/BVPMTablesQuick.h"

#include "core/BVCommon.h"
#include "lobby/rooms/BVPMRoom.h"
#include "model/tables/BVMTable.h"

#include <algorithm>

namespace BV::Lobby {

using Models::BVMTable;
using Models::BVMTablePtr;

namespace {

int32_t statusLevel(const BVMTable& t)
{
    // The code is text and is compared as a number, since as text "10" would come before "9".
    return Common::BVCommon::stringToInt(t.statusCode());
}

// Nearly full tables first, full ones with the empty ten-seaters last.
int32_t freeSeatKey(const BVMTable& t)
{
    // 1 free seat gives 9 and 9 free seats give 1; a full table and one with 10 free seats both
    // give 0, and the occupied seats then separate them.
    return t.m_placeFree == 0 ? 0 : 10 - t.m_placeFree;
}

} // namespace

BVPMTablesQuick::BVPMTablesQuick(BVPMRoom* owner) : BVPMTablesQuick("BVPMTablesQuick", owner) {}

BVPMTablesQuick::BVPMTablesQuick(const char* className, BVPMRoom* owner) : BVObject(className), m_proom(owner) {}

// Each key decides only when it differs, and two equal tables answer false both ways, as the
// strict ordering of stable_sort demands.
bool BVPMTablesQuick::isBefore(const BVMTable& a, const BVMTable& b)
{
    if (int32_t la = statusLevel(a), lb = statusLevel(b); la != lb)
        return la > lb;
    if (int32_t fa = freeSeatKey(a), fb = freeSeatKey(b); fa != fb)
        return fa > fb;
    if (a.m_placeOccupied != b.m_placeOccupied)
        return a.m_placeOccupied > b.m_placeOccupied;
    return a.m_bet > b.m_bet;
}

void BVPMTablesQuick::sortTables(std::vector<BVMTablePtr>& tables)
{
    // Nulls must go first, because the comparison dereferences both pointers.
    std::erase(tables, nullptr);
    // Stable, so that equal tables keep the room's order and a refill does not shuffle them.
    std::stable_sort(tables.begin(), tables.end(),
                     [](const BVMTablePtr& a, const BVMTablePtr& b) { return isBefore(*a, *b); });
}

void BVPMTablesQuick::fill(std::vector<BVMTablePtr>& tables)
{
    m_presentedTables.clear();
    // Works on the caller's own vector, which comes back sorted and without nulls.
    sortTables(tables);
    for (size_t i = 0; i < tables.size(); ++i)
        m_presentedTables[static_cast<int32_t>(i)] = tables[i];
}

bool BVPMTablesQuick::insertTableToPosition(const BVMTablePtr& table, int32_t pos)
{
    auto it = m_presentedTables.find(pos);
    // An emptied slot may be taken; a position past the end is allowed and can leave a gap before
    // it.
    if (it != m_presentedTables.end() && it->second) {
        logErr("BVPMTablesQuick - Try to insert to occupied position!");
        return false;
    }
    m_presentedTables[pos] = table;
    return true;
}

bool BVPMTablesQuick::refuseDuplicate(const BVMTablePtr& table) const
{
    if (!containsTableInPresentationModel(table))
        return false;
    logErr("BVPMTablesQuick - Attempt to add an existing table!");
    return true;
}

int32_t BVPMTablesQuick::addToPresentationModel(const BVMTablePtr& table)
{
    if (!table || refuseDuplicate(table))
        return -1;
    // The map runs in ascending position, so the lowest empty slot wins.
    for (auto& [pos, slot] : m_presentedTables)
        if (!slot) {
            slot = table;
            return pos;
        }
    int32_t pos = positions();
    m_presentedTables[pos] = table;
    return pos;
}

int32_t BVPMTablesQuick::removeFromPresentationModel(const BVMTablePtr& table)
{
    int32_t pos = table ? indexOfTableInPresentationModelWithId(table->id()) : -1;
    if (pos < 0) {
        logErr("BVPMTablesQuick - Attempt to delete an non-existing table!");
        return -1;
    }
    // The entry is set to null and not erased, so that later tables keep their positions and the
    // next addition can reuse this one.
    m_presentedTables[pos] = nullptr;
    return pos;
}

int32_t BVPMTablesQuick::updateInPresentationModel(const BVMTablePtr& table)
{
    // Only looks the position up: the slot keeps the pointer it holds, and the table does not move
    // even if its sort keys changed.
    int32_t pos = table ? indexOfTableInPresentationModelWithId(table->id()) : -1;
    if (pos < 0)
        logMsg("BVPMTablesQuick - Attempt to update an non-existing table!");
    return pos;
}

int32_t BVPMTablesQuick::indexOfTableInPresentationModelWithId(int32_t id) const
{
    for (const auto& [pos, slot] : m_presentedTables)
        if (slot && slot->id() == id)
            return pos;
    return -1;
}

BVMTablePtr BVPMTablesQuick::findTableInPresentationModelWithId(int32_t id) const
{
    int32_t pos = indexOfTableInPresentationModelWithId(id);
    return pos < 0 ? nullptr : m_presentedTables.at(pos);
}

bool BVPMTablesQuick::containsTableInPresentationModel(const BVMTablePtr& table) const
{
    return table && indexOfTableInPresentationModelWithId(table->id()) >= 0;
}

int32_t BVPMTablesQuick::count() const
{
    return static_cast<int32_t>(std::count_if(m_presentedTables.begin(), m_presentedTables.end(),
                                              [](const auto& p) { return p.second != nullptr; }));
}

std::vector<BVMTablePtr> BVPMTablesQuick::filter(const std::vector<BVMTablePtr>& tables) const
{
    // Without an owner only the nulls are dropped. The order of the input is kept.
    std::vector<BVMTablePtr> out;
    for (const auto& t : tables)
        if (t && (!m_proom || m_proom->isSatisfyFilteringCriteriaWithTable(*t)))
            out.push_back(t);
    return out;
}

} // namespace BV::Lobby
