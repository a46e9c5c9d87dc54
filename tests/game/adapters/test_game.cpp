// The game cycle and the round, turn and proposal protocol of server-ruled games.
#include "tests/game/adapters/BVAdapterFixture.h"

#include "game/adapters/BVAdapterStates.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserStat.h"

namespace BV::Test {
namespace {

namespace S = Game::BVAdapterStates;

// Seats users 11, 12 and 13 at places 1, 2 and 3. My own user is left out, and the tests below see
// him reported at place 4, as in "rootTurnOffer 4".
BVPackPeerTable::Config fourPlayers()
{
    BVPackPeerTable::Config k;
    k.players = {{11, 1}, {12, 2}, {13, 3}};
    return k;
}

class Game : public AdapterTest {
protected:
    Game() : AdapterTest(fourPlayers()) {}
    // Begun, a round running: my seat is the fourth.
    bool roundRunning() { return begin() && m_table->roundBegin() && waitCall("rootRoundBegin"); }
    // Finds a place by user id, not by place number. The tests dereference the result at once, so
    // the id must belong to a seated user.
    Models::BVMPlacePtr seatOf(int32_t uid) { return m_model->lastPlaceForPlayerWithId(uid); }
    Common::BVDataPtr turn() { return Common::BVData::bvDataFromString("<turn card=\"21\"/>"); }
};

TEST_F(Game, OfferAcceptAndBeginRunTheGame)
{
    ASSERT_TRUE(begin());
    // begin() alone leads to one /game_accept; the test does not send it by hand.
    EXPECT_EQ(sent("/game_accept"), 1u);
    EXPECT_TRUE(m_adapter->isGameRun());
    // A running game does not imply a running round; that starts with roundBegin().
    EXPECT_FALSE(m_adapter->isRoundRun());
    ASSERT_TRUE(m_table->gameAccept(12));
    ASSERT_TRUE(waitCall("rootGameAccept"));
    // The recorded text holds the error and then the place: 0 for no error, 2 because user 12 sits
    // there.
    EXPECT_EQ(m_game->named("rootGameAccept").back(), "rootGameAccept 0 2");
}

TEST_F(Game, TurnMakeNeedsAnOfferForMeAndGoesOncePerOffer)
{
    ASSERT_TRUE(roundRunning());
    EXPECT_TRUE(m_adapter->isRoundRun());
    // No offer has come in this round yet, so this turn must be dropped.
    m_adapter->gameTurnMake(turn());
    ASSERT_TRUE(m_table->turnOffer({12}));
    ASSERT_TRUE(waitCall("rootTurnOffer"));
    m_adapter->gameTurnMake(turn()); // offered to another seat
    ASSERT_TRUE(readThrough());
    // One check covers both earlier attempts: the turn without an offer and the turn on user 12's
    // offer.
    EXPECT_EQ(sent("/turn_make"), 0u);

    ASSERT_TRUE(m_table->turnOffer({BVPackPeer::kUser}));
    // User 12's offer has already recorded one rootTurnOffer, so the wait is for the second call,
    // the one for my seat.
    ASSERT_TRUE(waitCall("rootTurnOffer", 2));
    EXPECT_EQ(m_game->named("rootTurnOffer").back(), "rootTurnOffer 4");
    EXPECT_TRUE(seatOf(BVPackPeer::kUser)->m_running);
    m_adapter->gameTurnMake(turn());
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("/turn_make"), 1u);
    EXPECT_NE(lastSent("/turn_make").find("<turn card=\"21\"/>"), std::string::npos);
    // The turn sent above used up the offer, so a repeat without a new offer must leave the count
    // at 1.
    m_adapter->gameTurnMake(turn());
    ASSERT_TRUE(readThrough());
    EXPECT_EQ(sent("/turn_make"), 1u);
}

TEST_F(Game, TurnOfferToSeveralRunsTheirClocksAndCallsOnce)
{
    ASSERT_TRUE(roundRunning());
    ASSERT_TRUE(m_table->turnOffer({13, 11, 12}));
    ASSERT_TRUE(waitCall("rootTurnOffers"));
    // The places keep the order of the offer and are not sorted: users 13, 11, 12 become 3,1,2.
    EXPECT_EQ(m_game->named("rootTurnOffers"), std::vector<std::string>{"rootTurnOffers 3,1,2"});
    for (int32_t uid : {11, 12, 13})
        EXPECT_TRUE(seatOf(uid)->m_running) << uid;
    EXPECT_FALSE(seatOf(BVPackPeer::kUser)->m_running);
    // An offer to several seats arrives as the one plural call and is not repeated seat by seat.
    EXPECT_FALSE(m_game->has("rootTurnOffer"));
}

TEST_F(Game, TheServersTurnStopsTheMoversClockAndNamesHim)
{
    ASSERT_TRUE(roundRunning());
    ASSERT_TRUE(m_table->turnOffer({12}));
    ASSERT_TRUE(waitCall("rootTurnOffer"));
    ASSERT_TRUE(m_table->turnMade(12));
    ASSERT_TRUE(waitCall("rootTurnMake"));
    EXPECT_EQ(m_game->named("rootTurnMake").back(), "rootTurnMake 0 2");
    ASSERT_TRUE(m_game->m_lastData);
    EXPECT_EQ(m_game->m_lastData->name(), "data");
    // The mover's clock ran from his offer; the server's turn is what stops it.
    EXPECT_FALSE(seatOf(12)->m_running);
    // User 0 stands for a turn that nobody made. The controller is still called, but gets no mover
    // in place of a seat.
    ASSERT_TRUE(m_table->turnMade(0));
    ASSERT_TRUE(waitCall("rootTurnMake", 2));
    EXPECT_EQ(m_game->named("rootTurnMake").back(), "rootTurnMake nomover");
}

TEST_F(Game, ARefusedTurnReachesTheControllerWithMySeat)
{
    ASSERT_TRUE(roundRunning());
    ASSERT_TRUE(m_table->turnOffer({BVPackPeer::kUser}));
    ASSERT_TRUE(waitCall("rootTurnOffer"));
    // The failure has to be arranged before the turn goes out, since it applies to the next
    // /turn_make.
    m_table->failNext("/turn_make", 20001);
    m_adapter->gameTurnMake(turn());
    ASSERT_TRUE(waitCall("rootTurnMake"));
    // My refused turn comes through the same call as another player's turn, but with the error
    // code first and my own place 4.
    EXPECT_EQ(m_game->named("rootTurnMake").back(), "rootTurnMake 20001 4");
    EXPECT_TRUE(state(S::turnOffer)); // the offer stands: the player may try again
}

TEST_F(Game, AnEmptyTurnOfferIsLoggedAndIgnored)
{
    ASSERT_TRUE(roundRunning());
    // Starting the round has already recorded calls. Without clearing them the empty check below
    // could not speak for the offer alone.
    m_game->clear();
    ASSERT_TRUE(m_table->push("/turn_offer", ""));
    ASSERT_TRUE(readThrough());
    EXPECT_TRUE(m_game->m_calls.empty());
    EXPECT_NE(log().find("receiveCmdTurnOffer empty turn_offer packet!"), std::string::npos);
}

TEST_F(Game, RoundAcceptAndAnothersDeclineStopTheGame)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(m_table->roundOffer());
    ASSERT_TRUE(waitCall("rootRoundOffer"));
    m_adapter->gameRoundAccept();
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("/round_accept"), 1u);
    ASSERT_TRUE(m_table->push("/round_decline", BVPackPeerTable::user(12)));
    ASSERT_TRUE(waitCall("rootRoundDecline"));
    EXPECT_EQ(m_game->named("rootRoundDecline").back(), "rootRoundDecline 0 2");
    EXPECT_FALSE(m_adapter->isGameRun());
    m_adapter->gameVotingDraw(); // needs a running game
    ASSERT_TRUE(readThrough());
    EXPECT_EQ(sent("/draw_request"), 0u);
}

