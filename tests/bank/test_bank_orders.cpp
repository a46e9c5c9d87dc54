// The bank against the scripted payment script over TLS: the list query, orders and their
// answers, the rating order, and the rewarded video's order across sleep and wake.

#include "tests/bank/BVBankFixture.h"

#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace BV::Test {
namespace {

using Modules::BVSession;
using Modules::Bank::BVBank;
using Attrs = BVPackPeerBank::Attrs;

// The service takes an order as the server does: a one-time bonus once, a timed one once a
// day, points every time; what it no longer offers is refused.
TEST(BankServiceOrders, AnOfferIsTakenAsTheServerTakesIt)
{
    // An empty credit means the order is refused. Zero is different: status_gold is taken but
    // brings no points.
    struct Case {
        const char* product;
        std::optional<int64_t> credit;
        bool listedAfter;
    };
    // One list runs through all the cases and take changes it in place, so the order of the rows
    // matters. The second free_registration is refused because the first removed it, and the
    // second free_day because the first set its wait.
    std::string list = BVPackPeerBank::everyList();
    for (const auto& c : std::initializer_list<Case>{{"free_registration", 100000, false},
                                                    {"free_registration", std::nullopt, false},
                                                    {"free_day", 50000, true},
                                                    {"free_day", std::nullopt, true},
                                                    {"free_daily", std::nullopt, true},
                                                    {"social_wall", 20000, false},
                                                    {"points_small", 1000000, true},
                                                    {"points_small", 1000000, true},
                                                    {"status_gold", 0, true},
                                                    {"nothing", std::nullopt, false},
                                                    {"", std::nullopt, false}}) {
        EXPECT_EQ(BVPackPeerBank::take(list, c.product), c.credit) << c.product;
        // Searches with both quotes, so an id that is only the start of another one doesn't match
        // it.
        EXPECT_EQ(list.find(std::string("product_id=\"") + c.product + "\"") != std::string::npos, c.listedAfter)
            << c.product;
    }
    // What is left still reads as a list.
    EXPECT_NE(list.find("product_id=\"free_personal\""), std::string::npos);
    // Taking free_day set its wait to 86400 seconds, one day, and left its min_balance alone.
    EXPECT_NE(list.find("<info next_buy=\"86400\" min_balance=\"50000000\"/>"), std::string::npos);
    // The closing tag is seven characters long, so nothing may follow it after the edits.
    EXPECT_EQ(list.substr(list.size() - 7), "</list>");
}

// Keeps the order of the attributes, so the tests check the order of the query's fields as well as
// their presence.
std::vector<std::string> names(const Attrs& attrs)
{
    std::vector<std::string> out;
    for (const auto& [k, v] : attrs)
        out.push_back(k);
    return out;
}

// Looks only at whether the offer is listed. An offer that is shown but unavailable, such as a
// video that isn't loaded, counts as present.
bool hasProduct(const std::vector<Modules::Bank::BVMBuyPtr>& list, const std::string& id)
{
    for (const auto& o : list)
        if (o->m_productId == id)
            return true;
    return false;
}

// Adds to the bank fixture the steps that the tests share: placing an order, waiting for its
// answer, and taking the session to sleep and back. GoogleTest builds a new one for each test, so
// logs, requests and events start afresh.
struct BankOrders : ::testing::Test {
    BVBankFixture f;

