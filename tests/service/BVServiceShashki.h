#pragma once
// BVServiceShashki: the local game service's checkers table (room 1, table 1) for "shashki"
// (Russian checkers), "poddavki" (giveaway) or "ugolki" (corners), refereed by the game's rules
// (BVServiceShashkiRules). The service's player sits at seat 1, the client at seat 2 (the
// table lists its users by id, and the client seats them in the order listed: the service's
// player has the smaller id). The convention's `color` is the colour of the table's creator, the service's player (the
// client plays the other one); with `swapsides` "1" the colours change at every new game. A game is one
// round: once the client is ready it begins, the board is set, white moves first, and the
// player to move is offered every legal path (the client as `step` groups, the service's player
// with an empty offer for its clock). The service's player makes a seeded random legal move (in
// the corners game one of those that bring a piece nearest to a free cell of the other's home). A
// record the client sends is checked against the offer (`set` the whole path; corners `begin`
// and `end`); an unsound one is refused and the offer stands. Every move is relayed to the
// table with its captures (`beat`) and `damka` when a man was crowned. Russian checkers: the
// side that cannot move (or has no pieces) loses; giveaway: it wins; corners: the first to fill
// the other's corner wins. A game without a capture or a man's move for 15 moves a side (corners:
// 80 moves a side in all) is drawn. Corners with `house` N > 0: once both sides have made N
// moves, a side with a piece still in its own home loses (both: drawn). Each side's clock holds
// the game time (`roundtime`); on every move of the client the turn time (`turntime`) runs
// first, then the game time: an offer left past both is a lost game on time. A client that
// comes back to a running game is handed the board and its offer again. Responders run on the
// peer's io thread under the table's lock, the clock on a thread of its own (it reads the time
// through setClock's source); state() may be read from any thread.

#include "tests/seats/BVTableScript.h"
#include "tests/service/BVServiceShashkiRules.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace BV::Test {

class BVServiceShashki : public BVTableScript {
public:
    // The service's player; below the client's id (see above).
    static constexpr int32_t kOther = 61;
    static_assert(kOther < BVPackPeer::kUser);
    // The draw rules' bounds, in moves of both sides together.
    static constexpr int32_t kQuietLimit = 30;
    static constexpr int32_t kCornersLimit = 160;

    BVServiceShashki(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle);
    // The script of a table with clients at both seats (no player of the service's own), for
    // the several-seats harness: `players` are the users of seats 1 and 2, `tablePath` the
    // table's path. Seat 1 created the table; state() tells seat 2's colour and result. The game
    // begins once both are ready.
    BVServiceShashki(const std::string& handle, const std::string& tablePath, std::vector<int32_t> players);
    std::vector<std::string> suffixes() const override { return {"/game_ready", "/turn_make"}; }
    Reply request(int32_t user, const std::string& suffix, const std::string& text) override;
    ~BVServiceShashki() override;
    BVServiceShashki(const BVServiceShashki&) = delete;
    BVServiceShashki& operator=(const BVServiceShashki&) = delete;
    // Before the client comes: the seed of the service's player and the table's settings.
    void configure(uint32_t seed, const std::string& convention);
    static std::string defaultConvention(const std::string& handle);
    // Before the client comes: the games begin from this position instead of the starting one.
    void startFrom(const Shashki::Board& board);

    // The time in milliseconds the clocks read (a steady clock by default); a test sets its own
    // before the client comes and moves it by hand.
    void setClock(std::function<int64_t()> now);
    // The client's offer past its time ends the game (the frames go to the table); the clock
    // thread calls it every few milliseconds.
    void tick();

    struct State {
        Shashki::Board board{};
        int32_t clientColor = 0; // seat 2's colour (the client's): 1 white, 2 black
        int32_t toMove = 0;      // the side to move while a game runs
        int32_t games = 0;       // games begun
        int32_t plies = 0;       // moves of the current game, both sides
        int32_t refused = 0;     // records refused since the start
        bool offered = false;    // the client has an offer open
        std::vector<Shashki::Move> offer; // what the client may play now
        bool gameEnded = false;
        std::string result; // the client's: "win", "lose" or "draw"
        bool timedOut = false;   // the game ended on the client's time
        int64_t clientGameMs = 0; // the client's game time left
    };
    State state() const;

private:
    std::string answerReady();
    std::string answerTurn(int32_t user, const std::string& text, bool& refused);
    std::string play(int32_t side, const Shashki::Move& move);
    std::string afterMove();
    std::string offerClient();
    std::string offerText() const;
    std::string endGame(int32_t winner);
    std::string boardNode() const;
    std::string users(int32_t mover, const std::string& turn) const;
    std::string command(const std::string& suffix, const std::string& payload) const;
    std::string timer(int32_t uid) const;
    // The mover's time from its offer on: the turn time first, then its game time.
    void charge(int32_t side);
    bool pastTime() const;
    int64_t now() const { return m_now ? m_now() : 0; }
    void clockLoop();
    // The client's seat plays `clientColor`, the creator's the other colour.
    int32_t clientUid() const { return m_uids[m_client]; }
    int32_t creatorUid() const { return m_uids[1 - m_client]; }
    int32_t uidOf(int32_t side) const { return side == m_state.clientColor ? clientUid() : creatorUid(); }
    int32_t colorOf(int32_t uid) const { return uid == clientUid() ? m_state.clientColor : 3 - m_state.clientColor; }
    void publish();

    Shashki::Variant m_variant;
    std::unique_ptr<BVPackPeerTable> m_table;
    std::string m_base;
    std::string m_convention;
    // The users at seats 1 and 2; the index of the one whose colour and result the state
    // tells; the other created the table and, unless all are clients, is the service's player.
    std::vector<int32_t> m_uids;
    size_t m_client = 1;
    bool m_bot = false;
    std::vector<int32_t> m_ready; // the clients ready for the next game
    int32_t m_layout = 1;
    std::optional<Shashki::Board> m_start;
    int32_t m_turnSeconds = 30;
    int32_t m_gameSeconds = 300;
    int32_t m_quiet = 0; // moves since the last capture or man's move
    int32_t m_house = 0; // corners: the moves a side has to leave its home; 0: no bound
    // The clocks: each side's game time left, and when the client's open offer began.
    int64_t m_bank[2] = {0, 0};
    int64_t m_offerAt = 0;
    std::function<int64_t()> m_now;
    BVPackPeer* m_service = nullptr; // where the clock's frames go; none: no clock runs
    std::atomic<bool> m_stopping{false};
    std::thread m_clock;
    uint32_t m_seed = 7;
    std::mt19937 m_random;
    State m_state;
    mutable std::mutex m_mutex;
    struct Rejoin {
        std::string state = "game_wait";
        std::string after;
    };
    std::mutex m_rejoinMutex;
    Rejoin m_rejoin;
};

} // namespace BV::Test
