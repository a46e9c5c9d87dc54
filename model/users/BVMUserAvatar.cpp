// BVMUser's avatar pictures: the addresses made from the avatar number, the download with its
// five-minute picture, and the own user's upload. The session key travels only in the upload
// address and is left out wherever that address is logged.

#include "common/http/BVImage.h"
#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelAddress.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"

namespace BV::Models {

using Common::BVCallback;
using Common::BVCommon;
using Common::BVEventPtr;
using Common::BVObjectPtr;
using Common::Http::BVImage;

namespace {

constexpr const char* kUploadPath = "/tools/avatarset.php?key=";

} // namespace

void BVMUser::avatarUrls()
{
    auto host = BVModelCache::current()->host();
    const std::string image = BVModelAddress::imageHost();
    m_avatarUrlUpload.clear();
    if (isMe() && !image.empty())
        m_avatarUrlUpload = "https://" + image + kUploadPath + (host ? host->sessionKey() : std::string());
    const bool phone = host ? host->isPhone() : true;
    // The host read once above: only the photo's address carries the cache-breaking word.
    m_avatarUrlDownloadBig =
        image.empty() ? std::string()
                      : BVModelAddress::urlAvatarBig(image, id(), m_avatar, phone,
                                                     m_avatar != 0 ? std::string() : BVCommon::getRndWord(8));
    if (image.empty() || m_avatar != 0) {
        m_avatarUrlDownloadSmall = m_avatarUrlDownloadBig;
        return;
    }
    // The small photo has the big one's path under "avatar_small" and nothing after the "?".
    std::string small = BVModelAddress::urlAvatarBig(image, id(), 0, phone, "");
    const std::string big = "/avatar_big/";
    if (auto at = small.find(big); at != std::string::npos)
        small.replace(at, big.size(), "/avatar_small/");
    m_avatarUrlDownloadSmall = small;
}

std::string BVMUser::avatarUploadLogged() const
{
    const auto at = m_avatarUrlUpload.find(kUploadPath);
    if (at == std::string::npos)
        return m_avatarUrlUpload;
    return m_avatarUrlUpload.substr(0, at + std::char_traits<char>::length(kUploadPath));
}

void BVMUser::avatarDownload(bool force)
{
    if (!force && m_avatarImage && isValid(dataAvatarImage)) {
        eventSend(eventAvatarDownloaded(), selfUser(), 0);
        return;
    }
    auto image = std::make_shared<BVImage>();
    image->create();
    m_avatarPending.push_back(image);
    image->fromHttp(force ? m_avatarUrlDownloadBig : m_avatarUrlDownloadSmall,
                    BVCallback::bvCallback(self(), Common::BVAction::of(&BVMUser::onAvatarDownload)));
}

void BVMUser::settle(const BVObjectPtr& image)
{
    std::erase(m_avatarPending, image);
}

void BVMUser::retire(const BVObjectPtr& image)
{
    // The picture is still inside its own completion: it is let go at the next retirement,
    // when that completion has surely returned.
    if (m_avatarRetired && m_avatarRetired != image)
        m_avatarRetired->destroy();
    m_avatarRetired = image;
}

void BVMUser::onAvatarDownload(const BVEventPtr& event)
{
    auto image = event ? event->dataAs<BVImage>() : nullptr;
    settle(image);
    if (image && event->m_error == 0) {
        stamp(dataAvatarImage);
        if (m_avatarImage && m_avatarImage != image)
            m_avatarImage->destroy();
        m_avatarImage = image;
        if (isMe())
            if (auto host = BVModelCache::current()->host())
                host->lastImageSave(image);
        eventSend(eventAvatarDownloaded(), selfUser(), 0);
        return;
    }
    if (image && image != m_avatarImage)
        retire(image);
    eventSend(eventAvatarDownloaded(), selfUser(), event ? event->m_error : 1);
}

void BVMUser::avatarUpload(const BVObjectPtr& picture)
{
    if (!isMe())
        return;
    logMsg("avatar try upload '" + avatarUploadLogged() + "' user id=" + std::to_string(id()));
    auto source = std::dynamic_pointer_cast<BVImage>(picture);
    if (!m_avatarUrlUpload.empty() && source && source->image()) {
        auto image = std::make_shared<BVImage>();
        image->create();
        image->imageSet(source->image());
        m_avatarPending.push_back(image);
        if (image->toHttp(m_avatarUrlUpload, BVCallback::bvCallback(self(), Common::BVAction::of(&BVMUser::onAvatarUpload)),
                          false))
            return;
        settle(image);
        image->destroy();
    }
    logMsg("avatar upload failed '" + avatarUploadLogged() + "' user id=" + std::to_string(id()));
    eventSend(eventAvatarUploaded(), selfUser(), 1);
}

void BVMUser::onAvatarUpload(const BVEventPtr& event)
{
    auto image = event ? event->dataAs<BVImage>() : nullptr;
    settle(image);
    if (!isMe())
        return;
    if (image && event->m_error == 0) {
        stamp(dataAvatarImage);
        if (m_avatarImage && m_avatarImage != image)
            m_avatarImage->destroy();
        m_avatarImage = image;
        logMsg("avatar upload ok '" + avatarUploadLogged() + "' user id=" + std::to_string(id()));
        if (auto host = BVModelCache::current()->host())
            host->lastImageSave(image);
        eventSend(eventAvatarUploaded(), selfUser(), 0);
        return;
    }
    if (image && image != m_avatarImage)
        retire(image);
    logMsg("avatar upload failed '" + avatarUploadLogged() + "' user id=" + std::to_string(id()));
    eventSend(eventAvatarUploaded(), selfUser(), event ? event->m_error : 1);
}

} // namespace BV::Models