    // The bank is called inside the client's runtime scope, which ends with this method. It
    // returns without waiting for the answer; callers follow with answered, waitEvent or
    // waitRequests.
    void order(const std::string& product, const std::string& group, bool rate = false, bool video = false)
    {
        Common::BVRuntime::Scope scope(f.client.m_rt.runtime());
        f.bank->createFeature(product, group, rate, video);
    }
    // Waits until the bank has handled an order answer (its log line is the sign).
    bool answered(size_t count)
    {
        // Counts the lines in the whole log, which is never cleared here, so count is the total of
        // answers so far in the test and not the number of new ones. Callers in a loop pass a
        // growing counter. The log is fetched anew on each turn of the pump.
        return f.client.pump([&] {
            size_t n = 0;
            const std::string log = f.client.log();
            for (size_t at = log.find("BVBank onCreateFeature"); at != std::string::npos;
                 at = log.find("BVBank onCreateFeature", at + 1))
                ++n;
            return n >= count;
        });
    }
    bool sleepNow()
    {
        f.client.appEvent(BVSession::eventApplicationSleep);
        // The event only asks for sleep; the tests go on once the session itself says that it
        // sleeps.
        return f.client.pump([&] { return f.client.m_session->isSleep(); });
    }
    bool wakeNow()
    {
        f.client.appEvent(BVSession::eventApplicationWake);
        // Waking is more than the end of sleep: the session must be valid again as well.
        return f.client.pump([&] { return f.client.m_session->isValid() && !f.client.m_session->isSleep(); });
    }
};

TEST_F(BankOrders, ListQueryNamesTheClientAndAnswersTheList)
{
    // The payment script's address is built from the session's cgi host.
    EXPECT_EQ(f.bank->m_pathCvs, "https://" + f.client.m_session->getUrlCgi() + "/v3_payment.php");
    f.loadList();
    auto lists = f.script->requests("list");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(names(lists[0]),
              (std::vector<std::string>{"cm", "project_id", "mobile_id", "key", "interface", "url", "device", "version"}));
    EXPECT_EQ(BVPackPeerBank::value(lists[0], "project_id"), "51");
    EXPECT_EQ(BVPackPeerBank::value(lists[0], "mobile_id"), f.client.m_host->m_code);
    EXPECT_EQ(BVPackPeerBank::value(lists[0], "interface"), "en");
    EXPECT_EQ(f.last(BVBank::eventLoaded)->error, 0);
    // Ten offers are shown, though the log below speaks of 15 elements: assembling leaves some
    // out, such as all free offers but the best.
    EXPECT_EQ(f.lastList().size(), 10u);
    EXPECT_FALSE(f.lastList().back()->m_available); // no video is loaded yet
    // The log names the answer's root and counts, never its offers' links or the session key.
    const std::string log = f.client.log();
    EXPECT_NE(log.find("BVBank list <list> with 15 elements"), std::string::npos);
    EXPECT_EQ(log.find("review.example.invalid"), std::string::npos);
    EXPECT_EQ(log.find(BVPackPeer::key()), std::string::npos);
}

TEST_F(BankOrders, NoLocatorMeansNoRequestAndNoEvent)
{
    // The runtime scope is held for the whole test, since the second bank is created, used and
    // destroyed here directly.
    Common::BVRuntime::Scope scope(f.client.m_rt.runtime());
    auto late = std::make_shared<BVBank>();
    ASSERT_TRUE(late->create());
    late->getStore();
    EXPECT_TRUE(late->m_pathCvs.empty());
    f.loadList(); // the sign: the first bank's list came and went
    // One request and one event in all, and both belong to the fixture's bank, so the second bank
    // caused neither.
    EXPECT_EQ(f.script->requests("list").size(), 1u);
    EXPECT_EQ(f.client.m_events->count(BVBank::eventLoaded), 1u);
    late->destroy();
}

TEST_F(BankOrders, AFailedListSendsErrorAndKeepsTheGroups)
{
    f.loadList();
    // Takes over the script's path with a server error, so the first list succeeds and the second
    // fails.
    f.peer.authPeer().handle("/v3_payment.php", [](const BVPeer::Request&) { return BVPeer::Answer::of(500, ""); });
    f.loadList();
    EXPECT_EQ(f.last(BVBank::eventLoaded)->error, 1);
    EXPECT_FALSE(f.last(BVBank::eventLoaded)->data);
    // The lookup still finds an offer of the first list. Clearing the groups before a good answer
    // arrives would break this.
    EXPECT_TRUE(f.bank->storeItem("points", "points_big"));
}

TEST_F(BankOrders, OrderAnswers)
{
    // An answer either ends the order with an event carrying the error code, or hands on to a
    // payment page or a script, and then no event may follow. A page link with plain http is not
    // opened, and the order ends as a plain ok.
    struct Case {
        const char* what;
        std::string answer;
        std::optional<int64_t> event; // none: no event follows
        std::string opened;
        std::string js;
    };
    f.loadList();
    const std::string pay = "https://pay.example.invalid/order?token=abc";
    // Runs on over all the cases because answered counts from the start of the log.
    size_t answers = 0;
    for (const auto& k : std::initializer_list<Case>{
             {"plain ok", "<ok/>", 0, "", ""},
             {"payment page", "<ok><url link=\"" + pay + "\"/></ok>", std::nullopt, pay, ""},
             {"url without link", "<ok><url/></ok>", 0, "", ""},
             {"script param", "<ok><js param=\"pay(7)\"/></ok>", std::nullopt, "", "pay(7)"},
             {"refused page counts as none", "<ok><url link=\"http://pay.example.invalid/\"/></ok>", 0, "", ""},
             {"refusal", "<error code=\"1\"/>", 1, "", ""},
         }) {
        // The answer must be set before the order is placed. The records of opened pages and
        // scripts are emptied so that each case sees only its own.
        f.script->order(k.answer);
        f.opener->m_opened.clear();
        f.host->m_js.clear();
        // Taken before the order, so the checks below can tell a new event from those of earlier
        // cases.
        size_t events = f.client.m_events->count(BVBank::eventGetPointsOk);
        order("points_small", "points");
        ASSERT_TRUE(answered(++answers)) << k.what;
        if (k.event) {
            ASSERT_TRUE(f.waitEvent(BVBank::eventGetPointsOk, events + 1)) << k.what;
            EXPECT_EQ(f.last(BVBank::eventGetPointsOk)->error, *k.event) << k.what;
        } else {
            // Checked after the answer has been handled, since a missing event can't be waited
            // for.
            EXPECT_EQ(f.client.m_events->count(BVBank::eventGetPointsOk), events) << k.what;
        }
        EXPECT_EQ(f.opener->m_opened, k.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.opened})
            << k.what;
        EXPECT_EQ(f.host->m_js, k.js.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.js}) << k.what;
    }
    // The refusal keeps the group and clears the product; the log shows links without query.
    EXPECT_TRUE(f.bank->m_currentProduct.empty());
    EXPECT_EQ(f.bank->m_currentGroup, "points");
    const std::string log = f.client.log();
    EXPECT_NE(log.find("Payin successful!!! https://pay.example.invalid/order/"), std::string::npos);
    EXPECT_EQ(log.find("token=abc"), std::string::npos);
    EXPECT_NE(log.find("Free item was not purchased"), std::string::npos);
}

