#include "model/cache/BVGameHandles.h"

#include "core/BVGameRows.h"

#include <algorithm>
#include <array>
#include <utility>

namespace BV::Models {

namespace {

struct Handle {
    std::string_view name;
    int32_t id; // each has a top on the competition screen
};

// The handles no game folder of this build declares, alphabetical. The games' and the slot
// machines' own handles come from their rows.
constexpr std::array<Handle, 32> kHandles{{
    {"bkozel", 0},
    {"bridge", 0},
    {"dicewars", 0},
    {"go", 0},
    {"hearts", 0},
    {"kamnozbum", 0},
    {"keno_eighty", 0},
    {"keno_hundred", 0},
    {"krestiki", 0},
    {"liar", 0},
    {"monopoly", 0},
    {"morboi", 0},
    {"piramida_amer", 60},
    {"poker_caribbean", 0},
    {"poker_russian", 0},
    {"poker_texas", 0},
    {"poker_threecard", 0},
    {"pokers_draw", 0},
    {"pokers_draw_tur", 0},
    {"pokers_omaha", 0},
    {"pokers_stud", 0},
    {"pokers_texas_tur", 0},
    {"renju", 0},
    {"reversi", 0},
    {"tochki", 0},
    {"videopoker_deuceswild", 0},
    {"videopoker_jacksorbetter", 0},
    {"videopoker_jacksorbetterfive", 0},
    {"videopoker_jokerpoker", 0},
    {"videopoker_tensorbetter", 0},
    {"xonix", 0},
    {"zmeyka", 0},
}};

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
        for (const auto& h : kHandles)
            all.emplace_back(h.name);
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
    if (const Common::BVGameRow* row = Common::gameRow(handle))
        return row->wire ? row->id : 0;
    for (const auto& h : kHandles)
        if (h.name == handle)
            return h.id;
    return 0;
}

} // namespace BV::Models
