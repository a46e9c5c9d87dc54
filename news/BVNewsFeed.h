#pragma once
// Reading the news feed: a text of self-closing elements, one per item, each with "id",
// "name" and "time" (the element name is not read). Pieces that do not parse are skipped;
// one item is kept per id. Also the order of the news view: newest dates first.

#include "model/users/BVMNews.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Modules::News {

struct BVNewsFeedRead {
    std::vector<std::shared_ptr<Models::BVMNews>> items; // in feed order, one per id
    std::vector<std::string> skipped;                   // why a piece was left out, for the log
};

class BVNewsFeed {
public:
    // itemPath(id) gives the address of an item's text.
    static BVNewsFeedRead read(const std::string& feed, const std::string& itemBase);
    // True when a ranks before b: the later date, or the higher id when a time lacks a part.
    static bool newer(const Models::BVMNews& a, const Models::BVMNews& b);
    // The items sorted newest first (equal items keep their feed order).
    static std::vector<std::shared_ptr<Models::BVMNews>> sorted(std::vector<std::shared_ptr<Models::BVMNews>> items);
};

} // namespace BV::Modules::News
