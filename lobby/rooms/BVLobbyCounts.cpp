/*
 * Collects the room paths whose user counts are wanted, packs them into a request, and writes the
 * counts that come back onto the rooms of the tree. gameList feeds pointInfoRequest, infoOf splits
 * a reply into entries for updateInfo, and subtreeUsers with shown turns the stored counts into a
 * cell's number. The class keeps no state: the counts live in m_userCount of the room objects.
 */
#include "lobby/rooms/BVLobbyCounts.h"

#include "core/BVCommon.h"
#include "model/tables/BVMCategory.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVTableText.h"

#include <algorithm>
#include <limits>

namespace BV::Lobby {

using Common::BVCommon;
using Models::BVMCategory;
using Models::BVMRoomPtr;

std::optional<std::string> BVLobbyCounts::gameList(const BVMCategory& category)
{
    auto rooms = category.allRooms();
    auto quicks = category.allQuicks();
    if (rooms.empty() && quicks.empty())
        return std::nullopt;
    std::vector<std::string> paths;
    for (const auto& list : {rooms, quicks})
        for (const auto& r : list)
            if (r && std::find(paths.begin(), paths.end(), r->m_path) == paths.end())
                paths.push_back(r->m_path);
    return BVCommon::arrayToString(paths, ";");
}

Common::BVDataPtr BVLobbyCounts::pointInfoRequest(const std::string& paths)
{
    auto data = Common::BVData::bvData("data");
    data->nodeAdd("point")->attrAdd("path", paths);
    return data;
}

std::optional<std::vector<std::string>> BVLobbyCounts::infoOf(const Common::BVDataPtr& node, const char* path)
{
    auto info = node ? node->attrStr(path) : std::nullopt;
    if (!info)
        return std::nullopt;
    return Models::TableText::list(*info, ';');
}

void BVLobbyCounts::updateInfo(const BVMCategory& category, const std::vector<std::string>& entries)
{
    const auto rooms = category.allRooms();
    const auto quicks = category.allQuicks();
    for (const auto& entry : entries) {
        const auto colon = entry.find(':');
        if (colon == std::string::npos)
            continue;
        // An entry "a.b:12,3" splits into key "a.b" and counts "12,3", of which 12 is stored;
        // without a comma the whole text is converted.
        const std::string key = entry.substr(0, colon);
        const std::string counts = entry.substr(colon + 1);
        const int32_t first = BVCommon::stringToInt(std::string_view(counts).substr(0, counts.find(',')));
        for (const auto& r : rooms) {
            // For the contact room the whole text after the colon is converted, not just the part
            // before a comma.
            if (key == "contact" && r->m_handle == "contact")
                r->m_userCount = BVCommon::stringToInt(counts);
            else if (r->path(".") == key)
                r->m_userCount = first;
        }
        for (const auto& r : quicks)
            if (r->path(".") == key)
                r->m_userCount = first;
    }
}

int64_t BVLobbyCounts::subtreeUsers(const BVMCategory& category)
{
    int64_t sum = 0;
    for (const auto& r : category.allRooms())
        sum += r->m_userCount;
    return sum;
}

int32_t BVLobbyCounts::shown(int64_t sum)
{
    // Clamping before the cast keeps a sum such as 3000000000 at 2147483647 instead of letting it
    // turn negative.
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace BV::Lobby
