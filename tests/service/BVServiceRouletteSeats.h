#pragma once
// BVServiceRouletteSeats: the script of a "roulette_europe" table whose seats are all clients,
// for the several-seats harness. Once every player is ready a round opens for stakes
// (bet_start, an offer to every player); each move is told to every seat; the wheel spins when
// every player has asked for it or the betting countdown runs out (spin_start, then bet_stop
// with the drawn number at the head of the history); after the wheel's pause the round is paid
// (spin_stop with every seat's win) and the next one opens. Numbers come from a seeded wheel.
// Moves outside betting, unknown positions, stakes over a position's limit, unreadable items
// and deleting nothing are refused with the casino's error node (the codes of the local
// service's table). Time moves only through tick().

#include "tests/seats/BVTableScript.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace BV::Test {

class BVServiceRouletteSeats : public BVTableScript {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int32_t kTimeBet = 30;
    static constexpr int32_t kPauseSeconds = 12;
    static constexpr const char* kConvention =
        "<convention places=\"4\" chcn=\"1\" chpr=\"500\" bet=\"500\" turntime=\"0\" roundtime=\"0\" observe=\"1\" "
        "swapsides=\"1\" insurance=\"0\" team_size=\"1\" oneplay=\"0\" hidebet=\"0\" timebet=\"30\"/>";

    // `players`: user id -> seat id.
    BVServiceRouletteSeats(std::string tablePath, std::map<int32_t, int32_t> players, uint32_t seed = 20261228);

    std::vector<std::string> suffixes() const override { return {"/game_ready", "/turn_make"}; }
    Reply request(int32_t user, const std::string& suffix, const std::string& text) override;
    // The clock moves to `now`: the countdown or the wheel's pause may run out; what every seat
    // hears then.
    Reply tick(Clock::time_point now);

    // ---- What the table holds (for tests)
    Clock::time_point now() const;
    std::string phase() const; // "waiting", "betting", "spinning"
    // Stakes by seat, then position, in chip units.
    std::map<int32_t, std::map<int32_t, int32_t>> stakes() const;
    std::map<int32_t, int32_t> wins() const;
    std::vector<int32_t> drawn() const;
    int32_t timerSpin() const;

private:
    std::string command(const std::string& suffix, const std::string& inner) const;
    std::string user(int32_t pid, const std::string& turn = {}) const;
    std::string users() const;
    std::string state(const std::string& word) const;
    std::string offer(int32_t uid) const;
    std::string offerAll() const;
    std::string move(int32_t pid, const std::string& action, const std::string& stakes) const;
    std::string betStart();
    std::string spin();
    std::string settle();
    int32_t secondsLeft() const;
    Reply heardByAll(const std::string& commands) const;
    Reply onMove(int32_t user, const std::string& text);

    mutable std::mutex m_mutex;
    std::string m_path;
    std::map<int32_t, int32_t> m_players;
    std::mt19937 m_wheel;
    enum class Phase { Waiting, Betting, Spinning } m_phase = Phase::Waiting;
    Clock::time_point m_now;
    Clock::time_point m_deadline{};
    std::map<int32_t, std::map<int32_t, int32_t>> m_stakes;
    std::map<int32_t, int32_t> m_wins;
    std::vector<int32_t> m_drawn;
    std::set<int32_t> m_ready;
    std::set<int32_t> m_spinAsked;
};

} // namespace BV::Test
