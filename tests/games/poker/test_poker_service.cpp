// The local service's poker table deals heads-up hands against its bot: the client sits down,
// is dealt, answers every betting round, sees the showdown (both hands, the ranks, the pot paid)
// and is dealt the next hand once it answers the finish with continue.
#include "tests/games/poker/BVPokerFixture.h"

#include "game/framework/BVMGameUser.h"
#include "model/users/BVMUser.h"

namespace BV::Test::Poker {
namespace {

struct PokerService : PokerTable {
    PokerService() : PokerTable(3, true) {}
    bool offered() { return pump([&] { return adapter->adapterMachine()->findState("state_adapter_turn_offer"); }); }
};

TEST_F(PokerService, PlaysAHandToTheShowdownAndIsDealtTheNext)
{
    // The bot's name is not known beforehand: its seat's user node names it.
    Models::BVMUser::bvUser(BVPackPeerKinds::kPokerBot)->setNick(std::nullopt);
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
    ASSERT_TRUE(seat(2)->m_user && seat(2)->m_user->m_user);
    EXPECT_EQ(seat(2)->m_user->m_user->nick(), std::optional<std::string>(BVPackPeerKinds::kPokerBotNick))
        << "the bot is named at the first offer";

    my()->turnCall();
    for (int32_t round = 2; round <= 4; ++round) {
        ASSERT_TRUE(pump([&] { return model()->m_round == round; })) << round;
        ASSERT_TRUE(offered());
        ASSERT_TRUE(client.settle());
        EXPECT_EQ(model()->m_tableCards.empty(), false) << round;
        my()->turnCheck();
    }
    // The river's answer ends the hand in a showdown: both hands and the whole board shown, the
    // better hand ranked first and paid the pot, and my seat offered to go on.
    ASSERT_TRUE(pump([&] { return model()->m_state == BVPokerStateFinish; }));
    ASSERT_TRUE(offered());
    ASSERT_TRUE(client.settle());
    EXPECT_EQ(turns().size(), 4u);
    EXPECT_EQ(turns().front(), "<turn action=\"call\" place=\"1\"/>");
    // The first hand: my ace and nine against the bot's jack and six on 3 8 K 5 10, no pair
    // between them: my ace high wins.
    EXPECT_EQ(my()->cards(), "8,13");
    EXPECT_EQ(seat(2)->cards(), "18,23") << "the bot's hand is shown at the showdown";
    EXPECT_EQ(model()->m_tableCards, "28,33,38,43,48");
    EXPECT_EQ(my()->priority(), 1);
    EXPECT_EQ(seat(2)->priority(), 2);
    EXPECT_EQ(my()->combination(), BVPokerCombinationAceHigh);
    EXPECT_EQ(seat(2)->combination(), BVPokerCombinationKingHigh);
    EXPECT_EQ(my()->placeState(), BVPokerPlaceStateWin);
    EXPECT_EQ(my()->win(), 400) << "both blinds called: the pot";
    EXPECT_EQ(seat(2)->win(), 0);
    EXPECT_EQ(my()->gameBalance(), 5200);
    EXPECT_EQ(seat(2)->gameBalance(), 4800);
    ASSERT_TRUE(model()->winnersByPriority().size() == 1u);
    // The next hand waits for my continue.
    ASSERT_TRUE(client.settle());
    EXPECT_EQ(model()->m_state, BVPokerStateFinish);
    my()->turnContinue();
    ASSERT_TRUE(pump([&] { return model()->m_round == 1 && model()->m_state == BVPokerStateShop; }));
    EXPECT_EQ(seat(2)->cards(), "0,0") << "a new hand hides the bot's cards again";

    // A fold gives the bot the pot with both blinds in it; continue deals again.
    ASSERT_TRUE(offered());
    ASSERT_TRUE(client.settle());
    my()->turnFold();
    ASSERT_TRUE(sent(6));
    ASSERT_TRUE(pump([&] { return model()->m_state == BVPokerStateFinish; }));
    EXPECT_EQ(seat(2)->win(), 300);
    EXPECT_EQ(seat(2)->cards(), "0,0") << "no showdown after a fold";
    ASSERT_TRUE(offered());
    my()->turnContinue();
    ASSERT_TRUE(pump([&] { return model()->m_round == 1 && model()->m_state == BVPokerStateShop; }));
}

// A player who loses the whole stack at a showdown cannot afford the next hand and sends no
// continue: the service deals it at once, the player bought in again.
TEST_F(PokerService, AStackLostAtTheShowdownIsDealtTheNextHandWithoutContinue)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(offered());
    ASSERT_TRUE(client.settle());
    // The first hand goes to my ace high.
    my()->turnCall();
    for (int32_t round = 2; round <= 4; ++round) {
        ASSERT_TRUE(pump([&] { return model()->m_round == round; })) << round;
        ASSERT_TRUE(offered());
        ASSERT_TRUE(client.settle());
        my()->turnCheck();
    }
    ASSERT_TRUE(pump([&] { return model()->m_state == BVPokerStateFinish; }));
    ASSERT_TRUE(client.settle());
    my()->turnContinue();
    ASSERT_TRUE(pump([&] { return model()->m_round == 1 && model()->m_state == BVPokerStateShop; }));
    ASSERT_TRUE(offered());
    ASSERT_TRUE(client.settle());
    // The second: both stacks in before the flop, and the bot's king high beats my queen high.
    my()->turnAllIn();
    ASSERT_TRUE(pump([&] {
        return model()->m_round == 1 && model()->m_state == BVPokerStateShop && my()->gameBalance() == 4900;
    })) << "the next hand, bought in again with the small blind posted, waits for a continue that cannot come";
    EXPECT_NE(client.log().find("win=\"10000\""), std::string::npos) << "the bot took both stacks";
    EXPECT_EQ(turns().back(), "<turn action=\"all_in\" place=\"1\"/>");
}

} // namespace
} // namespace BV::Test::Poker
