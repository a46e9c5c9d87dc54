#include "model/users/BVMGift.h"

#include "core/BVCommon.h"
#include "model/users/BVModelAddress.h"
#include "model/users/BVModelCache.h"

#include <initializer_list>

namespace BV::Models {

using Common::BVCommon;

BVMGift::BVMGift() : BVMObject("BVMGift") {}

BVMGift::BVMGift(int32_t id) : BVMObject("BVMGift", id), m_storage(BVModelCache::current()->storageRef())
{
    if (id > 0) {
        const std::string key = "gifts.g" + std::to_string(id);
        m_name = localizable(key + "title", "");
        m_desc = localizable(key + "desc", "");
        m_icon = BVModelAddress::urlGift(id);
    }
}

BVMGiftPtr BVMGift::gift()
{
    auto made = std::make_shared<BVMGift>();
    made->m_storage = BVModelCache::current()->storageRef();
    return made;
}

BVMGiftPtr BVMGift::bvGift(int32_t gid)
{
    auto cache = BVModelCache::current();
    if (auto found = cache->giftFind(gid))
        return found;
    return cache->giftAdd(std::make_shared<BVMGift>(gid));
}

bool BVMGift::skipQuery() const
{
    return m_lastUpdate + kLife >= BVCommon::now();
}

void BVMGift::setUpdate()
{
    m_lastUpdate = BVCommon::now();
}

const std::array<int32_t, BVMGift::kGroupCount>& BVMGift::m_groups()
{
    static const std::array<int32_t, kGroupCount> groups = [] {
        std::array<int32_t, kGroupCount> g{};
        g.fill(1);
        const auto put = [&g](int32_t group, std::initializer_list<int32_t> ids) {
            for (int32_t id : ids)
                g[static_cast<size_t>(id)] = group;
        };
        put(2, {13, 24, 31, 33, 34, 35, 44, 66, 173, 179, 189, 192, 193, 194});
        put(3, {5, 20, 23, 39, 40, 41, 45, 48, 56, 57});
        put(4, {3, 16, 25, 42, 177, 178});
        put(5, {64, 180});
        put(6, {119, 120, 174, 181, 182, 208, 209, 210, 215, 217, 218, 219, 220, 221, 222});
        return g;
    }();
    return groups;
}

int32_t BVMGift::group(int32_t id)
{
    return id >= 0 && id < kGroupCount ? m_groups()[static_cast<size_t>(id)] : 0;
}

} // namespace BV::Models
