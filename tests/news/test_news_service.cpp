/*
 * Runs the news module against a peer, from sign-in to the cells on screen. A locator event makes
 * BVNews form the feed address on the session's image host and download the feed. An item's text
 * is a separate request, made through fetchText when it is called directly or when a cell comes
 * into view. The tests advance the client by hand with step and pump, and judge it mainly by the
 * requests the image host received. The second fixture adds a scene and a long feed to the first.
 */
#include "tests/news/BVNewsFixture.h"

#include "news/BVVNews.h"
#include "platform/net/BVNetService.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BV::Test {
namespace {

using Modules::News::BVNews;
using Modules::News::BVVNews;
using Modules::News::BVVNewsCell;

// Ids rise with the dates, from 1 on 2026-11-11 to 12 on 2026-11-22, so the oldest item comes
// first in the feed. The line break in the text checks that it survives the download.
std::vector<BVNewsItem> twelve()
{
    std::vector<BVNewsItem> items;
    for (int32_t i = 1; i <= 12; ++i)
        items.push_back({i, "Новость " + std::to_string(i), "2026-11-" + std::to_string(10 + i) + " 09:00:00",
                         "Текст " + std::to_string(i) + "\nвторая строка"});
    return items;
}

struct NewsTest : ::testing::Test {
    // The host gets the client's session and becomes the current one before create() runs, so the
    // news module starts with its host in place.
    NewsTest() : service(peer)
    {
        host->m_session = c.m_session;
        Models::BVModelCache::current()->hostSet(host);
        news->create();
    }
    // The destructor body runs before the members go, so the session and the service still exist
    // while the module shuts down.
    ~NewsTest() override { news->destroy(); }

    size_t requests(const std::string& path) const
    {
        auto all = service.img.requests();
        return std::count_if(all.begin(), all.end(), [&](const BVPeer::Request& r) { return r.path == path; });
    }

    // Members are built in this order and destroyed in reverse: the service and the client both
    // take the peer, so it has to stand before them.
    BVPackPeer peer;
    BVNewsService service;
    BVSessionClient c{&peer};
    std::shared_ptr<BVNewsModelHost> host = std::make_shared<BVNewsModelHost>();
    std::shared_ptr<BVNews> news = std::make_shared<BVNews>([] { return std::string("51"); },
                                                            [] { return std::string("en"); });
};

TEST_F(NewsTest, TheLocatorReadsTheFeedAndAnItemFetchesItsTextWhenAsked)
{
    serveNews(service.img, "51", "en", twelve());
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.pump([&] { return news->news().size() == 12; }))
        << news->path() << " " << service.img.requests().size() << " " << news->news().size() << c.log();
    auto list = news->news();
    EXPECT_EQ(list[0]->id(), 1);
    EXPECT_EQ(list[11]->id(), 12);
    EXPECT_EQ(list[2]->m_name, "Новость 3");
    EXPECT_EQ(list[2]->m_time, "2026-11-13");
    EXPECT_EQ(news->path(), "https://" + c.m_session->getUrlImg() + "/xml/news/51/en.xml");
    // The texts wait for a cell that shows them.
    c.step(200);
    // One request, the feed's own: reading twelve items asks for none of their texts.
    EXPECT_EQ(service.img.requests().size(), 1u);
    // fetchText returns true when it starts a request. It returns false while that request is
    // under way, and again below once the text is there, so the path is asked for once.
    EXPECT_TRUE(news->fetchText(list[2]));
    EXPECT_FALSE(news->fetchText(list[2])) << "asked once";
    ASSERT_TRUE(c.pump([&] { return !list[2]->m_content.empty(); }));
    EXPECT_EQ(list[2]->m_content, "Текст 3\nвторая строка");
    EXPECT_FALSE(news->fetchText(list[2]));
    EXPECT_EQ(requests("/xml/news/51/en.xml"), 1u);
    EXPECT_EQ(requests(newsTextPath("51", 3)), 1u);
    EXPECT_EQ(service.img.requests().size(), 2u);
    // A plain GET: the feed goes without the session's key.
    for (const auto& r : service.img.requests())
        EXPECT_EQ(r.target.find(c.m_session->key()), std::string::npos) << r.target;
}

// A start sends more than one locator event: the feed it names is read once while it is fresh.
TEST_F(NewsTest, ALocatorEventOfAFreshFeedReadsItNotAgain)
{
    serveNews(service.img, "51", "en", twelve());
    ASSERT_TRUE(c.signInGuest());
    ASSERT_TRUE(c.pump([&] { return news->news().size() == 12; }));
    // Another right after the read: nothing is asked.
    c.m_session->eventSend(Modules::BVSession::eventLocator, c.m_session, 0);
    // That nothing happens can't be pumped for, so the client gets time in which a second request
    // would show.
    c.step(200);
    EXPECT_EQ(requests("/xml/news/51/en.xml"), 1u);
    // Advancing by the whole fresh period makes the feed stale, however much time the steps before
    // have used.
    c.m_rt.clock().advance(BVNews::kFreshMs);
    c.m_session->eventSend(Modules::BVSession::eventLocator, c.m_session, 0);
    ASSERT_TRUE(c.pump([&] { return requests("/xml/news/51/en.xml") == 2; }));
}

