#pragma once
// BVPackPeerTable: one game table of the scripted pack peer. It answers a table's handshake
// ("/client_ready", "/apply_convention", "/context"), seats the user on "/waiter_to_player"
// (announcing the seat with a "/table_update" in the same frame, before the answer), moves a
// watcher to a place on "/watcher_to_player" and a player to the watchers on "/player_to_watcher"
// (the answer: the table after the move), answers
// the game requests, and pushes the server's game commands on request: offers, begin, rounds,
// turns, table updates and the game end with its results. What the client sent is recorded by
// the peer (commands(path)). Safe from any thread; the responders run on the peer's io thread.

#include "tests/support/BVPackPeer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

class BVPackPeerTable {
public:
    // A watcher's sit-down at a table with no free place.
    static constexpr int32_t kErrorTableFull = 20002;

    struct Config {
        std::string handle = "durak";
        int32_t room = 5;
        int32_t id = 9;
        int32_t self = BVPackPeer::kUser;
        int32_t gameId = 3;
        int32_t intention = 1;
        std::optional<std::string> version = "1.2";
        int32_t places = 4;
        int32_t turnTime = 30;
        int32_t gameTime = 300;
        // A convention element for the /client_ready answer (a table that has its settings).
        std::optional<std::string> convention;
        // The table takes its number of places from the settings its creator applies.
        bool placesFromConvention = false;
        // Players who sit down once the creator has applied its settings: user id -> seat id.
        std::map<int32_t, int32_t> seatedOnSettings;
        // Players already seated: user id -> seat id.
        std::map<int32_t, int32_t> players;
        // The ratings the players' user nodes carry ("rating_total" and "rating_game"), by user
        // id; a player not listed has none in its nodes.
        std::map<int32_t, int32_t> ratings;
        std::vector<int32_t> watchers;
        // Set on the context: the table is taken over again ("replace") with this game state.
        std::optional<std::string> replaceState;
        // The table's stored game state at the moment of the answer (a "data" element with its
        // id, or empty), as the server hands it to a returning player. Called on the peer's io
        // thread under the table's lock.
        std::function<std::string()> tableData;
        // A table that admits joined clients only keeps the seat of a user who drops without
        // leaving: the context the returning user asks says "replace", with "game_wait" or,
        // when `rejoin` is set, what it gives: the game state list, the stored state ("data"
        // element, or empty) and server commands that follow the answer in its frame (an
        // offer still open). Called on the peer's io thread under the table's lock.
        struct Rejoin {
            std::string state = "game_wait";
            std::string stored;
            std::string after;
        };
        std::function<Rejoin()> rejoin;
        std::string status = "wait";
        // A centralized game's seat data and board (see BVPackPeerCentralized): children of
        // each seated user's node, by user id, and of the game node of the table's context.
        std::map<int32_t, std::string> userChildren;
        std::string gameChildren;
        // The game state the context tells a newcomer (a casino table already running: "round_run").
        std::string gameState;
    };

    BVPackPeerTable(BVPackPeer& peer, Config config);
    ~BVPackPeerTable();
    BVPackPeerTable(const BVPackPeerTable&) = delete;
    BVPackPeerTable& operator=(const BVPackPeerTable&) = delete;

    std::string path() const;
    Config config() const;
    void setConfig(const Config& config);
    // The next request on the table's suffix fails with the code (once).
    void failNext(const std::string& suffix, int32_t code);
    // From now on the table's requests are refused (BVPackPeerTableJoin::kErrorNotJoined) while
    // `admitted` says the client has not joined the table (called with the table's path).
    void admitOnly(std::function<bool(const std::string& tablePath)> admitted);
    // Requests on the suffix are held unanswered (so a test can order arrivals).
    void hold(const std::string& suffix);
    void release(const std::string& suffix);

    // ---- The table node as the server writes it
    std::string tableNode() const;

    // ---- Server commands
    bool push(const std::string& suffix, const std::string& payload);
    bool gameOffer() { return push("/game_offer", ""); }
    bool gameAccept(int32_t uid) { return push("/game_accept", user(uid)); }
    bool gameBegin() { return push("/game_begin", ""); }
    bool roundOffer() { return push("/round_offer", ""); }
    bool roundBegin();
    bool roundEnd();
    // A turn offered to one seat (a "user" node) or, for several users, a "users" node.
    bool turnOffer(const std::vector<int32_t>& uids);
    // The move of uid (with a turn node), the others' times alongside.
    bool turnMade(int32_t uid);
    bool playerAdd(int32_t uid, int32_t pid);
    bool playerDel(int32_t uid);
    // Results: user id -> result word ("win", "lose", "draw", "leave" ...), rate after.
    bool gameEnd(const std::vector<std::pair<int32_t, std::string>>& results, double rate = 1500.5);
    // Results as a server counts them: each user's word, winnings (hundredths) and ratings.
    struct EndRow {
        int32_t uid = 0;
        std::string word;
        int64_t cash = 0;
        double rateBefore = 0.0, rateAfter = 0.0;
    };
    bool gameEndRows(const std::vector<EndRow>& rows);

    static std::string user(int32_t uid, const std::string& inner = {});
    struct Impl;

private:
    BVPackPeer& m_peer;
    std::shared_ptr<Impl> m_impl;
};

} // namespace BV::Test
