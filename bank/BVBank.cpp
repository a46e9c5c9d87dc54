/*
 * Each request is a "data" tree with one "user" element, and answerOf checks what comes back.
 * Nothing is sent until onLocator has built the script address. A list answer replaces
 * m_storeItems, where later orders look up price, currency and payment system by group and
 * product. m_currentProduct and m_currentGroup carry an order from createFeature to its answer, or
 * to the video's reward. m_watch marks a watched video: onWake lets go of it, and the next good
 * list answer loads another.
 */
#include "bank/BVBank.h"

#include "common/file/BVFileData.h"
#include "common/http/BVHttpData.h"
#include "platform/device/BVUrlOpener.h"
#include "platform/net/BVUrl.h"
#include "session/BVServiceHosts.h"
#include "session/BVSession.h"
#include "ui/modals/BVVModalManager.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"

#include <charconv>

namespace BV::Modules::Bank {

using Common::BVAction;
using Common::BVCallback;
using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;

namespace {
constexpr const char* kRed = "red";

// The answer's root and element count, for the log: offers and links stay out of it.
std::string summary(const BVData& root)
{
    return "<" + root.name() + "> with " + std::to_string(root.nodeCount()) + " elements";
}

// Shortest text that reads back as the same double, with a point in any locale: 19.99 gives
// "19.99". It fits well within the 64 bytes.
std::string decimal(double value)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// Both order handlers call this first, so the wait window closes on failure as well as on success.
void waitHide()
{
    if (auto m = Views::BVVModalManager::manager())
        m->modalWaitHide(true);
}
} // namespace

// The groups exist from the start, empty, so a lookup before the first list answer finds nothing.
BVBank::BVBank() : BVObject("BVBank")
{
    for (const auto& name : BVBankList::groupNames())
        m_storeItems.groups.emplace_back(name, BVBankGroups::Group{});
}

BVBank::~BVBank() = default;

// The Huawei flag counts on Android alone. The empty code for none makes onCreate refuse to start.
std::string BVBank::platformCode(BVBankHost::Platform platform, bool huawei)
{
    using P = BVBankHost::Platform;
    switch (platform) {
    case P::development:
    case P::windows:
    case P::web:
        return "yandex_html5";
    case P::macos:
    case P::ios:
        return "itunes_u";
    case P::android:
        return huawei ? "huawei" : "google_u";
    case P::windowsArm:
        return "windows";
    case P::none:
        break;
    }
    return {};
}

// BVBankList divided the price by 100, and multiplying back can miss the integer: 19.99 * 100 is
// 1998.9999999999998 as a double. Fifteen significant digits round that to "1999", where the
// shortest exact form would keep the noise.
std::string BVBank::priceText(double price)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, price * 100.0, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

// Null when the host has no session, as with the default host, so callers test it before use.
std::shared_ptr<BVSession> BVBank::session() const
{
    auto h = BVBankHost::current();
    return h ? h->session() : nullptr;
}

std::shared_ptr<BVBankHost> BVBank::host() const { return BVBankHost::current(); }

// ---- Life cycle

bool BVBank::onCreate()
{
    if (!BVObject::onCreate())
        return false;
    // The platform is checked before the event subscriptions and the ad loader, so a refused bank
    // leaves neither behind.
    auto h = host();
    m_platform = platformCode(h->platform(), h->platformIsHuawei());
    if (m_platform.empty()) {
        logMsg("Bank Not Available unsupported platform", kRed);
        return false;
    }
    eventSign(BVSession::eventLocator, &BVBank::onLocator);
    eventSign(BVSession::eventWake, &BVBank::onWake);
    m_lastPurchases = std::make_shared<Common::File::BVFileData>();
    if (!m_lastPurchases->load("userData/purchases")) {
        m_lastPurchases->contentDataSet(BVData::bvData("Purchases"));
        m_lastPurchases->save("userData/purchases");
    }
    rewardedAdLoader = Platform::BVRewardedVideo::loader();
    if (rewardedAdLoader) {
        // The bank owns the loader and the loader owns these handlers. A strong pointer in them
        // would close a cycle and keep the bank alive for good.
        std::weak_ptr<BVObject> weak = weak_from_this();
        rewardedAdLoader->onLoaded = [weak](const Platform::BVRewardedAdPtr& ad) {
            if (auto self = std::static_pointer_cast<BVBank>(weak.lock()))
                self->HandleAdLoaded(ad);
        };
        rewardedAdLoader->onFailed = [weak](const std::string& message) {
            if (auto self = std::static_pointer_cast<BVBank>(weak.lock()))
                self->HandleAdFailedToLoad(message);
        };
        // Loading starts only after both handlers are set, so that neither outcome can be missed.
        loadVideo();
    }
    return true;
}

void BVBank::onDestroy()
{
    if (rewardedAdLoader) {
        rewardedAdLoader->onLoaded = nullptr;
        rewardedAdLoader->onFailed = nullptr;
    }
    if (rewardedAd) {
        rewardedAd->onImpression = nullptr;
        rewardedAd->onRewarded = nullptr;
    }
    BVObject::onDestroy();
}

// ---- Offer list

void BVBank::onLocator(const BVEventPtr&)
{
    // A later locator event moves the following requests to the new host; without a session the
    // old address stays.
    if (auto s = session())
        m_pathCvs = "https://" + s->getUrlCgi() + "/v3_payment.php";
}

// The part common to list and order queries; createFeature finds "user" again by name and adds the
// order's attributes. Without a session the key is empty.
BVDataPtr BVBank::request(const std::string& cm) const
{
    auto h = host();
    auto s = session();
    auto data = BVData::bvData("data");
    auto user = data->nodeAdd(BVData::bvData("user"));
    user->attrAddStr("cm", cm);
    user->attrAddStr("project_id", h->projectId());
    user->attrAddStr("mobile_id", h->deviceCode());
    user->attrAddStr("key", s ? s->key() : std::string());
    user->attrAddStr("interface", h->language());
    if (cm == "list")
        user->attrAddStr("url", std::string());
    user->attrAddStr("device", h->deviceSummary());
    user->attrAddStr("version", h->version());
    return data;
}

// With no address or no session this returns without sending an event, so a listener must not
// count on one.
void BVBank::getStore()
{
    logMsg("BVBank get list");
    auto s = session();
    if (m_pathCvs.empty() || !s)
        return;
    s->httpSend(m_pathCvs, request("list"), BVCallback::bvCallback(self(), BVAction::of(&BVBank::onGetItemIdsCvs)));
}

// Sets failed, and returns null, for a missing answer or a transport error. Text that does not
// parse is logged but still returns a root with failed false, so callers must check the root
// itself, as the order handlers do with the name "ok".
BVDataPtr BVBank::answerOf(const BVEventPtr& event, bool& failed)
{
    auto http = event ? event->dataAs<Common::Http::BVHttpData>() : nullptr;
    failed = !http || event->isError() || http->isError();
    if (failed)
        return nullptr;
    auto root = BVData::bvData();
    if (!root->fromString(http->responseString()))
        logErr("bank answer does not parse", kRed);
    return root;
}

BVBankListContext BVBank::listContext() const
{
    BVBankListContext c;
    auto s = session();
    c.balance = s ? s->balance() : 0;
    c.videoLoaded = rewardedAd != nullptr;
    c.launchCount = host()->launchCount();
    c.reviewSet = reviewSet();
    if (s)
        c.hosts = serviceHosts(*s);
    return c;
}

void BVBank::onGetItemIdsCvs(const BVEventPtr& event)
{
    bool failed = false;
    auto root = answerOf(event, failed);
    if (failed) {
        logMsg("BVBank onGetStoreItems error");
        eventSend(eventLoaded, nullptr, errorUnknown);
        return;
    }
    logMsg("BVBank list " + summary(*root));
    // Replaced as a whole: an offer missing from the new answer can no longer be found by an
    // order.
    m_storeItems = BVBankList::read(*root, listContext(), [this](const std::string& line) { logMsg(line); });
    // Set only when the answer held a rating offer; otherwise the earlier address stays.
    if (m_storeItems.urlReview)
        m_urlReview = *m_storeItems.urlReview;
    if (m_watch) {
        loadVideo();
        m_watch = false;
    }
    // The list shares its offer objects with m_storeItems, so a change to an offer shows in both.
    auto offers = std::make_shared<BVBankOffers>();
    offers->m_items = BVBankList::assemble(m_storeItems);
    logMsg("BVBank list of " + std::to_string(offers->m_items.size()) + " offers");
    eventSend(eventLoaded, offers, 0);
}

// ---- Review mark

std::string BVBank::reviewPath() const
{
    // Version "2.5" and session id 42 give "userData2.5/42/review", so a new version starts
    // without a mark.
    auto s = session();
    return "userData" + host()->version() + "/" + std::to_string(s ? s->id() : 0) + "/review";
}

bool BVBank::reviewSet() const
{
    Common::File::BVFileString file;
    return file.load(reviewPath()) && file.contentString() && *file.contentString() == "1";
}

// ---- Orders

void BVBank::createFeature(const std::string& featureId, const std::string& group, bool shouldOpenUrl,
                           bool shouldShowVideo)
{
    // Remembered before the branch: the reward does not name the offer, so HandleRewarded reads it
    // from here, and trackOrder does so once the order has succeeded.
    m_currentProduct = featureId;
    m_currentGroup = group;
    if (shouldShowVideo) {
        if (rewardedAd) {
            // The reward may come while the video shows, and it lets go of the video.
            auto ad = rewardedAd;
            ad->show();
        } else {
            m_currentProduct.clear();
            m_currentGroup.clear();
        }
        return;
    }
    // An offer not in the list is still ordered, under featureId, with price "0" and empty
    // currency and system. Of several systems the last one is sent.
    auto offer = m_storeItems.find(group, featureId);
    std::string system = offer && !offer->m_systems.empty() ? offer->m_systems.back().first : std::string();
    auto data = request("create");
    auto user = data->node("user");
    user->attrAddStr("product_id", offer ? offer->m_productId : featureId);
    user->attrAddStr("price", priceText(offer ? offer->m_price : 0.0));
    user->attrAddStr("currency", offer ? offer->m_currency : std::string());
    user->attrAddStr("system", system);
    auto s = session();
    if (s && !m_pathCvs.empty()) {
        auto handler = shouldOpenUrl ? &BVBank::onCreateFeatureWithOpenUrl : &BVBank::onCreateFeature;
        s->httpSend(m_pathCvs, data, BVCallback::bvCallback(self(), BVAction::of(handler)));
    }
    if (auto m = Views::BVVModalManager::manager())
        m->modalWaitShow("wait.Waiting");
}

// Must run before the current product and group are cleared, because it finds the offer by them.
void BVBank::trackOrder()
{
    auto offer = m_storeItems.find(m_currentGroup, m_currentProduct);
    if (!offer)
        return;
    host()->trackBuy("bank", "buy_" + m_currentGroup, "", offer->m_title, offer->purchase(), offer->m_currency,
                     decimal(offer->m_price), std::to_string(offer->m_amount), 0);
}

// A good order ends in one of three ways: the "url.link" page opens, "js.param" goes to the host's
// script bridge, or success is reported. The event with code 0 is thus sent only when no page
// opened and no parameter came.
void BVBank::onCreateFeature(const BVEventPtr& event)
{
    waitHide();
    logMsg("BVBank onCreateFeature");
    bool failed = false;
    auto root = answerOf(event, failed);
    if (failed) {
        logMsg("BVBank onGetPoints error");
        eventSend(eventGetPointsOk, self(), errorUnknown);
        return;
    }
    logMsg("BVBank order " + summary(*root));
    if (!root->isName("ok")) {
        logMsg("Free item was not purchased");
        m_currentProduct.clear();
        eventSend(eventGetPointsOk, self(), errorUnknown);
        return;
    }
    trackOrder();
    m_currentProduct.clear();
    m_currentGroup.clear();
    m_externalPath = root->attrStr("url.link").value_or("");
    m_externalParam = root->attrStr("js.param").value_or("");
    logMsg("Payin successful!!! " + (m_externalPath.empty() ? std::string() : Platform::BVUrl::forLog(m_externalPath)) +
           "/" + (m_externalParam.empty() ? std::string() : "(param)"));
    // A page the opener refuses counts as none: the order's outcome is then reported.
    if (!m_externalPath.empty() && Platform::BVUrlOpener::open(m_externalPath))
        return;
    if (m_externalParam.empty()) {
        eventSend(eventGetPointsOk, self(), 0);
        return;
    }
    host()->jsCall(m_externalParam);
}

// Used for orders with shouldOpenUrl: the page opened is the rating address from the list, not one
// from the answer, and success is reported whether or not it opens.
void BVBank::onCreateFeatureWithOpenUrl(const BVEventPtr& event)
{
    waitHide();
    logMsg("BVBank onCreateFeature");
    bool failed = false;
    auto root = answerOf(event, failed);
    if (failed) {
        logMsg("BVBank onGetPoints error");
        eventSend(eventGetPointsOk, self(), errorUnknown);
        return;
    }
    logMsg("BVBank order " + summary(*root));
    if (!root->isName("ok")) {
        logMsg("Free item was not purchased");
        m_currentProduct.clear();
        eventSend(eventGetPointsOk, self(), errorUnknown);
        return;
    }
    trackOrder();
    m_currentProduct.clear();
    m_currentGroup.clear();
    if (!m_urlReview.empty())
        Platform::BVUrlOpener::open(m_urlReview);
    Common::File::BVFileString mark;
    mark.contentStringSet(std::string("1"));
    // The mark keeps the rating offer out of later lists. A failed save is only logged, and the
    // order still counts as done.
    if (!mark.save(reviewPath()))
        logErr("review mark not saved", kRed);
    eventSend(eventGetPointsOk, self(), 0);
}

void BVBank::onWake(const BVEventPtr&)
{
    // Places the order that HandleRewarded held back during sleep, without asking for a video,
    // since that one has been watched.
    if (m_creationId) {
        std::string id = *m_creationId;
        std::string group = m_creationGroup.value_or("");
        createFeature(id, group, false, false);
        m_creationId.reset();
        m_creationGroup.reset();
    }
    // A reward during sleep leaves the video held, so it is released here. m_watch stays set for
    // the next list answer to load a new one.
    if (m_watch) {
        if (rewardedAd)
            rewardedAd->destroy();
        rewardedAd.reset();
    }
}

// ---- Rewarded video

std::string BVBank::adUnitId() const { return "R-M-" + host()->advertisingId() + "-1"; }

void BVBank::loadVideo()
{
    if (!rewardedAdLoader)
        return;
    const std::string unit = adUnitId();
    logMsg("Ad load " + unit);
    rewardedAdLoader->load(unit);
}

// A null video clears the held one, and the next list then marks the video offer unavailable.
void BVBank::HandleAdLoaded(const Platform::BVRewardedAdPtr& loaded)
{
    rewardedAd = loaded;
    if (!loaded)
        return;
    std::weak_ptr<BVObject> weak = weak_from_this();
    loaded->onImpression = [weak](const std::string& impression) {
        if (auto self = std::static_pointer_cast<BVBank>(weak.lock()))
            self->HandleImpression(impression);
    };
    loaded->onRewarded = [weak](int32_t amount, const std::string& type) {
        if (auto self = std::static_pointer_cast<BVBank>(weak.lock()))
            self->HandleRewarded(amount, type);
    };
}

void BVBank::HandleAdFailedToLoad(const std::string& failure)
{
    logMsg("HandleAdFailedToLoad event received with message: " + failure);
}

void BVBank::HandleImpression(const std::string& impression)
{
    logMsg("HandleImpression event received with data: " + impression);
}

void BVBank::HandleRewarded(int32_t amount, const std::string& type)
{
    logMsg("HandleRewarded event received: amout = " + std::to_string(amount) + ",type = " + type);
    m_watch = true;
    // During sleep one order is parked for onWake, and the early return keeps the video until
    // then. Otherwise the order goes out at once and the video is dropped below.
    if (!m_currentProduct.empty() && !m_currentGroup.empty()) {
        auto s = session();
        if (s && s->isSleep() && !m_creationId) {
            m_creationId = m_currentProduct;
            m_creationGroup = m_currentGroup;
            m_currentProduct.clear();
            m_currentGroup.clear();
            return;
        }
        createFeature(m_currentProduct, m_currentGroup, false, false);
    }
    rewardedAd.reset();
}

} // namespace BV::Modules::Bank