TEST_F(NewsTest, ALocatorErrorFetchesNothing)
{
    serveNews(service.img, "51", "en", twelve());
    // The last argument is the result of the locator: 0 in the other tests, an error here. The
    // feed is served, so a wrong fetch would reach the peer and be counted.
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
    // The answer changes after the first read has succeeded, so the list has items to lose.
    service.img.answer("/xml/news/51/en.xml", BVPeer::Answer::of(500, "broken"));
    c.m_rt.clock().advance(BVNews::kFreshMs);
    c.m_session->eventSend(Modules::BVSession::eventLocator, c.m_session, 0);
    ASSERT_TRUE(c.pump([&] { return requests("/xml/news/51/en.xml") == 2; }));
    // The pump above ends when the peer has seen the request. These steps let the 500 reach the
    // client; without them the old size would be checked before the failure was handled.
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

// The news list over a signed-in client on loopback: a feed of 2,000 items.
struct NewsListTest : NewsTest {
    // The base fixture has already created the news module. The feed is served here, before a test
    // signs in, and its empty dates leave the id as the sole measure of what is newest.
    NewsListTest()
    {
        scene.setSize(720.0f, 1280.0f);
        BVVNews::registerTemplates();
        std::vector<BVNewsItem> items;
        for (int32_t id = 1; id <= kItems; ++id)
            items.push_back({id, "Item " + std::to_string(id), "", "Text " + std::to_string(id)});
        serveNews(service.img, "51", "en", items);
    }

    static constexpr int32_t kItems = 2000;

    // Steps the client and draws a frame until pred holds.
    bool frames(const std::function<bool()>& pred)
    {
        // The scene is drawn before each check, because the list makes its cells and asks for
        // their texts as frames run; stepping the client alone would leave the view still.
        return c.pump([&] {
            scene.frame();
            return pred();
        });
    }
    std::vector<std::shared_ptr<BVVNewsCell>> cells() const
    {
        std::vector<std::shared_ptr<BVVNewsCell>> out;
        for (const auto& n : view->m_newsPlace->children())
            if (auto cell = n->component<BVVNewsCell>())
                out.push_back(cell);
        return out;
    }
    // The cells the list's viewport shows.
    std::vector<std::shared_ptr<BVVNewsCell>> inView() const
    {
        // The viewport is the parent of the node that holds the cells. Both rectangles are in
        // world coordinates, so the scroll position is accounted for.
        const auto port = view->m_newsPlace->parent()->worldRect();
        std::vector<std::shared_ptr<BVVNewsCell>> out;
        for (const auto& cell : cells())
            if (cell->node()->worldRect().overlaps(port))
                out.push_back(cell);
        return out;
    }
    bool textsInViewArrived() const
    {
        auto shown = inView();
        // all_of is true for an empty range, so without the first test the wait would end before a
        // cell exists. Each text is compared with the id of the cell's own model, which catches a
        // text shown in the wrong cell.
        return !shown.empty() && std::all_of(shown.begin(), shown.end(), [](const auto& cell) {
            return cell->model() && cell->m_content->text() == "Text " + std::to_string(cell->model()->id());
        });
    }
    size_t textRequests() const
    {
        size_t count = 0;
        for (const auto& r : service.img.requests())
            count += r.path != "/xml/news/51/en.xml" ? 1 : 0;
        return count;
    }

    Platform::BVScene scene;
    std::shared_ptr<BVVNews> view;
};

TEST_F(NewsListTest, ALongFeedShowsAScreenOfCellsAndFetchesTheTextsOfTheCellsInView)
{
    ASSERT_TRUE(c.signInGuest());
    // The feed has 2,000 items but the module keeps kKeep of them: a bound of 100, for instance,
    // would leave the ids 1901 to 2000.
    ASSERT_TRUE(c.pump([&] { return news->news().size() == BVNews::kKeep; })) << news->news().size();
    // The newest are kept: the higher ids, as the items have no dates.
    EXPECT_EQ(news->news().front()->id(), kItems - static_cast<int32_t>(BVNews::kKeep) + 1);
    EXPECT_EQ(textRequests(), 0u) << "no text before a cell shows it";

    auto n = Platform::BVTemplateLibrary::current().get(BVVNews::templateName)->build();
    scene.root()->addChild(n);
    view = n->component<BVVNews>();
    ASSERT_TRUE(frames([&] { return textsInViewArrived(); })) << cells().size() << " cells, " << textRequests();
    // More time and a frame, so that a surplus request would have arrived before the exact counts
    // below.
    c.step(200);
    scene.frame();
    const auto shown = inView();
    ASSERT_FALSE(shown.empty());
    // The module holds the items in feed order, lowest id first; the view shows them sorted, so
    // the top cell has id 2000.
    EXPECT_EQ(shown.front()->model()->id(), kItems);
    // A screen of cells and at most one page past it; a text for each cell in view only.
    EXPECT_LT(shown.size(), cells().size());
    EXPECT_LE(cells().size(), shown.size() + BVVNews::capacity);
    EXPECT_EQ(textRequests(), shown.size());
    EXPECT_EQ(news->textsAsked(), shown.size());
    EXPECT_LE(c.m_net->httpLoad().peak, c.m_net->settings().maxHttpPerHost);
    EXPECT_EQ(requests("/xml/news/51/en.xml"), 1u);

    // Scrolled to its end the list makes the next cells and fetches their texts.
    const size_t made = cells().size();
    const size_t asked = textRequests();
    auto scroll = view->m_newsPlace->parent()->component<Platform::BVScrollView>();
    ASSERT_TRUE(scroll);
    scroll->setVerticalNormalizedPosition(0.0f);
    // Both conditions are needed: the texts already on screen could satisfy the second before a
    // new cell is made.
    ASSERT_TRUE(frames([&] { return cells().size() > made && textsInViewArrived(); }));
    EXPECT_GT(textRequests(), asked);
    EXPECT_LE(cells().size(), made + 2 * BVVNews::capacity);
    EXPECT_LT(textRequests(), 3 * BVVNews::capacity);
    EXPECT_EQ(requests("/xml/news/51/en.xml"), 1u);
}

} // namespace
} // namespace BV::Test
