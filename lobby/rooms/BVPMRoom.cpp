/*
 * Holds the filters of one room, saves and restores their choices per user, and passes table lists
 * to a presentation object. setRoom builds the set and loads the saved indices; after that
 * changeFilter steps a choice and isSatisfyFilteringCriteriaWithTable asks the filters in turn.
 * For the "nardid" handle, a change of the Mars filter also swaps the list of a
 * BVPMFilterNardidBets, if the set has one. The presentation object is chosen once, in the
 * constructor, and gets a pointer back to this room; without one, the list calls return empty
 * results, null or -1.
 */
#include "lobby/rooms/BVPMRoom.h"

#include "common/file/BVFileString.h"
#include "core/BVCommon.h"
#include "core/BVGameRows.h"
#include "lobby/rooms/BVPMFilters.h"
#include "lobby/rooms/BVPMTablesQuick3.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"

#include <algorithm>

namespace BV::Lobby {

using Models::BVMRoom;
using Models::BVMRoomPtr;
using Models::BVMTable;
using Models::BVMTablePtr;

namespace {

// A handle with no game row gets the places filter, and a room with no places list gets one whose
// sole choice is "no filtering".
BVPMFilterPtr gameFilter(const BVMRoom& room)
{
    using Common::BVRoomFilter;
    const Common::BVGameRow* row = Common::gameRow(room.m_handle);
    const std::vector<int32_t> choices = row ? row->filterChoices : std::vector<int32_t>{};
    switch (row ? row->filter : BVRoomFilter::places) {
    case BVRoomFilter::nardidMars:
        return std::make_shared<BVPMFilterNardidMars>(choices);
    case BVRoomFilter::nardikType:
        return std::make_shared<BVPMFilterNardikType>(choices);
    case BVRoomFilter::prefGameType:
        return std::make_shared<BVPMFilterPrefGameType>(choices);
    case BVRoomFilter::thousandGameType:
        return std::make_shared<BVPMFilterThousandGameType>(choices);
    case BVRoomFilter::times:
        return std::make_shared<BVPMFilterShashkiTimes>(choices);
    case BVRoomFilter::ugolkiGameType:
        return std::make_shared<BVPMFilterUgolkiGameType>(choices);
    case BVRoomFilter::places:
        break;
    }
    return std::make_shared<BVPMFilterPlaces>(room.m_places ? *room.m_places : std::vector<int32_t>{});
}

int32_t valueOf(const BVPMFilter::Value& v)
{
    const auto* n = std::get_if<int32_t>(&v);
    return n ? *n : 0;
}

// Returns the first match or -1. Text entries count as 0 through valueOf.
int32_t indexIn(const std::vector<BVPMFilter::Value>& list, int32_t v)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (valueOf(list[i]) == v)
            return static_cast<int32_t>(i);
    return -1;
}

} // namespace

BVPMRoom::BVPMRoom(int32_t type) : BVObject("BVPMRoom")
{
    // Any other type leaves the pointer null, which the presentation calls below check for.
    if (type == oneColumn)
        m_presentationTables = std::make_unique<BVPMTablesQuick>(this);
    else if (type == threeColumns)
        m_presentationTables = std::make_unique<BVPMTablesQuick3>(this);
}

BVPMRoom::~BVPMRoom() = default;

// ---- Room and filters

void BVPMRoom::setRoom(const BVMRoomPtr& room, int32_t userId)
{
    // Cleared before the null check, so a null room ends with no filters and every table passes.
    m_filters.clear();
    m_room = room;
    m_userId = userId;
    if (!room)
        return;
    // The position in this list is part of the saved file's name, so reordering the filters would
    // load one filter's saved choice into another.
    m_filters.push_back(gameFilter(*room));
    m_filters.push_back(std::make_shared<BVPMFilterSuitable>());
    m_filters.push_back(std::make_shared<BVPMFilterRangeBets>(std::vector<std::string>{"0-200", "200-5000", "5000+"}));
    // Needs m_room and m_userId set already, since both go into the file names.
    readFilter();
}

std::string BVPMRoom::filterFileName(size_t index) const
{
    // The handle becomes part of a path, so one that isSafeName rejects yields "", which reading
    // and saving both skip. User 7, handle "nardid" and index 1 give
    // "userData/user7/nardidfilter1".
    if (!m_room || !Common::File::BVFile::isSafeName(m_room->m_handle))
        return {};
    return "userData/user" + std::to_string(m_userId) + "/" + m_room->m_handle + "filter" + std::to_string(index);
}

