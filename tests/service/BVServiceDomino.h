#pragma once
// BVServiceDomino: a scripted "domino_osel" table (room 1, table 1) for the client's tests of
// one known deal (the local service plays osel at BVServiceDominoOsel): one player sits at
// seat 1, the client takes seat 2. Once the client is ready the service deals seven
// bones each, the other player opens the line with 3-4 and the client is offered its two
// doubles 3-3 and 4-4, so the lock of osel is offered. The client's record is read as the
// server reads it (the ends, the locks and both forms of "cross"); a sound one is echoed and
// the round ends, a malformed one is refused.

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include <memory>
#include <mutex>
#include <string>

namespace BV::Test {

class BVServiceDomino {
public:
    BVServiceDomino(BVPackPeer& service, BVPackPeerTableJoin& joins);

    // The reason a record is refused, or "" for a sound one: each end names a two-digit bone
    // the client holds (any, for an empty hand), each lock stands beside its end, a cross names its one double.
    static std::string check(const std::string& record, const std::string& hand);

private:
    std::string command(const std::string& suffix, const std::string& payload) const;
    std::string users(int32_t mover, const std::string& turn) const;

    std::unique_ptr<BVPackPeerTable> m_table;
    std::string m_base;
    int32_t m_self = 0;
    std::string m_hand;
    std::mutex m_mutex;
};

} // namespace BV::Test
