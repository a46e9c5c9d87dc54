#pragma once
// The news host of the scripted service: the feed of an edition and language at
// "/xml/news/PROJECT/LANGUAGE.xml" and each item's text at "/xml/news/PROJECT/ID.xml", served
// on the peer that plays the image host. Texts travel url-encoded, as the news host sends them.

#include "tests/peer/BVPeer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Test {

struct BVNewsItem {
    int32_t id = 0;
    std::string name;
    std::string time;
    std::string text;
};

// The feed text: one self-closing element per item, each on a line of its own.
std::string newsFeed(const std::vector<BVNewsItem>& items);
// Serves the feed and the items' texts; `holdTexts` keeps the texts until the test releases
// their paths.
void serveNews(BVPeer& peer, const std::string& project, const std::string& language,
               const std::vector<BVNewsItem>& items, bool holdTexts = false);
std::string newsTextPath(const std::string& project, int32_t id);

// The local service's news on its image host (`img`, a TLS peer, as a deployment's is an
// https host): a few items, long ones among them, for every project id below 500 in Russian
// (a Cyrillic item among them) and in English, since the service does not know which edition
// will ask.
void serveServiceNews(BVPeer& img);

} // namespace BV::Test
