#pragma once
// BVMUserPhoto: one photo of a user's album (title, download address, owner), one object per
// id in the client's BVModelCache; every setter stamps it, and details are fresh for 30 s.

#include "core/BVData.h"
#include "core/BVMObject.h"
#include "model/users/BVModelTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Models {

class IBVStorage;

class BVMUserPhoto : public Common::BVMObject {
public:
    static constexpr int64_t kLife = 30000;

    BVMUserPhoto();
    BVMUserPhoto(int32_t id, const BVMUserPtr& user);

    static BVMUserPhotoPtr bvPhoto(int32_t id, const BVMUserPtr& user);
    static BVMUserPhotoPtr bvPhoto(int32_t id);
    // bvPhoto(id) with its address built from the server's file name.
    static BVMUserPhotoPtr bvPhoto(int32_t id, const std::string& file);
    // Fills the cached photo of the node's id; none (logged) for a node without an id.
    static BVMUserPhotoPtr photoFromData(const Common::BVDataPtr& node);

    const std::string& title() const { return m_title; }
    void setTitle(std::string title);
    const std::string& url() const { return m_url; }
    void setUrl(std::string url);
    BVMUserPtr user() const { return m_user.lock(); }
    void setUser(const BVMUserPtr& user);

    bool skipQuery() const;
    std::string eventInfoName() const { return "/user/info/photo_info/" + std::to_string(id()); }

    std::weak_ptr<IBVStorage> m_storage;
    int64_t m_lastUpdate = 0;

private:
    std::string m_title;
    std::string m_url;
    BVMUserRef m_user;
};

} // namespace BV::Models
