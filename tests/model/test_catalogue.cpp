/*
 * Checks catalogue awards and gifts, search keys, offer product names and news downloads against
 * the fixture's clock, log and recording host. Lookups by id or key return a shared object, so the
 * tests compare pointers and then move the clock with advance to find where the object goes stale.
 * News requests collect in host->gets, and a test plays the server by calling the stored callback
 * itself.
 */
#include "core/BVCommon.h"
#include "model/users/BVMAward.h"
#include "model/users/BVMBuy.h"
#include "model/users/BVMFindUser.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMNews.h"
#include "model/users/BVMUser.h"
#include "tests/model/BVModelFixture.h"

using namespace BV::Models;
using BV::Test::ModelTest;

TEST_F(ModelTest, CatalogueAwardsAndGifts)
{
    BVMAward none(0);
    EXPECT_EQ(none.m_name, "");
    EXPECT_EQ(none.m_icon, "");
    EXPECT_EQ(none.m_storage.lock(), storage);

    auto award = BVMAward::bvAward(12);
    EXPECT_EQ(award, BVMAward::bvAward(12));
    EXPECT_EQ(award->m_name, "Title") << "no localisation loaded";
    EXPECT_EQ(award->m_icon, "https://img.example.net/apple/award/iphone/award_12_120.png?");
    EXPECT_EQ(award->eventInfoName(), "/award/info/12");
    // Exactly 30000 after the lookup the award still counts as fresh and one more makes it stale,
    // so the limit is inclusive.
    advance(30000);
    EXPECT_TRUE(award->skipQuery());
    advance(1);
    EXPECT_FALSE(award->skipQuery());

    auto gift = BVMGift::bvGift(5);
    // Unlike the award, a gift starts out stale; setUpdate makes it fresh, and it still is at
    // 300000.
    EXPECT_FALSE(gift->skipQuery());
    EXPECT_EQ(gift->m_unitDef, 1);
    gift->setUpdate();
    advance(300000);
    EXPECT_TRUE(gift->skipQuery());
    EXPECT_EQ(gift->eventInfoName(), "/gift/info/5");
}

TEST_F(ModelTest, GiftGroups)
{
    for (auto [id, group] : std::initializer_list<std::pair<int32_t, int32_t>>{
             {0, 1}, {1, 1}, {13, 2}, {194, 2}, {5, 3}, {57, 3}, {3, 4}, {178, 4}, {64, 5}, {180, 5}, {119, 6},
             {222, 6}, {223, 0}, {-1, 0}})
        EXPECT_EQ(BVMGift::group(id), group) << id;
}

TEST_F(ModelTest, SearchKeysAndResults)
{
    // The parts are the nick, the gender, online as 1 or 0, the country and m_countryGeo, joined
    // by plus signs; an empty nick leaves the leading plus.
    const std::string key = BVMFindUser::makeKey("", 1, true, 7, 0);
    EXPECT_EQ(key, "+1+1+7+0");
    const std::string encoded = BVMFindUser::makeKey("Вася Пупкин", 2, false, 0, 3);
    auto fromKey = BVMFindUser::bvFind(encoded);
    EXPECT_EQ(fromKey->m_nick, BV::Common::BVCommon::urlEncode("Вася Пупкин"));
    EXPECT_EQ(fromKey->m_gender, 2);
    EXPECT_FALSE(fromKey->m_online);
    EXPECT_EQ(fromKey->m_countryGeo, 3);
    // Both forms of lookup end at the same key, so searching by fields returns the object made
    // from the text.
    EXPECT_EQ(BVMFindUser::bvFind("Вася Пупкин", 2, false, 0, 3), fromKey);
    EXPECT_EQ(fromKey->eventFindUser(), "/event/find/user/" + encoded);

    EXPECT_FALSE(fromKey->isValid());
    fromKey->setUsers({BVMUser::bvUser(4)});
    advance(99999);
    EXPECT_TRUE(fromKey->isValid());
    // Results expire at exactly 100000, so this limit is exclusive, unlike the award's.
    advance(1);
    EXPECT_FALSE(fromKey->isValid());

    auto odd = BVMFindUser::bvFind("nick+x");
    EXPECT_EQ(odd->m_gender, 0);
    EXPECT_EQ(odd->m_country, 0);
    EXPECT_TRUE(logged("search key of 2 parts"));
}

TEST_F(ModelTest, OfferProductNames)
{
    BVMBuy offer;
    EXPECT_EQ(offer.purchase(), "free.points");
    // Only m_amountAI is above zero here; with both amounts set the name lists both, and a product
    // id overrides the whole choice.
    offer.m_amountAI = 3;
    EXPECT_EQ(offer.purchase(), "free.aigames");
    offer.m_amount = 10;
    EXPECT_EQ(offer.purchase(), "free.points.aigames");
    offer.m_productId = "coins_100";
    EXPECT_EQ(offer.purchase(), "coins_100");
}

namespace {

struct Cell : IBVNewsCell {
    int updates = 0;
    void update() override { ++updates; }
};

} // namespace

TEST_F(ModelTest, NewsComesOnlyOverHttpsFromTheConfiguredHost)
{
    struct Case {
        const char* url;
        bool fetched;
    };
    // Letter case in the host is ignored, but the whole host must match: neither a longer host nor
    // a user part before it gets through.
    const Case cases[] = {
        {"https://news.example.net/item/1.txt", true},
        {"https://NEWS.example.net/item/2.txt", true},
        {"http://news.example.net/item/3.txt", false},
        {"https://evil.example.net/item/4.txt", false},
        {"https://news.example.net.evil.org/5", false},
        {"https://user@news.example.net/6", false},
        {"file:///etc/passwd", false},
        {"not an address", false},
    };
    for (const auto& c : cases) {
        auto news = std::make_shared<BVMNews>();
        news->m_path = c.url;
        const size_t before = host->gets.size();
        EXPECT_EQ(news->download(), c.fetched) << c.url;
        EXPECT_EQ(host->gets.size(), before + (c.fetched ? 1 : 0)) << c.url;
    }
    EXPECT_TRUE(logged("news address refused"));
    host->news = "";
    auto news = std::make_shared<BVMNews>();
    news->m_path = "https://news.example.net/item/1.txt";
    EXPECT_FALSE(news->download()) << "no configured host, nothing fetched";
}

TEST_F(ModelTest, NewsContentAndCell)
{
    auto news = std::make_shared<BVMNews>();
    auto cell = std::make_shared<Cell>();
    news->m_cell = cell;
    news->m_path = "https://news.example.net/item/1.txt";
    news->m_content = "old";
    ASSERT_TRUE(news->download());
    host->gets.back().second("timeout", "");
    EXPECT_EQ(news->m_content, "old");
    EXPECT_EQ(cell->updates, 0);
    ASSERT_TRUE(news->download());
    // The body is URL-decoded: %2C becomes a comma and the plus a space, and the cell gets one
    // update.
    host->gets.back().second("", "Hello%2C+world");
    EXPECT_EQ(news->m_content, "Hello, world");
    EXPECT_EQ(cell->updates, 1);

    // An answer after the item is gone reaches nobody.
    ASSERT_TRUE(news->download());
    // The callback is copied out because it has to outlive the item; calling it afterwards must
    // touch nothing of the item.
    auto late = host->gets.back().second;
    news.reset();
    late("", "x");
}
