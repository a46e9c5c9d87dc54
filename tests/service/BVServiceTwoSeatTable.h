#pragma once
// BVServiceTwoSeatTable: what the local service's two-seat board tables (checkers, backgammon)
// share: the service's table at room 1, table 1 with the service's player at seat 1 and the
// client at seat 2, or the script of a table with clients at both seats for the several-seats
// harness; the game's begin once every seat is ready; the records answered under the table's
// lock; the server commands' frame (seats in seat order with their clocks); what a client that
// comes back is handed. The game itself is the subclass's.

#include "tests/seats/BVTableScript.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include "core/BVData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace BV::Test {

class BVServiceTwoSeatTable : public BVTableScript {
public:
    std::vector<std::string> suffixes() const override { return {"/game_ready", "/turn_make"}; }
    Reply request(int32_t user, const std::string& suffix, const std::string& text) override;
    BVServiceTwoSeatTable(const BVServiceTwoSeatTable&) = delete;
    BVServiceTwoSeatTable& operator=(const BVServiceTwoSeatTable&) = delete;
    // Before the client comes: the seed of the table's chance and the table's settings.
    void configure(uint32_t seed, const std::string& convention);

    // The `turn` element of a record, wherever the command holds it.
    static Common::BVDataPtr turnOf(const Common::BVDataPtr& cmd);
    static bool wordTrue(const std::optional<std::string>& v);

protected:
    // The service's table of `handle`: `other` is the service's player (below the client's id,
    // so that the table lists it first).
    BVServiceTwoSeatTable(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle, int32_t gameId,
                        int32_t other, const std::string& convention);
    // The script of the table at `tablePath` with `players` at seats 1 and 2; seat 1 created it.
    BVServiceTwoSeatTable(const std::string& tablePath, std::vector<int32_t> players, const std::string& convention);
    // Answers the requests; called last by the subclass's constructor, once it can answer.
    void serve(BVPackPeer& service);

    // Every seat is ready: the game begins (the commands every seat hears).
    virtual std::string answerReady() = 0;
    // A seat's record; `refused` when the offer does not allow it.
    virtual std::string answerTurn(int32_t user, const std::string& text, bool& refused) = 0;
    // The table as a returning client finds it; run after every answer.
    virtual void publish() = 0;
    // configure()'s seed for the subclass's chance.
    virtual void reseed(uint32_t seed) = 0;

    // The table's settings as they stand (a creator's choice, when one applied it); the clocks
    // take their times.
    Common::BVDataPtr settings();
    // What publish() tells: for a running game the seats' `game` children, the game's children
    // and the offer the client had open.
    void rejoinWith(bool running, std::map<int32_t, std::string> userChildren, std::string gameChildren,
                    std::string after);

    std::string command(const std::string& suffix, const std::string& payload) const;
    std::string timer() const;
    // Both seats in seat order, the mover's node with its turn.
    std::string users(int32_t mover, const std::string& turn) const;
    int32_t clientUid() const { return m_uids[m_client]; }
    int32_t creatorUid() const { return m_uids[1 - m_client]; }

    std::unique_ptr<BVPackPeerTable> m_table;
    std::string m_base;
    std::string m_convention;
    // The users at seats 1 and 2; the index of the one whose colour and result the state
    // tells; the other created the table and, unless all are clients, is the service's player.
    std::vector<int32_t> m_uids;
    size_t m_client = 1;
    bool m_bot = false;
    int32_t m_turnSeconds = 30;
    int32_t m_gameSeconds = 300;
    uint32_t m_seed = 7;
    mutable std::mutex m_mutex;

private:
    std::vector<int32_t> m_ready; // the clients ready for the next game
    struct Rejoin {
        std::string state = "game_wait";
        std::string after;
    };
    std::mutex m_rejoinMutex;
    Rejoin m_rejoin;
};

} // namespace BV::Test
