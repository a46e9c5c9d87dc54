#pragma once
// Reading the news feed: a text of self-closing elements, one per item, each with "id",
// "name" and "time" (the element name is not read). Pieces that do not parse are skipped;
// one item is kept per id. Also the order of the news view: newest dates first.

#include "model/users/BVMNews.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Modules::News {

struct BVNewsFeedRead {
    std::vector<std::shared_ptr<Models::BVMNews>> items; // in feed order, one per id
    std::vector<std::string> skipped;                   // why a piece was left out, for the log
    size_t dropped = 0;                                 // good items past the newest `keep`
};

class BVNewsFeed {
public:
    // An item's text is at itemBase + id + ".xml". Of a feed of more than `keep` items only the
    // newest `keep` are made (in feed order); the rest are counted in `dropped`.
    static BVNewsFeedRead read(const std::string& feed, const std::string& itemBase, size_t keep = SIZE_MAX);
    // True when a ranks before b: the later date, or the higher id when a time lacks a part.
    static bool newer(const Models::BVMNews& a, const Models::BVMNews& b);
    static bool newer(const std::string& timeA, int32_t idA, const std::string& timeB, int32_t idB);
    // A date's first three parts, and the same order over them.
    static std::vector<int32_t> dateParts(const std::string& time);
    static bool newer(const std::vector<int32_t>& a, int32_t idA, const std::vector<int32_t>& b, int32_t idB);
    // The items sorted newest first (equal items keep their feed order).
    static std::vector<std::shared_ptr<Models::BVMNews>> sorted(std::vector<std::shared_ptr<Models::BVMNews>> items);
};

} // namespace BV::Modules::News
