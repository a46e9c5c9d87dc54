/*
 * Finds or creates received gifts through the model cache, so that one id leads to one shared
 * object, and fills them from server data. Detail and delete requests go out from the gift itself;
 * a deleted gift leaves the storage only once the answer has been accepted.
 */
#include "model/users/BVMUserGift.h"

#include "core/BVCommon.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVStorage.h"

namespace BV::Models {

using Common::BVAction;
using Common::BVDataPtr;

BVMUserGift::BVMUserGift() : BVMUserReceived("BVMUserGift", 0) {}

BVMUserGift::BVMUserGift(int32_t id, const BVMUserPtr& user) : BVMUserReceived("BVMUserGift", id)
{
    storeUserTo(user);
}

BVMUserGiftPtr BVMUserGift::gift()
{
    return std::make_shared<BVMUserGift>();
}

BVMUserGiftPtr BVMUserGift::gift(int32_t gid)
{
    auto cache = BVModelCache::current();
    if (auto found = cache->userGiftFind(gid))
        return found;
    auto made = std::make_shared<BVMUserGift>();
    // The id must be set before caching, since the cache looks gifts up by id.
    made->setId(gid);
    return cache->userGiftAdd(made);
}

BVMUserGiftPtr BVMUserGift::bvGift(int32_t id, const BVMUserPtr& user)
{
    auto cache = BVModelCache::current();
    // A cached gift is returned as it is; the user passed in counts only for a new one.
    if (auto found = cache->userGiftFind(id))
        return found;
    return cache->userGiftAdd(std::make_shared<BVMUserGift>(id, user));
}

BVMUserGiftPtr BVMUserGift::giftFromData(const BVDataPtr& node)
{
    if (!node)
        return nullptr;
    const int32_t gid = node->attrInt("id");
    if (gid < 1) {
        Common::BVCommon::log("BVMUserGift", "gift node without id skipped");
        return nullptr;
    }
    // Updates the shared object, so everyone holding this gift sees the new values.
    auto gift = BVMUserGift::gift(gid);
    gift->setUserTo(userOf(node, "user_id_to", "user_to"));
    gift->setUserFrom(userOf(node, "user_id_from", "user_from"));
    gift->fillCommon(node);
    // The catalogue id may come as "gift_id" or "gift"; the first wins if present.
    const int32_t catalogue = node->attrInt(node->isAttr("gift_id") ? "gift_id" : "gift");
    if (catalogue < 1)
        gift->logMsg("gift " + std::to_string(gid) + " without catalogue id");
    // Without a catalogue id an earlier entry is cleared, and hasCatalogue() turns false.
    gift->m_gift = catalogue < 1 ? nullptr : BVMGift::bvGift(catalogue);
    return gift;
}

void BVMUserGift::now()
{
    m_lastUpdate = Common::BVCommon::now();
}

void BVMUserGift::queryInfo()
{
    // The reference is weak, so it is fetched again from the current cache once the storage it
    // pointed to is gone.
    if (m_storage.expired())
        m_storage = BVModelCache::current()->storageRef();
    if (auto storage = this->storage())
        storage->userGiftInfo(id());
    else
        logErr("no request cache for gift info");
}

void BVMUserGift::queryDelete()
{
    drop("/user/gift/drop", "gift", BVAction::of(&BVMUserGift::onDelete));
}

void BVMUserGift::onDelete(const Common::BVEventPtr& answer)
{
    // A refused answer leaves the gift where it is.
    if (!dropAccepted(answer))
        return;
    if (auto storage = this->storage())
        storage->userGiftDel(id());
}

} // namespace BV::Models
