#pragma once
// BVServiceDebertz: the local game service's "debertz" table (room 1, table 1): two players sit
// at seats 1 and 3, the client takes seat 2. Once the client is ready the service plays the
// server's side of a short round: the game begins, six cards each are dealt with the six of
// clubs open, and the client is offered the open card's suit or a pass. A bid names the trump
// (a pass lets the first player name clubs), the second deal brings every hand to nine, and
// the client leads each of the nine tricks, answered by the two others, and takes it, until
// the round ends.

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

class BVServiceDebertz {
public:
    using Attrs = std::vector<std::pair<std::string, std::string>>;

    // The table is listed with the lobby's joins and admits only a client that joined it.
    BVServiceDebertz(BVPackPeer& service, BVPackPeerTableJoin& joins);

private:
    std::string answer(const std::string& turn);
    std::string command(const std::string& suffix, const std::string& payload) const;
    // A user's element: its game attributes and its dealt cards (hidden unless the client's).
    std::string user(int32_t uid, const std::optional<Attrs>& turn = std::nullopt) const;
    std::string users() const;
    std::string move(int32_t uid, const Attrs& turn) const;
    std::string offer(const Attrs& turn) const;
    // The trump named by `uid`: roles, the second deal and the first offer of cards.
    std::string named(int32_t uid, int32_t suit);

    std::unique_ptr<BVPackPeerTable> m_table;
    std::string m_base;
    int32_t m_self = 0;
    std::vector<int32_t> m_order;
    std::map<int32_t, std::vector<int32_t>> m_hands;
    std::map<int32_t, std::vector<int32_t>> m_dealt;
    std::map<int32_t, Attrs> m_game;
    std::mutex m_mutex;
};

} // namespace BV::Test
