#pragma once
// BVServiceMatch3: the local service's match-3 tables and their script server. One table per
// match-3 handle (room 1, table 1, one seat) plays the game server: it offers "start", takes a
// start (doubled with the super game), a bet_add and a finish, each answered with its turn
// result, a numeric log id and the next offer; the bet leaves the balance at the start, and the
// finish pays bet × points / 100 back, the new balance pushed as the server does. It refuses an
// action it did not offer, an unknown coin id and a bet the balance does not cover.
// The script server (on the given TLS host) deals seeded rounds: the board, the colour ring and
// the variants, the last two scrambled with the key the client builds from the log id and the
// user id. It replays every reported move with the engine from the same lists and compares the
// move number, both boards, the scores and the colour index; a mismatch is answered ok="0" and
// counted as a violation, as is a request whose attributes are not in the order of its act, a
// wrong key or user, or a round that does not belong to the table's open one.
// A player who comes back to a round left open gets it in the init reply (board, lists, moves
// and score so far) and plays it on. Safe from any thread; the responders run on the peers' io threads under this object's lock.

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerMatch3.h"
#include "tests/support/BVPackPeerTable.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace BV::Test {

class BVServiceMatch3 {
public:
    static constexpr const char* kBets = "5000,20000,100000,500000,5000000";

    struct Config {
        // The user's balance in hundredths, shared with the service's balance answers.
        std::shared_ptr<std::atomic<int64_t>> balance;
        uint32_t seed = 1;
        // The rating node of the init, start and finish replies.
        std::string rating = "<rating games=\"3\" rating=\"1200\" rating_max=\"1500\" rating_max_prev=\"1400\"/>";
        // Told of each settlement: the table's path and "log_id bet points win" (on a peer's thread).
        std::function<void(const std::string& path, const std::string& line)> onSettle;
        // Told of each break this referee finds (on a peer's thread).
        std::function<void(const std::string& what)> onViolation;
    };

    // The tables on `service`, the script server on `scriptHost` (the game node's TLS peer, whose
    // host the locator names).
    BVServiceMatch3(BVPackPeer& service, BVPeer& scriptHost, Config config);
    ~BVServiceMatch3();

    BVPackPeerMatch3& script() { return *m_script; }
    BVPackPeerTable& table(const std::string& handle);
    static std::string tablePath(const std::string& handle);
    // The script server's breaks and this referee's, in the order found.
    std::vector<std::string> violations() const;
    // What a table settled: one line per finish, "log_id bet points win".
    std::vector<std::string> settlements() const;
    int64_t balance() const { return m_config.balance->load(); }
    // A round the player left open on the table (its bet already taken): the first offer names
    // `actions`, the script server takes its finish without a replay. Answers its log id.
    int64_t resumeAt(const std::string& handle, const std::string& actions, int32_t coin, bool dbl);

    struct Game;

private:
    std::string onReady(const std::string& handle);
    std::optional<std::string> onTurn(const std::string& handle, const BVPackPeer::Command& c);
    std::string onScript(const std::string& handle, const BVPackPeerMatch3::Request& r);
    void pushBalance();
    void settle(const Game& g, const std::string& line);
    void violation(const std::string& what);

    // What the peers' responders reach: this object while it lives, nothing after.
    struct Alive {
        std::mutex lock;
        BVServiceMatch3* self = nullptr;
    };
    std::shared_ptr<Alive> m_alive = std::make_shared<Alive>();
    BVPackPeer& m_service;
    Config m_config;
    std::vector<std::unique_ptr<BVPackPeerTable>> m_tables;
    std::unique_ptr<BVPackPeerMatch3> m_script;
    mutable std::mutex m_lock;
    std::map<std::string, std::unique_ptr<Game>> m_games;
    std::vector<std::string> m_violations;
    std::vector<std::string> m_settlements;
    int64_t m_lastLogId = 4100000000LL;
};

} // namespace BV::Test
