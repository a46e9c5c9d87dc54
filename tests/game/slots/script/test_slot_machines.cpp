// What each slot machine's row makes it do differently, asked of the row as the kit asks it, and
// the name both families' models show for a machine whose text is missing.
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/BVSlotMachines.h"
#include "game/slots/BVSlotsRows.h"
#include "game/slots/server/model/BVMSlotModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace BV::Test::SlotModel {
namespace {

using Game::Slots::BVSlotFamily;
using Game::Slots::BVSlotMachine;
using Game::Slots::BVSlotReelStops;
using Game::Slots::slotMachine;

// The machines' rows and a few handles with none.
std::set<std::string> everyHandle()
{
    // Handles without a row go through the same checks, so a trait that leaked into the row
    // returned for an unknown handle would show up as an extra name.
    std::set<std::string> all{"", "slots_maya", "slots_alaska", "slots_cleo_x", "cleo"};
    for (const auto& m : Game::Slots::slotMachines())
        all.emplace(m.handle);
    return all;
}

// Each trait is checked in both directions: a machine that lost it and a machine that gained it
// both make the sets differ. A new machine with one of these traits has to be added to its set
// here.
TEST(SlotMachines, EachTraitBelongsToItsMachinesOnly)
{
    struct Case {
        const char* what;
        // The question is put to the row alone, so a case can test a flag, an enum value or a
        // threshold in the same way.
        std::function<bool(const BVSlotMachine&)> has;
        std::set<std::string> machines;
    };
    const std::vector<Case> cases = {
        {"played by the script machine", [](const auto& m) { return m.family == BVSlotFamily::Script; },
         {"slots_paradise"}},
        {"played by the server machine", [](const auto& m) { return m.family == BVSlotFamily::Server; },
         {"slots_kingocean"}},
        {"played by the elixir machine", [](const auto& m) { return m.family == BVSlotFamily::Elixir; },
         {"slots_m3elixir"}},
        {"listed by the slots' entry", [](const auto& m) { return m.entry > 0; },
         {"slots_paradise", "slots_m3xmas", "slots_kingocean", "slots_m3elixir"}},
        {"a lobby picture of its own", [](const auto& m) { return !m.lobbyPicture.empty(); },
         {"slots_paradise", "slots_kingocean"}},
        {"reels hurried by a bonus on reel 2",
         [](const auto& m) { return m.reelStops == BVSlotReelStops::BonusHurry; }, {"slots_m3roridu"}},
        {"reels held by a bonus on reel 2", [](const auto& m) { return m.reelStops == BVSlotReelStops::BonusHold; },
         {"slots_z3ivazuru"}},
        {"a random spin sound", [](const auto& m) { return m.randomSpinSound; }, {"slots_m3roridu"}},
        {"a jackpot stop on any reel", [](const auto& m) { return m.jackpotStopAnyReel; }, {"slots_m3modern"}},
        {"its own bonus-line pause", [](const auto& m) { return m.bonusLineOwnPause; }, {"slots_m3roridu"}},
        {"the bank's round rules", [](const auto& m) { return m.bankRounds; }, {"slots_m3roridu"}},
        {"a first free spin intro", [](const auto& m) { return m.firstFreeSpinIntro > 0.0; }, {"slots_pirates"}},
        {"frozen games", [](const auto& m) { return m.frozenFreeGames; }, {"slots_snowqueen"}},
        {"drawn larger when narrow", [](const auto& m) { return m.largerOnNarrow; }, {"slots_paradise"}},
        {"a bonus win in the popup", [](const auto& m) { return m.popupBonusWin; }, {"slots_cleo", "slots_gusar"}},
        {"win cells repeated", [](const auto& m) { return m.repeatWinCells; }, {"slots_cleo"}},
        {"a won gamble in points", [](const auto& m) { return m.gambleDoubledPoints; }, {"slots_wd"}},
    };
    for (const auto& c : cases) {
        // Collected by handle and compared as a whole, so a failure prints the machines that
        // differ and not just a count.
        std::set<std::string> got;
        for (const auto& h : everyHandle())
            if (c.has(slotMachine(h)))
                got.insert(h);
        EXPECT_EQ(got, c.machines) << c.what;
    }
}

TEST(SlotMachines, TimingsAndCountsByMachine)
{
    struct Case {
        const char* handle;
        // The pause is in milliseconds, while the two waits below are doubles on a much smaller
        // scale, such as 0.5 or 4.5.
        int32_t bonusPauseMs, payTableFreeGames;
        double firstFreeSpinIntro, bonusEndWait;
    };
    // slots_maya has no row, so its line shows the defaults: 1900, 10, 0.0 and 0.5. The others
    // mostly differ from it in one value, such as 15 free games for slots_mroute or an end wait of
    // 4.5 for slots_gusar; slots_paradise keeps all four defaults.
    for (const auto& c : std::initializer_list<Case>{{"slots_wd", 4000, 10, 0.0, 0.5},
                                                     {"slots_cleo", 100, 10, 0.0, 0.5},
                                                     {"slots_gusar", 1900, 10, 0.0, 4.5},
                                                     {"slots_mroute", 1900, 15, 0.0, 0.5},
                                                     {"slots_pirates", 1900, 10, 3.5, 0.5},
                                                     {"slots_paradise", 1900, 10, 0.0, 0.5},
                                                     {"slots_maya", 1900, 10, 0.0, 0.5}}) {
        const auto& m = slotMachine(c.handle);
        EXPECT_EQ(m.bonusPauseMs, c.bonusPauseMs) << c.handle;
        EXPECT_EQ(m.payTableFreeGames, c.payTableFreeGames) << c.handle;
        EXPECT_DOUBLE_EQ(m.firstFreeSpinIntro, c.firstFreeSpinIntro) << c.handle;
        EXPECT_DOUBLE_EQ(m.bonusEndWait, c.bonusEndWait) << c.handle;
    }
    // insert() reports false for a handle already in the set, which names the repeated row
    // directly. A lookup by handle could return just one of the two.
    std::set<std::string_view> seen;
    for (const auto& m : Game::Slots::slotMachines()) {
        EXPECT_FALSE(m.handle.empty());
        EXPECT_TRUE(seen.insert(m.handle).second) << "a second row for " << m.handle;
    }
}

// A machine's registry row (handle, id, editions, top) and its playing row are one row: every
// machine the registry lists is one the kit knows, and each listing makes its own kind of row.
TEST(SlotMachines, TheRegistryRowsAreTheMachinesRows)
{
    using Game::Slots::BVSlotListing;
    // Kept in a local because the search below hands out pointers to its elements.
    const auto rows = Game::Slots::gameRows();
    std::set<std::string> registered;
    for (const auto& row : rows) {
        // The lookup returns a row even for an unknown handle, so finding something proves
        // nothing. Only a row that carries the handle asked for shows that the machine is known.
        EXPECT_EQ(slotMachine(row.handle).handle, row.handle) << row.handle << " has no machine row";
        registered.insert(row.handle);
    }
    for (const auto& m : Game::Slots::slotMachines()) {
        const std::string h(m.handle);
        // The search runs at once and gives null when the registry lacks the handle, which is the
        // expected answer for a sample machine and a failure for the rest.
        const auto* row = [&]() -> const Common::BVGameRow* {
            for (const auto& r : rows)
                if (r.handle == h)
                    return &r;
            return nullptr;
        }();
        // Samples must leave the loop here, before the check that a row exists.
        if (m.listing == BVSlotListing::Sample) {
            EXPECT_FALSE(row) << h << ": a sample machine has no registry row";
            continue;
        }
        // A fatal check, since every line after it reads through the pointer.
        ASSERT_TRUE(row) << h;
        // The listing decides the row's shape. A Service row has id 0 and is unlisted but on the
        // wire; a Retired one keeps its id and stays listed but is off the wire; an Edition has
        // its id, both flags and, alone among the listings, the slot kind.
        EXPECT_EQ(row->id, m.listing == BVSlotListing::Service ? 0 : m.id) << h;
        EXPECT_EQ(row->listed, m.listing != BVSlotListing::Service) << h;
        EXPECT_EQ(row->wire, m.listing != BVSlotListing::Retired) << h;
        EXPECT_EQ(row->kind == Common::BVGameKind::slot, m.listing == BVSlotListing::Edition) << h;
        EXPECT_EQ(row->tops, m.tops) << h;
        EXPECT_EQ(row->lobbyIcon, "lobby_slots") << h;
    }
    // The set folds equal handles together, so a repeated one leaves it smaller than the list of
    // rows: ten rows with one repeat would give nine names.
    EXPECT_EQ(registered.size(), rows.size()) << "a handle registered twice";
}

// The two model classes share a name but live in different namespaces, and each must take its
// title from the same row.
TEST(SlotMachines, BothFamiliesNameAMachineByItsRow)
{
    struct Case {
        const char* handle;
        const char* name;
    };
    // The models get a handle and no machine text. slots_maya and the empty handle have no row and
    // show the general title; slots_m3xmas has one and still shows it, so a row does not by itself
    // bring a title of its own.
    for (const auto& c : std::initializer_list<Case>{{"slots_paradise", "Paradise Island"},
                                                     {"slots_kingocean", "King of the Ocean"},
                                                     {"slots_meadow", "Meadow"},
                                                     {"slots_orchard", "Orchard"},
                                                     {"slots_cleo", "Queen of the Nile"},
                                                     {"slots_piracyattack", "Pirate Raid"},
                                                     {"slots_m3xmas", "Slot Game"},
                                                     {"slots_maya", "Slot Game"},
                                                     {"", "Slot Game"}}) {
        EXPECT_EQ(Game::Slots::BVMSlotModel(c.handle).name(), c.name) << c.handle;
        EXPECT_EQ(Slot::Slots::BVMSlotModel(c.handle).name(), c.name) << c.handle;
    }
}

} // namespace
} // namespace BV::Test::SlotModel
