#include "tests/news/BVNewsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BV::Test {
namespace {

using Modules::News::BVNews;

std::vector<BVNewsItem> twelve()
{
    std::vector<BVNewsItem> items;
    for (int32_t i = 1; i <= 12; ++i)
        items.push_back({i, "Новость " + std::to_string(i), "2026-11-" + std::to_string(10 + i) + " 09:00:00",
                         "Текст " + std::to_string(i) + "\nвторая строка"});
    return items;
}

struct NewsTest : ::testing::Test {
    NewsTest() : service(peer)
    {
        host->m_session = c.m_session;
        Models::BVModelCache::current()->hostSet(host);
        news->create();
    }
    ~NewsTest() override { news->destroy(); }

    size_t requests(const std::string& path) const
    {
        auto all = service.img.requests();
        return std::count_if(all.begin(), all.end(), [&](const BVPeer::Request& r) { return r.path == path; });
    }

    BVPackPeer peer;
    BVNewsService service;
    BVSessionClient c{&peer};
    std::shared_ptr<BVNewsModelHost> host = std::make_shared<BVNewsModelHost>();
    std::shared_ptr<BVNews> news = std::make_shared<BVNews>([] { return std::string("51"); },
                                                            [] { return std::string("en"); });
};

TEST_F(NewsTest, TheLocatorFetchesTheFeedAndEveryItemItsText)
{
    serveNews(service.img, "51", "en", twelve());
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.pump([&] {
        auto list = news->news();
        return list.size() == 12 &&
               std::all_of(list.begin(), list.end(), [](const auto& n) { return !n->m_content.empty(); });
    })) << news->path() << " " << service.img.requests().size() << " " << news->news().size() << c.log();
    auto list = news->news();
    EXPECT_EQ(list[0]->id(), 1);
    EXPECT_EQ(list[11]->id(), 12);
    EXPECT_EQ(list[2]->m_name, "Новость 3");
    EXPECT_EQ(list[2]->m_time, "2026-11-13");
    EXPECT_EQ(list[2]->m_content, "Текст 3\nвторая строка");
    EXPECT_EQ(news->path(), "https://" + c.m_session->getUrlImg() + "/xml/news/51/en.xml");
    EXPECT_EQ(requests("/xml/news/51/en.xml"), 1u);
    // A plain GET: the feed goes without the session's key.
    for (const auto& r : service.img.requests())
        EXPECT_EQ(r.target.find(c.m_session->key()), std::string::npos) << r.target;
}

TEST_F(NewsTest, ALocatorErrorFetchesNothing)
{
    serveNews(service.img, "51", "en", twelve());
    c.m_session->eventSend(Modules::BVSession::eventLocator, c.m_session, 10007);
    c.step(100);
    EXPECT_TRUE(news->path().empty());
    EXPECT_TRUE(service.img.requests().empty());
    EXPECT_TRUE(news->news().empty());
}

TEST_F(NewsTest, AFailedFeedLeavesTheItemsItHad)
{
    serveNews(service.img, "51", "en", twelve());
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.pump([&] { return news->news().size() == 12; }));
    service.img.answer("/xml/news/51/en.xml", BVPeer::Answer::of(500, "broken"));
    c.m_session->eventSend(Modules::BVSession::eventLocator, c.m_session, 0);
    ASSERT_TRUE(c.pump([&] { return requests("/xml/news/51/en.xml") == 2; }));
    c.step(200);
    EXPECT_EQ(news->news().size(), 12u);
}

TEST_F(NewsTest, AFeedOffTheImageHostIsRefused)
{
    // A session without an image host gives no https address on it.
    c.m_session->eventSend(Modules::BVSession::eventLocator, c.m_session, 0);
    c.step(100);
    EXPECT_TRUE(service.img.requests().empty());
    EXPECT_NE(c.log().find("news feed address refused"), std::string::npos);
}

} // namespace
} // namespace BV::Test
