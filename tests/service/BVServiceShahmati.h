#pragma once
// BVServiceShahmati: the local game service's chess table (room 1, table 1) for "shahmati",
// refereed by the rules (BVServiceShahmatiRules), on the board tables' base. The service's player
// sits at seat 1, the client at seat 2 (the service's player has the smaller id, so the table lists
// it first). The convention's `color` is the creator's (the service's player's) colour; with
// `swapsides` "1" the colours change at every new game. Once the client is ready the game begins
// from the starting position, white moves first, and the player to move is offered every legal
// move: the client one `turn` per piece (`id` "n,0,cell", `end` its destinations, castling as
// `left`/`right`, `change` on a pawn that promotes), the service's player an empty offer for its
// clock. The service's player makes a seeded random legal move. A record is checked against the
// offer (`id` of the piece, `begin`, `end`, and `change` of the own colour on a promotion, a queen
// when it has none); an unsound one is refused and the offer stands. Every move is reported to the
// table with its capture, `castle` and `change`. Mate wins, stalemate draws, and so do fifty moves
// a side without a capture or a pawn's move, a threefold repetition and a position where neither
// side can mate. The client may give the game up (it loses), and offer a draw, which the service's
// player takes unless it is ahead on material. Each side has the game time as its bank and the turn
// time free on every move: a client that runs over loses on time (expire()). A client that comes
// back to a running game is handed the board and its offer again. Responders run on the peer's io
// thread under the table's lock; state() and expire() may be called from any thread.

#include "tests/service/BVServiceBoardTable.h"
#include "tests/service/BVServiceShahmatiRules.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace BV::Test {

class BVServiceShahmati : public BVServiceBoardTable {
public:
    // The service's player; below the client's id (see above).
    static constexpr int32_t kOther = 62;
    static_assert(kOther < BVPackPeer::kUser);
    // No game outlasts this many moves of both sides: it is drawn.
    static constexpr int32_t kGameLimit = 600;

    BVServiceShahmati(BVPackPeer& service, BVPackPeerTableJoin& joins, Creator creator = Creator::Service);
    // The script of a table with clients at both seats (no player of the service's own), for
    // the several-seats harness: `users` are the users of seats 1 and 2, then any watchers, who
    // hear everything the table says; `tablePath` is the table's path. Seat 1 created the table;
    // state() tells seat 2's colour and result. The game begins once both players are ready.
    BVServiceShahmati(const std::string& tablePath, std::vector<int32_t> users);
    static std::string defaultConvention();
    // Before the client comes: the games begin from this position instead of the starting one.
    void startFrom(const Chess::Position& position);

    struct State {
        Chess::Position position{};
        int32_t clientColor = 0; // seat 2's colour: 1 white, 2 black
        int32_t games = 0;       // games begun
        int32_t plies = 0;       // moves of the current game, both sides
        int32_t refused = 0;     // records refused since the start
        bool offered = false;    // the client has an offer open
        std::vector<Chess::Move> offer; // what the client may play now
        std::vector<Chess::Board> boards; // the board after each move of the current game
        bool gameEnded = false;
        std::string result; // the client's: "win", "lose" or "draw"
        // How it ended: "mate", "stalemate", "fifty", "repetition", "dead", "limit", "time",
        // "surrender" (the client gave up) or "agreed" (a draw the service's player took).
        std::string ending;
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
    std::string play(const Chess::Move& move);
    std::string afterMove();
    std::string endGame(int32_t winner, const std::string& ending);

    std::optional<Chess::Position> m_start;
    std::vector<Chess::Position> m_history; // the positions of the game so far, for repetitions
    State m_state;
};

} // namespace BV::Test
