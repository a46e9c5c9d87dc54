/*
 * Keeps the seats and the user lists of a table in step. Seats sit in m_places by number, the seat
 * with id p at index p - 1; creating, swapping and reordering maintain this, and placeById relies
 * on it. A seated user is both in m_players, once, and in m_user of each seat held, so seating and
 * unseating change both and then recount the free places. Users are looked up by id, while seats
 * are recognised by pointer.
 */
#include "model/tables/BVMTable.h"

#include "core/BVCommon.h"
#include "core/BVGameRows.h"
#include "model/cache/BVGameHandles.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVTableText.h"
#include "model/users/BVMUser.h"

#include <algorithm>
#include <set>

namespace BV::Models {

using Common::BVCommon;

BVMTable::BVMTable() : BVMObject("BVMTable"), m_convention(std::make_shared<BVMConvention>(this)) {}

BVMTable::BVMTable(const std::string& path) : BVMTable()
{
    setPath(path);
    // A text of another form leaves the table nowhere, and its path says so.
    if (m_path.empty())
        m_path = "/" + m_handle + "/" + std::to_string(m_room) + "/" + std::to_string(id());
}

BVMTable::BVMTable(const std::string& handle, int32_t room, int32_t id) : BVMTable()
{
    m_handle = handle;
    m_room = room;
    setId(id);
}

BVMTable::BVMTable(const BVMTable& t)
    : BVMObject("BVMTable"), m_wantToQuickPlay(t.m_wantToQuickPlay), m_wantToWatch(t.m_wantToWatch),
      m_wantToPlayOnPlace(t.m_wantToPlayOnPlace), m_waiters(t.m_waiters), m_players(t.m_players),
      m_watchers(t.m_watchers), m_exiters(t.m_exiters), m_placeOccupied(t.m_placeOccupied),
      m_placeFree(t.m_placeFree), m_bet(t.m_bet), m_chipPrice(t.m_chipPrice), m_chipCount(t.m_chipCount),
      m_fee(t.m_fee), m_private(t.m_private), m_observe(t.m_observe), m_turnTime(t.m_turnTime),
      m_gameTime(t.m_gameTime), m_expandCustom(t.m_expandCustom), m_customs2(t.m_customs2),
      m_expandCustoms2(t.m_expandCustoms2), m_password(t.m_password), m_status(t.m_status),
      m_data(t.m_data ? t.m_data->clone() : nullptr), m_gameNode(t.m_gameNode ? t.m_gameNode->clone() : nullptr),
      m_handle(t.m_handle), m_room(t.m_room), m_convention(std::make_shared<BVMConvention>(this))
{
    for (const auto& place : t.m_places)
        m_places.push_back(std::make_shared<BVMPlace>(*place));
    // The id is set in the body, once handle and room are copied, since a virtual call made while
    // the base class is being constructed would not reach this class's onIndexChange.
    setId(t.id());
}

BVMTable::~BVMTable()
{
    // The convention is shared and may outlive the table, so its pointer back to the table is
    // cleared here.
    m_convention->m_table = nullptr;
}

// ---- Identity

void BVMTable::rebuildPath()
{
    // A table that stands nowhere has no path, as a new one; see clean().
    if (m_handle.empty() && m_room == 0 && id() == 0)
        m_path.clear();
    else
        m_path = "/" + m_handle + "/" + std::to_string(m_room) + "/" + std::to_string(id());
}

std::string BVMTable::statusCode() const
{
    return m_status.substr(0, m_status.find_first_of(":;"));
}

void BVMTable::setPath(const std::string& path)
{
    auto parts = TableText::split(path, '/');
    if (parts.size() != 4 || !parts[0].empty())
        return;
    m_handle = parts[1];
    m_room = BVCommon::stringToInt(parts[2]);
    setId(BVCommon::stringToInt(parts[3]));
    // Stored after setId, because an id change rebuilds the path from the numbers; this assignment
    // keeps the text as it was given.
    m_path = path;
}

void BVMTable::setHandle(const std::string& handle)
{
    m_handle = handle;
    rebuildPath();
}

void BVMTable::setRoom(int32_t room)
{
    m_room = room;
    rebuildPath();
}

void BVMTable::onIndexChange()
{
    rebuildPath();
}

void BVMTable::clean()
{
    // Handle and room go first, so that the path rebuilt on the id change finds nothing left to
    // name and is cleared too.
    m_handle.clear();
    m_room = 0;
    setId(0);
    m_wantToWatch = false;
    m_wantToPlayOnPlace = -1;
    m_places.clear();
    m_waiters.clear();
    m_players.clear();
    m_watchers.clear();
    m_exiters.clear();
    m_placeOccupied = 0;
    m_placeFree = 0;
    m_bet = 0;
    m_chipPrice = 0;
    m_chipCount = 0;
    m_fee = 0;
    m_turnTime = 0;
    m_gameTime = 0;
    m_private = false;
    m_observe = true;
    m_data = nullptr;
    m_gameNode = nullptr;
    m_expandCustom.clear();
    m_customs2.clear();
    m_expandCustoms2.clear();
    m_password.clear();
    m_status.clear();
    m_convention->clean();
}

int32_t BVMTable::gameId() const
{
    return BVGameHandles::gameId(m_handle);
}

BVMRoomPtr BVMTable::roomModel() const
{
    auto room = std::make_shared<BVMRoom>();
    // Set as plain fields, without updatePath or updateName, so the room carries only handle and
    // id; its path, name and options stay empty.
    room->m_handle = m_handle;
    room->setId(m_room);
    return room;
}

// ---- User lists

BVMUserPtr BVMTable::at(const std::vector<BVMUserPtr>& list, int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(list.size()) ? list[index] : nullptr;
}

BVMUserPtr BVMTable::byId(const std::vector<BVMUserPtr>& list, int32_t uid)
{
    for (const auto& user : list)
        if (user && user->id() == uid)
            return user;
    return nullptr;
}

BVMUserPtr BVMTable::removeFirst(std::vector<BVMUserPtr>& list, int32_t uid)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it && (*it)->id() == uid) {
            // Holds the user past the erase, which destroys the list's own pointer. The return
            // follows at once because the iterator is no longer valid, so a second entry with this
            // id stays.
            auto user = *it;
            list.erase(it);
            return user;
        }
    return nullptr;
}

