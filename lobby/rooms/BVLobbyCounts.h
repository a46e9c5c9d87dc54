#pragma once
// BVLobbyCounts: the user counts of the lobby tree: the room list a category asks counts for
// ("/lobby/point_info"), the count list the answer or the "/lobby/lobby_update" push carries,
// applied to the rooms and quick-play cells of a subtree, and the sums the cells show.
// Pure logic over the tree. Main thread.

#include "core/BVData.h"
#include "model/tables/BVTableTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BV::Lobby {

class BVLobbyCounts {
public:
    // The room paths of the subtree's rooms, then its quick-play cells' rooms, each once in
    // first-seen order, joined with ";"; none when the subtree has neither.
    static std::optional<std::string> gameList(const Models::BVMCategory& category);
    // The request payload of "/lobby/point_info" for that list.
    static Common::BVDataPtr pointInfoRequest(const std::string& paths);
    // The count list of a "/lobby/point_info" answer ("point.info") or of a "/lobby/lobby_update"
    // command ("handle_set.point.info"), split at ";"; none when absent.
    static std::optional<std::vector<std::string>> infoOf(const Common::BVDataPtr& node, const char* path);
    // Applies a count list to the rooms and quick-play cells of the subtree.
    static void updateInfo(const Models::BVMCategory& category, const std::vector<std::string>& entries);
    // The users of every room of the subtree, summed (a category cell's counter). The sum is
    // 64-bit: the server's counts may each be near the 32-bit limit.
    static int64_t subtreeUsers(const Models::BVMCategory& category);
    // A sum as a counter shows it: clamped to the 32-bit range.
    static int32_t shown(int64_t sum);
};

} // namespace BV::Lobby
