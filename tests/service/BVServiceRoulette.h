#pragma once
// BVServiceRoulette: the local game service's "roulette_europe" table (room 1, table 1, four
// places). Once the client is ready the house seats its player at place 2 and runs rounds:
// bet_start with an offer to every player, spin_start, bet_stop with the drawn number at the head
// of the history, spin_stop with every seat's win, then the next bet_start. The round spins on
// the client's "spin" or when the betting countdown runs out; the numbers come from a seeded
// wheel. The house's player stakes once a round. Moves outside the betting phases, unknown
// positions, stakes over a position's limit, unreadable items and deleting nothing are refused
// with the casino's error node. With a balance the table keeps the client's money as the server
// does: a stake is taken from it when it is made (a stake above it is refused), given back when
// it is deleted, and the round's win is paid at spin_stop, each change pushed as a balance
// update before the move it belongs to. The round is paid a moment after bet_stop, while the
// client's wheel still turns, and the next one opens after the wheel's pause. Time moves
// through tick(), called by the service's own clock thread (or a test with a time of its
// choosing); each state change, drawn number and the client's paid round (its stake, win and
// balance after, in cents) is printed as a "road:" line.

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerTable.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace BV::Test {

class BVServiceRoulette {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int32_t kHouse = 9101;
    static constexpr int32_t kHousePlace = 2;
    // Refusals, in the casino's error node.
    static constexpr int32_t kErrorClosed = 801;
    static constexpr int32_t kErrorPosition = 802;
    static constexpr int32_t kErrorLimit = 803;
    static constexpr int32_t kErrorUnreadable = 804;
    static constexpr int32_t kErrorNothing = 805;
    static constexpr int32_t kErrorMoney = 806;

    struct Config {
        int32_t room = 1;
        int32_t id = 1;
        uint32_t seed = 20261228;
        // Seconds the wheel turns between bet_stop and the next round (the client's replay).
        double pauseSeconds = 12.0;
        // Seconds from bet_stop to spin_stop (at most the pause).
        double settleSeconds = 1.0;
        // The client's balance in cents, shared with the service's other tables; none: no money.
        std::shared_ptr<std::atomic<int64_t>> balance;
        // The table bet in cents (one chip unit).
        int32_t bet = 500;
        int32_t timeBet = 30;
        // Each drawn number as a line on the standard output.
        bool print = false;
    };

    BVServiceRoulette(BVPackPeer& service, Config config);
    ~BVServiceRoulette();

    // The countdown ran out (a spin), or the wheel's pause ended (the next round).
    void tick(Clock::time_point now = Clock::now());
    std::string path() const { return m_path; }
    // Every number drawn so far, oldest first.
    std::vector<int32_t> drawn() const;
    bool betting() const;

    // What a position covers and the most one seat may have on it (chip units); none outside.
    struct Position {
        std::vector<int32_t> cells;
        int32_t max = 0;
    };
    static const std::map<int32_t, Position>& positions();
    // A move's "pos:amount" items; none when any item does not read.
    static std::optional<std::vector<std::pair<int32_t, int32_t>>> stakeItems(const std::string& list);
    // Stakes by seat id, then position id; user id -> seat id; wins by seat id.
    using Stakes = std::map<int32_t, std::map<int32_t, int32_t>>;
    using Players = std::map<int32_t, int32_t>;
    using Wins = std::map<int32_t, int32_t>;
    // A seat's "user" element: its player, the sum of its stakes and its last win, then `turn`,
    // then the seat's clock: the seconds left of the round's betting time.
    static std::string userNode(const Players& players, const Stakes& stakes, const Wins& wins, int32_t pid,
                                int32_t secondsLeft, const std::string& turn = {});
    // The "users" element of every player.
    static std::string usersNode(const Players& players, const Stakes& stakes, const Wins& wins, int32_t secondsLeft);

private:
    std::string onReady();
    std::string onMove(const BVPackPeer::Command& c);
    std::string refuse(const BVPackPeer::Command& c, int32_t code) const;
    std::string command(const std::string& suffix, const std::string& inner) const;
    std::string user(int32_t pid, const std::string& turn = {}) const;
    std::string users() const;
    std::string state(const std::string& word) const;
    std::string offer() const;
    std::string move(int32_t pid, const std::string& action, const std::string& stakes) const;
    std::string betStart(Clock::time_point now);
    std::string spin(Clock::time_point now);
    std::string settle();
    // Moves the client's balance by `cents` and returns its update command (none without a balance).
    std::string pay(int64_t cents);
    int32_t secondsLeft() const;
    int32_t placeOf(int32_t uid) const;

    BVPackPeer& m_peer;
    Config m_config;
    std::unique_ptr<BVPackPeerTable> m_table;
    std::string m_path;
    mutable std::mutex m_mutex;
    std::mt19937 m_wheel;
    enum class Phase { Waiting, Betting, Spinning } m_phase = Phase::Waiting;
    Clock::time_point m_deadline{};
    Clock::time_point m_settleAt{};
    bool m_settled = false;
    Clock::time_point m_now{};
    // Stakes by seat id, then position id, in chip units; wins of the last spin by seat.
    std::map<int32_t, std::map<int32_t, int32_t>> m_stakes;
    std::map<int32_t, int32_t> m_wins;
    std::vector<int32_t> m_drawn;
    int32_t m_round = 0;
};

} // namespace BV::Test
