#pragma once
// Builds Durak tables with chosen hands, and a log that tests read back.

#include "games/durak/BVDurakTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace BV::Test {

using Game::Durak::BVDurakTable;

enum Suit : int32_t { S = 1, C = 2, D = 3, H = 4 };
constexpr int32_t J = 11, Q = 12, K = 13, A = 14;
// The wire id of a card.
constexpr int32_t cd(Suit suit, int32_t value) { return (suit - 1) * 13 + value - 1; }

struct BVDurakTest : ::testing::Test {
    BVDurakTable t;
    std::vector<std::string> lines;

    void SetUp() override { t.m_log = [this](std::string_view s) { lines.emplace_back(s); }; }

    bool logged(std::string_view text) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    // The shuffled order that deals these hands (seat 0 first) with this trump card under the
    // stock (0: the trump is the last card dealt); the other cards of the deck fill the stock.
    static std::vector<int32_t> orderFor(const BVDurakTable& table, const std::vector<std::vector<int32_t>>& hands,
                                         int32_t trump)
    {
        std::vector<int32_t> used;
        for (const auto& h : hands)
            used.insert(used.end(), h.begin(), h.end());
        if (trump)
            used.push_back(trump);
        std::vector<int32_t> order;
        for (int32_t id : table.deckTemplate())
            if (std::find(used.begin(), used.end(), id) == used.end())
                order.push_back(id);
        if (trump)
            order.push_back(trump);
        for (auto h = hands.rbegin(); h != hands.rend(); ++h)
            order.insert(order.end(), h->rbegin(), h->rend());
        return order;
    }

    void table(int32_t seats, int32_t deck = 1, int32_t type = 1)
    {
        t.setTable(seats, deck);
        t.gameTypeSet(type);
    }

    void deal(const std::vector<std::vector<int32_t>>& hands, int32_t trump)
    {
        ASSERT_TRUE(t.beginGame(orderFor(t, hands, trump)));
        t.m_controllerState = 2;
    }

    // Seat ids in moves are positions + 1.
    bool turn(int32_t player, int32_t card, int32_t place) { return t.turnMake(card, place, player + 1); }
    bool open(int32_t player, int32_t card) { return turn(player, card, t.fieldCount()); }
};

} // namespace BV::Test
