#pragma once
// BVServiceBlackjack: the local service's blackjack table ("blackjack_sixdeck", room 1, table 1)
// and, for the several-seats harness, the script of a blackjack table whose seats are clients.
// A small dealer with a seeded six-deck shoe: a round opens for bets (every seat is offered
// bet_add, and once it holds a stake bet_del, clear_bet and deal) with a countdown of the
// table's betting time; the first deal, or the countdown's end with a stake on the table, deals
// two cards to every seat with a stake and to the dealer (the second face down); a countdown
// that ends on an empty table starts again. The seats play in seat order (hit, stand,
// double_down; insurance against a dealer's ace on the first offer; split of two cards of one
// value, the main hand played first, then the split hand), the house's player (when the table
// has one) hits below 17; then the dealer shows its card and draws to 17, and the finish pays
// back 2x a win, 5:2 a blackjack, the stake on a push, and offers new_game to every player who
// staked. The next round opens once each of them has answered new_game, or when the finish's
// pause runs out. Stakes are chip units; a seat holds at most 100 (the largest chip), split
// and double included. Refusals answer `<error id=...>` as the casino server writes them. A
// shoe under 52 cards is reshuffled at the next round ("redeal"). A client may take a free
// seat beside its own while bets are taken ("/place_join"). With a balance the service's table
// keeps its client's money as the server does: each stake, double, split and insurance is taken
// from it when made (one above it is refused), a stake taken back is given back, the finish
// pays the wins, each change pushed as a balance update before the move it belongs to, and the
// client's paid round (stakes, win and balance after, in cents) printed as a "road:" line.
// Time moves only through tick(). Responders run under the script's lock.

#include "tests/seats/BVTableScript.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace BV::Test {

class BVPackPeer;
class BVPackPeerTable;

class BVServiceBlackjack : public BVTableScript {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int32_t kHouse = 9101;
    static constexpr int32_t kMaxStake = 100;
    static constexpr int32_t kHouseStake = 10;
    static constexpr int32_t kErrorLimit = 7000050;
    static constexpr int32_t kErrorTurn = 7000001;
    static constexpr int32_t kErrorMoney = 7000052;
    // The chip price of the convention, in cents.
    static constexpr int32_t kChipPrice = 1000;
    static constexpr int32_t kTimeBet = 30;
    // Seconds the results stand before the next round opens by itself.
    static constexpr int32_t kFinishSeconds = 8;
    static constexpr const char* kConvention =
        "<convention places=\"3\" chcn=\"2\" chpr=\"1000\" bet=\"2000\" turntime=\"0\" roundtime=\"30\" "
        "observe=\"1\" oneplay=\"0\" hidebet=\"0\" timebet=\"30\"/>";

    // `players`: user id -> seat id; `house`: the seat of the house's player, 0 for none.
    BVServiceBlackjack(std::string tablePath, std::map<int32_t, int32_t> players, int32_t house, uint32_t seed = 7);

    // The service's table: answers the client's requests on the table's path.
    // `balance`: the client's money in cents, shared with the service's other tables (none: no money).
    static std::unique_ptr<BVServiceBlackjack> serve(BVPackPeer& service, std::unique_ptr<BVPackPeerTable>& table,
                                                     std::shared_ptr<std::atomic<int64_t>> balance = nullptr);

    std::vector<std::string> suffixes() const override { return {"/game_ready", "/turn_make", "/place_join"}; }
    Reply request(int32_t user, const std::string& suffix, const std::string& text) override;
    // The clock moves to `now`: the betting countdown or the finish's pause may run out. What
    // every seat hears then (nothing when the time has not come).
    Reply tick(Clock::time_point now);
    // Each server command of a text pushed to the peer's client, in order.
    static void pushAll(BVPackPeer& peer, const std::string& commands);

    // `user` has left the table: every seat it holds is free again (a stake still open is given
    // back, one in play stays with the house) and the round goes on without them. What the
    // others hear then.
    Reply leave(int32_t user);
    // `user`, back at the table, sits on `pid` (false when it sits already or the seat is taken).
    bool seat(int32_t user, int32_t pid);

