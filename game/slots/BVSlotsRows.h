#pragma once
// The slot machines' table: one row a machine, in the server's order, with all that is keyed on
// its handle (where it is listed, its id and top, its family and everything it plays or shows
// unlike the kit's defaults). The game registry reads it through gameRows() (core/BVGameRows.h;
// the build lists this file beside the games' rows, so it stands on core and the row type alone);
// the kit reads it through slotMachine() (BVSlotMachines.h). A new machine is one row here.

#include "core/BVGameRows.h"
#include "game/slots/BVSlotMachines.h"

namespace BV::Game::Slots {

namespace Rows {
using F = BVSlotFamily;
using L = BVSlotListing;
using R = BVSlotReelStops;
constexpr bool noTop = false;

// Fields in the order of their declaration; what a row leaves out is the default.
inline constexpr BVSlotMachine kMachines[] = {
    {.handle = "slots_z3ivazuru", .id = 73, .help = "match3", .tops = noTop, .reelStops = R::BonusHold},
    {.handle = "slots_alaska", .id = 93},
    {.handle = "slots_argonauts", .listing = L::Service},
    {.handle = "slots_aztecs", .id = 92, .title = "Aztec Temple"},
    {.handle = "slots_dinosaurus", .listing = L::Service},
    {.handle = "slots_dragons", .listing = L::Service},
    {.handle = "slots_fivelines", .listing = L::Service},
    {.handle = "slots_fruitmachine", .listing = L::Service},
    {.handle = "slots_fruitomania", .listing = L::Service},
    {.handle = "slots_mroute", .listing = L::Service, .payTableFreeGames = 15},
    {.handle = "slots_poker", .listing = L::Service},
    {.handle = "slots_rusbath", .listing = L::Service},
    {.handle = "slots_stripbar", .listing = L::Service},
    {.handle = "slots_treasuryfind", .id = 89, .title = "Treasure Hunt"},
    {.handle = "slots_treasuryisland", .listing = L::Service},
    {.handle = "slots_paradise", .id = 123, .family = F::Script, .entry = 1, .title = "Paradise Island",
     .lobbyPicture = "slot_paradise_wild", .largerOnNarrow = true, .soundSet = "paradise"},
    {.handle = "slots_kingocean", .id = 111, .family = F::Server, .entry = 3, .title = "King of the Ocean",
     .lobbyPicture = "slot_symbol_7", .soundSet = "kingocean"},
    {.handle = "slots_sphinx", .id = 112, .title = "Sphinx Gold"},
    {.handle = "slots_wd", .id = 113, .title = "Wild Desert", .bonusPauseMs = 4000, .gambleDoubledPoints = true},
    {.handle = "slots_snowqueen", .id = 122, .title = "Snow Queen", .frozenFreeGames = true},
    {.handle = "slots_gnomes", .id = 114, .title = "Gnome Mine"},
    {.handle = "slots_maya", .id = 75},
    {.handle = "slots_mystery", .id = 115, .title = "Mystery House"},
    {.handle = "slots_gusar", .id = 117, .title = "Hussar", .popupBonusWin = true, .bonusEndWait = 4.5},
    {.handle = "slots_piracyattack", .id = 116, .title = "Pirate Raid"},
    {.handle = "slots_pirates", .id = 110, .tops = noTop, .firstFreeSpinIntro = 3.5},
    {.handle = "slots_m3modern", .id = 124, .tops = noTop, .jackpotStopAnyReel = true},
    {.handle = "slots_m3xmas", .id = 125, .tops = noTop, .entry = 2},
    {.handle = "slots_m3elixir", .id = 126, .tops = noTop, .family = F::Elixir, .entry = 4, .soundSet = "elixir"},
    {.handle = "slots_cleo", .id = 127, .title = "Queen of the Nile", .bonusPauseMs = 100, .popupBonusWin = true,
     .repeatWinCells = true},
    {.handle = "slots_m3forest", .id = 128, .tops = noTop},
    {.handle = "slots_m3roridu", .id = 129, .tops = noTop, .reelStops = R::BonusHurry, .randomSpinSound = true,
     .bonusLineOwnPause = true, .bankRounds = true},
    {.handle = "slots_bogatyrs", .listing = L::Retired, .id = 118},
    {.handle = "slots_viking", .listing = L::Retired, .id = 121},
    {.handle = "slots_meadow", .listing = L::Sample, .title = "Meadow"},
    {.handle = "slots_orchard", .listing = L::Sample, .title = "Orchard"},
};
} // namespace Rows

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    std::vector<BVGameRow> rows;
    for (const BVSlotMachine& m : Rows::kMachines) {
        if (m.listing == BVSlotListing::Sample)
            continue;
        BVGameRow r{.handle = std::string(m.handle), .tops = m.tops, .lobbyIcon = "lobby_slots"};
        switch (m.listing) {
        case BVSlotListing::Edition:
            r.id = m.id;
            r.listed = true;
            r.help = m.help;
            r.editions = BVGameEditions::slots;
            r.kind = BVGameKind::slot;
            break;
        case BVSlotListing::Retired:
            r.id = m.id;
            r.wire = false;
            r.listed = true;
            break;
        case BVSlotListing::Service:
        case BVSlotListing::Sample:
            break;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace BV::Game::Slots
