/*
 * Builds the fixed data the local service's rooms show and installs the answers for Create and the
 * player search. One private list of people feeds the ratings, the user records and the searched
 * nicks, so an id carries the same rating at a table as in its profile. The table helpers return
 * plain values, while serveCreate and serveSearch register callbacks that run later, on a request,
 * and so depend on what they captured.
 */
#include "tests/service/BVServiceLobby.h"

#include "model/cache/BVGameHandles.h"
#include "tests/service/BVServiceBilliards.h"
#include "tests/service/BVServiceBlackjack.h"
#include "tests/service/BVServiceNardi.h"
#include "tests/service/BVServiceRoulette.h"
#include "tests/service/BVServiceShahmati.h"
#include "tests/service/BVServiceShashki.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerKinds.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <cctype>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace BV::Test::ServiceLobby {

// The room list names the players' seats, so the selected table shows who sits where, and the
// tables' times, which each row shows.
BVPackPeerLobby::Table startTable(int32_t id)
{
    // Ids 1, 2, 3 give 3, 4, 2 as the first argument, and so on in turn. Table 4, for instance,
    // gets 3, an empty seat list and 10000.
    return {BVPackPeerLobby::desc(2 + id % 3, id % 2 ? "101" : "", 2500 * id, false, true, kGameTime, kTurnTime), "1",
            true};
}

int32_t startPlayers()
{
    int32_t seated = 0;
    // The bound and the odd test must follow startTable: of the ids 1 to 12 six are odd, so the
    // count is 6.
    for (int32_t id = 1; id <= 12; ++id)
        seated += id % 2 ? 1 : 0; // the odd tables seat "101" (see startTable)
    return seated;
}

BVPackPeerLobby::Table changedTable(int64_t round)
{
    // Everything but the seat list stays the same from round to round: an odd round shows two
    // players, an even one a single other player.
    return {BVPackPeerLobby::desc(4, round % 2 ? "101,102" : "103", 5000, false, true, kGameTime, kTurnTime), "1", true};
}

BVPackPeerTable::Config tableConfig(const std::string& handle, int32_t room, int32_t id)
{
    BVPackPeerTable::Config k;
    k.handle = handle;
    k.room = room;
    k.id = id;
    k.gameId = Models::BVGameHandles::gameId(handle);
    k.places = 2;
    // The players' user nodes carry their ratings, as the server writes them.
    k.ratings = ratings();
    k.turnTime = kTurnTime;
    k.gameTime = kGameTime;
    // The text is built from the fields set just above, so the times must be assigned first; it
    // ends in turntime="30" roundtime="300".
    k.convention = "<convention bet=\"100\" private=\"0\" places=\"2\" turntime=\"" + std::to_string(k.turnTime) +
                   "\" roundtime=\"" + std::to_string(k.gameTime) + "\"/>";
    return k;
}

void serveCreate(BVPackPeerTableJoin& joins, BVPackPeerTable& table)
{
    const auto k = table.config();
    // The callback holds the table by reference, so the table must live as long as joins can call
    // it. The settings are read anew at each call, and what is not changed below, such as the
    // handle, the times and the ratings, carries over.
    joins.setCreate("/" + k.handle + "/" + std::to_string(k.room), k.id, [&table] {
        auto fresh = table.config();
        fresh.convention.reset();
        fresh.placesFromConvention = true;
        fresh.players.clear();
        fresh.watchers.clear();
        table.setConfig(fresh);
    });
}

