#pragma once
// BVVAwardIcon and BVVGiftIcon: the picture of a catalogue award or gift. The picture is
// downloaded once and kept as a file in the data folder ("awards/award_<id>.png",
// "presents/gift_<id>.png", saved atomically by the file layer); a file that exists is shown
// without a download, for good. Main thread only.

#include "model/users/BVModelTypes.h"
#include "ui/view/BVVPictures.h"

#include <string>

namespace BV::Social {

class BVVIconCache : public Views::BVVImage {
public:
    // Shows the picture of `file`, or downloads `url` into it.
    void showCached(const std::string& file, const std::string& url);
    void onImageDownloaded(const std::shared_ptr<Common::Http::BVImage>& image) override;

private:
    std::string m_file;
};

class BVVAwardIcon : public BVVIconCache {
public:
    void awardDownloadfromHttp(const Models::BVMAwardPtr& award);
    Models::BVMAwardPtr m_award;
};

class BVVGiftIcon : public BVVIconCache {
public:
    void presentDownloadfromHttp(const Models::BVMGiftPtr& gift);
    Models::BVMGiftPtr m_gift;
};

} // namespace BV::Social
