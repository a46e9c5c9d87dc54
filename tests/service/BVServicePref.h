#pragma once
// BVServicePref: the local game service's "preference" table (room 1, table 1): two players
// sit at seats 1 and 3, the client takes seat 2. Once the client is ready the service plays the
// server's side of a short deal: the game begins, the cards are dealt (the client sees its own
// ten), the first player bids and the client is offered a bid.

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerCentralized.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include <memory>

namespace BV::Test {

class BVServicePref {
public:
    explicit BVServicePref(BVPackPeer& service);
    // The table also joinable through the lobby's join, as the run command seats the client.
    BVServicePref(BVPackPeer& service, BVPackPeerTableJoin& joins);

private:
    std::unique_ptr<BVPackPeerTable> m_table;
    std::unique_ptr<BVPackPeerCentralized> m_script;
};

} // namespace BV::Test
