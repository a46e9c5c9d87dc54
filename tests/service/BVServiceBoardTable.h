#pragma once
// BVServiceBoardTable: what the local service's two-player board tables (checkers, chess,
// backgammon) share: the table at room 1, table 1 with the service's player at seat 1 and the
// client at seat 2, the one the client creates in that room (the client at seat 1, the
// service's player at seat 2 once the client's settings are in), or, for the several-seats
// harness, the script of a table whose seats are all
// clients (and any watchers, who hear everything the table says); the handshake's answers on
// "/game_ready" and "/turn_make"; a give-up, and a draw offer put to the other seat (the
// service's player answers at once; a client seat answers with "/draw_accept" or
// "/draw_decline"); the convention's colours and clocks; the round's deal, the
// reports' user lists and the game's results; the dice (the table's, and each seat's own for
// the first roll); each side's clock (the turn time free on every move, what runs over taken
// off the side's bank of game time, an offer left past both lost on time: expire()); and what a
// client that comes back is handed. A game derives and referees: it sets its board up on a new
// game, answers a record and writes its board and its offer. The hooks run under m_mutex, on
// the peer's io thread (the service's table) or the harness's (the script); a derived class's
// state() takes m_mutex too.

#include "core/BVData.h"
#include "tests/seats/BVTableScript.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace BV::Test {

class BVServiceBoardTable : public BVTableScript {
public:
    BVServiceBoardTable(const BVServiceBoardTable&) = delete;
    BVServiceBoardTable& operator=(const BVServiceBoardTable&) = delete;
    ~BVServiceBoardTable() override;
    // From now on the game's responders answer nothing, and none is running when it returns.
    // The owner calls it before the game is torn down: a request the client sent last may
    // still reach the peer's io thread afterwards.
    void stop();
    std::vector<std::string> suffixes() const override
    {
        return {"/game_ready", "/turn_make", "/surrender_request2", "/draw_request", "/draw_accept", "/draw_decline"};
    }
    Reply request(int32_t user, const std::string& suffix, const std::string& text) override;
    // Before the client comes: the seed of the service's player and the table's settings.
    void configure(uint32_t seed, const std::string& convention);
    // Who created the table: the service's player (table 1, its settings set, the player
    // seated), or the client, whose room's Create hands it out (table
    // ServiceLobby::kCreatedTable): it has no settings and nobody seated until the client applies
    // its own, then the service's player takes the other seat.
    enum class Creator { Service, Client };
    // The room's Create (and a quick play that names settings) hands this table out, each time
    // new: no settings, nobody seated, no game played yet. For a table the client creates.
    void serveCreate(BVPackPeerTableJoin& joins);
    // Each game begins with a line on the standard output: "service: PATH plays CONVENTION" (the
    // window tests wait for it).
    void printSettings(bool on) { m_print = on; }
    // Each game's result as a line on the standard output, each user named by `nickOf`:
    // "service: PATH result WORD CASH NICK | WORD CASH NICK" in the results' order, the word the
    // result or the loser's reason (a give-up), the cash in hundredths as the results carry it
    // (the window tests read the screen against it).
    void printResults(std::function<std::string(int32_t)> nickOf) { m_nickOf = std::move(nickOf); }
    // The time in milliseconds the clocks read (a steady clock unless set); a test sets its own
    // before the client comes and moves it by hand.
    void setClock(std::function<int64_t()> nowMs);
    // When the client's offer is past its turn time and its bank: the game ends, lost on time,
    // and the table is told. True when it did; whoever runs the service calls it now and then.
    bool expire();

protected:
    // The service's table of `handle`: the service's player `other` (an id below the client's,
    // so the table lists it first) created it with `convention`.
    BVServiceBoardTable(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle, int32_t gameId,
                        int32_t other, const std::string& convention, Creator creator = Creator::Service);
    // The harness's script: `users` are seats 1 and 2, then the watchers.
    BVServiceBoardTable(const std::string& tablePath, std::vector<int32_t> users, const std::string& convention);

    // ---- What the game answers
    // A new game: its board set, and what the table is told from the round's deal on.
    virtual std::string answerReady() = 0;
    // The record of the user: "" and `refused` when it is unsound, else what the table is told.
    virtual std::string answerTurn(int32_t user, const std::string& text, bool& refused) = 0;
    // The board node of a round's deal and of a returning client's context.
    virtual std::string boardNode() const = 0;
    // The `game` child of a seat that comes back to a running game; by default its colour.
    virtual std::string rejoinSeat(int32_t uid) const;
    // The offer open to the client, as the table says it.
    virtual std::string offerText() const = 0;
    virtual int32_t clientColor() const = 0;
    virtual bool gameRunning() const = 0;
    virtual bool clientOffered() const = 0;
    // The user's clock: the turn time and what is left of its side's bank.
    virtual std::string timer(int32_t uid) const;
    // The game ends lost on time by `side`: what the table is told ("" for a game without clocks).
    virtual std::string timeLost(int32_t side)
    {
        (void)side;
        return {};
    }
    // The user gives the running game up: what the table is told, the other side the winner
    // ("" for a game that has no give-up: the request is refused).
    virtual std::string surrender(int32_t uid)
    {
        (void)uid;
        return {};
    }
    // The client offers a draw, in a game that has them (else the offer is refused): whether
    // the service's player takes it (its side is no better off), and the game drawn by
    // agreement, what the table is told.
    virtual bool drawsAllowed() const { return false; }
    virtual bool botTakesDraw() const { return true; }
    virtual std::string agreeDraw() { return {}; }

