#pragma once
// BVPackPeerYahtzee: the game node's side of a short Yahtzee game against one client at a table
// of two or three seats. Once the client joins the game the node begins it and offers the turns
// seat by seat from seat 1: the other seats are played by the node itself (a throw of all five
// dice, one more throw keeping the best value, then the best open category), the client's seat
// waits for its records. Every throw and category is reported with "moving_score" and
// "moving_state" from a small reference scorer here (the client scores nothing); after each
// seat has written `rounds` categories the round ends. "/context" answers the current state. A
// give-up ends the round; a draw offer is turned down by the other seat.
// The node's commands are told apart by the table's path, so that one node runs the games of
// several tables. Dice come from a seeded generator, so a game is the same each run. Thread-safe: the node's
// responders run on its io thread.

#include "tests/support/BVPackPeerNode.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace BV::Test {

class BVPackPeerYahtzee {
public:
    struct Config {
        std::string table;           // the table's path on the main server, e.g. "/yahtzee/1/1"
        int32_t seats = 2;
        int32_t mine = 1;            // the client's seat
        int32_t user = 0;            // the client's user id
        std::vector<int32_t> others; // the other seats' user ids, in seat order
        int32_t rounds = 2;          // categories each seat writes before the round ends
        uint32_t seed = 7;
        // Called once, on the node's io thread, when the round (the game) has ended: the user of
        // the seat with the highest total (the first such seat on a tie). The main server tells the
        // table the game's result from it.
        std::function<void(int32_t winner)> onEnd;
        // Called the same way when the client gives the running game up: the other seat's user
        // (the first after the client's) wins.
        std::function<void(int32_t winner)> onGiveUp;
        // Called the same way as the client joins the game, before it begins.
        std::function<void()> onBegin;
    };
    static constexpr int32_t kDice = 5;
    static constexpr int32_t kThrows = 3;

    BVPackPeerYahtzee(BVPackPeerNode& node, Config config);

    // The reference scores of the thirteen categories for five dice.
    static int32_t score(const std::string& category, const std::array<int32_t, kDice>& dice);
    static const std::vector<std::string>& categories();

    // What the node has written so far, for tests: seat id -> category -> score.
    std::map<int32_t, std::map<std::string, int32_t>> written() const;
    bool ended() const;

private:
    struct Seat {
        int32_t id = 0;
        int32_t user = 0;
        std::array<int32_t, kDice> dice{1, 1, 1, 1, 1};
        int32_t throws = 0;
        std::map<std::string, int32_t> written;
        int32_t total = 0;
    };
    std::string begin();
    std::string onTurn(const std::string& request);
    // The offer to the seat on turn; for another seat also its whole turn and what follows.
    std::string offerAndPlay();
    std::string offer(const Seat& seat, const std::string& actions) const;
    std::string throwDice(Seat& seat, const std::vector<int32_t>& indexes);
    std::string writeCategory(Seat& seat, const std::string& category);
    std::string next();
    std::string report(const Seat& seat, const std::string& turnAttrs) const;
    std::string movingAttrs(const Seat& seat) const;
    std::string places(int32_t withTurn, const std::string& turn) const;
    std::string context() const;
    std::string command(const std::string& suffix, const std::string& children) const;
    std::vector<std::string> open(const Seat& seat) const;
    Seat& onTurnSeat() { return m_seats[m_turn]; }

    Config m_config;
    std::vector<Seat> m_seats;
    size_t m_turn = 0;
    bool m_ended = false;
    std::mt19937 m_random;
    mutable std::mutex m_mutex;
};

} // namespace BV::Test
