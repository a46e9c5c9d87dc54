#pragma once
// BVServiceJoker: the local game service's "joker" table (room 1, table 1): two players sit at
// seats 1 and 3, the client takes seat 2. Once the client is ready the service plays the
// server's side of a short deal of three cards each with hearts as trumps: the client answers
// the trump phase by itself, the first player bids, the client is offered its bids, the third
// player bids and the first player leads. Each card the client plays is answered by the others
// following suit; the client's aces take every trick, and after the third the round ends with
// its scores.

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace BV::Test {

class BVServiceJoker {
public:
    // The table is listed with the lobby's joins and admits only a client that joined it.
    BVServiceJoker(BVPackPeer& service, BVPackPeerTableJoin& joins);

private:
    std::string answer(const std::string& turn);
    std::string command(const std::string& suffix, const std::string& payload) const;
    std::string offer(int32_t uid, int32_t state, const std::string& turn) const;
    // A move of `mover` with its turn's attributes; `places` the users' place attributes.
    std::string move(int32_t mover, const std::string& turn, const std::map<int32_t, std::string>& places = {}) const;
    std::string deal() const;
    std::string roundEnd() const;
    // Takes from the hand of `uid` the card of the suit of server id `led` (or its first).
    int32_t follow(int32_t uid, int32_t led);

    std::unique_ptr<BVPackPeerTable> m_table;
    std::string m_base;
    int32_t m_self = 0;
    int32_t m_bid = 0;
    int32_t m_taken = 0;
    // The first player's card leading the trick, until the trick is complete.
    int32_t m_lead = 0;
    std::vector<int32_t> m_users;
    std::map<int32_t, std::vector<int32_t>> m_hands;
    std::mutex m_mutex;
};

} // namespace BV::Test