// The price goes out in the list's own hundredths, although the bank keeps it as a decimal. The
// system is the last one of the offer, create for both points offers, and stays empty for the
// status offer.
TEST_F(BankOrders, OrderCarriesTheListsPriceAndTheLastSystem)
{
    struct Case {
        std::string product;
        std::string price;
        std::string system;
    };
    f.loadList();
    size_t n = 0;
    for (const auto& k : std::initializer_list<Case>{{"points_small", "1999", "create"},
                                                    {"points_big", "9999", "create"},
                                                    {"status_gold", "499", ""}}) {
        order(k.product, k.product == "status_gold" ? "status" : "points");
        // Waits first, so that the last create request in the script's record is the one for this
        // product.
        ASSERT_TRUE(answered(++n));
        auto sent = f.script->requests("create").back();
        EXPECT_EQ(names(sent), (std::vector<std::string>{"cm", "project_id", "mobile_id", "key", "interface", "device",
                                                         "version", "product_id", "price", "currency", "system"}));
        EXPECT_EQ(BVPackPeerBank::value(sent, "product_id"), k.product);
        EXPECT_EQ(BVPackPeerBank::value(sent, "price"), k.price);
        EXPECT_EQ(BVPackPeerBank::value(sent, "system"), k.system);
    }
    EXPECT_EQ(f.script->refused(), 0u);
    ASSERT_FALSE(f.host->m_buys.empty());
    // The host's purchase record gets the decimal price, 19.99, where the order itself carried
    // 1999.
    EXPECT_EQ(f.host->m_buys[0], "bank/buy_points/Pocket money/points_small/USD/19.99/1000000/0");
}

