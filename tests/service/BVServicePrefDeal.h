#pragma once
// BVServicePrefDeal: the server's side of one whole Preference deal at a table of three, the
// client at one seat and two seeded seats of the service at the others. It deals the 32 cards
// from its seed, runs the bidding (the first seat opens at six spades and then passes, the third
// passes), the widow and the discard, the contract, whist or pass, the open-or-closed choice,
// the ten tricks and the round result with its score columns, and answers each record of the
// client with the moves and the next offer as frames of commands. A record the deal does not
// allow at that moment is refused. Not thread-safe: its owner holds the lock.

#include "tests/support/BVPackPeerCentralized.h"
#include "tests/support/BVPackPeerTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace BV::Test {

class BVServicePrefDeal {
public:
    // Refused records are answered with this error code.
    static constexpr int32_t kRefused = 9011001;

    // How the deal goes, as the table's options and the seeded seats' hands lead it:
    // Contract: the first seat opens at six spades and misere is locked in the client's bid offer;
    // Claim: as Contract, and a declaring client is offered to claim the tricks at each of its cards;
    // Misere: as Contract with misere open to the client, whom both defenders then catch;
    // AllPass: the first seat passes too, with misere open; when the client passes as well the
    // deal is played all-pass, the widow's two cards turned at the first two tricks.
    enum class Line : int32_t { Contract = 0, Claim, Misere, AllPass };

    // `users` in seat order (seats 1..3); `self` is the client's user among them.
    BVServicePrefDeal(BVPackPeerTable& table, std::vector<int32_t> users, int32_t self, uint32_t seed);

    // The commands that open the deal: the cards, the first bid and the bid offer to the client.
    std::string start();
    // The commands that follow the client's record (the text of its "/turn_make"); none when
    // the record is refused.
    std::optional<std::string> answer(const std::string& record);

    bool over() const { return m_state == 0; }
    // Takes effect at the next start.
    void setLine(Line line) { m_line = line; }
    // The play type of the deal (1 open, 2 closed, 3 all-pass, 4 misere).
    int32_t playType() const { return m_playType; }
    // The claim variants of the client's last offer, and the claim it made (0 none).
    const std::vector<int32_t>& claimVariants() const { return m_claimVariants; }
    int32_t claimed() const { return m_claimed; }
    // Whether the table's options let the declarer give up before play (off by default).
    void setExitWithout3(bool allowed) { m_exitWithout3 = allowed; }
    // The seeded hands as dealt (seat order) and the widow: tests read them.
    const std::array<std::vector<int32_t>, 3>& dealt() const { return m_dealt; }
    const std::vector<int32_t>& widow() const { return m_widow; }
    // The cards the client was last offered to play (its own or the passer's), until it plays.
    const std::vector<int32_t>& offered() const { return m_offered; }
    // Tricks taken by seat, and the score columns written at the round's end.
    const std::array<int32_t, 3>& tricks() const { return m_tricks; }
    const std::array<int32_t, 3>& pulya() const { return m_pulya; }
    const std::array<int32_t, 3>& mountain() const { return m_mountain; }
    const std::array<int32_t, 3>& whistLeft() const { return m_whistLeft; }
    const std::array<int32_t, 3>& whistRight() const { return m_whistRight; }
    const std::array<int32_t, 3>& score() const { return m_score; }
    size_t declarer() const { return m_declarer; }
    int32_t contract() const { return m_contract; }

private:
    using Attrs = BVPackPeerCentralized::Attrs;

    std::string command(const std::string& suffix, const std::string& payload) const;
    std::string move(size_t seat, const Attrs& turn);
    std::string offer(size_t seat, const Attrs& turn);
    void sync();
    int32_t uid(size_t seat) const { return m_users[seat]; }

    std::optional<std::string> bid(int32_t value);
    std::optional<std::string> discard(const std::vector<int32_t>& cards);
    std::optional<std::string> contract(int32_t value);
    std::optional<std::string> whist(int32_t value);
    std::optional<std::string> openOrClose(int32_t value);
    std::optional<std::string> play(int32_t card);
    std::optional<std::string> claim(int32_t variant);
    std::string allPassed();
    std::string misereCaught();
    // The client's offer of the cards it may play, with the turned widow card and the claim.
    Attrs playOffer(size_t seat);
    std::string turnedWidow() const;

    std::string declarerTakesTheWidow();
    std::string defendersAnswer();
    std::string beginPlay();
    // Plays the seeded seats until the client (or the hand it plays) is to move, then offers.
    std::string advance();
    std::string played(size_t seat, int32_t card, bool forPasser);
    std::string roundEnd(bool played);

    std::vector<int32_t> legal(size_t seat) const;
    size_t toPlay() const { return (m_leader + m_trick.size()) % 3; }
    // The client plays the passer's open hand as the only whister.
    bool clientPlays(size_t seat) const;
    int32_t trump() const;

    BVPackPeerTable& m_table;
    BVPackPeerCentralized m_script;
    std::vector<int32_t> m_users;
    size_t m_self = 1;
    std::mt19937 m_rng;

    std::array<std::vector<int32_t>, 3> m_hands, m_dealt;
    std::vector<int32_t> m_widow;
    int32_t m_state = 0;        // the deal state the client is in, 0 when no deal runs
    bool m_exitWithout3 = false;
    Line m_line = Line::Contract;
    std::vector<int32_t> m_claimVariants;
    int32_t m_claimed = 0;
    std::array<int32_t, 3> m_bids{-1, -1, -1};
    size_t m_declarer = 0;
    int32_t m_contract = 0;
    std::array<bool, 3> m_whist{}, m_pass{};
    int32_t m_playType = 2;     // 1 open, 2 closed
    size_t m_leader = 0;
    std::vector<std::pair<size_t, int32_t>> m_trick;
    std::vector<int32_t> m_offered;
    std::array<int32_t, 3> m_tricks{};
    int32_t m_played = 0;       // tricks complete
    // Score columns by seat: pool, mountain, whists on the left and on the right, game score.
    std::array<int32_t, 3> m_pulya{}, m_mountain{}, m_whistLeft{}, m_whistRight{}, m_score{};
};

} // namespace BV::Test
