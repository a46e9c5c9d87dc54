#include "model/cache/BVGameHandles.h"

#include "core/BVGameRows.h"

#include <algorithm>
#include <array>
#include <utility>

namespace BV::Models {

namespace {

// The handles no game folder of this build declares, alphabetical, each with a top on the
// competition screen and no id. The games' and the slot machines' own handles come from their rows.
constexpr std::array<std::string_view, 31> kHandles{
    "bkozel",
    "bridge",
    "dicewars",
    "go",
    "hearts",
    "kamnozbum",
    "keno_eighty",
    "keno_hundred",
    "krestiki",
    "liar",
    "monopoly",
    "morboi",
    "poker_caribbean",
    "poker_russian",
    "poker_texas",
    "poker_threecard",
    "pokers_draw",
    "pokers_draw_tur",
    "pokers_omaha",
    "pokers_stud",
    "pokers_texas_tur",
    "renju",
    "reversi",
    "tochki",
    "videopoker_deuceswild",
    "videopoker_jacksorbetter",
    "videopoker_jacksorbetterfive",
    "videopoker_jokerpoker",
    "videopoker_tensorbetter",
    "xonix",
    "zmeyka",
};

// The table's order: alphabetical, the slot machines one block in the server's order.
std::string_view orderKey(std::string_view handle)
{
    return handle.rfind("slots_", 0) == 0 ? std::string_view("slots_") : handle;
}

} // namespace

std::vector<std::string> BVGameHandles::games()
{
    static const std::vector<std::string> ordered = [] {
        std::vector<std::string> all;
        for (const auto h : kHandles)
            all.emplace_back(h);
        for (const auto& row : Common::gameRows())
            if (row.wire)
                all.push_back(row.handle);
        std::stable_sort(all.begin(), all.end(),
                         [](const std::string& a, const std::string& b) { return orderKey(a) < orderKey(b); });
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return ordered;
}

std::vector<std::string> BVGameHandles::tops()
{
    std::vector<std::string> out;
    for (const auto& h : games()) {
        const Common::BVGameRow* row = Common::gameRow(h);
        if (!row || row->tops)
            out.push_back(h);
    }
    return out;
}

int32_t BVGameHandles::gameId(std::string_view handle)
{
    const Common::BVGameRow* row = Common::gameRow(handle);
    return row && row->wire ? row->id : 0;
}

} // namespace BV::Models
