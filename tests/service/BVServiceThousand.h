#pragma once
// BVServiceThousand: the local game service's "thousand" table (room 1, table 1): two players
// sit at seats 1 and 3, the client takes seat 2. Once the client is ready the service plays the
// server's side of a short deal: the game begins, seven cards each are dealt afresh (each game,
// whatever the last one left), the first player holds the starting bid and the client is offered
// a bid. A bid wins the talon (the other two pass), the client hands on two cards, fixes the
// contract and plays the eight tricks, each answered by the two others, until the round ends; a
// pass lets the first player take the talon and ends the round without scores, and the next deal
// is offered (a round accept deals it again); the round of a bid ends the game.

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerCentralized.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace BV::Test {

class BVServiceThousand {
public:
    // The table is listed with the lobby's joins and admits only a client that joined it.
    BVServiceThousand(BVPackPeer& service, BVPackPeerTableJoin& joins);

private:
    std::string answer(const std::string& turn);
    std::string command(const std::string& suffix, const std::string& payload) const;
    std::string move(int32_t uid, const BVPackPeerCentralized::Attrs& turn);
    std::string offer(int32_t uid, const std::string& child, const BVPackPeerCentralized::Attrs& attrs) const;
    std::string roundEnd();
    // The deal's hands and the first player's bid; then the round's begin and the offer of a bid.
    void deal();
    std::string roundBegin();
    void setHand(int32_t uid);

    std::unique_ptr<BVPackPeerTable> m_table;
    std::unique_ptr<BVPackPeerCentralized> m_script;
    std::string m_base;
    int32_t m_self = 0;
    int32_t m_bet = 100;
    std::vector<int32_t> m_hands[3];
    bool m_roundOffered = false; // a round without a game (the client passed): the next is offered
    std::mutex m_mutex;
};

} // namespace BV::Test
