#pragma once
// BVAdapterPolicy: what sets one adapter kind apart on the shared adapter core: the class
// and log names, seat renumbering, the reserved-place intention, the table status query,
// the table-data reading, the casino player rules and the table commands it subscribes.

#include <string>
#include <vector>

namespace BV::Game {

struct BVAdapterPolicy {
    enum class Parse { Standard, Casino };

    const char* className = "BVAdapterStandard";
    // Seats follow the order of arrival for centralized games except these game ids.
    bool renumbering = true;
    std::vector<int> renumberingExceptGameIds{16, 80};
    // The user's wished seat (BVMTable.m_wantToPlayOnPlace) decides the intention answer.
    bool reservedPlaceIntention = false;
    // "/lobby/table_status" after a re-entry and after every player move of a table update.
    bool tableStatusQuery = true;
    Parse parse = Parse::Standard;
    // Players may hold several places and join or leave them while the table runs.
    bool casinoPlayers = false;
    // The casino table's own protocol: "/change_state" and the joining and leaving of places.
    bool placeMoves = false;
    // The table knows no rounds: a round runs whenever the table runs, so the seat clocks
    // show their current times.
    bool roundIsGame = false;
    // Where the adapter machine goes, without its action, once the last player left; none:
    // it stays where it is.
    const char* emptiedState = nullptr;
    // The table also lives on a game node: opening it and its greeting belong to the handshake,
    // and "/client_ready" waits for them.
    bool nodeSteps = false;
    // Table commands, subscribed in this order when the context arrives.
    std::vector<std::string> commandsFirst{"/table_update", "/game_accept", "/game_offer", "/game_begin",
                                           "/player_to_watcher"};
    std::vector<std::string> commandsDistributed{"/save", "/game", "/voting_request", "/voting_accept",
                                                 "/voting_decline", "/voting_close", "/voting_drop"};
    std::vector<std::string> commandsCentralized{"/round_offer",    "/round_accept",   "/round_decline",
                                                 "/round_begin",    "/round_end",      "/turn_offer",
                                                 "/turn_make",      "/draw_request",   "/draw_accept",
                                                 "/draw_decline",   "/finish_request", "/finish_accept",
                                                 "/finish_decline"};
    std::vector<std::string> commandsLast{"/game_end"};

    static BVAdapterPolicy standard() { return {}; }
    static BVAdapterPolicy casino();
    static BVAdapterPolicy slot();
    static BVAdapterPolicy external();
};

} // namespace BV::Game
