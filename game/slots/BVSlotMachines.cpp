#include "game/slots/BVSlotMachines.h"

#include <vector>

namespace BV::Game::Slots {

namespace {
using F = BVSlotFamily;
using R = BVSlotReelStops;

// Fields in the order of their declaration; what a row leaves out is the default.
const std::vector<BVSlotMachine>& table()
{
    static const std::vector<BVSlotMachine> rows{
        {.handle = "slots_paradise", .family = F::Script, .ownEntry = true, .title = "Paradise Island",
         .lobbyPicture = "slot_paradise_wild", .largerOnNarrow = true, .soundSet = "paradise"},
        {.handle = "slots_m3xmas", .ownEntry = true},
        {.handle = "slots_kingocean", .family = F::Server, .ownEntry = true, .title = "King of the Ocean",
         .lobbyPicture = "slot_symbol_7", .soundSet = "kingocean"},
        {.handle = "slots_m3elixir", .family = F::Elixir, .ownEntry = true, .soundSet = "elixir"},
        {.handle = "slots_meadow", .title = "Meadow"},
        {.handle = "slots_orchard", .title = "Orchard"},
        {.handle = "slots_m3roridu", .reelStops = R::BonusHurry, .randomSpinSound = true,
         .bonusLineOwnPause = true, .bankRounds = true},
        {.handle = "slots_z3ivazuru", .reelStops = R::BonusHold},
        {.handle = "slots_m3modern", .jackpotStopAnyReel = true},
        {.handle = "slots_mroute", .payTableFreeGames = 15},
        {.handle = "slots_pirates", .firstFreeSpinIntro = 3.5},
        {.handle = "slots_sphinx", .title = "Sphinx Gold"},
        {.handle = "slots_aztecs", .title = "Aztec Temple"},
        {.handle = "slots_treasuryfind", .title = "Treasure Hunt"},
        {.handle = "slots_snowqueen", .title = "Snow Queen", .frozenFreeGames = true},
        {.handle = "slots_gnomes", .title = "Gnome Mine"},
        {.handle = "slots_gusar", .title = "Hussar", .popupBonusWin = true, .bonusEndWait = 4.5},
        {.handle = "slots_mystery", .title = "Mystery House"},
        {.handle = "slots_piracyattack", .title = "Pirate Raid"},
        {.handle = "slots_wd", .title = "Wild Desert", .bonusPauseMs = 4000, .gambleDoubledPoints = true},
        {.handle = "slots_cleo", .title = "Queen of the Nile", .bonusPauseMs = 100, .popupBonusWin = true,
         .repeatWinCells = true},
    };
    return rows;
}
} // namespace

std::span<const BVSlotMachine> slotMachines() { return table(); }

const BVSlotMachine& slotMachine(std::string_view handle)
{
    static const BVSlotMachine none;
    for (const auto& m : table())
        if (m.handle == handle)
            return m;
    return none;
}

} // namespace BV::Game::Slots
