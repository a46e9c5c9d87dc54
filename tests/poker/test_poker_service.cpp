// The local service's poker table deals heads-up hands against its bot: the client sits down,
// is dealt, answers every betting round, sees the showdown and the next hand.
#include "tests/poker/BVPokerFixture.h"

namespace BV::Test::Poker {
namespace {

struct PokerService : PokerTable {
    PokerService() : PokerTable(3, true) {}
    bool offered() { return pump([&] { return adapter->adapterMachine()->findState("state_adapter_turn_offer"); }); }
};

TEST_F(PokerService, PlaysAHandToTheShowdownAndIsDealtTheNext)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(offered());
    ASSERT_TRUE(client.settle());
    EXPECT_EQ(model()->m_state, BVPokerStateShop);
    EXPECT_EQ(model()->m_round, 1);
    EXPECT_EQ(my()->placeState(), BVPokerPlaceStateGame);
    EXPECT_EQ(my()->bet(), 100);
    EXPECT_EQ(my()->cards().size() >= 3, true) << my()->cards();
    ASSERT_TRUE(seat(2));
    EXPECT_TRUE(seat(2)->isOccupy());
    EXPECT_EQ(seat(2)->bet(), 200);
    EXPECT_EQ(seat(2)->cards(), "0,0"); // hole cards known only to their owner

    my()->turnCall();
    for (int32_t round = 2; round <= 4; ++round) {
        ASSERT_TRUE(pump([&] { return model()->m_round == round; })) << round;
        ASSERT_TRUE(offered());
        ASSERT_TRUE(client.settle());
        EXPECT_EQ(model()->m_tableCards.empty(), false) << round;
        my()->turnCheck();
    }
    // The river's answer ends the hand and the next one is dealt at once.
    ASSERT_TRUE(pump([&] { return model()->m_round == 1 && model()->m_state == BVPokerStateShop; }));
    EXPECT_EQ(turns().size(), 4u);
    EXPECT_EQ(turns().front(), "<turn action=\"call\" place=\"1\"/>");
    EXPECT_NE(client.log().find("state=\"finish\""), std::string::npos);

    // A fold gives the bot the pot and deals again.
    ASSERT_TRUE(offered());
    ASSERT_TRUE(client.settle());
    my()->turnFold();
    ASSERT_TRUE(sent(5));
    ASSERT_TRUE(offered());
    EXPECT_EQ(model()->m_round, 1);
}

} // namespace
} // namespace BV::Test::Poker
