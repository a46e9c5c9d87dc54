#pragma once
// BVServiceSlots: a slot machine's table of the local game service (room 1, table 1, one seat,
// the client's). Once the client is ready the table offers it a turn; every turn it makes is
// confirmed as the game server would (the seat's turn carrying the stake it sent and a win of
// 0) and the next turn is offered. A turn whose element is not a "turn" is refused. The table
// admits only a client that joined it.

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include <memory>
#include <mutex>
#include <string>

namespace BV::Test {

class BVServiceSlots {
public:
    // The handles served so; the rest of the slot handles keep the plain table.
    static bool serves(const std::string& handle);

    BVServiceSlots(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle);

    std::string path() const { return m_base; }

private:
    std::string command(const std::string& suffix, const std::string& payload) const;
    std::string offer() const;

    std::unique_ptr<BVPackPeerTable> m_table;
    std::string m_base;
    int32_t m_self = 0;
    int32_t m_turns = 0;
    std::mutex m_mutex;
};

} // namespace BV::Test
