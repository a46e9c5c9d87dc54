#include "model/cache/BVGameHandles.h"

#include "core/BVGameRows.h"

#include <algorithm>
#include <array>
#include <utility>

namespace BV::Models {

namespace {

struct Handle {
    std::string_view name;
    int32_t id;
    bool tops = true; // the competition screen has a top of it
};

// The handles no game folder of this build declares, alphabetical except inside the slot
// machines, which keep the server's order. The games' own handles come from their rows.
constexpr std::array<Handle, 67> kHandles{{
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
    {"slots_m3goldbag", 72},
    {"slots_m3goldbag2", 76},
    {"slots_m3dragon", 81},
    {"slots_z3ivazuru", 73, false},
    {"slots_alaska", 93},
    {"slots_argonauts", 0},
    {"slots_aztecs", 92},
    {"slots_dinosaurus", 0},
    {"slots_dragons", 0},
    {"slots_fivelines", 0},
    {"slots_fruitmachine", 0},
    {"slots_fruitomania", 0},
    {"slots_mroute", 0},
    {"slots_poker", 0},
    {"slots_rusbath", 0},
    {"slots_stripbar", 0},
    {"slots_treasuryfind", 89},
    {"slots_treasuryisland", 0},
    {"slots_paradise", 123},
    {"slots_kingocean", 111},
    {"slots_sphinx", 112},
    {"slots_wd", 113},
    {"slots_snowqueen", 122},
    {"slots_gnomes", 114},
    {"slots_maya", 75},
    {"slots_mystery", 115},
    {"slots_gusar", 117},
    {"slots_piracyattack", 116},
    {"slots_pirates", 110, false},
    {"slots_m3modern", 124, false},
    {"slots_m3xmas", 125, false},
    {"slots_m3elixir", 126, false},
    {"slots_cleo", 127},
    {"slots_m3forest", 128, false},
    {"slots_m3roridu", 129, false},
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
        if (const Common::BVGameRow* row = Common::gameRow(h)) {
            if (row->tops)
                out.push_back(h);
            continue;
        }
        for (const auto& fixed : kHandles)
            if (fixed.name == h && fixed.tops)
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