TEST_F(BankOrders, RatingOrderOpensThePageAndSetsTheMark)
{
    f.loadList();
    ASSERT_TRUE(hasProduct(f.lastList(), "social_rate"));
    // The rate flag makes this a rating order, which opens the review address read with the list.
    order("social_rate", "social", true);
    ASSERT_TRUE(f.waitEvent(BVBank::eventGetPointsOk, 1));
    EXPECT_EQ(f.last(BVBank::eventGetPointsOk)->error, 0);
    EXPECT_EQ(f.opener->m_opened, (std::vector<std::string>{"https://review.example.invalid/app?id=1"}));
    {
        Common::BVRuntime::Scope scope(f.client.m_rt.runtime());
        EXPECT_TRUE(f.bank->reviewSet());
        // The session's id is part of the path, so the mark belongs to one user and not to the
        // device as a whole.
        EXPECT_EQ(f.bank->reviewPath(), "userData1.0/" + std::to_string(f.client.m_session->id()) + "/review");
    }
    f.loadList();
    // The mark drops only the rating offer; the wall offer of the same group stays, and the review
    // address is still read.
    EXPECT_FALSE(hasProduct(f.lastList(), "social_rate"));
    EXPECT_TRUE(hasProduct(f.lastList(), "social_wall"));
    EXPECT_EQ(f.bank->m_urlReview, "https://review.example.invalid/app?id=1");
}

TEST_F(BankOrders, VideoWithoutALoadedVideoDoesNothing)
{
    f.loadList();
    order("free_video", "video", false, true);
    // Product and group stay empty, so the order was never begun, and no later reward could place
    // it.
    EXPECT_TRUE(f.bank->m_currentProduct.empty());
    EXPECT_TRUE(f.bank->m_currentGroup.empty());
    // Another round trip gives an order sent by mistake time to reach the script before the count
    // is checked.
    f.loadList();
    EXPECT_TRUE(f.script->requests("create").empty());
}

TEST_F(BankOrders, VideoRewardPlacesTheOrder)
{
    std::shared_ptr<Platform::BVRecordingRewardedAd> ad;
    {
        Common::BVRuntime::Scope scope(f.client.m_rt.runtime());
        // The load has started before any list was asked for, so a video can be ready when the
        // first list arrives.
        ASSERT_EQ(f.video->m_loads, (std::vector<std::string>{"R-M-123456-1"}));
        ad = f.video->loaded();
    }
    f.loadList();
    EXPECT_TRUE(hasProduct(f.lastList(), "free_video"));
    order("free_video", "video", false, true);
    EXPECT_EQ(ad->m_shows, 1);
    {
        Common::BVRuntime::Scope scope(f.client.m_rt.runtime());
        // Showing the video and counting the impression place no order; the reward does. Awake,
        // the bank then lets go of the ad at once.
        ad->impression("{}");
        ad->reward(1, "coins");
    }
    EXPECT_FALSE(f.bank->rewardedAd);
    ASSERT_TRUE(f.script->waitRequests("create", 1, 5000));
    EXPECT_EQ(BVPackPeerBank::value(f.script->requests("create")[0], "product_id"), "free_video");
    // The next list starts a new load; a failed load is not retried.
    f.loadList();
    {
        Common::BVRuntime::Scope scope(f.client.m_rt.runtime());
        // One load from the start and one from the list that followed the used video. After the
        // failure below, the next list must leave the count at 2.
        EXPECT_EQ(f.video->m_loads.size(), 2u);
        f.video->failed("no fill");
    }
    f.loadList();
    EXPECT_EQ(f.video->m_loads.size(), 2u);
    // Holds in either case: the video offer is absent, or it is listed last and marked
    // unavailable.
    EXPECT_FALSE(hasProduct(f.lastList(), "free_video") && f.lastList().back()->m_available);
}

