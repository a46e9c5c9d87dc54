/*
 * Keeps one shared object per id or key, so that all who look up the same id work on the same
 * object. The add methods go through addTo, which lets the first stored object win. Users leave by
 * userRelease, in one pass or in slices, once the table holds the last reference; clear empties
 * all tables.
 */
#include "model/users/BVModelCache.h"

#include "core/BVRuntime.h"
#include "model/users/BVMAward.h"
#include "model/users/BVMFindUser.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMTop.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserGift.h"
#include "model/users/BVMUserPhoto.h"
#include "model/users/IBVModelHost.h"

namespace BV::Models {

namespace {

template <class Map, class Key, class Ptr>
Ptr addTo(Map& map, const Key& key, const Ptr& value)
{
    if (!value)
        return nullptr;
    // If the key is taken, emplace changes nothing and the older object is returned. Callers must
    // go on with the result, since their own argument may not be the stored one.
    auto [it, added] = map.emplace(key, value);
    return it->second;
}

} // namespace

std::shared_ptr<BVModelCache> BVModelCache::current()
{
    return Common::BVRuntime::current().slotOr<BVModelCache>([] { return std::make_shared<BVModelCache>(); });
}

int32_t BVModelCache::ownUserId()
{
    auto host = current()->host();
    return host ? host->userId() : 0;
}

BVMUserPtr BVModelCache::userAdd(const BVMUserPtr& user)
{
    return user ? addTo(m_users, user->id(), user) : nullptr;
}

BVMAwardPtr BVModelCache::awardAdd(const BVMAwardPtr& award)
{
    return award ? addTo(m_awards, award->id(), award) : nullptr;
}

BVMGiftPtr BVModelCache::giftAdd(const BVMGiftPtr& gift)
{
    return gift ? addTo(m_gifts, gift->id(), gift) : nullptr;
}

BVMUserAwardPtr BVModelCache::userAwardAdd(const BVMUserAwardPtr& award)
{
    return award ? addTo(m_userAwards, award->id(), award) : nullptr;
}

BVMUserGiftPtr BVModelCache::userGiftAdd(const BVMUserGiftPtr& gift)
{
    return gift ? addTo(m_userGifts, gift->id(), gift) : nullptr;
}

BVMUserPhotoPtr BVModelCache::userPhotoAdd(const BVMUserPhotoPtr& photo)
{
    return photo ? addTo(m_photos, photo->id(), photo) : nullptr;
}

BVMFindUserPtr BVModelCache::findAdd(const BVMFindUserPtr& search)
{
    return search ? addTo(m_finds, search->key(), search) : nullptr;
}

BVMTopPtr BVModelCache::topAdd(const BVMTopPtr& top)
{
    return top ? addTo(m_tops, top->key(), top) : nullptr;
}

size_t BVModelCache::userRelease(int32_t keep, int32_t from, size_t count, std::optional<int32_t>& next)
{
    size_t released = 0;
    // The start id need not exist any more. With users 10, 15 and 30, from 10 and count 2 examine
    // 10 and 15 and set next to 30. The count limits users examined, not users released.
    auto it = m_users.lower_bound(from);
    for (size_t seen = 0; it != m_users.end() && seen < count; ++seen)
        if (it->first != keep && it->second.use_count() == 1) {
            it = m_users.erase(it);
            ++released;
        } else {
            ++it;
        }
    next = it == m_users.end() ? std::nullopt : std::optional<int32_t>(it->first);
    return released;
}

size_t BVModelCache::userRelease(int32_t keep)
{
    size_t released = 0;
    for (auto it = m_users.begin(); it != m_users.end();)
        if (it->first != keep && it->second.use_count() == 1) {
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = m_users.erase(it);
            ++released;
        } else {
            ++it;
        }
    return released;
}

void BVModelCache::avatarLoaded(const BVMUserPtr& user)
{
    if (user)
        m_avatars[user->id()] = user;
}

void BVModelCache::clear()
{
    // The host and storage references are left set, so the cache can be filled again.
    m_avatars.clear();
    m_users.clear();
    m_awards.clear();
    m_gifts.clear();
    m_userAwards.clear();
    m_userGifts.clear();
    m_photos.clear();
    m_finds.clear();
    m_tops.clear();
}

} // namespace BV::Models