TEST_F(Game, DrawProposalAndItsVotes)
{
    ASSERT_TRUE(begin());
    m_adapter->gameVotingDraw();
    ASSERT_TRUE(waitCall("rootDrawOffer"));
    // My own proposal is reported back to my controller like anyone's, with error 0 and my place
    // 4.
    EXPECT_EQ(m_game->named("rootDrawOffer").back(), "rootDrawOffer 0 4");
    EXPECT_EQ(m_adapter->votingSubject(), "draw");
    // Once the offer has been reported, the machine holds votingInProgress and not voting. Both
    // are checked because they are separate states.
    EXPECT_FALSE(state(S::voting));
    EXPECT_TRUE(state(S::votingInProgress));
    m_adapter->gameVotingAccept();
    ASSERT_TRUE(waitCall("rootDrawAccept"));
    ASSERT_TRUE(m_table->push("/draw_decline", BVPackPeerTable::user(11)));
    ASSERT_TRUE(waitCall("rootDrawDecline"));
    EXPECT_EQ(m_game->named("rootDrawDecline").back(), "rootDrawDecline 0 1");
}

TEST_F(Game, VotesOnASurrenderSendNothing)
{
    ASSERT_TRUE(begin());
    m_adapter->gameVotingSurrender();
    ASSERT_TRUE(waitCall("rootSurrenderOffer"));
    EXPECT_EQ(m_adapter->votingSubject(), "surrender");
    m_adapter->gameVotingAccept();
    m_adapter->gameVotingDecline();
    ASSERT_TRUE(readThrough());
    // The two counts are added, so a sum of 0 shows that neither vote went out.
    EXPECT_EQ(sent("/draw_accept") + sent("/draw_decline"), 0u);
}

