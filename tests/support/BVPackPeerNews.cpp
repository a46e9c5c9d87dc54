#include "tests/support/BVPackPeerNews.h"

#include "core/BVCommon.h"

namespace BV::Test {

using Common::BVCommon;

std::string newsFeed(const std::vector<BVNewsItem>& items)
{
    std::string feed;
    for (const auto& item : items)
        feed += "<news id=\"" + std::to_string(item.id) + "\" name=\"" + BVCommon::urlEncode(item.name) +
                "\" time=\"" + BVCommon::urlEncode(item.time) + "\"/>\n";
    return feed;
}

std::string newsTextPath(const std::string& project, int32_t id)
{
    return "/xml/news/" + project + "/" + std::to_string(id) + ".xml";
}

void serveNews(BVPeer& peer, const std::string& project, const std::string& language,
               const std::vector<BVNewsItem>& items, bool holdTexts)
{
    peer.answer("/xml/news/" + project + "/" + language + ".xml", BVPeer::Answer::of(200, newsFeed(items)));
    for (const auto& item : items) {
        auto answer = BVPeer::Answer::of(200, BVCommon::urlEncode(item.text));
        answer.hold = holdTexts;
        peer.answer(newsTextPath(project, item.id), answer);
    }
}

void serveServiceNews(BVPeer& img)
{
    // Each language's feed in its own words: the weekend item is the Russian feed's Cyrillic one.
    auto items = [](bool russian) {
        return std::vector<BVNewsItem>{
            russian ? BVNewsItem{3, "Турнир выходного дня", "2026-12-26 18:00",
                                 "В субботу и воскресенье за каждым столом вдвое больше очков рейтинга.\nУдачи!"}
                    : BVNewsItem{3, "Weekend tournament", "2026-12-26 18:00",
                                 "On Saturday and Sunday every table gives twice the rating points.\nGood luck!"},
            {2, "New tables in every room", "2026-12-20",
             "Each room has a few more tables for two, three and four players, with stakes for everyone."},
            {1, "Welcome to the game", "2026-12-01 09:30", "Sign in, take a seat and play."},
        };
    };
    const auto russian = items(true), english = items(false);
    for (int32_t project = 1; project < 500; ++project) {
        serveNews(img, std::to_string(project), "ru", russian);
        serveNews(img, std::to_string(project), "en", english);
    }
}

} // namespace BV::Test
