#pragma once
// The local service's rooms and people: the tables each room starts with, the ones its changer
// sets and the one Create makes, and the user records its profiles, tops and tables' badges show.

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerLobby.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include <cstdint>
#include <map>
#include <string>

namespace BV::Test::ServiceLobby {

// The times of every table the rooms list (whole seconds), the same as the tables' own settings.
constexpr int32_t kTurnTime = 30;
constexpr int32_t kGameTime = 300;

// Table `id` (1 to 12) of a room when the service starts.
BVPackPeerLobby::Table startTable(int32_t id);
// The players a room's start tables seat: the room's count of players online.
int32_t startPlayers();
// The table a room's changer sets in its `round`.
BVPackPeerLobby::Table changedTable(int64_t round);
// A plain game table of the service: its settings made (two seats, a small stake, the times
// above), so that a client sits down at once, and its players' user nodes carry their ratings.
BVPackPeerTable::Config tableConfig(const std::string& handle, int32_t room, int32_t id);
// The table id Create hands out in each room the changer serves.
constexpr int32_t kCreatedTable = 15;
// Create hands `table` out in its room, each time as a new table: no settings (its creator
// chooses them first, on the game's create screen) and nobody seated.
void serveCreate(BVPackPeerTableJoin& joins, BVPackPeerTable& table);
// The ratings of the service's people by id, as their user records and the tables' user nodes
// carry them.
std::map<int32_t, int32_t> ratings();
// The user records by id, every kind of user query answered from the same attributes.
std::map<int32_t, std::string> population();
// Answers the player search ("/user/find") as the server does: the people whose nick holds the
// asked text, whatever its case (everyone for an empty text), at most 50 of them.
void serveSearch(BVPackPeer& service);

} // namespace BV::Test::ServiceLobby
