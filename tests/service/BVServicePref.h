#pragma once
// BVServicePref: the local game service's "preference" table (room 1, table 1): two seeded
// players sit at seats 1 and 3, the client takes seat 2. Once the client is ready the game
// begins and the service plays the server's side of one whole deal with it (BVServicePrefDeal),
// answering every record of the client, to the round result.

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerCentralized.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"
#include "tests/service/BVServicePrefDeal.h"

#include <memory>
#include <mutex>

namespace BV::Test {

class BVServicePref {
public:
    explicit BVServicePref(BVPackPeer& service, uint32_t seed = kSeed);
    // The table also joinable through the lobby's join, as the run command seats the client.
    BVServicePref(BVPackPeer& service, BVPackPeerTableJoin& joins, uint32_t seed = kSeed);

    static constexpr uint32_t kSeed = 7;
    // Reads the deal under the lock the service's answers take.
    template <class F>
    auto withDeal(F&& read) const
    {
        std::lock_guard<std::mutex> lock(*m_mutex);
        return read(static_cast<const BVServicePrefDeal&>(*m_deal));
    }
    BVPackPeerTable& table() { return *m_table; }
    // How the next deal goes (set before the client is ready).
    void setLine(BVServicePrefDeal::Line line)
    {
        std::lock_guard<std::mutex> lock(*m_mutex);
        m_deal->setLine(line);
    }

private:
    std::unique_ptr<BVPackPeerTable> m_table;
    std::unique_ptr<BVServicePrefDeal> m_deal;
    std::shared_ptr<std::mutex> m_mutex = std::make_shared<std::mutex>();
};

} // namespace BV::Test
