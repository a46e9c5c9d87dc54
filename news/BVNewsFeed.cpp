/*
 * Turns the feed text into news items and defines the order in which they are shown. Reading first
 * collects plain records, then picks the newest when there are too many, and only then creates
 * items, still in feed order. The choice of what to keep and the sorting for the view share one
 * comparison, so the items dropped are those the view would rank last. The functions keep no state
 * between calls.
 */
#include "news/BVNewsFeed.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <algorithm>
#include <set>

namespace BV::Modules::News {

using Common::BVCommon;
using Common::BVData;
using Models::BVMNews;

BVNewsFeedRead BVNewsFeed::read(const std::string& feed, const std::string& itemBase, size_t keep)
{
    // Plain records first: a long feed makes items only for the newest it keeps.
    struct Piece {
        int32_t id = 0;
        std::string name;
        std::string time;
        std::vector<int32_t> date;
    };
    BVNewsFeedRead out;
    std::vector<Piece> pieces;
    std::set<int32_t> ids;
    size_t from = 0;
    // Cuts the text at each '>', which is left out of the piece and put back before parsing. Text
    // after the last '>' becomes a piece of its own.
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
        Piece p;
        p.id = node->attrInt("id");
        // The first element with an id wins; later ones are reported as skipped.
        if (!ids.insert(p.id).second) {
            out.skipped.push_back("repeated id " + std::to_string(p.id));
            continue;
        }
        p.name = BVCommon::urlDecode(node->attrStr("name").value_or(""));
        const std::string time = BVCommon::urlDecode(node->attrStr("time").value_or(""));
        // Without a blank, find gives npos and substr keeps the whole text.
        p.time = time.substr(0, time.find(' '));
        p.date = dateParts(p.time);
        pieces.push_back(std::move(p));
    }
    std::vector<bool> kept(pieces.size(), true);
    if (pieces.size() > keep) {
        std::vector<size_t> order(pieces.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Sorts indexes rather than pieces, so the feed order survives. With keep 2 and dates
        // 2024-1-1, 2024-3-1 and 2024-2-1, the order is 1, 2, 0; piece 0 is dropped, and pieces 1
        // and 2 come out in that order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return newer(pieces[a].date, pieces[a].id, pieces[b].date, pieces[b].id);
        });
        for (size_t i = keep; i < order.size(); ++i)
            kept[order[i]] = false;
        out.dropped = pieces.size() - keep;
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!kept[i])
            continue;
        auto item = std::make_shared<BVMNews>();
        item->setId(pieces[i].id);
        item->m_name = std::move(pieces[i].name);
        item->m_time = std::move(pieces[i].time);
        item->m_path = itemBase + std::to_string(item->id()) + ".xml";
        out.items.push_back(std::move(item));
    }
    return out;
}

bool BVNewsFeed::newer(const BVMNews& a, const BVMNews& b)
{
    return newer(a.m_time, a.id(), b.m_time, b.id());
}

bool BVNewsFeed::newer(const std::string& timeA, int32_t idA, const std::string& timeB, int32_t idB)
{
    return newer(dateParts(timeA), idA, dateParts(timeB), idB);
}

std::vector<int32_t> BVNewsFeed::dateParts(const std::string& time)
{
    std::vector<int32_t> parts;
    for (const auto& part : BVCommon::stringToArray(time, "-")) {
        if (parts.size() == 3)
            break;
        parts.push_back(BVCommon::stringToInt(part));
    }
    return parts;
}

bool BVNewsFeed::newer(const std::vector<int32_t>& a, int32_t idA, const std::vector<int32_t>& b, int32_t idB)
{
    // The first differing part decides, so 2024-3-5 ranks before 2024-2-28. If the parts agree
    // until one side runs out, the higher id ranks first: 2024-3 with id 7 comes after 2024-3-5
    // with id 9. Two equal full dates give false both ways, whatever the ids, and the stable sorts
    // then leave them in feed order.
    for (size_t i = 0; i < 3; ++i) {
        if (i >= a.size() || i >= b.size())
            return idA > idB;
        if (a[i] != b[i])
            return a[i] > b[i];
    }
    return false;
}

// The comparison dereferences both pointers, so the list must hold no null item.
std::vector<std::shared_ptr<BVMNews>> BVNewsFeed::sorted(std::vector<std::shared_ptr<BVMNews>> items)
{
    // Mixed dated and undated items need not order consistently; a merge sort stays in bounds
    // whatever the comparison says.
    std::stable_sort(items.begin(), items.end(),
                     [](const std::shared_ptr<BVMNews>& a, const std::shared_ptr<BVMNews>& b) { return newer(*a, *b); });
    return items;
}

} // namespace BV::Modules::News
