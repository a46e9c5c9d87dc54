#pragma once
// BVServiceNardi: the local game service's backgammon table (room 1, table 1) for "nardid" (long
// game, id 7) or "nardik" (short game, id 6), refereed by BVServiceNardiRules. The service's player
// sits at seat 1, the client at seat 2; `color` is the creator's colour (the service's player), the
// client plays the other one, and with `swapsides` "1" they change every round. A round: the board
// is dealt, both seats throw one die (equal dice throw again, the result completing a tie carries
// `retry`), the higher moves first. Each turn the mover is offered a roll (short game with
// `upstake` "1": with the stake while it may double), then every legal single step one at a time,
// then `nostep`, which it closes with commit (the whole move is relayed as `set` with its hits in
// `del`) or rollback (its steps taken back, offered again). A double is offered to the other seat
// as take or drop; a drop ends the round. The first to bear off all fifteen wins the round's points
// (mars, gammon and backgammon, times the stake); the short game plays rounds until a seat has
// `maxscore`. The service's player throws, doubles, takes and moves by a seeded random choice.
// Records the offer does not allow are refused and the offer stands. The client may give the match
// up (the other seat wins it). A client that comes back is handed the board, the dice and its offer
// again. It stands on the board tables' base (seats, handshake, settings, the seats' first-roll
// dice, what a returning client is handed). Responders run on the peer's io thread under the
// table's lock; state() may be read from any thread.

#include "tests/service/BVServiceBoardTable.h"
#include "tests/service/BVServiceNardiRules.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace BV::Test {

class BVServiceNardi : public BVServiceBoardTable {
public:
    // The service's player; below the client's id, so that it is listed first.
    static constexpr int32_t kOther = 62;
    static_assert(kOther < BVPackPeer::kUser);
    static constexpr int32_t kMaxStake = 64;

    BVServiceNardi(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle,
                   Creator creator = Creator::Service);
    // The script of a table with clients at both seats, for the several-seats harness (as
    // BVServiceShashki's); state() tells seat 2's colour and result.
    BVServiceNardi(const std::string& handle, const std::string& tablePath, std::vector<int32_t> players);
    static std::string defaultConvention(const std::string& handle);
    // Before the client comes: rounds begin from this position instead of the starting one.
    void startFrom(const NardiRules::Board& board);

    struct State {
        NardiRules::Board board{};
        int32_t clientColor = 0; // seat 2's colour: 1 white, 2 black
        int32_t toMove = 0;      // the side whose turn it is (0 during the first-roll duel)
        int32_t games = 0;       // games begun
        int32_t rounds = 0;      // rounds begun in this game
        int32_t moves = 0;       // whole moves committed in this round
        int32_t results = 0;     // results relayed since the start
        int32_t refused = 0;     // records refused since the start
        int32_t retries = 0;     // tied first rolls since the start
        int32_t stake = 1;       // the short game's doubling stake
        int32_t doubles = 0;     // doubles offered since the start
        int32_t drops = 0;       // doubles dropped
        int32_t hits = 0;        // checkers hit
        int32_t rollbacks = 0;
        std::map<int32_t, std::string> offers; // by user: "firstbrick", "brick" (may double), "roll", "upstake", "step", "nostep"
        std::vector<NardiRules::Play> plays;   // the mover's legal plays of this roll
        NardiRules::Play played;               // its steps so far
        std::map<int32_t, int32_t> scores;     // match points by user
        bool gameEnded = false;
        std::string result; // seat 2's: "win" or "lose"
    };
    State state() const;

private:
    void restart() override;
    std::string answerReady() override;
    std::string answerTurn(int32_t user, const std::string& text, bool& refused) override;
    std::string boardNode() const override;
    std::string offerText() const override;
    std::string rejoinSeat(int32_t uid) const override;
    int32_t clientColor() const override { return m_state.clientColor; }
    bool gameRunning() const override { return m_state.games > 0 && !m_state.gameEnded; }
    bool clientOffered() const override { return m_offerText.count(clientUid()) > 0; }
    // A seat gives the match up: the other seat wins it.
    std::string surrender(int32_t uid) override;
    std::string beginRound();
    std::string duelOffers();
    std::string duelRoll(int32_t uid);
    std::string startTurn();
    std::string offerRoll(int32_t uid, bool mayDouble);
    std::string roll();
    std::string offerSteps();
    std::string commit();
    std::string doubled(int32_t uid);
    std::string answerDouble(int32_t uid, int32_t answer);
    std::string endRound(int32_t winner, int32_t points);
    std::string offer(int32_t uid, const std::string& kind, const std::string& attrs);
    std::string result(int32_t uid, const std::string& attrs);
    bool mayDouble(int32_t side) const;
    bool chance(int32_t outOf) { return std::uniform_int_distribution<int32_t>(0, outOf - 1)(m_random) == 0; }

    bool m_long = true;
    std::optional<NardiRules::Board> m_start;
    Settings m_settings; // the game's: the colours of its rounds
    bool m_mars = false;
    bool m_dave = false;
    int32_t m_maxScore = 1;
    // The first-roll duel's dice by user; the cube's owner (0: the middle); the dice of the
    // roll; whether each side has rolled in this round; the board at the turn's start.
    std::map<int32_t, int32_t> m_duel;
    int32_t m_cubeOwner = 0;
    int32_t m_dice1 = 0, m_dice2 = 0;
    std::map<int32_t, bool> m_rolled;
    NardiRules::Board m_turnStart{};
    State m_state;
    std::map<int32_t, std::string> m_offerText; // each user's open offer as sent
};

} // namespace BV::Test