void BVPMRoom::readFilter()
{
    for (size_t i = 0; i < m_filters.size(); ++i) {
        auto& f = *m_filters[i];
        // Reset first, so a missing, empty or unreadable file means no filtering.
        f.m_currentStateOfTheContent = 0;
        std::string name = filterFileName(i);
        if (name.empty() || !Common::File::BVFile::isExist(name))
            continue;
        Common::File::BVFileString file;
        if (!file.load(name) || !file.contentString() || file.contentString()->empty())
            continue;
        int32_t index = Common::BVCommon::stringToInt(*file.contentString());
        // The stake filter has four entries, so 1 to 3 are accepted; a saved 4 is logged and the
        // choice stays 0. A saved 0 is normal and isn't logged.
        if (index > 0 && index < f.count())
            f.m_currentStateOfTheContent = index;
        else if (index != 0)
            logWrn("saved filter " + name + " out of range: " + std::to_string(index));
    }
    if (m_room && m_room->m_handle == "nardid")
        for (const auto& f : m_filters)
            if (std::dynamic_pointer_cast<BVPMFilterNardidMars>(f)) {
                // There is no earlier choice to convert from here, so this picks the list directly
                // and bypasses coupleMars.
                setMarsBets(f->m_currentStateOfTheContent);
                break;
            }
}

void BVPMRoom::saveFilter() const
{
    // Zero is written too, otherwise a dropped filter would return on the next load. A failed file
    // is logged and the rest are still saved.
    for (size_t i = 0; i < m_filters.size(); ++i) {
        std::string name = filterFileName(i);
        if (name.empty())
            continue;
        Common::File::BVFileString file;
        file.contentStringSet(std::to_string(m_filters[i]->m_currentStateOfTheContent));
        if (!file.save(name))
            logErr("save filter failed: " + name);
    }
}

void BVPMRoom::changeFilter(const BVPMFilterPtr& filter)
{
    // The count test also keeps the modulo below from dividing by zero.
    if (!filter || filter->count() == 0)
        return;
    // The old index is kept because coupleMars needs both ends of the change. With four entries, 3
    // wraps to 0. Nothing is saved here; that takes a call to saveFilter.
    int32_t from = filter->m_currentStateOfTheContent;
    filter->m_currentStateOfTheContent = (from + 1) % filter->count();
    if (m_room && m_room->m_handle == "nardid" && std::dynamic_pointer_cast<BVPMFilterNardidMars>(filter))
        coupleMars(from, filter->m_currentStateOfTheContent);
}

void BVPMRoom::dropFilter(const BVPMFilterPtr& filter)
{
    if (filter)
        filter->m_currentStateOfTheContent = 0;
}

bool BVPMRoom::isFilter() const
{
    return std::any_of(m_filters.begin(), m_filters.end(), [](const auto& f) { return f->isFilter(); });
}

// A table must pass all filters; an empty set passes it.
bool BVPMRoom::isSatisfyFilteringCriteriaWithTable(const BVMTable& table) const
{
    for (const auto& f : m_filters)
        if (!f->isSatisfy(table))
            return false;
    return true;
}

// Puts the bet list for a Mars choice into the first bets filter: 0 all, 1 doubled, 2 as given.
// Another value, such as -1, builds the lists without swapping.
void BVPMRoom::setMarsBets(int32_t choice)
{
    for (const auto& f : m_filters) {
        auto bets = std::dynamic_pointer_cast<BVPMFilterNardidBets>(f);
        if (!bets)
            continue;
        // Built once, from the list the filter was created with. {0, 50, 100} gives doubled {0,
        // 100, 200} and combined {0, 50, 100, 200}; indexIn drops the repeats.
        if (bets->m_contentWithoutMars.empty()) {
            bets->m_contentWithoutMars = bets->m_content;
            bets->m_contentWithMars.clear();
            bets->m_contentAll.clear();
            for (const auto& v : bets->m_content)
                bets->m_contentWithMars.emplace_back(valueOf(v) * 2);
            for (const auto& v : bets->m_content)
                for (int32_t x : {valueOf(v), valueOf(v) * 2})
                    if (indexIn(bets->m_contentAll, x) < 0)
                        bets->m_contentAll.emplace_back(x);
        }
        if (choice == 2)
            bets->m_content = bets->m_contentWithoutMars;
        else if (choice == 1)
            bets->m_content = bets->m_contentWithMars;
        else if (choice == 0)
            bets->m_content = bets->m_contentAll;
        // The lists differ in length, so an index past the new end falls back to no filtering.
        if (bets->m_currentStateOfTheContent >= bets->count())
            bets->m_currentStateOfTheContent = 0;
        return;
    }
}