    // ---- What the game writes with
    struct Settings {
        int32_t creatorColor = 2; // 1 white, anything else black
        bool swap = false;
        int32_t layout = 0; // the convention's `config`
        Common::BVDataPtr convention; // all of it, for the game's own settings
    };
    // The table's settings as they stand (a creator's choice, when one applied it); the clocks
    // are kept in m_turnSeconds and m_gameSeconds.
    Settings readSettings();
    // The client's colour in the game about to begin (the `games` begun before it).
    int32_t clientColorFor(const Settings& s, int32_t games) const;
    // The table made new for its next creator: the game's own state as before its first game.
    virtual void restart() {}
    // The `turn` element of a record, wherever the command holds it.
    static Common::BVDataPtr turnOf(const Common::BVDataPtr& cmd);
    static bool wordTrue(const std::optional<std::string>& v);
    std::string command(const std::string& suffix, const std::string& payload) const;
    // Both seats in seat order, the mover's node with its turn.
    std::string users(int32_t mover, const std::string& turn) const;
    // The round's deal: each seat's colour, and the board.
    std::string dealText() const;
    // The service's player's empty offer, for its clock.
    std::string botOffer() const;
    // The round's end and the game's results: the winning colour (0: a drawn game); the losing
    // side's result carries `loserReason` ("surrender_offer" for a game given up).
    std::string endText(int32_t winner, const std::string& loserReason = {}) const;
    // The results' line of the "/game_end" payload `users`, when printResults asked for it.
    void printResult(const std::string& users) const;
    int32_t clientUid() const { return m_uids[m_client]; }
    // The client's opponent: the table's creator, or the service's player at the table the
    // client created.
    int32_t creatorUid() const { return m_uids[1 - m_client]; }
    int32_t uidOf(int32_t side) const { return side == clientColor() ? clientUid() : creatorUid(); }
    int32_t colorOf(int32_t uid) const { return uid == clientUid() ? clientColor() : 3 - clientColor(); }
    // The service's player moves for this side, or sits at this seat.
    bool botMoves(int32_t side) const { return isBot(uidOf(side)); }
    bool isBot(int32_t uid) const { return m_bot && uid == creatorUid(); }
    int32_t otherUid(int32_t uid) const { return uid == m_uids[0] ? m_uids[1] : m_uids[0]; }
    // A die of the table's chance, and one of the seat's own sequence (from the seed and the
    // user, so two seats that throw at once in either order throw the same values).
    int32_t die() { return std::uniform_int_distribution<int32_t>(1, 6)(m_random); }
    int32_t seatDie(int32_t uid);

    BVPackPeer* m_peer = nullptr;
    std::string m_base;
    std::string m_convention;
    // ---- The clocks
    // A new game: both banks full.
    void startBanks();
    // The client's offer begins: its time runs from now.
    void startTurn() { m_offeredAt = now(); }
    // Takes the mover's time for its move off its bank; false when it ran over.
    bool chargeTime(int32_t side);
    // What is left of the side's bank (never below nothing).
    int64_t bankMs(int32_t side) const;
    int64_t now() const { return m_now ? m_now() : 0; }

    int32_t m_turnSeconds = 30;
    int32_t m_gameSeconds = 300;
    uint32_t m_seed = 7;
    std::mt19937 m_random;
    mutable std::mutex m_mutex;

    // What a client that comes back is told: the seats' colours, the board, the offer it had.
    void publish();

    // The users at seats 1 and 2: the creator's (unless all are clients, the service's player)
    // and the client's, whose colour and result a derived state tells.
    std::vector<int32_t> m_uids;

private:
    struct Alive {
        std::mutex lock;
        bool alive = true;
    };
    std::shared_ptr<Alive> m_alive = std::make_shared<Alive>();
    std::unique_ptr<BVPackPeerTable> m_table;
    std::map<int32_t, std::unique_ptr<std::mt19937>> m_seatDice;
    int64_t m_bankMs[2] = {0, 0}; // white's, black's
    int64_t m_offeredAt = 0;
    std::function<int64_t()> m_now;
    std::vector<int32_t> m_watchers;
    size_t m_client = 1;
    bool m_bot = false;
    bool m_print = false;
    std::function<std::string(int32_t)> m_nickOf;
    bool m_clientCreates = false; // the client created the table: its colour is the settings'
    std::string m_defaultConvention; // what a new table reads before its creator's settings
    int32_t m_drawOfferedBy = 0; // the seat's user whose draw offer waits for the other's answer
    std::vector<int32_t> m_ready; // the clients ready for the next game
    struct Rejoin {
        std::string state = "game_wait";
        std::string after;
    };
    std::mutex m_rejoinMutex;
    Rejoin m_rejoin;
};

} // namespace BV::Test