TEST_F(BankOrders, RewardInSleepIsOrderedAtWake)
{
    std::shared_ptr<Platform::BVRecordingRewardedAd> ad;
    {
        Common::BVRuntime::Scope scope(f.client.m_rt.runtime());
        ad = f.video->loaded();
    }
    f.loadList();
    order("free_video", "video", false, true);
    // The session must be asleep before the reward arrives, since that is what makes the bank keep
    // the order instead of sending it.
    ASSERT_TRUE(sleepNow());
    {
        Common::BVRuntime::Scope scope(f.client.m_rt.runtime());
        ad->reward(1, "coins");
    }
    EXPECT_EQ(f.bank->m_creationId, "free_video");
    EXPECT_EQ(f.bank->rewardedAd, ad); // kept until the wake
    // A second reward in the same sleep, while one waits, is ordered at once.
    {
        Common::BVRuntime::Scope scope(f.client.m_rt.runtime());
        // Product and group are set by hand, so that the second reward has an order to place.
        f.bank->m_currentProduct = "free_video";
        f.bank->m_currentGroup = "video";
        ad->reward(1, "coins");
    }
    // The second reward lets go of the ad but must not overwrite the kept order. As the bank no
    // longer holds the ad, the wake has none to destroy.
    EXPECT_FALSE(f.bank->rewardedAd);
    EXPECT_EQ(f.bank->m_creationId, "free_video");
    EXPECT_EQ(ad->m_destroys, 0);
    ASSERT_TRUE(f.script->waitRequests("create", 1, 5000)) << "the second reward is ordered at once";
    // Still asleep here, so the first request can't have come from the wake.
    EXPECT_TRUE(f.client.m_session->isSleep());
    ASSERT_TRUE(wakeNow());
    ASSERT_TRUE(f.script->waitRequests("create", 2, 5000)) << "the kept reward is ordered at the wake";
    // The kept product and group must be cleared once ordered, or a later wake could place the
    // same order again.
    EXPECT_FALSE(f.bank->m_creationId);
    EXPECT_FALSE(f.bank->m_creationGroup);
}

TEST_F(BankOrders, WakeDestroysTheWatchedVideo)
{
    std::shared_ptr<Platform::BVRecordingRewardedAd> ad;
    {
        Common::BVRuntime::Scope scope(f.client.m_rt.runtime());
        ad = f.video->loaded();
    }
    // No list is loaded in this test: an order for a video needs only the loaded ad.
    order("free_video", "video", false, true);
    ASSERT_TRUE(sleepNow());
    {
        Common::BVRuntime::Scope scope(f.client.m_rt.runtime());
        ad->reward(1, "coins");
    }
    ASSERT_TRUE(wakeNow());
    // The ad was still held at the wake, so the bank destroys it, and exactly once.
    EXPECT_EQ(ad->m_destroys, 1);
    EXPECT_FALSE(f.bank->rewardedAd);
    ASSERT_TRUE(f.script->waitRequests("create", 1, 5000));
    // The wait above is met by one request or more; this line makes sure the reward was ordered
    // only once.
    EXPECT_EQ(f.script->requests("create").size(), 1u);
}

} // namespace
} // namespace BV::Test
