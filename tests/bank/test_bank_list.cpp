// The offer list reader and the assembly of the list the bank's views show.

#include "bank/BVBank.h"
#include "bank/BVBankList.h"
#include "tests/support/BVPackPeerBank.h"

#include "core/BVData.h"

#include <gtest/gtest.h>

namespace BV::Modules::Bank {
namespace {

using Common::BVData;

// Parses the text and runs the reader on it. A helper that returns a value can't use ASSERT, so a
// failed parse is reported with the text and the reading still goes on. The log pointer is
// captured by value and may be null, in which case the reader's lines are dropped. A vector that
// is passed must outlive the read.
BVBankGroups readList(const std::string& xml, const BVBankListContext& c = {}, std::vector<std::string>* log = nullptr)
{
    BVData root;
    EXPECT_TRUE(root.fromString(xml)) << xml;
    return BVBankList::read(root, c, [log](const std::string& line) {
        if (log)
            log->push_back(line);
    });
}

// Turns offers into names that can be compared as one ordered list. Offers of type 8 and 12 are
// named by their kind, the others by product id, so a failure prints readable words instead of
// pointers.
std::vector<std::string> products(const std::vector<BVMBuyPtr>& list)
{
    std::vector<std::string> out;
    for (const auto& o : list)
        out.push_back(o->m_type == 8 ? "progress" : o->m_type == 12 ? "activity" : o->m_productId);
    return out;
}

// The part must lie within a single line; text spread over two lines is not found. Tests pass a
// fragment, so the rest of a log line may change freely.
bool joined(const std::vector<std::string>& log, const std::string& part)
{
    for (const auto& l : log)
        if (l.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(BankPlatform, CodesByPlatform)
{
    using P = BVBankHost::Platform;
    // The huawei flag counts only on android: the last row sets it on ios and still wants
    // itunes_u. Web, windows and development share one code, while windowsArm has its own and none
    // gives an empty one.
    struct Case {
        P platform;
        bool huawei;
        std::string code;
    };
    for (const auto& k : std::initializer_list<Case>{{P::android, false, "google_u"},
                                                    {P::android, true, "huawei"},
                                                    {P::ios, false, "itunes_u"},
                                                    {P::macos, false, "itunes_u"},
                                                    {P::web, false, "yandex_html5"},
                                                    {P::windows, false, "yandex_html5"},
                                                    {P::development, false, "yandex_html5"},
                                                    {P::windowsArm, false, "windows"},
                                                    {P::none, false, ""},
                                                    {P::ios, true, "itunes_u"}})
        EXPECT_EQ(BVBank::platformCode(k.platform, k.huawei), k.code) << static_cast<int>(k.platform);
}

TEST(BankList, EveryGroupAssemblesInItsOrder)
{
    // The context is chosen so that nothing drops out for outside reasons: 9 launches pass the
    // rating offer's limit of 8, and a loaded video makes the video offer available.
    BVBankListContext c;
    c.balance = 100;
    c.launchCount = 9;
    c.videoLoaded = true;
    auto groups = readList(BV::Test::BVPackPeerBank::everyList(), c);
    std::vector<std::string> names;
    for (const auto& [name, g] : groups.groups)
        names.push_back(name);
    // Compares order as well as content, so the groups must be walked in the order of groupNames,
    // which is also the order assemble shows them in.
    EXPECT_EQ(names, BVBankList::groupNames());
    auto list = BVBankList::assemble(groups);
    // The best free offer is the available one with the greatest amount (the registration bonus);
    // the store-paid points offer is unavailable and left out; the video comes last.
    EXPECT_EQ(products(list), (std::vector<std::string>{"progress", "activity", "free_registration", "social_rate",
                                                        "points_small", "points_big", "points_hidden", "status_gold",
                                                        "exchange_gold", "free_video"}));
    auto big = groups.find("points", "points_big");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->m_amount, 150000000); // amount less profit
    EXPECT_EQ(big->m_profit, 20000000);
    // The list writes prices in hundredths, so 9999 on the wire is 99.99 here. BankPrice below
    // checks the way back.
    EXPECT_DOUBLE_EQ(big->m_price, 99.99);
    // Compares the pointers, not the contents: the points offer must refer to the very progress
    // offer that is kept in its own group.
    EXPECT_EQ(big->m_progressModel, groups.find("progress", "progress"));
    EXPECT_EQ(big->m_amountBonus, 1000);
    EXPECT_EQ(big->m_bonusId, 57);
    EXPECT_EQ(big->m_progressLabel, "+10%");
    // Systems keep answer order: the order goes to the last one.
    ASSERT_EQ(big->m_systems.size(), 2u);
    EXPECT_EQ(big->m_systems.back().first, "create");
    EXPECT_EQ(groups.urlReview, "https://review.example.invalid/app?id=1");
    auto progress = groups.find("progress", "progress");
    EXPECT_EQ(progress->m_theme, "pill");
    EXPECT_EQ(progress->m_title, "Week series");
    EXPECT_EQ(progress->m_steps.size(), 5u); // "default" is no step
    EXPECT_EQ(progress->m_steps.at(3), "+15%");
    auto activity = groups.find("activity", "3");
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->m_mask, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(activity->m_available);
    // The daily offer is missing from the assembled list, since only one free offer is shown, but
    // it stays in its group and can still be looked up there.
    auto daily = groups.find("free", "free_daily");
    EXPECT_EQ(daily->m_type, 10);
    EXPECT_FALSE(daily->m_available); // next_buy 3725
    EXPECT_EQ(daily->m_total, 5);
    EXPECT_EQ(daily->m_steps.at(5), "500");
}

// Each case reads one offer and checks only its flag. An unavailable offer must still be found in
// its group: the reader marks it and leaves the dropping to assemble.
TEST(BankList, AvailabilityRules)
{
    // Balance and video are fed to the context; group and key say where the offer must land. The
    // two can differ from the element: free.video is looked up in the group video, while the other
    // free kinds stay in free.
    struct Case {
        const char* what;
        std::string element;
        int64_t balance;
        bool video;
        std::string group;
        std::string key;
        bool available;
    };
    // Ends inside the open quote of next_buy, so each case goes on with the digits. A timer is
    // available when next_buy is 0 and the balance is strictly below min_balance: 4999 against
    // 5000 passes, 5000 does not. Without info a timer is unavailable, though a daily offer in the
    // same state is available.
    const std::string timer = "<item group=\"free.timer\" product_id=\"t\" amount=\"1\"><info next_buy=\"";
    for (const auto& k : std::initializer_list<Case>{
             {"timer ready, balance low", timer + "0\" min_balance=\"5000\"/></item>", 4999, false, "free", "t", true},
             {"timer ready, balance at min", timer + "0\" min_balance=\"5000\"/></item>", 5000, false, "free", "t",
              false},
             {"timer waiting, balance low", timer + "1\" min_balance=\"5000\"/></item>", 0, false, "free", "t", false},
             {"timer without info", "<item group=\"free.timer\" product_id=\"t\"/>", 0, false, "free", "t", false},
             {"daily without info", "<item group=\"free.progress\" product_id=\"d\"/>", 0, false, "free", "d", true},
             {"personal", "<item group=\"free.personal\" product_id=\"p\"/>", 0, false, "free", "p", false},
             {"video loaded", "<item group=\"free.video\" product_id=\"v\"/>", 0, true, "video", "v", true},
             {"video not loaded", "<item group=\"free.video\" product_id=\"v\"/>", 0, false, "video", "v", false},
             {"points by store", "<item group=\"points\" product_id=\"g\"><systems><s id=\"Google_Play\"/></systems></item>",
              0, false, "points", "g", false},
             {"points without systems", "<item group=\"points\" product_id=\"g\"/>", 0, false, "points", "g", true},
             {"status by huawei", "<item group=\"status\" product_id=\"s\"><systems><s id=\"create\"/><s id=\"huawei\"/>"
                                  "</systems></item>",
              0, false, "status", "s", false},
             {"exchange", "<item group=\"exchange\" product_id=\"e\"/>", 0, false, "exchange", "e", true},
         }) {
        BVBankListContext c;
        c.balance = k.balance;
        c.videoLoaded = k.video;
        auto groups = readList("<list>" + k.element + "</list>", c);
        auto o = groups.find(k.group, k.key);
        // Stops before the pointer is used. The case text tells which of the rows failed.
        ASSERT_TRUE(o) << k.what;
        EXPECT_EQ(o->m_available, k.available) << k.what;
    }
}

// Ids with itunes or google count as store systems, whatever their case, and the last of them
// wins: itunes_a, card, google_b gives google_b. The id is kept as written, so ITUNES_a stays in
// capitals. With no such id, or no systems at all, the default is create.
TEST(BankList, DefaultSystemIsTheLastStoreSystem)
{
    struct Case {
        std::string systems;
        std::string want;
    };
    for (const auto& k : std::initializer_list<Case>{
             {"", "create"},
             {"<s id=\"card\"/>", "create"},
             {"<s id=\"itunes_a\"/><s id=\"card\"/><s id=\"google_b\"/>", "google_b"},
             {"<s id=\"google_b\"/><s id=\"ITUNES_a\"/>", "ITUNES_a"},
         }) {
        auto groups = readList("<list><item group=\"points\" product_id=\"x\"><systems>" + k.systems +
                               "</systems></item></list>");
        EXPECT_EQ(groups.find("points", "x")->m_defaultSystem, k.want) << k.systems;
    }
}

// The rule for the single free offer that is shown. Availability is compared first and the amount
// second: an available 1000 beats an unavailable 5000, whichever comes first. Only a strictly
// greater amount replaces the current best, so a tie keeps the earlier offer.
TEST(BankList, BestOfferRule)
{
    struct Case {
        const char* what;
        std::string offers;
        std::string want;
    };
    // A registration offer without info reads as available, and a personal one as unavailable, so
    // the two helpers let a case choose the flag through the group alone.
    const auto reg = [](const char* id, const char* amount) {
        return std::string("<item group=\"free.registration\" product_id=\"") + id + "\" amount=\"" + amount + "\"/>";
    };
    const auto personal = [](const char* id, const char* amount) {
        return std::string("<item group=\"free.personal\" product_id=\"") + id + "\" amount=\"" + amount + "\"/>";
    };
    for (const auto& k : std::initializer_list<Case>{
             {"available beats a greater unavailable", personal("a", "5000") + reg("b", "1000"), "b"},
             {"equal amounts keep the first", reg("a", "1000") + reg("b", "1000"), "a"},
             {"greater amount wins", reg("a", "1000") + reg("b", "2000"), "b"},
             {"among unavailable the greatest", personal("a", "1000") + personal("b", "3000"), "b"},
             {"an unavailable later one never wins", reg("a", "1000") + personal("b", "9000"), "a"},
         }) {
        auto list = BVBankList::assemble(readList("<list>" + k.offers + "</list>"));
        // All the offers of a case are free ones, so exactly one may remain. It also guards the
        // index below.
        ASSERT_EQ(list.size(), 1u) << k.what;
        EXPECT_EQ(list[0]->m_productId, k.want) << k.what;
    }
}

// The offer is listed from the 8th launch on, and only while no review mark is set. The rows sit
// on both sides of the limit: 7 fails and 8 passes, then 8 with a mark fails again.
TEST(BankList, RatingOfferNeedsLaunchesAndNoReview)
{
    struct Case {
        int32_t launches;
        bool review;
        bool listed;
    };
    // The address is percent-encoded in the list; the reader must decode %3A and %2F before it
    // stores the address in urlReview.
    const std::string rate = "<list><item group=\"social.rate\" product_id=\"r\"><info url=\"https%3A%2F%2Fr.example.invalid\"/>"
                             "</item></list>";
    for (const auto& k : std::initializer_list<Case>{{7, false, false}, {8, false, true}, {8, true, false}}) {
        BVBankListContext c;
        c.launchCount = k.launches;
        c.reviewSet = k.review;
        auto groups = readList(rate, c);
        // Here the offer is left out at reading and find gives null, unlike the availability
        // rules, which keep the offer and only clear its flag. The review address is taken in all
        // three cases, listed or not.
        EXPECT_EQ(groups.find("social", "r") != nullptr, k.listed) << k.launches << k.review;
        EXPECT_EQ(groups.urlReview, "https://r.example.invalid") << k.launches;
    }
}

TEST(BankList, AddressesOnlyOnTheSessionHosts)
{
    BVBankListContext c;
    // The session's words and the hosts they stand for. A host may carry a port, which must appear
    // in the built address, and ps shows a word whose host is empty.
    c.hosts = {{"cgi", "cgi.example.test"}, {"img", "img.example.test:8443"}, {"ps", ""}};
    // The wanted pairs hold the attribute's name and the full address. An empty list means the
    // attribute was dropped, not that the reading failed.
    struct Case {
        const char* what;
        std::string api;
        std::vector<std::pair<std::string, std::string>> want;
    };
    for (const auto& k : std::initializer_list<Case>{
             {"host word", "domain=\"cgi\" path_info=\"/w/info\" other=\"/x\"",
              {{"path_info", "https://cgi.example.test/w/info"}}},
             {"host word with port", "domain=\"img\" path_end=\"/e\"", {{"path_end", "https://img.example.test:8443/e"}}},
             {"full address on a host", "domain=\"https://cgi.example.test\" path_turn=\"/t\"",
              {{"path_turn", "https://cgi.example.test/t"}}},
             {"another host", "domain=\"https://evil.example.test\" path_turn=\"/t\"", {}},
             {"plain http", "domain=\"http://cgi.example.test\" path_turn=\"/t\"", {}},
             {"a word of another case", "domain=\"CGI\" path_turn=\"/t\"", {}},
             {"a value that moves the host", "domain=\"cgi\" path_turn=\"@evil.example.test/t\"", {}},
             {"no domain", "path_turn=\"/t\"", {}},
             {"no domain, full address", "path_turn=\"https://cgi.example.test/t\"",
              {{"path_turn", "https://cgi.example.test/t"}}},
         }) {
        BVData api;
        ASSERT_TRUE(api.fromString("<api " + k.api + "/>"));
        EXPECT_EQ(BVBankList::addresses(api, c, false), k.want) << k.what;
    }
    // With the last argument true the names come from the elements instead of the attributes. A
    // mask is named by its id, and a nested one adds its own after an underscore, so r 2 inside o
    // 1 becomes mask1_2. The domain on the root holds for the nested elements too.
    BVData icons;
    ASSERT_TRUE(icons.fromString("<icons domain=\"img\"><logo url=\"/l.png\"/><progress><o id=\"1\" url=\"/m1.png\">"
                                 "<r id=\"2\" url=\"/m1_2.png\"/></o></progress></icons>"));
    EXPECT_EQ(BVBankList::addresses(icons, c, true),
              (std::vector<std::pair<std::string, std::string>>{{"logo", "https://img.example.test:8443/l.png"},
                                                                {"mask1", "https://img.example.test:8443/m1.png"},
                                                                {"mask1_2", "https://img.example.test:8443/m1_2.png"}}));
}

TEST(BankList, BadInputTakesDefaultsAndIsLogged)
{
    // Collects what the reader reports, so the test can see both the default taken and the line
    // that explains it.
    std::vector<std::string> log;
    auto groups = readList("<list><item group=\"points\" product_id=\"a\" amount=\"lots\" title=\"A\"/>"
                           "<item group=\"points\" product_id=\"a\" title=\"B\"/>"
                           "<item group=\"lottery\" product_id=\"z\"/>"
                           "<item group=\"free.timer\" product_id=\"t\"/>"
                           "<item group=\"exchange\" product_id=\"e\" price=\"x\"/></list>",
                           {}, &log);
    auto a = groups.find("points", "a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->m_title, "A"); // the first of a repeated id keeps its place
    EXPECT_EQ(a->m_amount, 0);
    // The repeated offer is dropped, not added beside the first one.
    EXPECT_EQ(groups.group("points")->size(), 1u);
    EXPECT_EQ(groups.find("exchange", "e")->m_price, 0.0);
    // Counts offers over all groups: a, t and e. The second a and the lottery offer are gone,
    // while the timer without info is kept and only logged.
    EXPECT_EQ(groups.count(), 3u);
    EXPECT_TRUE(joined(log, "amount is no number"));
    EXPECT_TRUE(joined(log, "offer repeated in points: a"));
    EXPECT_TRUE(joined(log, "unknown group skipped: lottery"));
    EXPECT_TRUE(joined(log, "t of free.timer has no info"));
    // An answer without offers: eight empty groups and an empty list.
    auto empty = readList("<nothing/>");
    // The groups exist even with nothing in them, so code that asks for a group by name need not
    // care whether the answer had offers for it.
    EXPECT_EQ(empty.groups.size(), 8u);
    EXPECT_TRUE(BVBankList::assemble(empty).empty());
}

// A price is read from hundredths into a double and must be written back as the same digits.
// Cutting off the fraction would break it: 29 becomes 0.29, and 0.29 times 100 is slightly below
// 29 in a double, which would give 28. The value 12345678901 doesn't fit in 32 bits.
TEST(BankPrice, GoesBackAsTheListWroteIt)
{
    struct Case {
        std::string wire;
        std::string want;
    };
    for (const auto& k : std::initializer_list<Case>{
             {"1999", "1999"}, {"9999", "9999"}, {"1", "1"}, {"0", "0"}, {"12345678901", "12345678901"}, {"29", "29"},
             {"57", "57"}, {"1005", "1005"}, {"99999", "99999"}}) {
        BVData e;
        ASSERT_TRUE(e.fromString("<list><item group=\"points\" product_id=\"p\" price=\"" + k.wire + "\"/></list>"));
        auto g = BVBankList::read(e, {});
        EXPECT_EQ(BVBank::priceText(g.find("points", "p")->m_price), k.want) << k.wire;
    }
}

} // namespace
} // namespace BV::Modules::Bank
