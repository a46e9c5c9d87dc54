#include "news/BVNewsFeed.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <algorithm>
#include <set>

namespace BV::Modules::News {

using Common::BVCommon;
using Common::BVData;
using Models::BVMNews;

BVNewsFeedRead BVNewsFeed::read(const std::string& feed, const std::string& itemBase)
{
    BVNewsFeedRead out;
    std::set<int32_t> ids;
    size_t from = 0;
    while (from < feed.size()) {
        size_t at = feed.find('>', from);
        std::string piece = feed.substr(from, at == std::string::npos ? std::string::npos : at - from);
        from = at == std::string::npos ? feed.size() : at + 1;
        // A single character after the last element (a line break) is no item.
        if (piece.size() <= 1)
            continue;
        auto node = std::make_shared<BVData>();
        if (!node->fromString(piece + ">")) {
            out.skipped.push_back("piece does not parse: " + piece.substr(0, 60));
            continue;
        }
        auto item = std::make_shared<BVMNews>();
        item->setId(node->attrInt("id"));
        if (!ids.insert(item->id()).second) {
            out.skipped.push_back("repeated id " + std::to_string(item->id()));
            continue;
        }
        item->m_name = BVCommon::urlDecode(node->attrStr("name").value_or(""));
        const std::string time = BVCommon::urlDecode(node->attrStr("time").value_or(""));
        item->m_time = time.substr(0, time.find(' '));
        item->m_path = itemBase + std::to_string(item->id()) + ".xml";
        out.items.push_back(std::move(item));
    }
    return out;
}

bool BVNewsFeed::newer(const BVMNews& a, const BVMNews& b)
{
    auto pa = BVCommon::stringToArray(a.m_time, "-");
    auto pb = BVCommon::stringToArray(b.m_time, "-");
    for (size_t i = 0; i < 3; ++i) {
        if (i >= pa.size() || i >= pb.size())
            return a.id() > b.id();
        const int32_t x = BVCommon::stringToInt(pa[i]);
        const int32_t y = BVCommon::stringToInt(pb[i]);
        if (x != y)
            return x > y;
    }
    return false;
}

std::vector<std::shared_ptr<BVMNews>> BVNewsFeed::sorted(std::vector<std::shared_ptr<BVMNews>> items)
{
    // Mixed dated and undated items need not order consistently; a merge sort stays in bounds
    // whatever the comparison says.
    std::stable_sort(items.begin(), items.end(),
                     [](const std::shared_ptr<BVMNews>& a, const std::shared_ptr<BVMNews>& b) { return newer(*a, *b); });
    return items;
}

} // namespace BV::Modules::News
