// BVMUser: photos, the per-game statistics and those against opponents, and the histories.

#include "model/users/BVMUser.h"

#include "core/BVCommon.h"
#include "model/cache/BVGameHandles.h"
#include "model/users/BVModelCache.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserAwardStat.h"
#include "model/users/BVMUserGameStat.h"
#include "model/users/BVMUserGift.h"
#include "model/users/BVMUserHistory.h"
#include "model/users/BVMUserParts.h"
#include "model/users/BVMUserPhoto.h"
#include "model/users/BVMUserStat.h"
#include "model/users/IBVStorage.h"
#include "platform/credentials/BVCredentialStore.h"
#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace BV::Models {

using Common::BVCommon;
using Common::BVDataPtr;

using namespace BVMUserParts;

// ---------------------------------------------------------------- photos

BVMUserPhotoPtr BVMUser::photoAdd(const BVMUserPhotoPtr& photo, bool list)
{
    if (!photo)
        return photo;
    // The back reference is set before the duplicate check, so a photo already in the list gets it
    // too.
    photo->setUser(selfUser());
    if (holds(m_photoList, photo))
        return photo;
    m_photoList.push_back(photo);
    setPhotoCount(static_cast<int32_t>(m_photoList.size()));
    // With list true no album event goes out, so many photos can be added without one event each.
    if (!list)
        sendOwn(eventAlbumName());
    return photo;
}

BVMUserPhotoPtr BVMUser::photoAdd(const BVMUserPhotoPtr& photo, int32_t i)
{
    if (!photo)
        return photo;
    photo->setUser(selfUser());
    if (holds(m_photoList, photo))
        return photo;
    // The insert needs an offset from 0 to the list's size, so the caller's index goes through
    // clampAt first.
    m_photoList.insert(m_photoList.begin() + static_cast<std::ptrdiff_t>(clampAt(*this, m_photoList, i)), photo);
    setPhotoCount(static_cast<int32_t>(m_photoList.size()));
    stamp(dataPhotoList);
    sendOwn(eventAlbumName());
    return photo;
}

BVMUserPhotoPtr BVMUser::photoDel(const BVMUserPhotoPtr& photo)
{
    auto it = std::find(m_photoList.begin(), m_photoList.end(), photo);
    // The search compares pointers, not ids. The argument comes back whether or not it was in the
    // list, so the result does not tell if anything was removed.
    if (photo && it != m_photoList.end()) {
        m_photoList.erase(it);
        setPhotoCount(static_cast<int32_t>(m_photoList.size()));
        stamp(dataPhotoList);
        sendOwn(eventAlbumName());
    }
    return photo;
}

BVMUserPhotoPtr BVMUser::photoDel(int32_t i)
{
    // Here, unlike in the overload by pointer, a null result does mean that nothing was removed.
    if (i < 0 || static_cast<size_t>(i) >= m_photoList.size())
        return nullptr;
    // Copied before the erase, which destroys the list's own reference.
    auto photo = m_photoList[static_cast<size_t>(i)];
    m_photoList.erase(m_photoList.begin() + i);
    setPhotoCount(static_cast<int32_t>(m_photoList.size()));
    stamp(dataPhotoList);
    sendOwn(eventAlbumName());
    return photo;
}

void BVMUser::setPhotoList(std::vector<BVMUserPhotoPtr> list)
{
    stamp(dataPhotoList);
    m_photoList = std::move(list);
    // The count comes from the member, since the parameter has been moved from. No album event is
    // sent here.
    setPhotoCount(static_cast<int32_t>(m_photoList.size()));
}

// ---------------------------------------------------------------- per-game statistics

BVMUserStatPtr BVMUser::stat(int32_t gameId)
{
    if (gameId < 1)
        return nullptr;
    // The lookup inserts an empty slot for a new game and the reference lets it be filled in
    // place, so asking for a game's statistics also creates them.
    auto& slot = m_statList[gameId];
    if (!slot)
        slot = BVMUserStat::bvStat(id(), gameId);
    return slot;
}

