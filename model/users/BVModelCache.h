#pragma once
// BVModelCache: the one object per id or key of the user models and their records for one
// client (users, catalogue awards and gifts, received awards and gifts, photos, searches,
// tops), with the host and request cache the models talk to. It lives in a slot of the
// client's runtime; the models' lookups (bvUser, bvAward, bvTop ...) find and register objects
// here. It owns what it holds until clear(), except users: userRelease() drops the users that
// nothing outside it holds (no screen, list, table or contact), so that the ids a server
// mentions do not pile up. Records point back at their users weakly, so no user is kept in a
// cycle. Main thread of its client.

#include "model/users/BVModelTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace BV::Models {

class IBVModelHost;
class IBVStorage;

class BVModelCache {
public:
    // The calling thread's client's table, made on first use.
    static std::shared_ptr<BVModelCache> current();

    // ---- Host and request cache (held weakly: their owner is the application)
    void hostSet(const std::shared_ptr<IBVModelHost>& host) { m_host = host; }
    std::shared_ptr<IBVModelHost> host() const { return m_host.lock(); }
    void storageSet(const std::shared_ptr<IBVStorage>& storage) { m_storage = storage; }
    std::shared_ptr<IBVStorage> storage() const { return m_storage.lock(); }
    const std::weak_ptr<IBVStorage>& storageRef() const { return m_storage; }
    // The signed-in user's id through the host; 0 without one.
    static int32_t ownUserId();

    // ---- Tables: find gives the stored object or none; add stores the argument unless the
    // key is taken, and gives the stored object either way.
    BVMUserPtr userFind(int32_t id) const { return find(m_users, id); }
    BVMUserPtr userAdd(const BVMUserPtr& user);
    BVMAwardPtr awardFind(int32_t id) const { return find(m_awards, id); }
    BVMAwardPtr awardAdd(const BVMAwardPtr& award);
    BVMGiftPtr giftFind(int32_t id) const { return find(m_gifts, id); }
    BVMGiftPtr giftAdd(const BVMGiftPtr& gift);
    BVMUserAwardPtr userAwardFind(int32_t id) const { return find(m_userAwards, id); }
    BVMUserAwardPtr userAwardAdd(const BVMUserAwardPtr& award);
    BVMUserGiftPtr userGiftFind(int32_t id) const { return find(m_userGifts, id); }
    BVMUserGiftPtr userGiftAdd(const BVMUserGiftPtr& gift);
    BVMUserPhotoPtr userPhotoFind(int32_t id) const { return find(m_photos, id); }
    BVMUserPhotoPtr userPhotoAdd(const BVMUserPhotoPtr& photo);
    BVMFindUserPtr findFind(const std::string& key) const { return find(m_finds, key); }
    BVMFindUserPtr findAdd(const BVMFindUserPtr& search);
    BVMTopPtr topFind(const std::string& name) const { return find(m_tops, name); }
    BVMTopPtr topAdd(const BVMTopPtr& top);

    const std::map<int32_t, BVMUserPtr>& users() const { return m_users; }
    // Drops the users only this table holds, except `keep` (the own account); gives how many.
    // A user asked for again later is made afresh and filled by the request cache.
    size_t userRelease(int32_t keep);
    // The same over at most `count` users from id `from` on; `next` becomes the id to go on
    // from, or none once the table's end was reached.
    size_t userRelease(int32_t keep, int32_t from, size_t count, std::optional<int32_t>& next);
    // Drops every table (the request cache's destruction).
    void clear();

    // Users whose avatar picture was loaded, held weakly: the request cache's per-frame expiry
    // check looks at these few, not at every user a large room mentions.
    void avatarLoaded(const BVMUserPtr& user);
    std::map<int32_t, std::weak_ptr<BVMUser>>& avatarsLoaded() { return m_avatars; }

private:
    template <class Map, class Key>
    static typename Map::mapped_type find(const Map& map, const Key& key)
    {
        auto it = map.find(key);
        return it == map.end() ? nullptr : it->second;
    }

    std::weak_ptr<IBVModelHost> m_host;
    std::weak_ptr<IBVStorage> m_storage;
    std::map<int32_t, BVMUserPtr> m_users;
    std::map<int32_t, BVMAwardPtr> m_awards;
    std::map<int32_t, BVMGiftPtr> m_gifts;
    std::map<int32_t, BVMUserAwardPtr> m_userAwards;
    std::map<int32_t, BVMUserGiftPtr> m_userGifts;
    std::map<int32_t, BVMUserPhotoPtr> m_photos;
    std::map<std::string, BVMFindUserPtr> m_finds;
    std::map<std::string, BVMTopPtr> m_tops;
    std::map<int32_t, std::weak_ptr<BVMUser>> m_avatars;
};

} // namespace BV::Models
