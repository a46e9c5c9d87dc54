#include "model/users/BVMUserAward.h"

#include "core/BVCommon.h"
#include "model/users/BVMAward.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVStorage.h"

namespace BV::Models {

using Common::BVAction;
using Common::BVDataPtr;

BVMUserAward::BVMUserAward() : BVMUserReceived("BVMUserAward", 0) {}

BVMUserAward::BVMUserAward(int32_t id, const BVMUserPtr& user) : BVMUserReceived("BVMUserAward", id)
{
    setUserTo(user);
}

BVMUserAwardPtr BVMUserAward::award()
{
    return std::make_shared<BVMUserAward>();
}

BVMUserAwardPtr BVMUserAward::award(int32_t aid)
{
    auto cache = BVModelCache::current();
    if (auto found = cache->userAwardFind(aid))
        return found;
    auto made = std::make_shared<BVMUserAward>();
    made->setId(aid);
    return cache->userAwardAdd(made);
}

BVMUserAwardPtr BVMUserAward::bvAward(int32_t id, const BVMUserPtr& user)
{
    return bvAward(id, user, false);
}

BVMUserAwardPtr BVMUserAward::bvAward(int32_t id, const BVMUserPtr& user, bool list)
{
    auto cache = BVModelCache::current();
    if (auto found = cache->userAwardFind(id))
        return found;
    auto made = std::make_shared<BVMUserAward>(id, user);
    if (user)
        user->awardAdd(made, 0, list);
    return cache->userAwardAdd(made);
}

BVMUserAwardPtr BVMUserAward::awardFromData(const BVDataPtr& node)
{
    if (!node)
        return nullptr;
    const int32_t aid = node->attrInt("id");
    if (aid < 1) {
        Common::BVCommon::log("BVMUserAward", "award node without id skipped");
        return nullptr;
    }
    auto award = BVMUserAward::award(aid);
    award->setUserTo(userOf(node, "user_id_to", "user_to"));
    award->setUserFrom(userOf(node, "user_id_from", "user_from"));
    award->fillCommon(node);
    const int32_t catalogue = node->attrInt(node->isAttr("award_id") ? "award_id" : "award");
    if (catalogue < 1)
        award->logMsg("award " + std::to_string(aid) + " without catalogue id");
    award->m_award = catalogue < 1 ? nullptr : BVMAward::bvAward(catalogue);
    return award;
}

void BVMUserAward::setUserTo(const BVMUserPtr& user)
{
    storeUserTo(user);
    m_lastUpdate = Common::BVCommon::now();
}

void BVMUserAward::setUserFrom(const BVMUserPtr& user)
{
    storeUserFrom(user);
    m_lastUpdate = Common::BVCommon::now();
}

void BVMUserAward::queryInfo()
{
    if (m_storage.expired())
        m_storage = BVModelCache::current()->storageRef();
    if (auto storage = this->storage())
        storage->userAwardInfo(id());
    else
        logErr("no request cache for award info");
}

void BVMUserAward::queryDelete()
{
    drop("/user/award/drop", "award", BVAction::of(&BVMUserAward::onDelete));
}

void BVMUserAward::onDelete(const Common::BVEventPtr& answer)
{
    if (!dropAccepted(answer))
        return;
    if (auto storage = this->storage())
        storage->userAwardDel(id());
}

} // namespace BV::Models
