#pragma once
// BVServiceReferees: the local service's referee of each game, one row a game keyed by the
// handles it referees, with what it sets up for each (its tables, created tables, bots and result
// lines); the slot machines' rows come from the machines' own table (their family says which
// table serves them). A handle no row serves gets the plain table that only seats the client and
// relays its seats.
// The set-up holds what the rows make for the service's life; its ticks run once a second on the
// service's changer thread (the clocks of the timed games).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

class BVPackPeer;
class BVPackPeerTableJoin;

struct BVRefereeSetup {
    BVPackPeer& service;
    BVPackPeerTableJoin& joins;
    // The users' nicks for the board games' result lines.
    std::function<std::string(int32_t)> nickOf;
    // A board room whose quick play with settings gets a new table, the room's created one.
    std::function<void(const std::string& handle)> quickCreates;
    // Backgammon's tables start from a bearing-off board; pool and snooker stop after n shots (0: never).
    bool bearOff = false;
    int billiardsShots = 0;
    // The server-family machine's set-up (its options are the command line's), and the plain
    // table of room 1 (its other players the service's bots where they play the game).
    std::function<void(const std::string& handle)> serverMachine;
    std::function<void(const std::string& handle)> plainTable;

    // What the rows made, kept until the service ends (the last made goes first).
    std::vector<std::shared_ptr<void>> kept;
    std::vector<std::function<void()>> ticks;
    // The script machines, set up once their script server's host exists.
    std::vector<std::string> slotHandles;

    ~BVRefereeSetup();
    template <class T>
    T& keep(std::shared_ptr<T> made)
    {
        kept.push_back(made);
        return *made;
    }
};

struct BVReferee {
    std::vector<std::string> handles;
    std::function<void(const std::string& handle, BVRefereeSetup& setup)> start;
    // The game's first room hands out a new table on Create (the service's plain created table).
    bool createsTable = false;
};

// The rows; no handle stands in two of them.
const std::vector<BVReferee>& referees();

// The row that referees `handle`, or null.
const BVReferee* refereeOf(const std::string& handle);

// Sets up the referee of `handle`; false when no row serves it.
bool startReferee(const std::string& handle, BVRefereeSetup& setup);

} // namespace BV::Test
