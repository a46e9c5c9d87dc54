#pragma once
// BVServiceDevatka: the local game service's "devatka" table (room 1, table 1, 36 cards): two
// players sit at seats 1 and 3, the client takes seat 2. Once the client is ready the service
// plays the server's side of a short deal: the game begins, four cards each are dealt (the
// others' hidden), and the client is offered its nine of diamonds. Every card the client lays
// is answered by the two others laying one card each, then the client is offered what it still
// holds, until its hand is empty and the round ends.

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace BV::Test {

class BVServiceDevatka {
public:
    // The table is listed with the lobby's joins and admits only a client that joined it.
    BVServiceDevatka(BVPackPeer& service, BVPackPeerTableJoin& joins);

private:
    std::string answer(const std::string& turn);
    std::string command(const std::string& suffix, const std::string& payload) const;
    std::string report(int32_t uid, int32_t card) const;
    std::string offer(const std::vector<int32_t>& cards) const;

    std::unique_ptr<BVPackPeerTable> m_table;
    std::string m_base;
    int32_t m_self = 0;
    std::vector<int32_t> m_hands[3];
    std::mutex m_mutex;
};

} // namespace BV::Test
