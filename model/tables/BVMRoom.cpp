/*
 * Models a lobby room from its path and fills its tables from server elements. setPath derives
 * handle, id, name and game options in one go, whereas the constructor from id and handle builds
 * only path and options and leaves the name empty. Room-list elements pass through
 * updateTableModelByData, which checks id and bet before it touches m_tables and then lets the
 * table read its own description.
 */
#include "model/tables/BVMRoom.h"

#include "core/BVCommon.h"
#include "core/BVGameRows.h"
#include "model/tables/BVMTable.h"
#include "model/tables/BVTableText.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace BV::Models {

using Common::BVCommon;
using Common::BVDataPtr;

namespace {

const std::vector<int32_t> kDefaultPrices{2500,   10000,   20000,    50000,    100000,
                                          500000, 2500000, 10000000, 25000000, 50000000};

// Bridge has no game in this build, but its rooms' create screen still offers its one seat count.
const std::vector<int32_t> kBridgePlaces{4};

std::string slashesToUnderscores(std::string text)
{
    std::replace(text.begin(), text.end(), '/', '_');
    return text;
}

} // namespace

BVMRoom::BVMRoom() : BVMObject("BVMRoom") {}

BVMRoom::BVMRoom(int32_t id, const std::string& handle) : BVMObject("BVMRoom", id), m_handle(handle)
{
    updatePath();
}

BVMRoom::BVMRoom(const std::string& path) : BVMObject("BVMRoom")
{
    setPath(path);
}

BVMRoomPtr BVMRoom::bvRoom()
{
    return std::make_shared<BVMRoom>();
}

void BVMRoom::setPath(const std::string& path)
{
    std::string text = path;
    auto parts = TableText::split(text, '/');
    // Up to two parts means no full path: "bridge.3" becomes "/bridge/3" and splits into "",
    // "bridge" and "3". A text such as "a.b.c" gives four parts and is dropped before any field
    // changes.
    if (parts.size() <= 2) {
        std::string dotted = text;
        std::replace(dotted.begin(), dotted.end(), '.', '/');
        text = "/" + dotted;
        parts = TableText::split(text, '/');
    }
    if (parts.size() != 3 || !parts[0].empty())
        return;
    m_handle = parts[1];
    setId(BVCommon::stringToInt(parts[2]));
    m_path = text;
    // updateName builds its first key from m_path, so the path has to be stored before it runs.
    updateName();
    updateConventionParameters();
}

void BVMRoom::updatePath()
{
    m_path = "/" + m_handle + "/" + std::to_string(id());
    updateConventionParameters();
}

void BVMRoom::updateName()
{
    // The most specific name wins: first that of the single room, for example games._bridge_3,
    // then that of the game, games.bridge, then a general text.
    m_name = localizable("games." + slashesToUnderscores(m_path), "");
    if (m_name.empty())
        m_name = localizable("games." + slashesToUnderscores(m_handle), "");
    if (m_name.empty())
        m_name = localizable("games.UnknownGame", "Unknown");
}

// Without a game row, or with a row that lists no places, one chip and the default prices apply. A
// row with places supplies its own chip count, and its prices only if it has some.
void BVMRoom::updateConventionParameters()
{
    std::vector<int32_t> places;
    std::vector<int32_t> chips{1};
    std::vector<int32_t> prices = kDefaultPrices;
    if (const Common::BVGameRow* game = Common::gameRow(m_handle)) {
        places = game->places;
        if (!places.empty()) {
            chips = {game->chips};
            if (!game->prices.empty())
                prices = game->prices;
        }
    } else if (m_handle == "bridge") {
        places = kBridgePlaces;
    }
    // Multiplies each price by each chip count, in price order: prices 2500 and 10000 with 2 chips
    // make bets 5000 and 20000. This must run before the vectors are moved into the fields.
    std::vector<int32_t> bets;
    for (int32_t price : prices)
        for (int32_t count : chips)
            bets.push_back(price * count);
    m_places = std::move(places);
    m_chcn = std::move(chips);
    m_chpr = std::move(prices);
    m_bets = std::move(bets);
}

std::string BVMRoom::path(const std::string& separator) const
{
    if (separator == "/")
        return m_path;
    return id() < 1 ? m_handle : m_handle + separator + std::to_string(id());
}

int32_t BVMRoom::CompareTo(const BVMRoom* other) const
{
    if (other == this)
        return 0;
    if (!other)
        return 1;
    const std::string mine = localizable("games." + m_handle, m_name);
    const std::string theirs = other->localizable("games." + other->m_handle, other->m_name);
    const int c = mine.compare(theirs);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

BVMTablePtr BVMRoom::table(int32_t id) const
{
    auto it = m_tables.find(id);
    return it == m_tables.end() ? nullptr : it->second;
}

BVMTablePtr BVMRoom::updateTableModelByData(const BVDataPtr& element, bool& placesFreeChanged)
{
    placesFreeChanged = false;
    if (!element) {
        logErr("room list: table element missing");
        return nullptr;
    }
    const auto tableId = tableIdOf(element);
    if (!tableId)
        return nullptr;
    const auto desc2 = element->attrStr("desc2");
    const std::string desc = desc2 ? *desc2 : element->attrStr("desc").value_or("");
    // The bet is field 6 of both descriptions; a description too short is refused below.
    const auto fields = TableText::split(desc, ';');
    // Refusing before the lookup leaves a known table with its old values and creates none for a
    // bad element.
    if (fields.size() > 6 && !TableText::count(fields[6])) {
        logErr("room list: table " + std::to_string(*tableId) + " with bet \"" + fields[6] + "\" refused");
        return nullptr;
    }
    const std::string users = element->attrStr("users").value_or("");
    const int32_t tid = *tableId;
    auto found = table(tid);
    if (!found) {
        found = std::make_shared<BVMTable>();
        found->setHandle(m_handle);
        found->setRoom(id());
        found->setId(tid);
        m_tables[tid] = found;
    }
    // Taken before the description is read; a new table starts at 0, so it reports a change when
    // its description yields another free count.
    const int32_t free = found->m_placeFree;
    const auto status = element->attrStr("status");
    if (desc2)
        found->updateTableModelByStringData2(*desc2, status, users);
    else
        found->updateTableModelByStringData(element->attrStr("desc").value_or(""), status);
    placesFreeChanged = found->m_placeFree != free;
    return found;
}

std::optional<int32_t> BVMRoom::tableIdOf(const BVDataPtr& element) const
{
    const auto text = element ? element->attrStr("id") : std::nullopt;
    auto id = TableText::count(text);
    if (!id)
        logErr("room list: table id \"" + text.value_or("") + "\" refused");
    return id;
}

void BVMRoom::updateTableModelsByData(const BVDataPtr& tables)
{
    // Cleared before the null check, so a missing element empties the list. Two children with the
    // same id share one table, and the later one is read over the earlier.
    m_tables.clear();
    if (!tables)
        return;
    bool changed = false;
    for (int32_t i = 0; i < tables->nodeCount(); ++i)
        updateTableModelByData(tables->node(i), changed);
}

} // namespace BV::Models
