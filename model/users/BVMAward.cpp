/*
 * Builds awards, either loose through award() or one per id through the cache in bvAward(), and
 * tells whether an award is recent enough to skip a query.
 */
#include "model/users/BVMAward.h"

#include "core/BVCommon.h"
#include "model/users/BVModelAddress.h"
#include "model/users/BVModelCache.h"

namespace BV::Models {

using Common::BVCommon;

BVMAward::BVMAward() : BVMObject("BVMAward"), m_lastUpdate(BVCommon::now()) {}

BVMAward::BVMAward(int32_t id)
    : BVMObject("BVMAward", id), m_storage(BVModelCache::current()->storageRef()), m_lastUpdate(BVCommon::now())
{
    // Id 7 reads its texts under "awards.a7title" and "awards.a7desc"; an id of 0 or less leaves
    // name, description and icon empty.
    if (id > 0) {
        const std::string key = "awards.a" + std::to_string(id);
        m_name = localizable(key + "title", "Title");
        m_desc = localizable(key + "desc", "Desc");
        m_icon = BVModelAddress::urlAward(id);
    }
}

BVMAwardPtr BVMAward::award()
{
    auto made = std::make_shared<BVMAward>();
    made->m_storage = BVModelCache::current()->storageRef();
    return made;
}

BVMAwardPtr BVMAward::bvAward(int32_t aid)
{
    auto cache = BVModelCache::current();
    if (auto found = cache->awardFind(aid))
        return found;
    return cache->awardAdd(std::make_shared<BVMAward>(aid));
}

// The limit is inclusive: stamped at 100000, the answer is true up to 130000. Constructors set the
// stamp too, so a new award also skips.
bool BVMAward::skipQuery() const
{
    return m_lastUpdate + kLife >= BVCommon::now();
}

} // namespace BV::Models
