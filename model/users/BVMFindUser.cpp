/*
 * Represents one user search, identified by a key made of its five criteria, together with the
 * users found and the time they arrived. Both bvFind() overloads look in the cache first and add a
 * new search only when the key is absent. setUsers() stores a result and stamps it, and isValid()
 * measures its age from that stamp.
 */
#include "model/users/BVMFindUser.h"

#include "core/BVCommon.h"
#include "model/users/BVModelCache.h"

namespace BV::Models {

using Common::BVCommon;

namespace {

// The key split at every "+", empty parts kept.
std::vector<std::string> parts(const std::string& key)
{
    // Starting with one empty part means an empty key gives one part, and "a++b" gives "a", an
    // empty part and "b".
    std::vector<std::string> out(1);
    for (char c : key) {
        if (c == '+')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

} // namespace

// The order of the parts is fixed, because the constructor reads them back by position: "ann", 1,
// true, 7, 0 becomes "ann+1+1+7+0".
std::string BVMFindUser::makeKey(const std::string& nick, int32_t gender, bool online, int32_t country,
                                 int32_t countryGeo)
{
    return BVCommon::urlEncode(nick) + "+" + std::to_string(gender) + "+" + (online ? "1" : "0") + "+" +
           std::to_string(country) + "+" + std::to_string(countryGeo);
}

BVMFindUser::BVMFindUser(const std::string& key)
    : BVMObject("BVMFindUser", key), m_storage(BVModelCache::current()->storageRef())
{
    const auto p = parts(key);
    // A wrong number of parts is only logged: missing ones are read as empty text through at(),
    // and extra ones are ignored.
    if (p.size() != 5)
        logMsg("search key of " + std::to_string(p.size()) + " parts");
    const auto at = [&p](size_t i) { return i < p.size() ? p[i] : std::string(); };
    m_nick = at(0);
    m_gender = BVCommon::stringToInt(at(1));
    m_online = BVCommon::stringToBool(at(2));
    m_country = BVCommon::stringToInt(at(3));
    m_countryGeo = BVCommon::stringToInt(at(4));
}

BVMFindUser::BVMFindUser(const std::string& nick, int32_t gender, bool online, int32_t country, int32_t countryGeo)
    : BVMObject("BVMFindUser", makeKey(nick, gender, online, country, countryGeo)),
      m_storage(BVModelCache::current()->storageRef()), m_nick(nick), m_gender(gender), m_online(online),
      m_country(country), m_countryGeo(countryGeo)
{
}

BVMFindUserPtr BVMFindUser::bvFind(const std::string& key)
{
    auto cache = BVModelCache::current();
    if (auto found = cache->findFind(key))
        return found;
    return cache->findAdd(std::make_shared<BVMFindUser>(key));
}

BVMFindUserPtr BVMFindUser::bvFind(const std::string& nick, int32_t gender, bool online, int32_t country,
                                   int32_t countryGeo)
{
    auto cache = BVModelCache::current();
    // The constructor builds its key with the same makeKey(), so the stored search is found again
    // under the key looked up here.
    if (auto found = cache->findFind(makeKey(nick, gender, online, country, countryGeo)))
        return found;
    return cache->findAdd(std::make_shared<BVMFindUser>(nick, gender, online, country, countryGeo));
}

void BVMFindUser::setUsers(std::vector<BVMUserPtr> users)
{
    m_users = std::move(users);
    m_update = BVCommon::now();
}

bool BVMFindUser::isValid() const
{
    // A stamp below 1 means no result yet, whatever m_life is. The end is exclusive: at exactly
    // m_update + m_life the result has expired.
    return m_update >= 1 && BVCommon::now() < m_update + m_life;
}

} // namespace BV::Models