TEST_F(Game, TheGameEndCountsResultsForPlayersOnly)
{
    ASSERT_TRUE(begin());
    auto stat = [](int32_t uid) { return Models::BVMUser::bvUser(uid)->stat(3); };
    // The counters are read before the end and compared as differences, so results counted earlier
    // for the same users do not matter.
    const int32_t wins = stat(11)->m_win, draws = stat(12)->m_draw;
    const int32_t watcherLosses = stat(55)->m_lose;
    const int32_t finishDraws = stat(13)->m_draw, noneDraws = stat(BVPackPeer::kUser)->m_draw;
    // A win adds a win, while "leave", "finish" and "none" each add a draw. User 55 has no seat,
    // so his "lose" must change nothing.
    ASSERT_TRUE(m_table->gameEnd({{11, "win"}, {12, "leave"}, {13, "finish"}, {BVPackPeer::kUser, "none"}, {55, "lose"}},
                                 1612.25));
    ASSERT_TRUE(waitCall("rootGameEnd"));
    EXPECT_EQ(stat(11)->m_win, wins + 1);
    // The rate given with the game end is stored with the winner's statistics. 1612.25 has an
    // exact binary form, so nothing is lost on the way.
    EXPECT_DOUBLE_EQ(stat(11)->m_rate, 1612.25);
    EXPECT_EQ(stat(12)->m_draw, draws + 1);
    EXPECT_EQ(stat(13)->m_draw, finishDraws + 1);
    EXPECT_EQ(stat(BVPackPeer::kUser)->m_draw, noneDraws + 1);
    EXPECT_EQ(stat(55)->m_lose, watcherLosses);
    EXPECT_TRUE(m_adapter->adapterMachine()->checkState(S::gameEnd));
    EXPECT_FALSE(m_adapter->isGameRun());
    // The seats are back at the table's budgets.
    EXPECT_EQ(seatOf(11)->currentTurnTime(), m_model->m_turnTime);
    EXPECT_FALSE(seatOf(11)->m_running);
}

} // namespace
} // namespace BV::Test
