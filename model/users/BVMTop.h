#pragma once
// BVMTop: one top by name ("top_100", "top_rich" or a game handle) with its main and second
// rows and one freshness stamp for both; BVMTopUser: one row. One top per name in the client's
// BVModelCache; rows point at their user and top weakly.

#include "core/BVMObject.h"
#include "model/users/BVModelTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Models {

class IBVStorage;

class BVMTopUser : public Common::BVMObject {
public:
    BVMTopUser(const BVMUserPtr& user, const BVMTopPtr& top, int32_t place, int32_t move, double rate);
    static BVMTopUserPtr bvTopUser(const BVMUserPtr& user, const BVMTopPtr& top, int32_t place, int32_t move,
                                   double rate);

    BVMUserPtr user() const { return m_user; }
    BVMTopPtr top() const { return m_top.lock(); }

    // A top is a list the client keeps: it holds its users, so the cache never releases them.
    BVMUserPtr m_user;
    std::weak_ptr<BVMTop> m_top;
    int32_t m_place = 0;
    int32_t m_move = 0;
    double m_rate = 0;
};

class BVMTop : public Common::BVMObject {
public:
    explicit BVMTop(const std::string& name);
    // None for an empty name; else the cached top of that name, made and cached when missing.
    static BVMTopPtr bvTop(const std::string& name);

    const std::string& name() const { return key(); }
    bool isName(const std::string& name) const { return key() == name; }
    void usersSet(std::vector<BVMTopUserPtr> users);
    const std::vector<BVMTopUserPtr>& usersGet() const { return m_users; }
    void usersWinSet(std::vector<BVMTopUserPtr> users);
    const std::vector<BVMTopUserPtr>& usersWinGet() const { return m_users2; }
    bool isFirst() const { return m_last < 0; }
    bool isValid() const;
    bool isValid(int64_t now) const;
    bool isExpire() const;
    bool isExpire(int64_t now) const;
    void queryInfo();

    std::string eventInfoName() const { return "/event/top/info/" + key(); }
    std::string eventInfoWinName() const { return "/event/top/win/" + key(); }

    std::weak_ptr<IBVStorage> m_storage;
    int64_t m_life = 300000;
    int64_t m_last = -1;

private:
    std::vector<BVMTopUserPtr> m_users;
    std::vector<BVMTopUserPtr> m_users2;
};

} // namespace BV::Models
