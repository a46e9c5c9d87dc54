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

} // namespace BV::Test
