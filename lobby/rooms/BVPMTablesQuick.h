#pragma once
// BVPMTablesQuick: which table stands at which position of a room's one-column table list.
// Positions stay put while tables come and go: a removed table leaves an empty slot that the
// next added table takes. The owner (BVPMRoom) outlives it and decides `filter`. Main thread.

#include "core/BVObject.h"
#include "model/tables/BVTableTypes.h"

#include <cstdint>
#include <map>
#include <vector>

namespace BV::Lobby {

class BVPMRoom;

class BVPMTablesQuick : public Common::BVObject {
public:
    explicit BVPMTablesQuick(BVPMRoom* owner);

    // The list order: status level, then nearly-full before empty before full, then
    // occupied seats, then the bet; true when a sorts before b.
    static bool isBefore(const Models::BVMTable& a, const Models::BVMTable& b);
    static void sortTables(std::vector<Models::BVMTablePtr>& tables);

    virtual void fill(std::vector<Models::BVMTablePtr>& tables);
    // The position given to the table, -1 when one with its id is presented already.
    virtual int32_t addToPresentationModel(const Models::BVMTablePtr& table);
    bool insertTableToPosition(const Models::BVMTablePtr& table, int32_t pos);
    int32_t removeFromPresentationModel(const Models::BVMTablePtr& table);
    int32_t updateInPresentationModel(const Models::BVMTablePtr& table);
    int32_t indexOfTableInPresentationModelWithId(int32_t id) const;
    Models::BVMTablePtr findTableInPresentationModelWithId(int32_t id) const;
    bool containsTableInPresentationModel(const Models::BVMTablePtr& table) const;
    // Non-empty positions.
    int32_t count() const;
    std::vector<Models::BVMTablePtr> filter(const std::vector<Models::BVMTablePtr>& tables) const;
    void clean() { m_presentedTables.clear(); }

    // Position -> table; null marks an emptied slot that keeps its position.
    std::map<int32_t, Models::BVMTablePtr> m_presentedTables;
    BVPMRoom* m_proom = nullptr;

protected:
    BVPMTablesQuick(const char* className, BVPMRoom* owner);
    // Logs the duplicate and answers true when a table with this id is presented.
    bool refuseDuplicate(const Models::BVMTablePtr& table) const;
    // The number of positions; after an insert beyond the end, one past the last, so that
    // an appended table never lands on an occupied slot.
    int32_t positions() const { return m_presentedTables.empty() ? 0 : m_presentedTables.rbegin()->first + 1; }
};

} // namespace BV::Lobby
