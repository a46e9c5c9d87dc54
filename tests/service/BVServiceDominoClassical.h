#pragma once
// BVServiceDominoClassical: the local game service's drawing domino table (room 1, table 1),
// "domino_classical" by default, "domino_kozel" with kozelRules() and "domino_osel" with
// oselRules() (kozel's target and drawing; a double opening the line, or the first one laid on it,
// is the cross of four ends; a double may lock its end, and a move may lay several doubles at
// once: on a cross, or all locked). The table's "places" (2 to 4) say how many sit: the service's
// own players take the first seats, the client the last one. Once the client is ready a game
// begins and the service deals seven bones each from a seeded shuffle of the 28; the rest stay in
// the stock. The holder of the smallest double opens the first round with it (without a double,
// the holder of the heaviest bone with that one); the winner of a round opens the next with any
// bone (after a drawn round the smallest double leads again). Whoever cannot match an open end
// draws from the stock until a bone fits or the stock is empty when the table draws, else passes.
// A round ends when a hand is empty or nobody can move; its winner (the lightest hand of a blocked
// line) gains the pips the others still hold. The game ends once a score reaches the target. A
// classical table reads its target and drawing from its convention at every game start, so a
// creator's choice holds; a kozel table always plays to 100 with drawing on. Between rounds the
// service offers the next one and deals it once the client accepts. The service's players lay
// their heaviest bone that fits, on the first end it fits. A record the client sends is checked as
// the server reads it (the offered bone on an offered end, the drawn count); an unsound one is
// refused and the offer stands. An offer the client lets run past the table's turn time (the
// convention's "turntime", in seconds) is timed out: the service makes the move for it as for its
// own players and plays on. A client that comes back to a running game is handed it: the context
// says "replace" with the round's state, every seat's hand (the client's bones, the others' as 0s)
// and score, and the line; the offer it had is put to it again (the bones it drew for it are in
// its hand already). Responders run on the peer's io thread under the table's lock, the turn clock
// on a thread of its own; state() may be read from any thread.

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace BV::Test {

class BVServiceDominoClassical {
public:
    // The first of the service's players; the others follow with the next ids.
    static constexpr int32_t kOther = 1004;

    static constexpr const char* kConvention =
        R"(<convention bet="100" private="0" places="2" turntime="30" roundtime="300" max_score="50" dobor="1"/>)";
    static constexpr const char* kKozelConvention =
        R"(<convention bet="100" private="0" places="4" turntime="30" roundtime="300"/>)";
    static constexpr const char* kOselConvention =
        R"(<convention bet="100" private="0" places="2" turntime="30" roundtime="300"/>)";

    // What tells the tables apart.
    struct Rules {
        std::string handle = "domino_classical";
        int32_t gameId = 119;
        const char* convention = kConvention;
        // The target and drawing come from the convention's "max_score" and "dobor"; otherwise
        // the game plays to 100 with drawing on, whatever the element says.
        bool chosenSettings = true;
        // Osel: a double that opens the line, or the first double laid on it, is the cross with
        // four open ends; a double may lock its end, and several doubles may go out in one move.
        bool osel = false;
    };
    static Rules kozelRules();
    static Rules oselRules();

    BVServiceDominoClassical(BVPackPeer& service, BVPackPeerTableJoin& joins);
    BVServiceDominoClassical(BVPackPeer& service, BVPackPeerTableJoin& joins, Rules rules);
    ~BVServiceDominoClassical();
    BVServiceDominoClassical(const BVServiceDominoClassical&) = delete;
    BVServiceDominoClassical& operator=(const BVServiceDominoClassical&) = delete;
    // Before the client comes: the shuffle's seed and the table's settings element (its
    // "places", and at a classical table its "max_score" and "dobor").
    void configure(uint32_t seed, const std::string& convention);

    // The table as the service holds it, by seat index; the last seat is the client's.
    struct State {
        int32_t seats = 2;
        int32_t games = 0;  // games begun
        int32_t rounds = 0; // rounds dealt in the current game
        int32_t maxScore = 0;
        bool dobor = false;
        std::vector<int32_t> scores;
        std::vector<std::vector<std::string>> hands;
        std::vector<std::string> stock;
        int32_t laid = 0;       // bones on the line
        int32_t refused = 0;    // records refused since the start
        int32_t drawn = 0;      // bones the client drew from the stock since the start
        int32_t passes = 0;     // passes of the client since the start
        int32_t timedOut = 0;   // the client's moves the service made when its time ran out
        // The line as laid: the first bone, then each end's bones outward, each with the pips
        // that face the centre first.
        std::string centre;
        // Ends 1 to 4 (3 and 4 only once a cross lies).
        std::array<std::vector<std::string>, 4> arms;
        bool cross = false;     // the centre is a cross (osel)
        int32_t crosses = 0;    // crosses made by a double laid on a line, since the start
        bool gameEnded = false; // the last game has its result
    };
    State state() const;

private:
    std::string answerReady();
    std::string answerTurn(const std::string& text, bool& refused);
    std::string answerRoundAccept();
    std::string timeOut();
    void clockLoop();
    // What a returning client is told, kept for the context answer (which runs under the
    // table's lock and so must not wait for the service's).
    void publish();
    std::string offerText(const std::vector<std::string>& added) const;

    std::string startRound();
    void seat(BVPackPeerTable::Config& k, const std::string& convention) const;
    std::string next(int32_t mover);
    std::string offerClient();
    std::string moveOther(int32_t seat);
    bool roundOver() const;
    std::string endRound();
    std::string command(const std::string& suffix, const std::string& payload) const;
    std::string users(int32_t mover, const std::string& turn, bool scores = false) const;
    std::string timer() const;
    std::string userId(int32_t seat) const;
    int32_t client() const { return m_state.seats - 1; }
    std::vector<int32_t> seatOrder() const;

    // The ends (1, 2) a bone fits, as bits 1 << end; any bone fits an empty line.
    int32_t fits(const std::string& bone) const;
    bool canPlay(int32_t seat) const;
    // `cross`: the double becomes the cross (makesCross); `lock`: it closes its end.
    void lay(int32_t seat, const std::string& bone, int32_t end, bool lock, bool cross);
    // An osel double laid on a line without a cross makes the cross.
    bool makesCross(const std::string& bone) const;
    // A service's move (or a timed-out one): the record's end (and cross) for `bone` at `end`.
    std::string laidText(const std::string& bone, int32_t end) const;
    int32_t endCount() const { return m_state.cross ? 4 : 2; }

    Rules m_rules;
    BVPackPeer& m_service;
    std::unique_ptr<BVPackPeerTable> m_table;
    std::string m_base;
    int32_t m_self = 0;
    uint32_t m_seed = 7;
    State m_state;
    // The open pips of ends 1 to 4, -1 while an end is not open; a locked end takes nothing.
    std::array<int32_t, 5> m_open{-1, -1, -1, -1, -1};
    std::array<bool, 5> m_locked{};
    // The bone the round must open with, empty when any will do.
    std::string m_opening;
    int32_t m_lastWinner = -1;
    // The client is offered a move: the bones it drew for it, what it may lay where.
    bool m_offered = false;
    bool m_roundOffered = false;
    int32_t m_added = 0;
    std::atomic<int32_t> m_turnSeconds{30};
    mutable std::mutex m_mutex;
    // The offer's deadline (steady clock, ms) while the client is offered a move.
    std::atomic<int64_t> m_deadline{0};
    // The offer was put again to a client that came back: it drew nothing for it.
    std::atomic<bool> m_offeredAgain{false};
    struct Rejoin {
        std::string state = "game_wait";
        std::string after;
    };
    std::mutex m_rejoinMutex;
    Rejoin m_rejoin;
    std::atomic<bool> m_stopping{false};
    std::thread m_clock;
};

} // namespace BV::Test
