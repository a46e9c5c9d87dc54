#pragma once
// BVMFindUser: one user search (nick, gender, online only, country, country of location) and
// its result, one object per search key in the client's BVModelCache.

#include "core/BVMObject.h"
#include "model/users/BVModelTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Models {

class IBVStorage;

class BVMFindUser : public Common::BVMObject {
public:
    // The url-encoded nick, then "+" and gender, online ("1"/"0"), country, country of location.
    static std::string makeKey(const std::string& nick, int32_t gender, bool online, int32_t country,
                               int32_t countryGeo);

    // The criteria from the key's parts (the nick stays encoded); a key of another shape gives
    // the defaults for its missing parts (logged).
    explicit BVMFindUser(const std::string& key);
    BVMFindUser(const std::string& nick, int32_t gender, bool online, int32_t country, int32_t countryGeo);

    static BVMFindUserPtr bvFind(const std::string& key);
    static BVMFindUserPtr bvFind(const std::string& nick, int32_t gender, bool online, int32_t country,
                                 int32_t countryGeo);

    const std::vector<BVMUserPtr>& users() const { return m_users; }
    void setUsers(std::vector<BVMUserPtr> users);
    bool isValid() const;
    std::string eventFindUser() const { return "/event/find/user/" + key(); }

    std::weak_ptr<IBVStorage> m_storage;
    int64_t m_update = -1;
    int64_t m_life = 100000;
    std::string m_nick;
    int32_t m_gender = 0;
    bool m_online = false;
    int32_t m_country = 0;
    int32_t m_countryGeo = 0;

private:
    std::vector<BVMUserPtr> m_users;
};

} // namespace BV::Models
