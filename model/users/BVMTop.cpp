#include "model/users/BVMTop.h"

#include "core/BVCommon.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVStorage.h"

namespace BV::Models {

using Common::BVCommon;

BVMTopUser::BVMTopUser(const BVMUserPtr& user, const BVMTopPtr& top, int32_t place, int32_t move, double rate)
    : BVMObject("BVMTopUser", user ? user->id() : 0), m_user(user), m_top(top), m_place(place), m_move(move),
      m_rate(rate)
{
}

BVMTopUserPtr BVMTopUser::bvTopUser(const BVMUserPtr& user, const BVMTopPtr& top, int32_t place, int32_t move,
                                    double rate)
{
    return std::make_shared<BVMTopUser>(user, top, place, move, rate);
}

BVMTop::BVMTop(const std::string& name) : BVMObject("BVMTop", name), m_storage(BVModelCache::current()->storageRef())
{
}

BVMTopPtr BVMTop::bvTop(const std::string& name)
{
    if (name.empty())
        return nullptr;
    auto cache = BVModelCache::current();
    if (auto found = cache->topFind(name))
        return found;
    return cache->topAdd(std::make_shared<BVMTop>(name));
}

void BVMTop::usersSet(std::vector<BVMTopUserPtr> users)
{
    m_last = BVCommon::now();
    m_users = std::move(users);
}

void BVMTop::usersWinSet(std::vector<BVMTopUserPtr> users)
{
    m_last = BVCommon::now();
    m_users2 = std::move(users);
}

bool BVMTop::isValid() const
{
    return isValid(BVCommon::now());
}

bool BVMTop::isValid(int64_t now) const
{
    return m_last >= 1 && (m_life < 0 || now < m_last + m_life);
}

bool BVMTop::isExpire() const
{
    return !isValid() && m_last > 0;
}

bool BVMTop::isExpire(int64_t now) const
{
    return m_last >= 1 && m_life >= 0 && now >= m_last + m_life;
}

void BVMTop::queryInfo()
{
    auto storage = m_storage.lock();
    if (!storage)
        storage = BVModelCache::current()->storage();
    if (storage)
        storage->topInfo(key());
    else
        logErr("no request cache for top " + key());
}

} // namespace BV::Models
