#pragma once
// BVGameHandles: the table of the service's game handles (the server's wire names, more than any
// edition plays) with the numeric game id of each, 0 for the handles that have none: the games'
// rows (core/BVGameRows.h) and the handles no game folder of this build declares.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Models {

class BVGameHandles {
public:
    // A new list of the handles in the table's order; callers may change their copy.
    static std::vector<std::string> games();
    // The handles the competition screen has a top of, in the table's order.
    static std::vector<std::string> tops();
    // The game id of a handle; 0 for a handle without one, an empty or an unknown handle.
    static int32_t gameId(std::string_view handle);
};

} // namespace BV::Models
