#pragma once
// The slot machines' rows: each machine's handle, id, the editions that carry it and its top on
// the competition screen, one line a machine, in the server's order. Read through
// core/BVGameRows.h; the build lists this file beside the games' rows (it stands on core alone).
// Where a machine plays or looks unlike the kit's defaults, that is its row in BVSlotMachines.

#include "core/BVGameRows.h"

namespace BV::Game::Slots {

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    struct Line {
        const char* handle;
        int32_t id;        // 0: only in the service's table of handles
        const char* help;  // the edition table's help key
        bool tops;
    };
    // A machine with an id is one the slot editions carry; the rest are the service's handles.
    auto row = [](const Line& l) {
        BVGameRow r{.handle = l.handle, .id = l.id, .tops = l.tops, .lobbyIcon = "lobby_slots"};
        if (l.id != 0) {
            r.listed = true;
            r.help = l.help;
            r.editions = BVGameEditions::slots;
            r.kind = BVGameKind::slot;
        }
        return r;
    };
    // Named by the editions without a machine of theirs: no edition carries them and the
    // service's table does not hold them.
    auto retired = [](const char* handle, int32_t id) {
        return BVGameRow{.handle = handle, .id = id, .wire = false, .listed = true, .lobbyIcon = "lobby_slots"};
    };
    constexpr bool top = true, noTop = false;
    std::vector<BVGameRow> rows;
    for (const Line& l : std::initializer_list<Line>{
             {"slots_z3ivazuru", 73, "match3", noTop},
             {"slots_alaska", 93, "slots", top},
             {"slots_argonauts", 0, "", top},
             {"slots_aztecs", 92, "slots", top},
             {"slots_dinosaurus", 0, "", top},
             {"slots_dragons", 0, "", top},
             {"slots_fivelines", 0, "", top},
             {"slots_fruitmachine", 0, "", top},
             {"slots_fruitomania", 0, "", top},
             {"slots_mroute", 0, "", top},
             {"slots_poker", 0, "", top},
             {"slots_rusbath", 0, "", top},
             {"slots_stripbar", 0, "", top},
             {"slots_treasuryfind", 89, "slots", top},
             {"slots_treasuryisland", 0, "", top},
             {"slots_paradise", 123, "slots", top},
             {"slots_kingocean", 111, "slots", top},
             {"slots_sphinx", 112, "slots", top},
             {"slots_wd", 113, "slots", top},
             {"slots_snowqueen", 122, "slots", top},
             {"slots_gnomes", 114, "slots", top},
             {"slots_maya", 75, "slots", top},
             {"slots_mystery", 115, "slots", top},
             {"slots_gusar", 117, "slots", top},
             {"slots_piracyattack", 116, "slots", top},
             {"slots_pirates", 110, "slots", noTop},
             {"slots_m3modern", 124, "slots", noTop},
             {"slots_m3xmas", 125, "slots", noTop},
             {"slots_m3elixir", 126, "slots", noTop},
             {"slots_cleo", 127, "slots", top},
             {"slots_m3forest", 128, "slots", noTop},
             {"slots_m3roridu", 129, "slots", noTop},
         })
        rows.push_back(row(l));
    rows.push_back(retired("slots_bogatyrs", 118));
    rows.push_back(retired("slots_viking", 121));
    return rows;
}

} // namespace BV::Game::Slots
