#pragma once
// BVServiceShashki: the local game service's checkers table (room 1, table 1) for "shashki"
// (Russian checkers), "poddavki" (giveaway) or "ugolki" (corners), refereed by the game's rules
// (BVServiceShashkiRules). The service's player sits at seat 1, the client at seat 2 (the table
// lists its users by id, and the client seats them in the order listed: the service's player has
// the smaller id). The convention's `color` is the colour of the table's creator, the service's
// player (the client plays the other one); with `swapsides` "1" the colours change at every new
// game. A game is one round: once the client is ready it begins, the board is set, white moves
// first, and the player to move is offered every legal path (the client as `step` groups, the
// service's player with an empty offer for its clock). The service's player makes a seeded random
// legal move (in the corners game one of those that bring a piece nearest to a free cell of the
// other's home). A record the client sends is checked against the offer (`set` the whole path;
// corners `begin` and `end`); an unsound one is refused and the offer stands. Every move is relayed
// to the table with its captures (`beat`) and `damka` when a man was crowned. Russian checkers: the
// side that cannot move (or has no pieces) loses; giveaway: it wins; corners: the first to fill the
// other's corner wins. A game without a capture or a man's move for 15 moves a side (corners: 80
// moves a side in all) is drawn. Corners with `house` N > 0: once both sides have made N moves, a
// side with a piece still in its own home loses (both: drawn). Each side's clock is the base's: the
// turn time free on every move, then the game time; an offer left past both, or a record that comes
// after it, is a lost game on time. The client may give the game up (it loses) and offer a draw,
// which the service's player takes unless it is ahead. A client that comes back to a running game
// is handed the board and its offer again. Responders run on the peer's io thread under the table's
// lock; state() may be read from any thread.

#include "tests/service/BVServiceBoardTable.h"
#include "tests/service/BVServiceShashkiRules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BV::Test {

class BVServiceShashki : public BVServiceBoardTable {
public:
    // The service's player; below the client's id (see above).
    static constexpr int32_t kOther = 61;
    static_assert(kOther < BVPackPeer::kUser);
    // The draw rules' bounds, in moves of both sides together.
    static constexpr int32_t kQuietLimit = 30;
    static constexpr int32_t kCornersLimit = 160;

    BVServiceShashki(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle,
                     Creator creator = Creator::Service);
    // The script of a table with clients at both seats (no player of the service's own), for
    // the several-seats harness: `players` are the users of seats 1 and 2, `tablePath` the
    // table's path. Seat 1 created the table; state() tells seat 2's colour and result. The game
    // begins once both are ready.
    BVServiceShashki(const std::string& handle, const std::string& tablePath, std::vector<int32_t> players);
    static std::string defaultConvention(const std::string& handle);
    // Before the client comes: the games begin from this position instead of the starting one.
    void startFrom(const Shashki::Board& board);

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
        bool timedOut = false;    // the game ended on the client's time
        bool gaveUp = false;      // a seat gave the game up
        bool drawAgreed = false;  // the service's player took the client's draw offer
        int64_t clientGameMs = 0; // the client's game time left
    };
    State state() const;

private:
    void restart() override;
    std::string answerReady() override;
    std::string answerTurn(int32_t user, const std::string& text, bool& refused) override;
    std::string boardNode() const override;
    std::string offerText() const override;
    int32_t clientColor() const override { return m_state.clientColor; }
    bool gameRunning() const override { return m_state.games > 0 && !m_state.gameEnded; }
    bool clientOffered() const override { return m_state.offered; }
    std::string timeLost(int32_t side) override;
    std::string surrender(int32_t uid) override;
    bool drawsAllowed() const override { return true; }
    bool botTakesDraw() const override;
    std::string agreeDraw() override;
    std::string play(int32_t side, const Shashki::Move& move);
    std::string afterMove();
    std::string offerClient();
    std::string endGame(int32_t winner);

    Shashki::Variant m_variant;
    int32_t m_layout = 1;
    std::optional<Shashki::Board> m_start;
    int32_t m_quiet = 0; // moves since the last capture or man's move
    int32_t m_house = 0; // corners: the moves a side has to leave its home; 0: no bound
    State m_state;
};

} // namespace BV::Test
