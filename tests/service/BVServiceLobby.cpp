#include "tests/service/BVServiceLobby.h"

#include "tests/service/BVServiceBilliards.h"
#include "tests/service/BVServiceNardi.h"
#include "tests/service/BVServiceShahmati.h"
#include "tests/service/BVServiceShashki.h"
#include "tests/support/BVPackPeer.h"

#include <utility>

namespace BV::Test::ServiceLobby {

// The room list names the players' seats, so the selected table shows who sits where, and the
// tables' times, which each row shows.
BVPackPeerLobby::Table startTable(int32_t id)
{
    return {BVPackPeerLobby::desc(2 + id % 3, id % 2 ? "101" : "", 2500 * id, false, true, kGameTime, kTurnTime), "1",
            true};
}

BVPackPeerLobby::Table changedTable(int64_t round)
{
    return {BVPackPeerLobby::desc(4, round % 2 ? "101,102" : "103", 5000, false, true, kGameTime, kTurnTime), "1", true};
}

void serveCreate(BVPackPeerTableJoin& joins, BVPackPeerTable& table)
{
    const auto k = table.config();
    joins.setCreate("/" + k.handle + "/" + std::to_string(k.room), k.id, [&table] {
        auto fresh = table.config();
        fresh.convention.reset();
        fresh.placesFromConvention = true;
        fresh.players.clear();
        fresh.watchers.clear();
        table.setConfig(fresh);
    });
}

std::map<int32_t, std::string> population()
{
    const char* common = "gender=\"1\" status=\"1\" online=\"1\" country=\"1\" language=\"1\" color=\"blue\" "
                         "award_count=\"2\" gift_count=\"1\" photo_count=\"0\" game_count=\"40\" stat_count=\"3\"";
    // The rating is in "rating" for the minimal record and in "rate_fun" for the common one.
    auto rated = [](int32_t rating) {
        const std::string r = std::to_string(rating);
        return " rating=\"" + r + "\" rate_fun=\"" + r + "\" ";
    };
    std::map<int32_t, std::string> users;
    const std::pair<int32_t, const char*> people[] = {{1001, "Anna"}, {1002, "Boris"}, {1003, "Vera"},
                                                      {1004, "Gleb"}, {1005, "Dina"},  {1006, "Egor"}};
    int32_t avatar = 0;
    for (const auto& [id, nick] : people) {
        ++avatar;
        users[id] = std::string("nick=\"") + nick + "\" avatar=\"" + std::to_string(avatar) + "\"" +
                    rated(1400 + 37 * avatar) + common;
    }
    // The players the rooms' tables seat, so that their badges have profiles to show.
    for (const auto& [id, nick] : {std::pair{101, "Mila"}, std::pair{102, "Oleg"}, std::pair{103, "Yana"},
                                   std::pair{BVServiceShashki::kOther, "Lev"}, std::pair{BVServiceShahmati::kOther, "Rita"},
                                   std::pair{BVServiceNardi::kOther, "Zoya"}, std::pair{BVServiceBilliards::kOther, "Ivan"}})
        users[id] = std::string("nick=\"") + nick + "\" avatar=\"1\"" + rated(1480) + common;
    // The signed-in player too: the table's chat list and the tops' own row show its profile.
    users[BVPackPeer::kUser] = std::string("nick=\"Player One\" avatar=\"3\"") + rated(250) +
                               "gender=\"1\" status=\"1\" online=\"1\" country=\"7\" language=\"2\" color=\"FF0000\" "
                               "award_count=\"0\" gift_count=\"0\" photo_count=\"0\" game_count=\"0\"";
    return users;
}

} // namespace BV::Test::ServiceLobby
