#pragma once
// The request cache's queues, pending marks and presents table (BVStorage's own state).

#include "model/cache/BVStorage.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace BV::Models {

struct BVStorage::Pending {
    // Users queued and marked per user queue (unused slots stay empty).
    std::array<std::vector<BVMUserPtr>, queueCount> users;
    std::array<std::map<int32_t, BVMUserPtr>, queueCount> marks;
    // The id queues without marks (catalogue and received awards and gifts).
    std::array<std::vector<int32_t>, queueCount> ids;
    std::vector<BVMFindUserPtr> finds;
    std::map<std::string, BVMFindUserPtr> findMarks;
    std::vector<std::string> tops;
    std::map<std::string, BVMTopPtr> topMarks;
    // Game tops whose win answer is still out. The rating answer, sent first, is handled
    // first (answers are released in send order) and makes the top fresh, but a win event from
    // the cache would carry no win rows yet: the win answer sends it.
    std::set<std::string> topWinsOut;
    // Presents: two key spaces that never meet (the list reply's texts, the info reply's ids).
    std::map<std::string, BVMGiftPtr> presentsByText;
    std::map<int32_t, BVMGiftPtr> presentsById;
    // When the users nothing refers to were last released, and how many stayed; the id the
    // walk in progress goes on from, and what it released so far.
    int64_t releasedAt = 0;
    size_t usersKept = 0;
    std::optional<int32_t> releaseFrom;
    size_t releasedInWalk = 0;
};

} // namespace BV::Models