void BVPMRoom::coupleMars(int32_t from, int32_t to)
{
    std::shared_ptr<BVPMFilterNardidBets> bets;
    for (const auto& f : m_filters)
        if ((bets = std::dynamic_pointer_cast<BVPMFilterNardidBets>(f)))
            break;
    if (!bets)
        return;
    setMarsBets(-1); // builds the three lists on first use, leaves the choices as they are
    // The plain and doubled lists match position by position, so between them the index stays and
    // the bet changes: index 1 goes from 50 to 100.
    bool parallel = (from == 1 || from == 2) && (to == 1 || to == 2);
    if (!parallel) {
        // Read before the final setMarsBets, while m_content is still the list the index refers
        // to.
        int32_t v = bets->currentNumber();
        int32_t index = 0;
        // Looks for the same bet first, then its counterpart, then falls back to 0. With the lists
        // above, moving from all to doubled with 50 chosen finds no 50, so it takes 100 at index
        // 1.
        auto find = [&](const std::vector<BVPMFilter::Value>& list, int32_t alt) {
            int32_t i = indexIn(list, v);
            if (i < 0)
                i = indexIn(list, alt);
            return i < 0 ? 0 : i;
        };
        if (to == 2)
            index = find(bets->m_contentWithoutMars, v / 2);
        else if (to == 1)
            index = find(bets->m_contentWithMars, v * 2);
        else if (to == 0)
            index = std::max(0, indexIn(bets->m_contentAll, v));
        bets->m_currentStateOfTheContent = index;
    }
    setMarsBets(to);
}

// ---- Presentation

void BVPMRoom::fill(std::vector<BVMTablePtr>& tables)
{
    if (m_presentationTables)
        m_presentationTables->fill(tables);
}

std::vector<BVMTablePtr> BVPMRoom::filter(const std::vector<BVMTablePtr>& tables) const
{
    // Without a presentation object the result is empty, not the unfiltered input.
    return m_presentationTables ? m_presentationTables->filter(tables) : std::vector<BVMTablePtr>{};
}

std::vector<BVMTablePtr> BVPMRoom::filter(const BVMRoom& room) const
{
    std::vector<BVMTablePtr> all;
    all.reserve(room.m_tables.size());
    // Tables are passed on in the iteration order of m_tables.
    for (const auto& [id, t] : room.m_tables)
        all.push_back(t);
    return filter(all);
}

int32_t BVPMRoom::addToPresentationModel(const BVMTablePtr& table)
{
    return m_presentationTables ? m_presentationTables->addToPresentationModel(table) : -1;
}

int32_t BVPMRoom::removeFromPresentationModel(const BVMTablePtr& table)
{
    return m_presentationTables ? m_presentationTables->removeFromPresentationModel(table) : -1;
}

int32_t BVPMRoom::updateInPresentationModel(const BVMTablePtr& table)
{
    return m_presentationTables ? m_presentationTables->updateInPresentationModel(table) : -1;
}

BVMTablePtr BVPMRoom::findTableInPresentationModelWithId(int32_t id) const
{
    return m_presentationTables ? m_presentationTables->findTableInPresentationModelWithId(id) : nullptr;
}

int32_t BVPMRoom::indexOfTableInPresentationModelWithId(int32_t id) const
{
    return m_presentationTables ? m_presentationTables->indexOfTableInPresentationModelWithId(id) : -1;
}

bool BVPMRoom::containsTableInPresentationModel(const BVMTablePtr& table) const
{
    return m_presentationTables && m_presentationTables->containsTableInPresentationModel(table);
}

void BVPMRoom::clean()
{
    if (m_presentationTables)
        m_presentationTables->clean();
}

// ---- Selection

bool BVPMRoom::rememberSelection(const BVMTablePtr& table)
{
    // A null table leaves the earlier selection as it was.
    if (!table)
        return false;
    m_idSelectedTableForRoom = table->id();
    return true;
}

bool BVPMRoom::isSelect(const BVMTablePtr& table) const
{
    // Compared by id, so another object for the same table still counts as selected.
    return table && table->id() == m_idSelectedTableForRoom;
}

BVMTablePtr BVPMRoom::tableSelect() const
{
    // Searches the presentation model, not the room's own tables, so the id can be remembered
    // while this returns null.
    return findTableInPresentationModelWithId(m_idSelectedTableForRoom);
}

} // namespace BV::Lobby