// Adds without looking for an entry with the same id, as watcherAdd and exiterAdd do; of the four,
// playerAdd(uid) alone checks for one first.
BVMUserPtr BVMTable::waiterAdd(int32_t uid)
{
    auto user = BVMUser::bvUser(uid);
    m_waiters.push_back(user);
    return user;
}

BVMUserPtr BVMTable::playerAdd(int32_t uid)
{
    if (auto existing = playerById(uid))
        return existing;
    auto user = BVMUser::bvUser(uid);
    m_players.push_back(user);
    return user;
}

BVMUserPtr BVMTable::watcherAdd(int32_t uid)
{
    auto user = BVMUser::bvUser(uid);
    m_watchers.push_back(user);
    return user;
}

BVMUserPtr BVMTable::exiterAdd(int32_t uid)
{
    auto user = BVMUser::bvUser(uid);
    m_exiters.push_back(user);
    updatePlaceFree();
    return user;
}

BVMUserPtr BVMTable::exiterDel(int32_t uid)
{
    auto user = removeFirst(m_exiters, uid);
    if (user)
        updatePlaceFree();
    return user;
}

BVMUserPtr BVMTable::user(int32_t uid) const
{
    for (const auto* list : {&m_waiters, &m_players, &m_watchers, &m_exiters})
        if (auto found = byId(*list, uid))
            return found;
    return nullptr;
}

// ---- Seats

BVMPlacePtr BVMTable::place(int32_t index) const
{
    return index >= 0 && index < placeCount() ? m_places[index] : nullptr;
}

