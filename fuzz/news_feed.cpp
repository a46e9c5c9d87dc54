// The news feed reader over arbitrary text: pieces that do not parse are skipped, one item is
// kept per id, every item's text address is the item base and its own id, a shown time holds no
// space, and sorting keeps every item.
#include "news/BVNewsFeed.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

using BV::Modules::News::BVNewsFeed;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string feed(reinterpret_cast<const char*>(data), size);
    const std::string base = "https://img.example.net/xml/news/p/";
    auto read = BVNewsFeed::read(feed, base);
    std::set<int32_t> ids;
    for (const auto& item : read.items) {
        if (!ids.insert(item->id()).second)
            std::abort();
        if (item->m_path != base + std::to_string(item->id()) + ".xml")
            std::abort();
        if (item->m_time.find(' ') != std::string::npos)
            std::abort();
    }
    if (BVNewsFeed::sorted(read.items).size() != read.items.size())
        std::abort();
    return 0;
}
