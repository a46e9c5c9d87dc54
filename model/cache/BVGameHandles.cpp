#include "model/cache/BVGameHandles.h"

#include <array>
#include <utility>

namespace BV::Models {

namespace {

struct Handle {
    std::string_view name;
    int32_t id;
};

// Alphabetical except inside the slot machines, which keep the server's order.
constexpr std::array<Handle, BVGameHandles::kCount> kHandles{{
    {"bkozel", 0},
    {"bkozel2", 103},
    {"blackjack_exposure", 0},
    {"blackjack_onedeck", 0},
    {"blackjack_sixdeck", 54},
    {"blackjack_twodeck", 0},
    {"bridge", 0},
    {"bura", 104},
    {"debertz", 1},
    {"devatka", 3},
    {"dicewars", 0},
    {"domino_classical", 119},
    {"domino_kozel", 19},
    {"domino_osel", 22},
    {"durak2_dozavala", 100},
    {"durak2_dozavala_offline", 0},
    {"durak2_offline", 0},
    {"durak2_perevodnoy", 99},
    {"durak2_perevodnoy_offline", 0},
    {"durak2_podkidnoy", 98},
    {"durak2_teams", 97},
    {"durak2_teams_offline", 0},
    {"durak2_teams_p", 107},
    {"durak2_teams_p_offline", 0},
    {"go", 0},
    {"hearts", 0},
    {"joker", 16},
    {"kamnozbum", 0},
    {"keno_eighty", 0},
    {"keno_hundred", 0},
    {"krestiki", 0},
    {"liar", 0},
    {"monopoly", 0},
    {"morboi", 0},
    {"nardid", 7},
    {"nardik", 6},
    {"piramida_amer", 60},
    {"poddavki", 13},
    {"poker_caribbean", 0},
    {"poker_russian", 0},
    {"poker_texas", 0},
    {"poker_threecard", 0},
    {"pokers_draw", 0},
    {"pokers_draw_tur", 0},
    {"pokers_omaha", 0},
    {"pokers_stud", 0},
    {"pokers_texas", 67},
    {"pokers_texas_tur", 0},
    {"pool_8", 68},
    {"pool_9", 69},
    {"preference", 5},
    {"renju", 0},
    {"reversi", 0},
    {"roulette_europe", 48},
    {"shahmati", 9},
    {"shashki", 8},
    {"slots_m3goldbag", 72},
    {"slots_m3goldbag2", 76},
    {"slots_m3dragon", 81},
    {"slots_z3ivazuru", 73},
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
    {"slots_pirates", 110},
    {"slots_m3modern", 124},
    {"slots_m3xmas", 125},
    {"slots_m3elixir", 126},
    {"slots_cleo", 127},
    {"slots_m3forest", 128},
    {"slots_m3roridu", 129},
    {"snooker", 70},
    {"thousand", 4},
    {"tochki", 0},
    {"ugolki", 39},
    {"videopoker_deuceswild", 0},
    {"videopoker_jacksorbetter", 0},
    {"videopoker_jacksorbetterfive", 0},
    {"videopoker_jokerpoker", 0},
    {"videopoker_tensorbetter", 0},
    {"xonix", 0},
    {"yahtzee", 2},
    {"zmeyka", 0},
}};

} // namespace

std::vector<std::string> BVGameHandles::games()
{
    std::vector<std::string> out;
    out.reserve(kHandles.size());
    for (const auto& h : kHandles)
        out.emplace_back(h.name);
    return out;
}

int32_t BVGameHandles::gameId(std::string_view handle)
{
    for (const auto& h : kHandles)
        if (h.name == handle)
            return h.id;
    return 0;
}

} // namespace BV::Models