BVMPlacePtr BVMTable::placeById(int32_t pid) const
{
    // Place ids start at 1, so id 0 becomes index -1 and is turned away by place().
    return place(pid - 1);
}

BVMUserPtr BVMTable::playerByPlaceId(int32_t pid) const
{
    auto seat = placeById(pid);
    return seat ? seat->m_user : nullptr;
}

std::vector<BVMPlacePtr> BVMTable::placesForPlayerWithId(int32_t uid) const
{
    std::vector<BVMPlacePtr> out;
    for (const auto& seat : m_places)
        if (seat->m_user && seat->m_user->id() == uid)
            out.push_back(seat);
    return out;
}

BVMPlacePtr BVMTable::lastPlaceForPlayerWithId(int32_t uid) const
{
    auto seats = placesForPlayerWithId(uid);
    return seats.empty() ? nullptr : seats.back();
}

bool BVMTable::ownsPlace(const BVMPlacePtr& seat) const
{
    return seat && std::find(m_places.begin(), m_places.end(), seat) != m_places.end();
}

BVMUserPtr BVMTable::playerAdd(int32_t uid, int32_t pid)
{
    auto seat = placeById(pid);
    // An occupied seat is refused even when the same user already sits there, so a repeated call
    // gives null and changes nothing.
    if (!seat || seat->m_user)
        return nullptr;
    auto user = playerAdd(uid);
    seat->m_user = user;
    seat->m_userData = nullptr;
    updatePlaceFree();
    return user;
}

BVMUserPtr BVMTable::playerSeat(int32_t uid, int32_t pid)
{
    auto seat = placeById(pid);
    // The target is checked before another seat is freed; otherwise an announcement for a taken or
    // absent place would leave the player without a seat.
    if (!seat || seat->m_user)
        return nullptr;
    if (!playersHoldSeveralPlaces())
        for (const auto& other : m_places)
            if (other != seat && other->m_user && other->m_user->id() == uid) {
                logMsg("player " + std::to_string(uid) + " moves from place " + std::to_string(other->id()) +
                       " to place " + std::to_string(pid));
                // The player stays in m_players, where playerAdd finds them again; the recount
                // made there also covers the seat freed here.
                other->m_user = nullptr;
                other->m_userData = nullptr;
            }
    return playerAdd(uid, pid);
}

bool BVMTable::playersHoldSeveralPlaces() const
{
    const Common::BVGameRow* game = Common::gameRow(m_handle);
    return game && game->severalPlaces;
}

void BVMTable::seatFromWire(int32_t uid, int32_t pid, const char* form)
{
    if (!placeById(pid)) {
        logErr(std::string(form) + ": place " + std::to_string(pid) + " of user " + std::to_string(uid) +
               " not at this table");
        return;
    }
    playerAdd(uid, pid);
}

BVMUserPtr BVMTable::playerDelFromPlace(int32_t uid, const BVMPlacePtr& seat)
{
    auto user = playerById(uid);
    if (!user || !ownsPlace(seat))
        return nullptr;
    // Counted while the seat is still taken: a player on places 2 and 5 who leaves 2 stays in
    // m_players, and goes from the list with the last place.
    if (placesForPlayerWithId(uid).size() == 1)
        removeFirst(m_players, uid);
    seat->m_user = nullptr;
    seat->m_userData = nullptr;
    updatePlaceFree();
    return user;
}

BVMUserPtr BVMTable::playerDelFromPlaceId(int32_t uid, int32_t pid)
{
    auto seat = placeById(pid);
    return seat ? playerDelFromPlace(uid, seat) : nullptr;
}

BVMUserPtr BVMTable::playerDel(int32_t uid)
{
    auto user = playerById(uid);
    if (!user)
        return nullptr;
    auto seats = placesForPlayerWithId(uid);
    removeFirst(m_players, uid);
    for (const auto& seat : seats) {
        seat->m_user = nullptr;
        seat->m_userData = nullptr;
    }
    updatePlaceFree();
    return user;
}

