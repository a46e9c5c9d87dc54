#pragma once
// BVBank: the application's bank service. It asks the payment script on the session's cgi host
// for the offer list (getStore) and announces the ordered list as "BVEventBankLoaded"; it
// places orders (createFeature) and reports them as "BVEventBankGetPointsOk", opening payment
// and rating pages through the platform's address opener; it holds the rewarded video, whose
// reward places the video offer's order (at the next wake when it came during sleep).
//
// Owned by the application (one per client), created after the contacts and destroyed at
// shut-down. Main thread only: answers come through the session's callbacks, which hold the
// bank weakly and are dropped once it is destroyed; the video's handlers do the same.

#include "bank/BVBankHost.h"
#include "bank/BVBankList.h"

#include "core/BVObject.h"
#include "platform/ad/BVRewardedVideo.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Common::File {
class BVFileData;
}
namespace BV::Modules {
class BVSession;
}

namespace BV::Modules::Bank {

// The assembled offer list, the data of "BVEventBankLoaded".
class BVBankOffers : public Common::BVObject {
public:
    BVBankOffers() : BVObject("BVBankOffers") {}
    std::vector<BVMBuyPtr> m_items;
};

class BVBank : public Common::BVObject {
public:
    static constexpr const char* eventLoaded = "BVEventBankLoaded";
    static constexpr const char* eventGetPointsOk = "BVEventBankGetPointsOk";
    static constexpr int64_t errorUnknown = 1;

    BVBank();
    ~BVBank() override;

    // The platform code of the list and order queries; empty: no bank on that platform.
    static std::string platformCode(BVBankHost::Platform platform, bool huawei);

    // ---- Life cycle
    bool onCreate() override;
    void onDestroy() override;

    // ---- Offer list
    void onLocator(const Common::BVEventPtr& event);
    void getStore();
    void onGetItemIdsCvs(const Common::BVEventPtr& event);

    // ---- Orders
    void createFeature(const std::string& featureId, const std::string& group, bool shouldOpenUrl,
                       bool shouldShowVideo);
    void onCreateFeature(const Common::BVEventPtr& event);
    void onCreateFeatureWithOpenUrl(const Common::BVEventPtr& event);
    void onWake(const Common::BVEventPtr& event);

    // ---- Rewarded video
    void HandleAdLoaded(const Platform::BVRewardedAdPtr& loaded);
    void HandleAdFailedToLoad(const std::string& failure);
    void HandleImpression(const std::string& impression);
    void HandleRewarded(int32_t amount, const std::string& type);
    std::string adUnitId() const;

    // ---- State
    // An order's price text: the list's value again (19.99 -> "1999").
    static std::string priceText(double price);
    const std::string& platform() const { return m_platform; }
    const BVBankGroups& storeItems() const { return m_storeItems; }
    BVMBuyPtr storeItem(const std::string& group, const std::string& key) const
    {
        return m_storeItems.find(group, key);
    }
    std::string reviewPath() const;
    bool reviewSet() const;

    std::string m_platform;
    std::string m_pathCvs;
    std::string m_urlReview;
    std::shared_ptr<Common::File::BVFileData> m_lastPurchases;
    std::string m_currentProduct;
    std::string m_currentGroup;
    std::string m_externalPath;
    std::string m_externalParam;
    std::optional<std::string> m_creationId;
    std::optional<std::string> m_creationGroup;
    Platform::BVRewardedAdLoaderPtr rewardedAdLoader;
    Platform::BVRewardedAdPtr rewardedAd;
    bool m_watch = false;

private:
    std::shared_ptr<BVSession> session() const;
    std::shared_ptr<BVBankHost> host() const;
    Common::BVDataPtr request(const std::string& cm) const;
    void loadVideo();
    Common::BVDataPtr answerOf(const Common::BVEventPtr& event, bool& failed);
    void trackOrder();
    BVBankListContext listContext() const;

    BVBankGroups m_storeItems;
};

} // namespace BV::Modules::Bank
