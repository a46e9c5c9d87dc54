// The games' install entries and their rows agree: every handle the host plays is in the
// service's table of handles, and every row an edition carries is played by an entry.

#include "app/BVConfig.h"
#include "core/BVGameRows.h"
#include "games/BVGameList.h"
#include "lobby/rooms/BVLobbyIcons.h"
#include "model/cache/BVGameHandles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace BV;

TEST(GameRows, EntriesAndRowsNameTheSameGames)
{
    const auto played = Game::gameHandles(Game::gameList());
    const auto table = Models::BVGameHandles::games();
    for (const auto& handle : played)
        EXPECT_NE(std::find(table.begin(), table.end(), handle), table.end())
            << handle << " is played but has no row and is not in the table of handles";
    const std::set<std::string> playedSet(played.begin(), played.end());
    // The slot editions offer machines this build has no machine view of yet.
    for (const auto& row : Common::gameRows())
        if (row.listed && row.editions != Common::BVGameEditions::none && row.kind != Common::BVGameKind::slot) {
            EXPECT_TRUE(playedSet.count(row.handle)) << row.handle << " is carried by editions but no entry plays it";
        }
}

// Every slot machine as the service's table of handles, the edition table, the competition
// screen and the lobby's pictures know it, in the server's order.
TEST(GameRows, EverySlotMachineKeepsItsHandleIdAndTop)
{
    struct Machine {
        const char* handle;
        int32_t id;       // 0: no edition carries it
        const char* help; // the edition table's help key
        bool top;         // its top on the competition screen
    };
    const std::vector<Machine> machines{
        {"slots_m3goldbag", 72, "match3", true},     {"slots_m3goldbag2", 76, "match3", true},
        {"slots_m3dragon", 81, "match3", true},      {"slots_z3ivazuru", 73, "match3", false},
        {"slots_alaska", 93, "slots", true},         {"slots_argonauts", 0, "", true},
        {"slots_aztecs", 92, "slots", true},         {"slots_dinosaurus", 0, "", true},
        {"slots_dragons", 0, "", true},              {"slots_fivelines", 0, "", true},
        {"slots_fruitmachine", 0, "", true},         {"slots_fruitomania", 0, "", true},
        {"slots_mroute", 0, "", true},               {"slots_poker", 0, "", true},
        {"slots_rusbath", 0, "", true},              {"slots_stripbar", 0, "", true},
        {"slots_treasuryfind", 89, "slots", true},   {"slots_treasuryisland", 0, "", true},
        {"slots_paradise", 123, "slots", true},      {"slots_kingocean", 111, "slots", true},
        {"slots_sphinx", 112, "slots", true},        {"slots_wd", 113, "slots", true},
        {"slots_snowqueen", 122, "slots", true},     {"slots_gnomes", 114, "slots", true},
        {"slots_maya", 75, "slots", true},           {"slots_mystery", 115, "slots", true},
        {"slots_gusar", 117, "slots", true},         {"slots_piracyattack", 116, "slots", true},
        {"slots_pirates", 110, "slots", false},      {"slots_m3modern", 124, "slots", false},
        {"slots_m3xmas", 125, "slots", false},       {"slots_m3elixir", 126, "slots", false},
        {"slots_cleo", 127, "slots", true},          {"slots_m3forest", 128, "slots", false},
        {"slots_m3roridu", 129, "slots", false},
    };
    const auto slotsOf = [](const std::vector<std::string>& handles) {
        std::vector<std::string> out;
        for (const auto& h : handles)
            if (h.rfind("slots_", 0) == 0)
                out.push_back(h);
        return out;
    };
    std::vector<std::string> table, tops;
    for (const auto& m : machines) {
        SCOPED_TRACE(m.handle);
        table.emplace_back(m.handle);
        if (m.top)
            tops.emplace_back(m.handle);
        EXPECT_EQ(Models::BVGameHandles::gameId(m.handle), m.id);
        EXPECT_EQ(Config::BVConfig::gameId(m.handle), m.id);
        EXPECT_EQ(Config::BVConfig::isSlotGame(m.handle), m.id != 0);
        if (m.id != 0) {
            EXPECT_EQ(Config::BVConfig::handle(m.id), m.handle);
            EXPECT_EQ(Config::BVConfig::targetBySupportedGame(m.id), m.help);
        }
        EXPECT_EQ(Lobby::BVLobbyIcons::kitName(m.handle), "lobby_slots");
    }
    EXPECT_EQ(slotsOf(Models::BVGameHandles::games()), table);
    EXPECT_EQ(slotsOf(Models::BVGameHandles::tops()), tops);

    // Two machines the editions still name, carried by none and not in the service's table.
    for (const auto& [handle, id] : std::vector<std::pair<std::string, int32_t>>{{"slots_bogatyrs", 118},
                                                                                {"slots_viking", 121}}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(Config::BVConfig::gameId(handle), id);
        EXPECT_EQ(Config::BVConfig::targetBySupportedGame(id), "");
        EXPECT_FALSE(Config::BVConfig::isSlotGame(handle));
        EXPECT_FALSE(Config::BVConfig::isImplementedGame(handle, std::nullopt, true));
        EXPECT_EQ(Models::BVGameHandles::gameId(handle), 0);
        EXPECT_EQ(Lobby::BVLobbyIcons::kitName(handle), "lobby_slots");
    }
}
