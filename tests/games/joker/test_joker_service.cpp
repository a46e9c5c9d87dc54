// The local service's Joker table against one real client over loopback: the deal and the trump
// phase once the client is ready, the bids, then every card the client plays answered as the
// server would, through three tricks to the round end.
#include "tests/games/joker/BVJokerFixture.h"

#include "tests/service/BVServiceJoker.h"
#include "tests/support/BVServiceTableFixture.h"

namespace BV::Test::Joker {
namespace {

struct JokerService : BVServiceTableFixture<BVServiceJoker, ProbeJoker, JokerWindow> {
    JokerService() : BVServiceTableFixture("joker") {}
    std::shared_ptr<BVMJoker> model() const { return game->joker(); }
    BVMJokerPlaceMy* my() const { return model() ? model()->seatMy() : nullptr; }
};

TEST_F(JokerService, AShortDealFromTheBidsToTheRoundEnd)
{
    ASSERT_TRUE(signedIn);
    ASSERT_TRUE(adapter && adapter->createGame(tableModel, window));
    adapter->gameLoaded();
    // The trump phase answers itself; the bid window opens after the first player's bid.
    ASSERT_TRUE(pump([&] { return !windows().empty() && windows().back().rfind("bet", 0) == 0; }));
    ASSERT_TRUE(my());
    EXPECT_EQ(windows().back(), "bet " + std::to_string(my()->id()) + " 0 3 -1");
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 3);
    EXPECT_EQ(model()->m_trump->id(), BVMJoker::cardLocalToStandard(5)) << "the trump card shows";
    EXPECT_EQ(model()->seatAt(0)->m_scoreOrder, 1);

    my()->bet(0.0f, 3);
    // The first player leads; the client may only follow suit with its ace of hearts.
    ASSERT_TRUE(pump([&] { return model()->fieldCount() == 1 && model()->m_state == BVMJoker::stateGame; }));
    EXPECT_EQ(my()->m_scoreOrder, 3);
    for (int t = 0; t < 3; ++t) {
        ASSERT_EQ(my()->m_hand->cardCountNoGap(), 3 - t);
        auto card = t == 0 ? my()->m_hand->cardFind(BVMJoker::cardLocalToStandard(9)) : my()->m_hand->cardAt(0);
        ASSERT_TRUE(card) << t;
        my()->turnWithCard(card);
        ASSERT_TRUE(pump([&] { return my()->m_trick->cardCountNoGap() == 3 * (t + 1); })) << t;
        EXPECT_EQ(my()->m_scoreRound, t + 1) << t;
    }
    ASSERT_TRUE(pump([&] { return my()->m_scoreGame == 80; }));
    EXPECT_EQ(model()->seatAt(0)->m_scoreGame, -10);
    // The game ends with the deal; once the table has cleared after it, the seats still show
    // the game's points.
    ASSERT_TRUE(pump([&] { return !adapter->isGameRun() && my()->m_trick->cardCountNoGap() == 0; }));
    EXPECT_EQ(my()->m_scoreGame, 80);
    EXPECT_EQ(model()->seatAt(0)->m_scoreGame, -10);
}

} // namespace
} // namespace BV::Test::Joker
