#pragma once
// BVServiceBilliards: the local game service's pool ("pool_8") and snooker tables (room 1,
// table 1), refereed by BVServiceBilliardsRules. The service's player sits at seat 1, the client
// at seat 2; for the several-seats harness both seats are clients. A game is one round: once the
// seats are ready the balls are racked, side 1 (white) breaks with the cue ball in hand (snooker:
// in the D; pool: behind the head string) and the side to play is offered its shot with the cue
// ball's id, or the cue ball in hand first, and in snooker the ball on (and the free ball after a
// foul that snookers). A placement is checked against its area and the other balls; a shot
// (velocity 0 .. 500, an angle that reads as a number) is rolled out into the collision timeline
// the table is told, cut into pieces, with the stroke, the foul, the break still possible, the
// pool groups and whether the table is open, and the snooker colours put back. A record out of
// turn or unsound is refused and the offer stands. The service's player aims at a ball it may
// hit, through the ghost ball toward a pocket where it sees one. The answer "no free ball" is
// followed by the same offer without it (an answered record closes the client's offer). A game
// ends on the eight ball, on the last black, or by the scores after BilliardsGame::kShotLimit
// shots, or lost on time: each side's clock is the base's (the turn time free on every record,
// then the game time), checked by expire(); or given up by the client. A snooker draw offer is
// taken unless the service's player leads on points. With print() each shot and each game's end is a
// "service:" line. Responders run on the peer's io thread under
// the table's lock; state() may be read from any thread.

#include "tests/service/BVServiceBilliardsRules.h"
#include "tests/service/BVServiceBoardTable.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace BV::Test {

class BVServiceBilliards : public BVServiceBoardTable {
public:
    // The service's player; below the client's id, so the table lists it first.
    static constexpr int32_t kOther = 64;
    static_assert(kOther < BVPackPeer::kUser);
    // The longest piece of a timeline in one attribute of its `collision` element.
    static constexpr size_t kPiece = 900;
    // Games end by their scores after `n` shots (at least 1, at most the rules' own limit).
    void shotLimit(int32_t n) { m_game.shotLimit = n < 1 ? 1 : n > Billiards::BilliardsGame::kShotLimit ? Billiards::BilliardsGame::kShotLimit : n; }

    BVServiceBilliards(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle,
                       Creator creator = Creator::Service);
    // The script of a table with clients at both seats, for the several-seats harness.
    BVServiceBilliards(const std::string& handle, const std::string& tablePath, std::vector<int32_t> players);
    static std::string defaultConvention(const std::string& handle);
    // Each shot and each game's end as a "service:" line on the standard output.
    void print(bool on);
    // The service's player takes its time: each of its placements and shots comes once the
    // client has shown what came before (the last shot's timeline and its ending), through
    // tick(). Off (the default), it plays at once in the answer to the client's record.
    void pace(bool on);
    // A paced player whose time has come plays now and the table is told; true when it did.
    // Whoever runs the service calls it now and then.
    bool tick();
    // Before the client comes: each new game, once racked, is set up further by `setUp`.
    void startWith(std::function<void(Billiards::BilliardsGame&)> setUp);

    struct State {
        std::string handle;
        std::vector<Billiards::Ball> balls;
        int32_t toMoveUid = 0;
        int32_t inHand = 0;
        int32_t ballOn = 0;
        std::vector<int32_t> targets; // the balls the side to move may hit first
        bool freeBall = false;
        bool open = true;
        int32_t maxBreak = 0;
        int32_t visit = 0;
        std::map<int32_t, int32_t> score;                // by user
        std::map<int32_t, std::vector<int32_t>> pocketed; // pool: the group's balls, by user
        std::map<int32_t, int32_t> group;                // pool: 1 solids, 2 stripes, by user
        int32_t games = 0;
        int32_t shots = 0;
        int32_t placements = 0;
        int32_t fouls = 0;
        int32_t refused = 0;
        int32_t freeBallAnswers = 0;
        bool offered = false; // seat 2 (the client) has an offer open
        bool gameEnded = false;
        bool timedOut = false; // the game ended on the client's time
        std::string result; // seat 2's: "win", "lose" or "draw"
        std::string lastTimeline;
        int32_t lastMoverUid = 0;
    };
    State state() const;

private:
    std::string answerReady() override;
    std::string answerTurn(int32_t user, const std::string& text, bool& refused) override;
    std::string boardNode() const override;
    std::string offerText() const override;
    int32_t clientColor() const override { return m_clientColor; }
    bool gameRunning() const override { return m_games > 0 && !m_ended; }
    bool clientOffered() const override { return m_offered && m_game.toMove == m_clientColor; }
    std::string timeLost(int32_t side) override;
    // A give-up loses the game; a draw offer (snooker only) is taken unless the service's
    // player leads on points.
    std::string surrender(int32_t uid) override;
    bool drawsAllowed() const override { return m_game.snookerGame(); }
    bool botTakesDraw() const override;
    std::string agreeDraw() override { return endGame(0); }
    // A returning seat's score and group beside its colour.
    std::string rejoinSeat(int32_t uid) const override;

    // The seats' user elements of a result: the mover's with its turn and what comes with it.
    std::string result(int32_t moverSide, const std::string& turn, const std::string& extra) const;
    std::string info(int32_t uid) const;
    std::string placed(int32_t side);
    std::string shot(int32_t side, const Billiards::Shot& s, const std::string& angleText);
    // From a record on: the offers and the service's own shots, up to the client's offer or the end.
    std::string afterTurn();
    // The game's end (winner 0: drawn); the loser's result carries `loserReason` when given.
    std::string endGame(int32_t winner, const std::string& loserReason = {});
    // The service's player's placement or shot.
    std::string botPlays(int32_t side);
    void say(const std::string& line) const;

    Billiards::BilliardsGame m_game;
    int32_t m_clientColor = 2;
    int32_t m_games = 0;
    bool m_ended = false;
    bool m_offered = false;
    bool m_print = false;
    bool m_pace = false;
    int64_t m_botDue = -1; // when the paced player plays; -1: it is not waiting
    double m_lastShotSeconds = 0;
    std::function<void(Billiards::BilliardsGame&)> m_setUp;
    int32_t m_placements = 0;
    int32_t m_fouls = 0;
    int32_t m_refused = 0;
    int32_t m_freeBallAnswers = 0;
    std::string m_result;
    bool m_timedOut = false;
    std::string m_lastTimeline;
    int32_t m_lastMover = 0;
};

} // namespace BV::Test
