/*
 * Keeps the room's table list in step with its presentation model, using a holder's index in
 * places as the table's position in that model. A full update throws the holders away and rebuilds
 * them, while a push gets one position from the model and touches the holder there. Rebuilds and
 * additions leave the making of cells to the end of the frame, when visibility can be asked.
 * Touches reported by cells are remembered as the selection in the room model and then passed to
 * the screen.
 */
#include "lobby/rooms/BVVQuickCollection.h"

#include "core/BVCommon.h"
#include "session/BVLobbySessionLink.h"
#include "lobby/rooms/BVPMFilter.h"
#include "lobby/rooms/BVPMRoom.h"
#include "lobby/rooms/BVPMTablesQuick.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "lobby/rooms/BVVQuickTableCell.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "platform/scene/BVScene.h"
#include "ui/view/BVVScrollCell.h"

namespace BV::Lobby {

using Models::BVMTablePtr;
using Views::BVVScrollCellHolder;

void BVVQuickCollection::logTable(const char* what, const Models::BVMTable& table, int32_t position) const
{
    Common::BVCommon::log("BVSRoom", std::string(what) + " table " + std::to_string(table.id()) + " at " +
                                         std::to_string(position) + " bet " + std::to_string(table.m_bet) + " free " +
                                         std::to_string(table.m_placeFree));
}

// The list's node also holds the holder nodes as children, so emptying the vector alone would
// leave them in the scene. Each one is detached first; null entries are skipped.
void BVVQuickCollection::clearHolders()
{
    for (auto& h : places)
        if (auto n = h ? h->node() : nullptr)
            n->setParent(nullptr);
    places.clear();
}

// Gives null when there is no holder template or the built node carries no holder component.
// Callers store the null in places all the same, so the indexes behind it still match their
// positions.
std::shared_ptr<BVVScrollCellHolder> BVVQuickCollection::createCellHolder(const BVMTablePtr& table)
{
    if (!m_holderTemplate)
        return nullptr;
    auto n = m_holderTemplate->build();
    auto holder = n ? n->component<BVVScrollCellHolder>() : nullptr;
    if (!holder)
        return nullptr;
    // Occupied and free seats together give the table's size: 4 + 6 = 10 picks m_cellTemplate10 if
    // it is set. Another size, or a null table used as padding, gets m_cellTemplate.
    const bool ten = table && table->m_placeOccupied + table->m_placeFree == 10;
    holder->Prefab = ten && m_cellTemplate10 ? m_cellTemplate10 : m_cellTemplate;
    if (auto self = node()) {
        self->addChild(n);
        holder->setList(self->component<BVVQuickCollection>());
    }
    if (auto place = m_cellCollectionPlace.lock())
        holder->setScroll(place);
    holder->doSetItem(table);
    return holder;
}

// A negative position fills all visible holders, another value just that one. The table is looked
// up in the model when the callback runs, not when it is scheduled, so changes made later in the
// same frame are picked up.
void BVVQuickCollection::fillVisibleLater(int32_t position)
{
    auto self = node();
    auto* scene = self ? self->scene() : nullptr;
    if (!scene)
        return;
    // The node ends with the list: a fill still waiting then finds it gone and does nothing.
    std::weak_ptr<Platform::BVNode> guard = self;
    scene->atEndOfFrame([this, guard, position] {
        auto alive = guard.lock();
        if (!alive || !m_scene || !m_scene->m_proom || !m_scene->m_proom->m_presentationTables)
            return;
        const auto& presented = m_scene->m_proom->m_presentationTables->m_presentedTables;
        auto list = alive->component<BVVQuickCollection>();
        for (size_t i = 0; i < places.size(); ++i) {
            if (position >= 0 && static_cast<size_t>(position) != i)
                continue;
            auto& h = places[i];
            if (!h || !h->isVisible())
                continue;
            // A position the model no longer holds gives a null table, and the cell hides itself
            // on that.
            auto it = presented.find(static_cast<int32_t>(i));
            BVMTablePtr table = it == presented.end() ? nullptr : it->second;
            if (auto cell = h->getCell() ? h->getCell() : h->createCell()) {
                // The list must be set before the item: the cell's setItem reaches the room
                // through it to see whether its table is the selected one.
                cell->setList(list);
                h->setItem(table);
            }
        }
    });
}

// Filters the room's tables, fills the model with the result and makes a holder for each entry.
// The old holders go before the checks, so a list without a screen or room ends up empty rather
// than stale.
void BVVQuickCollection::update()
{
    clearHolders();
    if (!m_scene || !m_scene->m_proom || !m_scene->m_room)
        return;
    auto& proom = *m_scene->m_proom;
    auto tables = proom.filter(*m_scene->m_room);
    proom.fill(tables);
    if (!proom.m_presentationTables)
        return;
    for (const auto& [pos, t] : proom.m_presentationTables->m_presentedTables) {
        if (t)
            logTable("shows", *t, pos);
        places.push_back(createCellHolder(t));
    }
    fillVisibleLater();
}

// A table the filters reject does not reach the model. A negative position from the model means
// there is nothing to show, and the list stays as it is.
void BVVQuickCollection::addTable(const BVMTablePtr& table)
{
    if (!m_scene || !m_scene->m_proom || !table || !m_scene->m_proom->isSatisfyFilteringCriteriaWithTable(*table))
        return;
    int32_t pos = m_scene->m_proom->addToPresentationModel(table);
    if (pos >= 0)
        doAddTable(table, pos);
}

// Reuses the holder at the position, or grows the list up to it. With 3 holders and position 5,
// the loop pads indexes 3 and 4 with empty holders and the table lands at index 5.
void BVVQuickCollection::doAddTable(const BVMTablePtr& table, int32_t position)
{
    logTable("adds", *table, position);
    const auto at = static_cast<size_t>(position);
    if (at < places.size()) {
        // Inactive holders before the position are switched on as well, not just the target.
        for (size_t i = 0; i <= at; ++i)
            if (auto n = places[i] ? places[i]->node() : nullptr; n && !n->activeSelf())
                n->setActive(true);
        if (places[at])
            places[at]->doSetItem(table);
    } else {
        while (places.size() < at)
            places.push_back(createCellHolder(nullptr));
        places.push_back(createCellHolder(table));
    }
    fillVisibleLater(position);
}

// The holder stays in places without a table, so later positions do not shift and an addition at
// this position can use it again.
void BVVQuickCollection::emptyHolder(int32_t position)
{
    const auto at = static_cast<size_t>(position);
    if (at >= places.size() || !places[at])
        return;
    // A visible cell hides at once; one out of view hides when it next shows.
    if (places[at]->isVisible())
        places[at]->setItem(nullptr);
    else
        places[at]->doSetItem(nullptr);
}

void BVVQuickCollection::deleteTable(const BVMTablePtr& table)
{
    if (!m_scene || !m_scene->m_proom || !m_scene->m_proom->containsTableInPresentationModel(table))
        return;
    auto& proom = *m_scene->m_proom;
    // Selection and info panel are cleared along with the table; otherwise the panel would go on
    // describing a table that has left the list.
    if (proom.isSelect(table)) {
        proom.dropSelection();
        m_scene->hideTableInfo();
    }
    int32_t pos = proom.removeFromPresentationModel(table);
    if (pos < 0)
        return;
    logTable("drops", *table, pos);
    emptyHolder(pos);
}

// With a filter on, a change can move a table in or out of the list: newly fitting it is added, no
// longer fitting it is dropped, and absent and unfitting it is ignored. A table that is present
// and still fits, or any table when no filter is on, goes on to the update in place.
void BVVQuickCollection::updateTable(const BVMTablePtr& table, bool placesFreeChanged)
{
    if (!m_scene || !m_scene->m_proom || !table)
        return;
    auto& proom = *m_scene->m_proom;
    const bool present = proom.containsTableInPresentationModel(table);
    const bool fits = proom.isSatisfyFilteringCriteriaWithTable(*table);
    if (proom.isFilter()) {
        if (!present && !fits)
            return;
        if (fits && !present) {
            int32_t pos = proom.addToPresentationModel(table);
            if (pos >= 0)
                doAddTable(table, pos);
            return;
        }
        if (present && !fits) {
            int32_t pos = proom.removeFromPresentationModel(table);
            if (pos >= 0) {
                logTable("drops", *table, pos);
                emptyHolder(pos);
            }
            return;
        }
    }
    int32_t pos = proom.updateInPresentationModel(table);
    if (pos < 0)
        return;
    logTable("updates", *table, pos);
    const auto at = static_cast<size_t>(pos);
    // A holder that has not made its cell yet gives null here, and there is nothing to redraw.
    if (at < places.size() && places[at])
        if (auto cell = std::dynamic_pointer_cast<BVVQuickTableCell>(places[at]->getCell()))
            cell->update(placesFreeChanged);
}

// The first entry of m_bets is taken as the lowest, so the bets must be in ascending order. With a
// first bet of 500, a balance of 400 resets the filter and 500 leaves it. No session counts as a
// balance of 0. The list is not rebuilt here.
void BVVQuickCollection::resetFilters()
{
    if (!m_scene || !m_scene->m_proom || !m_scene->m_room)
        return;
    const auto& bets = m_scene->m_room->m_bets;
    auto server = Modules::BVLobbySessionLink::current();
    if (!bets || bets->empty() || (server ? server->balance() : 0) >= bets->front())
        return;
    for (auto& f : m_scene->m_proom->m_filters)
        if (f->className() == "BVPMFilterSuitable")
            f->m_currentStateOfTheContent = 0;
}

void BVVQuickCollection::destroyList()
{
    clearHolders();
}

// ---- Touches

void BVVQuickCollection::deSelectCells()
{
    for (auto& h : places)
        if (auto cell = h ? std::dynamic_pointer_cast<BVVQuickTableCell>(h->getCell()) : nullptr)
            cell->deSelectCell();
}

void BVVQuickCollection::onCellTouch(const BVMTablePtr& table, BVVQuickTableCell* cell)
{
    // The previous cell is dimmed before the new one is lit, so touching the selected cell again
    // leaves it lit.
    if (auto previous = m_selectedCell.lock())
        previous->deSelectCell();
    if (cell) {
        // The raw pointer cannot be held weakly, so the owning pointer is fetched from the cell's
        // node.
        if (auto n = cell->node())
            m_selectedCell = n->component<BVVQuickTableCell>();
        cell->selectCell();
    }
    if (!m_scene || !m_scene->m_proom)
        return;
    m_scene->m_proom->rememberSelection(table);
    m_scene->showTableInfo(table, false);
    m_scene->updateTextInvintations();
}

// The selection, the location and m_wantToWatch are all set before open(). The flag lives on the
// table and may still be true from an earlier watch, and the password window reads it for its
// caption.
void BVVQuickCollection::onCellPlayTouch(const BVMTablePtr& table)
{
    if (!m_scene || !table)
        return;
    m_scene->m_proom->rememberSelection(table);
    m_scene->updateLocationPlay();
    table->m_wantToWatch = false;
    m_scene->open(table);
}

void BVVQuickCollection::onCellPlayPassTouch(const BVMTablePtr& table)
{
    if (!m_scene || !table)
        return;
    m_scene->m_proom->rememberSelection(table);
    table->m_wantToWatch = false;
    m_scene->updateLocationPlayPass();
    m_scene->open(table);
}

// The watching counterpart: m_wantToWatch must be true before open(), or the table would be opened
// as one to play at.
void BVVQuickCollection::onCellWatchTouch(const BVMTablePtr& table)
{
    if (!m_scene || !table)
        return;
    m_scene->m_proom->rememberSelection(table);
    m_scene->updateLocationWatch();
    table->m_wantToWatch = true;
    m_scene->open(table);
}

void BVVQuickCollection::onCellWatchPassTouch(const BVMTablePtr& table)
{
    if (!m_scene || !table)
        return;
    m_scene->m_proom->rememberSelection(table);
    m_scene->updateLocationWatchPass();
    table->m_wantToWatch = true;
    m_scene->open(table);
}

} // namespace BV::Lobby
