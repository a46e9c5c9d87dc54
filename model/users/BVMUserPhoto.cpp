/*
 * Finds or creates album photos through the model cache and fills them from server nodes. Every
 * setter renews the update stamp, and skipQuery() weighs that stamp together with the fields to
 * tell whether details must be requested again.
 */
#include "model/users/BVMUserPhoto.h"

#include "core/BVCommon.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelAddress.h"
#include "model/users/BVModelCache.h"

namespace BV::Models {

using Common::BVCommon;

BVMUserPhoto::BVMUserPhoto() : BVMObject("BVMUserPhoto"), m_storage(BVModelCache::current()->storageRef()) {}

BVMUserPhoto::BVMUserPhoto(int32_t id, const BVMUserPtr& user)
    : BVMObject("BVMUserPhoto", id), m_storage(BVModelCache::current()->storageRef())
{
    setUser(user);
}

BVMUserPhotoPtr BVMUserPhoto::bvPhoto(int32_t id, const BVMUserPtr& user)
{
    auto cache = BVModelCache::current();
    // A photo already cached keeps its owner; the user argument is used only for a new one.
    if (auto found = cache->userPhotoFind(id))
        return found;
    return cache->userPhotoAdd(std::make_shared<BVMUserPhoto>(id, user));
}

BVMUserPhotoPtr BVMUserPhoto::bvPhoto(int32_t id)
{
    auto cache = BVModelCache::current();
    if (auto found = cache->userPhotoFind(id))
        return found;
    auto made = std::make_shared<BVMUserPhoto>();
    // The id has to be in place before the cache takes the photo.
    made->setId(id);
    return cache->userPhotoAdd(made);
}

BVMUserPhotoPtr BVMUserPhoto::bvPhoto(int32_t id, const std::string& file)
{
    auto photo = bvPhoto(id);
    photo->setUrl(BVModelAddress::urlPhoto(file));
    return photo;
}

BVMUserPhotoPtr BVMUserPhoto::photoFromData(const Common::BVDataPtr& node)
{
    if (!node)
        return nullptr;
    const int32_t id = node->attrInt("id");
    if (id < 1) {
        BVCommon::log("BVMUserPhoto", "photo node without id skipped");
        return nullptr;
    }
    auto photo = bvPhoto(id);
    photo->setTitle(BVCommon::urlDecode(node->attrStr("title")));
    photo->setUrl(BVModelAddress::urlPhoto(node->attrStr("file").value_or("")));
    const int32_t owner = node->attrInt("user");
    if (owner < 1)
        photo->logMsg("photo " + std::to_string(id) + " without owner");
    // A missing owner clears the one held before, which makes skipQuery() false.
    photo->setUser(owner < 1 ? nullptr : BVMUser::bvUser(owner));
    return photo;
}

void BVMUserPhoto::setTitle(std::string title)
{
    m_title = std::move(title);
    m_lastUpdate = BVCommon::now();
}

void BVMUserPhoto::setUrl(std::string url)
{
    m_url = std::move(url);
    m_lastUpdate = BVCommon::now();
}

void BVMUserPhoto::setUser(const BVMUserPtr& user)
{
    m_user = user;
    m_lastUpdate = BVCommon::now();
}

bool BVMUserPhoto::skipQuery() const
{
    // A stamp of 100000 counts as fresh up to and including 130000. Freshness alone is not enough:
    // bvPhoto(id, file) stamps a new photo but sets no title or owner, so its details are still
    // requested. The owner is held weakly and counts as missing once it is gone.
    return m_lastUpdate + kLife >= BVCommon::now() && user() && !m_url.empty() && !m_title.empty();
}

} // namespace BV::Models
