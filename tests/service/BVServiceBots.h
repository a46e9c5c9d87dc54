#pragma once
// BVServiceBots: the other players of the service's Durak and Bura tables. For each table it
// takes over, the user's game requests go to the table's relay; once the user sits down, the
// free seats fill with complete clients in this process (each its own runtime, session and
// controller on its own loopback peer), seeded bots that play one of their own legal moves
// after a short pause, as a person watching would follow them. The table offers and begins the
// game, opens the rounds of Bura, and ends the game with the results once its end is agreed.
// When the user gets up, the bots leave and the table waits again. One thread of its own steps
// every bot; the peers' io threads only reach the relay under its lock.

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Test {

class BVPackPeer;
class BVPackPeerTable;

class BVServiceBots {
public:
    // A handle whose tables get bots: the Durak and Bura games.
    static bool serves(const std::string& handle);

    explicit BVServiceBots(BVPackPeer& service, uint32_t seed = 7);
    ~BVServiceBots();
    BVServiceBots(const BVServiceBots&) = delete;
    BVServiceBots& operator=(const BVServiceBots&) = delete;

    // Takes over the table's relay; the table outlives this object.
    void addTable(BVPackPeerTable& table);
    // Milliseconds a bot waits before it moves (0 in tests that play fast).
    void setPause(int64_t ms);
    // The subject of the table's open vote while it waits for the user's answer, or empty.
    std::string voteAwaitingUser(const std::string& tablePath) const;
    // Once the game is over at every bot of the table and no vote is open, the first bot asks
    // for the end vote at once, as its turn in the fail-over would (a test's drive when my
    // saves keep closing the bots' chains).
    void openEndVote(const std::string& tablePath);
    // While held, the table's next round of Bura does not open; answers whether it is due
    // (the last round is closed at every bot).
    bool holdRound(const std::string& tablePath, bool hold);
    // A round has begun that the user's game has given no sign of (it asked nothing since).
    bool roundUnseen(const std::string& tablePath) const;
    // The bots have stored the state of the round that began last, dealt.
    bool roundStored(const std::string& tablePath) const;
    // How many times the service has looked at the table and stepped its bots (a test waits
    // for a few to know the service had its chance to act).
    size_t passes(const std::string& tablePath) const;
    // Where the table stands, for a test's failure message: the phase, each bot's game state,
    // whose move it is there, and the open vote.
    std::string describe(const std::string& tablePath) const;

    struct Impl;

private:
    std::shared_ptr<Impl> m_impl;
};

} // namespace BV::Test