    // The money of `user` kept here from now on, in cents (none: nobody's).
    void keepBalance(std::shared_ptr<std::atomic<int64_t>> balance, int32_t user);

    // The next cards the shoe gives, first one first, taken from lower in it (a test's chosen hands).
    void stackShoe(const std::vector<int32_t>& next);

    // ---- What the table holds (for tests)
    struct Seat {
        int32_t uid = 0;
        int32_t stake = 0;
        int32_t insurance = 0;
        std::vector<int32_t> cards;
        bool done = false;
        int32_t win = 0;
        // After a split: the second hand, its stake, its pay-back, and whether it is in play.
        std::vector<int32_t> split;
        int32_t stakeSplit = 0;
        int32_t winMain = 0;
        int32_t winSplit = 0;
        bool onSplit = false;
    };
    std::string state() const;
    std::map<int32_t, Seat> seats() const;
    std::vector<int32_t> dealer() const;
    int32_t shoeLeft() const;
    // The shoe's count as the last state message said it (moves between them do not say it).
    int32_t shoeSaid() const;
    int32_t rounds() const;
    // Seconds left to bet, as the state message says.
    int32_t timerSpin() const;
    // The clock as the last tick set it (the time the dealer was made before any).
    Clock::time_point now() const;

    // A hand's value: the best total, and the soft one beside it when an ace counts 11 and 1.
    static int32_t best(const std::vector<int32_t>& cards);
    static std::string weights(const std::vector<int32_t>& cards);
    static bool isBlackjack(const std::vector<int32_t>& cards);

private:
    std::string cmd(const std::string& suffix, const std::string& inner) const;
    std::string seatNode(int32_t pid, const std::string& turn = {}) const;
    std::string usersNode(const std::vector<int32_t>& pids, const std::map<int32_t, std::string>& turns = {}) const;
    std::string allSeats() const;
    std::string stateCmd(const std::string& extra = {}) const;
    std::string offerBet(int32_t uid) const;
    std::string offerAllBets() const;
    std::string offerTurn();
    std::string openRound();
    std::string deal();
    std::string advance();
    std::string finish();
    std::string newGame(int32_t user, int32_t pid);
    std::string split(int32_t pid);
    int32_t secondsLeft() const;
    bool anyStake() const;
    int32_t pay(const std::vector<int32_t>& cards, int32_t stake, bool natural) const;
    int32_t draw();
    void refill();
    std::string joined(const std::vector<int32_t>& cards, bool hideSecond = false) const;
    // Moves the balance of the seat's player by `units` chips; its update command, or none when
    // the player keeps no balance here.
    std::string pay(int32_t pid, int64_t units);
    bool affords(int32_t pid, int64_t units) const;
    Reply heardByAll(const std::string& commands) const;

    mutable std::mutex m_mutex;
    std::string m_path;
    std::map<int32_t, int32_t> m_players;
    int32_t m_house = 0;
    std::mt19937 m_random;
    std::vector<int32_t> m_shoe;
    bool m_redeal = false;
    std::string m_state = "none";
    std::map<int32_t, Seat> m_seats;
    std::vector<int32_t> m_dealer;
    bool m_dealerShown = false;
    int32_t m_turn = 0;
    bool m_firstOffer = false;
    int32_t m_rounds = 0;
    std::map<int32_t, bool> m_ready;
    mutable int32_t m_shoeSaid = 312;
    Clock::time_point m_now{};
    Clock::time_point m_deadline{};
    // Players offered new_game who have not answered it yet.
    std::set<int32_t> m_newGame;
    std::shared_ptr<std::atomic<int64_t>> m_balance;
    int32_t m_balanceUser = 0;
    // The service's table: frees the client's seats once it has left (set by serve(), run
    // before each tick, outside the lock).
    std::function<void()> m_followLeaves;
};

} // namespace BV::Test
