#pragma once
// BVVQuickCollection: the room screen's table list: one light holder per position of the
// room's presentation model; a holder makes its cell (BVVQuickTableCell) only when it shows in
// the viewport. A push changes one position (add, update or drop) instead of rebuilding the
// list. Prints "BVSRoom" with each table as the list shows, adds or drops it. The room screen
// owns it and outlives it; the list never talks to the server. Main thread only.

#include "model/tables/BVTableTypes.h"
#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVObject.h"

#include <memory>
#include <vector>

namespace BV::Views {
class BVVScrollCellHolder;
}

namespace BV::Lobby {

class BVSRoomQuick;
class BVVQuickTableCell;

class BVVQuickCollection : public Views::BVVObject {
public:
    BVVQuickCollection() : BVVObject("BVVQuickCollection") {}

    // ---- Called by the room screen
    void update();
    void addTable(const Models::BVMTablePtr& table);
    void updateTable(const Models::BVMTablePtr& table, bool placesFreeChanged);
    void deleteTable(const Models::BVMTablePtr& table);
    // The suitable-tables filter goes back to all when the balance cannot pay the room's
    // lowest bet.
    void resetFilters();
    void destroyList();

    // ---- Called by its cells
    void onCellTouch(const Models::BVMTablePtr& table, BVVQuickTableCell* cell);
    void onCellPlayTouch(const Models::BVMTablePtr& table);
    void onCellPlayPassTouch(const Models::BVMTablePtr& table);
    void onCellWatchTouch(const Models::BVMTablePtr& table);
    void onCellWatchPassTouch(const Models::BVMTablePtr& table);
    void onCellLockTouch(const Models::BVMTablePtr&) {}
    void deSelectCells();

    Platform::BVTemplatePtr m_cellTemplate;
    Platform::BVTemplatePtr m_cellTemplate10;
    Platform::BVTemplatePtr m_holderTemplate;
    // The list's viewport, an ancestor of the list: held weakly.
    std::weak_ptr<Platform::BVNode> m_cellCollectionPlace;
    BVSRoomQuick* m_scene = nullptr; // the screen owns the list
    std::vector<std::shared_ptr<Views::BVVScrollCellHolder>> places;
    std::weak_ptr<BVVQuickTableCell> m_selectedCell;

private:
    std::shared_ptr<Views::BVVScrollCellHolder> createCellHolder(const Models::BVMTablePtr& table);
    void doAddTable(const Models::BVMTablePtr& table, int32_t position);
    void emptyHolder(int32_t position);
    // At the end of this frame, once the grid has placed the holders: the visible holders of
    // the positions (all, or one) make their cells and show their tables.
    void fillVisibleLater(int32_t position = -1);
    void clearHolders();
    void logTable(const char* what, const Models::BVMTable& table, int32_t position) const;
};

} // namespace BV::Lobby
