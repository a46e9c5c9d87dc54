/*
 * Shows an award's or gift's picture from its saved file when that loads, and otherwise downloads,
 * saves and shows it. Each icon class builds a file name from the model's id and passes it with
 * the picture's address to showCached, which keeps the name for the save in onImageDownloaded.
 */
#include "social/views/BVVIconCache.h"

#include "common/file/BVFileImage.h"
#include "common/http/BVImage.h"
#include "model/users/BVMAward.h"
#include "model/users/BVMGift.h"

namespace BV::Social {

void BVVIconCache::showCached(const std::string& file, const std::string& url)
{
    // An empty address clears the picture even when a saved file exists.
    if (url.empty()) {
        setImage(nullptr);
        return;
    }
    m_file = file;
    showIndicator();
    Common::File::BVFileImage cached;
    if (cached.load(file) && cached.contentImage()) {
        setImage(cached.contentImage());
        return;
    }
    DownloadImageFromHttp(url);
}

void BVVIconCache::onImageDownloaded(const std::shared_ptr<Common::Http::BVImage>& image)
{
    if (!image || !image->image()) {
        setImage(nullptr);
        return;
    }
    Common::File::BVFileImage file;
    file.contentImageSet(std::make_shared<Platform::BVTexture>(*image->image()));
    // A failed save is only logged; the picture is shown all the same.
    if (!m_file.empty() && !file.save(m_file))
        logErr("icon not saved: " + m_file);
    setImage(image->image());
}

void BVVAwardIcon::awardDownloadfromHttp(const Models::BVMAwardPtr& award)
{
    m_award = award;
    if (!award) {
        setImage(nullptr);
        return;
    }
    showCached("awards/award_" + std::to_string(award->id()) + ".png", award->m_icon);
}

void BVVGiftIcon::presentDownloadfromHttp(const Models::BVMGiftPtr& gift)
{
    m_gift = gift;
    if (!gift) {
        setImage(nullptr);
        return;
    }
    showCached("presents/gift_" + std::to_string(gift->id()) + ".png", gift->m_icon);
}

} // namespace BV::Social
