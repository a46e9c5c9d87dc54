#pragma once
// BVNews: the application's news service. After a successful locator event it fetches the
// feed of the edition and the interface language from the image host by a plain GET (no
// client headers, https on that host only) and keeps one item per id, the newest kKeep of a
// longer feed. A locator event that names the feed being read, or read less than kFreshMs
// ago, reads nothing (a start sends more than one). An item's text is fetched only when a
// news cell shows it (fetchText). A failed fetch leaves the items it had.
//
// Main thread only. The fetch's answer holds the service weakly: a service that is gone is
// not called back.

#include "core/BVEvent.h"
#include "core/BVObject.h"
#include "model/users/BVMNews.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace BV::Modules::News {

class BVNews : public Common::BVObject {
public:
    static constexpr size_t kKeep = 1000;
    static constexpr int64_t kFreshMs = 10 * 60 * 1000;
    using Text = std::function<std::string()>;
    // projectId and language give the edition's project id and the interface language code
    // at the time of each fetch.
    explicit BVNews(Text projectId = {}, Text language = {});

    bool onCreate() override;
    void onDestroy() override;

    void onLocator(const Common::BVEventPtr& event);
    void onWake(const Common::BVEventPtr& event) {}

    // The kept items in the order they were added; the items themselves are shared.
    std::vector<std::shared_ptr<Models::BVMNews>> news() const;

    // Starts the plain GET of the feed; false (logged) when the address is refused.
    bool GetNewsList(const std::string& path);
    void onGetNewsList();
    // Starts the download of a kept item's text, once per read of the feed; false when it was
    // asked already, has its text, or is not one of the kept items.
    bool fetchText(const std::shared_ptr<Models::BVMNews>& item);
    size_t textsAsked() const { return m_asked.size(); }

    const std::string& path() const { return m_path; }
    const std::string& newsData() const { return m_newsData; }
    void newsData(std::string text) { m_newsData = std::move(text); }
    // This client's news service while it is created (the news views read it).
    static std::shared_ptr<BVNews> current();

private:
    Text m_projectId;
    Text m_language;
    std::string m_imageHost;
    std::map<int32_t, std::shared_ptr<Models::BVMNews>> m_news;
    std::vector<int32_t> m_order;
    std::string m_path;
    std::string m_newsData;
    std::set<int32_t> m_asked; // items whose text was asked for since the feed was read
    bool m_reading = false;    // a feed request is out
    std::string m_readPath;    // the address of the last feed read, and when
    int64_t m_readAt = 0;
};

} // namespace BV::Modules::News