void BVMUser::setStat(const BVDataPtr& games)
{
    // Builds a complete replacement instead of changing the present records. Each game known to
    // BVGameHandles starts with a fresh record, so a game the answer leaves out, or a missing
    // answer, ends with zero values. Pointers to the old records taken earlier no longer see
    // updates.
    std::map<int32_t, BVMUserStatPtr> list;
    for (const auto& handle : BVGameHandles::games())
        if (const int32_t game = BVGameHandles::gameId(handle))
            list[game] = BVMUserStat::bvStat(id(), game);
    const int32_t count = games ? games->nodeCount() : 0;
    if (!games)
        logMsg("statistics without games");
    for (int32_t i = 0; i < count; ++i) {
        auto node = games->node(i);
        const int32_t game = node->attrInt("game");
        if (game < 1) {
            logMsg("statistics of game " + node->attrStr("game").value_or("(none)") + " skipped");
            continue;
        }
        auto record = BVMUserStat::bvStat(id(), game);
        // The fields are written directly, not through update(), so neither the change flag nor
        // the statistics event is triggered per game.
        record->m_rate = node->attrDouble("fun");
        record->m_exp = node->attrDouble("exp");
        record->m_profit = node->attrDouble("profit");
        record->m_win = countOrZero(*this, node->attrInt("win"), "win");
        record->m_draw = countOrZero(*this, node->attrInt("draw"), "draw");
        record->m_lose = countOrZero(*this, node->attrInt("loss"), "loss");
        // Replaces the blank record made above; if a game occurs twice in the answer, the last
        // node wins.
        list[game] = record;
    }
    setStatList(std::move(list));
}

void BVMUser::setStatList(std::map<int32_t, BVMUserStatPtr> list)
{
    stamp(dataStatList);
    m_statList = std::move(list);
}

void BVMUser::setGameResult(int32_t gameId, int32_t gameResult, double gameRating)
{
    // The profit passed is 0, so a result of -1 with rating 12.5 adds one loss, sets the rate to
    // 12.5 and leaves the profit as it was. An id below 1 yields no record and is only logged.
    if (auto record = stat(gameId))
        record->update(gameResult, gameRating, 0);
    else
        logMsg("result of game " + std::to_string(gameId) + " ignored");
}

// ---------------------------------------------------------------- statistics against opponents

void BVMUser::setGameStatList(std::map<int32_t, BVMUserGameStatPtr> stat)
{
    stamp(dataGameStatList);
    m_gameStat = std::move(stat);
}

void BVMUser::gameStatUpdate()
{
    // Marks the list as updated without replacing it, for records that were changed in place.
    stamp(dataGameStatList);
}

BVMUserGameStatPtr BVMUser::userGame(int32_t id)
{
    // Id 0 is accepted here, while stat() starts at 1. A missing record is created and stored.
    if (id < 0)
        return nullptr;
    auto& slot = m_gameStat[id];
    if (!slot)
        slot = BVMUserGameStat::bvGame(selfUser(), id);
    return slot;
}

BVMUserGameStatPtr BVMUser::userGameFind(int32_t id) const
{
    // Looks up without inserting, so unlike userGame it leaves the map as it is and can give null.
    auto it = m_gameStat.find(id);
    return it == m_gameStat.end() ? nullptr : it->second;
}

void BVMUser::gamesClean()
{
    // Empties the records but keeps them in the map, so pointers held elsewhere stay connected to
    // this user's list.
    for (auto& [id, stat] : m_gameStat)
        if (stat)
            stat->clear();
}

std::vector<BVMUserGameStatPtr> BVMUser::gameStats(int32_t gameid)
{
    // The sort works on a copy of the pointers: the map keeps its order by id, while the records
    // themselves are shared with the caller.
    std::vector<BVMUserGameStatPtr> out;
    for (auto& [id, stat] : m_gameStat)
        if (stat)
            out.push_back(stat);
    sortBy(out, [gameid](const BVMUserGameStatPtr& a, const BVMUserGameStatPtr& b) {
        return BVMUserGameStat::Compare(a, b, gameid);
    });
    return out;
}

// ---------------------------------------------------------------- histories

void BVMUser::setHistoryList(std::map<int32_t, BVMUserHistoryPtr> list)
{
    stamp(dataHistory);
    m_historyList = std::move(list);
}

BVMUserHistoryPtr BVMUser::history(int32_t gameId)
{
    // Creates the history on first request, for whatever id is given; there is no lower limit as
    // in stat().
    auto& slot = m_historyList[gameId];
    if (!slot)
        slot = BVMUserHistory::bvHistory(id(), gameId);
    return slot;
}

void BVMUser::setGamePersonalList(std::map<int32_t, BVMUserHistoryPtr> list)
{
    // The personal list has its own stamp, so its age is tracked apart from that of the histories.
    stamp(dataGamePersonal);
    m_gamePersonalList = std::move(list);
}

} // namespace BV::Models
