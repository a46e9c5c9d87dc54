// The blackjack table options with their wire form, the shoe's template and size, and the chip
// values.
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "games/blackjack/BVBlackjackCoins.h"
#include "games/blackjack/BVMBlackjackConvention.h"
#include "games/blackjack/BVMBlackjackDeck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace BV::Test::Blackjack {
namespace {

using BV::Common::BVData;
using namespace BV::Game::Blackjack;

TEST(BlackjackConvention, TheStakeIsTwoChipsAndTheWireOrderIsFixed)
{
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    Convention::BVMBlackjackConvention c("blackjack_sixdeck");
    EXPECT_EQ(c.m_timeGame, 30);
    ASSERT_TRUE(c.loadConvention(BVData::bvDataFromString(
        "<convention places=\"6\" chcn=\"9\" chpr=\"5000\" bet=\"7000\" turntime=\"20\" roundtime=\"60\" oneplay=\"1\" "
        "hidebet=\"1\" timebet=\"90\"/>")));
    EXPECT_EQ(c.m_chipPrice, 5000);
    EXPECT_EQ(c.m_bet, 10000);
    EXPECT_EQ(c.m_placeCount, 3);
    EXPECT_EQ(c.m_chipCount, 2);
    EXPECT_EQ(c.m_timeTurn, 0);
    EXPECT_EQ(c.m_timeGame, 60);
    EXPECT_EQ(c.m_onePlay, 1);
    EXPECT_EQ(c.saveConvention(true)->toString(),
              "<convention places=\"3\" chcn=\"2\" chpr=\"5000\" bet=\"10000\" turntime=\"0\" roundtime=\"60\" "
              "observe=\"1\" swapsides=\"1\" insurance=\"0\" team_size=\"1\" oneplay=\"0\" hidebet=\"1\" "
              "timebet=\"90\"/>");
    c.setBets(25000);
    EXPECT_EQ(c.m_bet, 50000);
    // A price whose double does not fit is held to the field, not wrapped to a negative stake.
    c.setBets(INT32_MAX);
    EXPECT_EQ(c.m_bet, INT32_MAX);
    // Without saved options the round time is one the picker offers.
    c.useDefault();
    EXPECT_EQ(c.m_bet, 2000);
    EXPECT_EQ(c.m_chipPrice, 1000);
    EXPECT_EQ(c.m_timeGame, 30);
    EXPECT_NE(std::find(c.m_timeGameList.begin(), c.m_timeGameList.end(), c.m_timeGame), c.m_timeGameList.end());
}

TEST(BlackjackShoe, TemplatesAndSize)
{
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    auto shoe = BVMBlackjackDeck::deckBlackjack(312);
    ASSERT_EQ(shoe->deck().size(), 312u);
    for (size_t at : {0u, 52u, 104u, 156u, 208u, 260u})
        EXPECT_EQ(shoe->deck()[at]->id(), 1) << at;
    EXPECT_EQ(shoe->deck()[311]->id(), 52);
    EXPECT_EQ(BVMBlackjackDeck::deckBlackjack(40)->deck().size(), 52u);
    EXPECT_EQ(BVMBlackjackDeck::deckBlackjack(36)->deck().size(), 36u);

    struct Case {
        int32_t left, shown;
    };
    for (auto [left, shown] : std::initializer_list<Case>{{312, 39}, {100, 12}, {15, 1}, {7, 0}, {0, 0}, {-5, 0}}) {
        shoe->fillForLeft(left);
        EXPECT_EQ(shoe->pieceCount(), shown) << left;
    }
}

TEST(BlackjackCoins, ValuesFollowTheChipCount)
{
    BVBlackjackCoins coins;
    EXPECT_EQ(coins.coinsCurrent(), 0); // before the first snapshot
    coins.coinsBuild(2);
    EXPECT_EQ(coins.m_coins, (std::vector<int32_t>{2, 10, 20, 50, 100}));
    coins.m_isDelPosition = true;
    coins.coinIdSet(4);
    EXPECT_FALSE(coins.m_isDelPosition);
    EXPECT_EQ(coins.coinsCurrent(), 50);
    EXPECT_EQ(coins.coinCurrentInCents(500), 25000);
    coins.coinIdSet(9);
    EXPECT_EQ(coins.coinsCurrent(), 50);
    // 100 units at the dearest price stays exact in 64 bits.
    coins.coinIdSet(5);
    EXPECT_EQ(coins.coinCurrentInCents(INT32_MAX), int64_t{100} * INT32_MAX);
}

} // namespace
} // namespace BV::Test::Blackjack