namespace {

struct Person {
    int32_t id;
    const char* nick;
    int32_t avatar;
    int32_t rating;
};

// Everyone the service knows: the people of its profiles and tops, the players the rooms'
// tables seat (so that their badges have profiles to show) and the signed-in player.
std::vector<Person> people()
{
    std::vector<Person> out;
    const std::pair<int32_t, const char*> known[] = {{1001, "Anna"}, {1002, "Boris"}, {1003, "Vera"},
                                                     {1004, "Gleb"}, {1005, "Dina"},  {1006, "Egor"}};
    int32_t avatar = 0;
    for (const auto& [id, nick] : known) {
        ++avatar;
        // The rating rises by 37 with the avatar number: Anna gets 1437, Egor, the sixth, 1622.
        out.push_back({id, nick, avatar, 1400 + 37 * avatar});
    }
    for (const auto& [id, nick] : {std::pair{101, "Mila"}, std::pair{102, "Oleg"}, std::pair{103, "Yana"},
                                   std::pair{BVServiceShashki::kOther, "Lev"}, std::pair{BVServiceShahmati::kOther, "Rita"},
                                   std::pair{BVServiceNardi::kOther, "Zoya"}, std::pair{BVServiceBilliards::kOther, "Ivan"},
                                   std::pair{BVPackPeerKinds::kPokerBot, "Nina"}})
        out.push_back({id, nick, 1, 1480});
    // The casino tables' own player (one person at both).
    static_assert(BVServiceRoulette::kHouse == BVServiceBlackjack::kHouse);
    // One record serves both casino tables, which holds because the assertion above keeps their
    // ids equal; with two ids one of them would have no profile.
    out.push_back({BVServiceRoulette::kHouse, "Nika", 4, 1510});
    out.push_back({BVPackPeer::kUser, "Player One", 3, 250});
    return out;
}

} // namespace

std::map<int32_t, int32_t> ratings()
{
    std::map<int32_t, int32_t> out;
    for (const auto& p : people())
        out[p.id] = p.rating;
    return out;
}

std::map<int32_t, std::string> population()
{
    // Both texts are ready attributes for a user node; the signed-in player takes the second, with
    // no awards, gifts or games.
    const char* common = "gender=\"1\" status=\"1\" online=\"1\" country=\"1\" language=\"1\" color=\"blue\" "
                         "award_count=\"2\" gift_count=\"1\" photo_count=\"0\" game_count=\"40\" stat_count=\"3\"";
    const char* own = "gender=\"1\" status=\"1\" online=\"1\" country=\"7\" language=\"2\" color=\"FF0000\" "
                      "award_count=\"0\" gift_count=\"0\" photo_count=\"0\" game_count=\"0\"";
    std::map<int32_t, std::string> users;
    for (const auto& p : people()) {
        // The rating is in "rating" for the minimal record and in "rate_fun" for the common one.
        const std::string r = std::to_string(p.rating);
        users[p.id] = std::string("nick=\"") + p.nick + "\" avatar=\"" + std::to_string(p.avatar) + "\" rating=\"" + r +
                      "\" rate_fun=\"" + r + "\" " + (p.id == BVPackPeer::kUser ? own : common);
    }
    return users;
}

namespace {
std::string lowered(std::string text)
{
    // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

void serveSearch(BVPackPeer& service)
{
    // Both maps are built once and shared with the callback, which is called after this function
    // has returned.
    auto users = std::make_shared<const std::map<int32_t, std::string>>(population());
    auto nicks = std::make_shared<std::map<int32_t, std::string>>();
    for (const auto& p : people())
        (*nicks)[p.id] = lowered(p.nick);
    service.respond("/user/find", [users, nicks](const BVPackPeer::Command& c) -> std::optional<std::string> {
        auto e = Common::BVData::bvDataFromString(c.text);
        // A request that does not parse or has no nick ends as an empty text, and so finds
        // everyone.
        const std::string asked =
            lowered(Common::BVCommon::urlDecode(e ? e->attrStr("user.nick").value_or("") : std::string()));
        std::string out = "<users>";
        int32_t count = 0;
        // The map is ordered, so the people come by ascending id and the limit keeps the lowest
        // ids.
        for (const auto& [id, attrs] : *users) {
            if (count == 50)
                break;
            // Both maps come from people(), so at() finds each id. "LE" is lowered to "le" and
            // finds Gleb, Oleg and Lev.
            if (!asked.empty() && nicks->at(id).find(asked) == std::string::npos)
                continue;
            out += "<user id=\"" + std::to_string(id) + "\" " + attrs + "/>";
            ++count;
        }
        return BVPackPeer::ok(c, out + "</users>");
    });
}

} // namespace BV::Test::ServiceLobby
