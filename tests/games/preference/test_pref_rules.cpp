// The contract arithmetic and the reading of the server's card lists.
#include "games/preference/BVPrefTypes.h"

#include <gtest/gtest.h>

#include <string>

using namespace BV::Game::Pref;

TEST(PrefRules, ContractFromRankSuitAndTalon)
{
    struct Case {
        int32_t rang, suit;
        bool prikup;
        int32_t contract;
    };
    // Ranks 6 to 8 take five values each, suits 1 to 4 and then suit 0 as the fifth: 7 in suit 4
    // is 9, 7 in suit 0 is 10. The talon flag changes the value only in suit 0 at ranks 9 and 10
    // and at rank 0, so 9 in suit 2 without it is still 18. A rank or suit out of range gives 0.
    const Case cases[] = {
        {0, 3, true, 16},  {0, 0, false, 22}, {6, 1, true, 1},   {6, 0, false, 5},  {7, 4, true, 9},
        {7, 0, true, 10},  {8, 2, false, 12}, {8, 0, true, 15},  {9, 0, false, 23}, {9, 0, true, 21},
        {9, 2, false, 18}, {10, 0, true, 28}, {10, 0, false, 29}, {10, 4, false, 27}, {10, 1, true, 24},
        {5, 1, true, 0},   {11, 0, true, 0},  {6, 5, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOfTheBidByRangAndBySuitWithPrikup(c.rang, c.suit, c.prikup), c.contract)
            << c.rang << "/" << c.suit << "/" << c.prikup;
}

// Every contract goes back to itself through its rank, suit and talon flag, and the values
// outside the contracts have none of them.
TEST(PrefRules, RankSuitAndTalonOfEveryValue)
{
    // 16 and 22 both read as rank 0 and suit 0, so only the talon flag brings each back to itself.
    for (int32_t bid = 1; bid <= 29; ++bid)
        EXPECT_EQ(valueOfTheBidByRangAndBySuitWithPrikup(rangOfTheBid(bid), suitOfTheBid(bid), isTherePrikupInTheBid(bid)),
                  bid)
            << bid;
    struct Case {
        int32_t bid, rang, suit;
        bool prikup;
    };
    // Values outside the contracts read exactly like 16, so these three readings alone cannot tell
    // a pass (100) from that contract.
    const Case cases[] = {
        {16, 0, 0, true}, {22, 0, 0, false}, {23, 9, 0, false}, {28, 10, 0, true}, {29, 10, 0, false},
        {27, 10, 4, true}, {17, 9, 1, true}, {-1, 0, 0, true},  {0, 0, 0, true},   {100, 0, 0, true},
        {101, 0, 0, true}, {102, 0, 0, true}, {200, 0, 0, true}, {30, 0, 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rangOfTheBid(c.bid), c.rang) << c.bid;
        EXPECT_EQ(suitOfTheBid(c.bid), c.suit) << c.bid;
        EXPECT_EQ(isTherePrikupInTheBid(c.bid), c.prikup) << c.bid;
    }
}

TEST(PrefRules, CardListsReadBadIdsAsFaceDown)
{
    struct Case {
        const char* in;
        const char* out;
        int32_t bad;
    };
    // An empty string is an empty list, but an empty item between commas counts as bad. A 0 is
    // already face down and is not counted.
    const Case cases[] = {
        {"", "", 0},          {"7,8,52", "7,8,52", 0}, {"0,0", "0,0", 0}, {"53,12", "0,12", 1},
        {"-1,x,,9", "0,0,0,9", 3}, {"99999999999", "0", 1},
    };
    for (const auto& c : cases) {
        // Starting at -1 makes a count that is never written fail even where 0 is expected.
        int32_t bad = -1;
        EXPECT_EQ(prefCardList(c.in, &bad), c.out) << c.in;
        EXPECT_EQ(bad, c.bad) << c.in;
    }
}