bool BVMTable::swapPlace(const BVMPlacePtr& oldPlace, const BVMPlacePtr& newPlace)
{
    if (!ownsPlace(oldPlace) || !ownsPlace(newPlace))
        return false;
    doSwapPlace(oldPlace, newPlace);
    return true;
}

void BVMTable::doSwapPlace(const BVMPlacePtr& oldPlace, const BVMPlacePtr& newPlace)
{
    const int32_t oldId = oldPlace->id();
    const int32_t newId = newPlace->id();
    // Ids and positions change together: swapping 2 and 5 moves the first seat object, with its
    // user and clock, to index 4 as id 5, and the other to index 1 as id 2. Both ids are read
    // beforehand, since setId overwrites them.
    oldPlace->setId(newId);
    newPlace->setId(oldId);
    if (oldId >= 1 && newId >= 1 && oldId <= placeCount() && newId <= placeCount())
        std::swap(m_places[oldId - 1], m_places[newId - 1]);
}

void BVMTable::changeOrder(const std::map<int32_t, int32_t>* order)
{
    if (!order)
        return;
    // Only a full permutation: anything else would loop for ever or drop a seat.
    const int32_t count = placeCount();
    std::set<int32_t> positions;
    // The map must have one entry per seat, targets within 1 to count and no target twice; the
    // set's insert reports a repeat through second.
    bool valid = static_cast<int32_t>(order->size()) == count;
    for (const auto& seat : m_places) {
        auto it = order->find(seat->id());
        if (it == order->end() || it->second < 1 || it->second > count || !positions.insert(it->second).second)
            valid = false;
    }
    if (!valid) {
        logErr("change order refused: not a permutation of the " + std::to_string(count) + " place ids");
        return;
    }
    // Each swap puts one seat on its final position, then the scan starts again. For 1 to 2, 2 to
    // 3 and 3 to 1 the ids run 1 2 3, then 2 1 3, then 3 1 2, which is in order. Seats keep their
    // old ids until the loop ends, because the map is keyed by them.
    for (int32_t i = 0; i < count;) {
        const int32_t p = order->at(m_places[i]->id());
        if (p != i + 1) {
            std::swap(m_places[p - 1], m_places[i]);
            i = 0;
        } else {
            ++i;
        }
    }
    for (int32_t i = 0; i < count; ++i)
        m_places[i]->setId(i + 1);
}

void BVMTable::updatePlaceFree()
{
    int32_t empty = 0;
    for (const auto& seat : m_places)
        empty += seat->m_user ? 0 : 1;
    // An exiter still takes up a place: with 6 seats, 2 of them empty, and 1 exiter, 1 is free and
    // 5 are occupied.
    m_placeFree = empty - static_cast<int32_t>(m_exiters.size());
    m_placeOccupied = placeCount() - m_placeFree;
}

// Works from a stated player count instead of the seats: 6 places, 4 players and 1 exiter leave 1
// free; 9 players would give -4, which becomes 0 free and 6 occupied.
void BVMTable::placeFreeFromPlayers(int32_t players)
{
    // The player count is the server's text: a count out of range gives no more free places
    // than the table has, never an overflow.
    const int64_t free = int64_t{placeCount()} - players - static_cast<int64_t>(m_exiters.size());
    m_placeFree = static_cast<int32_t>(std::clamp<int64_t>(free, 0, placeCount()));
    m_placeOccupied = placeCount() - m_placeFree;
}

bool BVMTable::createPlaces(int32_t count)
{
    if (count > kMaxPlaces) {
        logErr("table " + std::to_string(id()) + ": " + std::to_string(count) + " places refused");
        return false;
    }
    // The old seat objects leave the table, so pointers kept to them no longer pass ownsPlace. The
    // free counts are not touched here and need a recount afterwards. A count of 0 or less leaves
    // no places and still succeeds.
    m_places.clear();
    for (int32_t pid = 1; pid <= count; ++pid)
        m_places.push_back(std::make_shared<BVMPlace>(pid));
    return true;
}

} // namespace BV::Models
