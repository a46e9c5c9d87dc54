/*
 * Keeps the client's news items current: a successful locator event yields the feed address,
 * GetNewsList sends the request, and onGetNewsList turns the stored answer into items. Views reach
 * the service through a weak slot in the current runtime, so they must expect null. The map and
 * the order list are rebuilt together on each read and must hold the same ids, because news()
 * looks up each ordered id with at(), which throws on a missing one.
 */
#include "news/BVNews.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"
#include "news/BVNewsFeed.h"
#include "platform/net/BVUrl.h"
#include "session/BVSession.h"

namespace BV::Modules::News {

using Common::BVEventPtr;
using Models::BVMNews;
using Models::BVModelCache;

BVNews::BVNews(Text projectId, Text language)
    : BVObject("BVNews"), m_projectId(std::move(projectId)), m_language(std::move(language))
{
}

namespace {

struct NewsSlot {
    std::weak_ptr<BVNews> news;
};

std::shared_ptr<NewsSlot> newsSlot()
{
    return Common::BVRuntime::current().slotOr<NewsSlot>([] { return std::make_shared<NewsSlot>(); });
}

} // namespace

std::shared_ptr<BVNews> BVNews::current() { return newsSlot()->news.lock(); }

bool BVNews::onCreate()
{
    if (!BVObject::onCreate())
        return false;
    newsSlot()->news = std::static_pointer_cast<BVNews>(self());
    eventSign("/event/session/locator", &BVNews::onLocator);
    eventSign("/event/session/wake", &BVNews::onWake);
    return true;
}

void BVNews::onDestroy()
{
    // A service created later may have taken the slot, so it is cleared only while it still points
    // here.
    if (current().get() == this)
        newsSlot()->news.reset();
    BVObject::onDestroy();
}

void BVNews::onLocator(const BVEventPtr& event)
{
    if (!event || event->isError())
        return;
    auto session = std::dynamic_pointer_cast<BVSession>(event->m_data);
    m_imageHost = session ? session->getUrlImg() : std::string();
    const std::string project = m_projectId ? m_projectId() : std::string();
    const std::string language = m_language ? m_language() : std::string();
    const std::string path = "https://" + m_imageHost + "/xml/news/" + project + "/" + language + ".xml";
    const int64_t now = Common::BVCommon::now();
    // Only a successful answer sets m_readPath and m_readAt, so a failed read does not count as
    // fresh. For an address read at 0 ms, an event at 599,999 ms is skipped and one at 600,000 ms
    // fetches again.
    if (path == m_path && (m_reading || (path == m_readPath && now - m_readAt < kFreshMs)))
        return;
    m_path = path;
    GetNewsList(m_path);
}

std::vector<std::shared_ptr<BVMNews>> BVNews::news() const
{
    std::vector<std::shared_ptr<BVMNews>> out;
    out.reserve(m_order.size());
    for (int32_t id : m_order)
        out.push_back(m_news.at(id));
    return out;
}

bool BVNews::GetNewsList(const std::string& path)
{
    if (!BVMNews::isNewsUrl(path)) {
        logErr("news feed address refused " + Platform::BVUrl::forLog(path));
        return false;
    }
    auto host = BVModelCache::current()->host();
    std::weak_ptr<BVNews> weak = std::static_pointer_cast<BVNews>(self());
    const bool sent = host && host->httpGet(path, [weak, path](const std::string& error, const std::string& body) {
        auto news = weak.lock();
        // The object can outlive its destruction while someone still holds it; an answer that
        // comes then changes nothing.
        if (!news || !news->isCreate())
            return;
        news->m_reading = false;
        if (!error.empty()) {
            news->logMsg("news feed failed: " + error);
            return;
        }
        news->m_readPath = path;
        news->m_readAt = Common::BVCommon::now();
        news->m_newsData = body;
        news->onGetNewsList();
    });
    if (!sent)
        logErr("news feed not sent");
    m_reading = sent;
    return sent;
}

void BVNews::onGetNewsList()
{
    m_news.clear();
    m_order.clear();
    const std::string project = m_projectId ? m_projectId() : std::string();
    // The read below makes new items without text, so their ids must become askable again.
    m_asked.clear();
    auto read = BVNewsFeed::read(m_newsData, "https://" + m_imageHost + "/xml/news/" + project + "/", kKeep);
    // A feed of thousands of bad pieces is not thousands of log entries.
    constexpr size_t kLogged = 10;
    // With 25 skipped pieces this logs the first 10, and the line after the loop reports 15 more.
    for (size_t i = 0; i < read.skipped.size() && i < kLogged; ++i)
        logMsg("news feed: " + read.skipped[i]);
    if (read.skipped.size() > kLogged)
        logMsg("news feed: " + std::to_string(read.skipped.size() - kLogged) + " more pieces skipped");
    if (read.dropped)
        logMsg("news feed: the newest " + std::to_string(kKeep) + " items kept, " + std::to_string(read.dropped) +
               " older ones left out");
    for (const auto& item : read.items) {
        m_news[item->id()] = item;
        m_order.push_back(item->id());
    }
}

bool BVNews::fetchText(const std::shared_ptr<BVMNews>& item)
{
    if (!item || !item->m_content.empty())
        return false;
    auto kept = m_news.find(item->id());
    // The pointers are compared, not just the ids, so an item left over from an earlier read is
    // refused even if its id is still in the feed. The insert comes last: a refused item is not
    // marked as asked. The mark stays if the download fails, so the next try waits for another
    // read of the feed.
    if (kept == m_news.end() || kept->second != item || !m_asked.insert(item->id()).second)
        return false;
    return item->download();
}

} // namespace BV::Modules::News
