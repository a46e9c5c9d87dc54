// The 250 ms seat clock: countdowns, the time-up calls of client-ruled games, the setters and
// queries. The clock is driven by the manual clock of the client.
#include "tests/game/adapters/BVAdapterFixture.h"

#include "game/adapters/BVAdapterStates.h"
#include "model/tables/BVMPlace.h"

namespace BV::Test {
namespace {

// Puts one seat's countdown through exact steps of the manual clock and checks the time left, the
// running flag and the calls recorded in m_game. Clock runs the adapter as server-ruled,
// DistributedClock as client-ruled. The countdown tests begin a game, set the budgets, start the
// seat's timer and only then clear the recorded calls, so what is counted afterwards comes from
// the ticks alone.
BVPackPeerTable::Config onePlayer()
{
    BVPackPeerTable::Config k;
    // With player 11 in seat 1 the local user gets seat 2, the number expected in the recorded
    // calls.
    k.players = {{11, 1}};
    return k;
}

class Clock : public AdapterTest {
protected:
    explicit Clock(bool distributed = false) : AdapterTest(onePlayer(), distributed) {}
    Models::BVMPlacePtr mine() { return m_model->lastPlaceForPlayerWithId(BVPackPeer::kUser); }
    // Steps until a tick has just run, so the next 250 ms step measures exactly 250 ms.
    bool alignTick()
    {
        // Forty steps of 10 ms cover 400 ms, more than one 250 ms period, so a tick must fall
        // within the loop.
        for (int i = 0; i < 40; ++i) {
            m_client.step(10);
            if (Game::BVAdapterCore::g_time() == m_client.m_rt.now())
                return true;
        }
        return false;
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            m_client.step(250);
    }
    // One tick of exactly ms, outside the schedule.
    void tick(int64_t ms)
    {
        m_client.m_rt.clock().advance(ms);
        m_adapter->timerTick();
    }
};

class DistributedClock : public Clock {
protected:
    DistributedClock() : Clock(true) {}
};

TEST_F(DistributedClock, TurnTimeRunsOutAtTheLastSecondAndIsReportedEveryTick)
{
    ASSERT_TRUE(begin());
    auto p = mine();
    ASSERT_TRUE(m_adapter->gameSetUpTurnTimerAndGameTimer(10, 100, p));
    ASSERT_TRUE(alignTick());
    ASSERT_TRUE(m_adapter->gameStartTimerForPlace(p));
    m_game->clear();
    // 36 ticks take 9000 ms off 10000, and the 1000 left still reads as 1. The next tick leaves
    // 750, which whole seconds show as 0, so the time-up call comes with 750 ms to go.
    ticks(36);
    EXPECT_EQ(m_adapter->gameCurrentTurnTimeForPlace(p), 1);
    EXPECT_FALSE(m_game->has("rootTurnTimeIsUpForPlace"));
    ticks(1);
    EXPECT_EQ(m_adapter->gameCurrentTurnTimeForPlace(p), 0);
    EXPECT_EQ(p->currentTurnTimeMs(), 750);
    EXPECT_EQ(m_game->named("rootTurnTimeIsUpForPlace"), std::vector<std::string>{"rootTurnTimeIsUpForPlace 2"});
    ticks(3);
    EXPECT_EQ(m_game->count("rootTurnTimeIsUpForPlace"), 4u);
    EXPECT_EQ(p->currentGameTimeMs(), 100000 - 4 * 250); // from the tick that read 0 on
    EXPECT_TRUE(m_adapter->gameIsTimerRunningForPlace(p));
    m_adapter->gameStopTimerForPlace(p);
    ticks(2);
    EXPECT_EQ(m_game->count("rootTurnTimeIsUpForPlace"), 4u);
}

TEST_F(DistributedClock, RemainderStaysAboveMinusOneSecond)
{
    ASSERT_TRUE(begin());
    auto p = mine();
    ASSERT_TRUE(m_adapter->gameSetUpTurnTimerAndGameTimer(1, 100, p));
    m_adapter->timerTick(); // measure from here
    ASSERT_TRUE(m_adapter->gameStartTimerForPlace(p));
    m_game->clear();
    struct Step {
        int64_t ms;
        int64_t left;
    };
    // The turn starts at 1000 ms: 1 leaves 999, 1998 more leaves -999, and the last 1 would make
    // -1000 but the remainder goes to 0 instead. In whole seconds -1000 would read -1, the answer
    // given for a seat of another table.
    for (auto [ms, left] : std::initializer_list<Step>{{1, 999}, {1998, -999}, {1, 0}}) {
        tick(ms);
        EXPECT_EQ(p->currentTurnTimeMs(), left) << ms;
        EXPECT_EQ(m_adapter->gameCurrentTurnTimeForPlace(p), 0);
    }
    EXPECT_EQ(m_game->count("rootTurnTimeIsUpForPlace"), 3u);
    EXPECT_FALSE(m_game->has("rootGameTimeIsUpForPlace"));
}

TEST_F(DistributedClock, ANoughtGameBudgetStopsTheSeatOnTheFirstTick)
{
    ASSERT_TRUE(begin());
    auto p = mine();
    ASSERT_TRUE(m_adapter->gameSetUpTurnTimerAndGameTimer(10, 0, p));
    ASSERT_TRUE(m_adapter->gameStartTimerForPlace(p));
    m_game->clear();
    // The first tick reports the game time and stops the seat; the other two find it stopped,
    // hence a single call and no turn call.
    ticks(3);
    EXPECT_EQ(m_game->m_calls, std::vector<std::string>{"rootGameTimeIsUpForPlace 2"});
    EXPECT_FALSE(p->m_running);
}

TEST_F(Clock, ServerRuledSeatKeepsRunningAndOnlyItsGameTimeFalls)
{
    ASSERT_TRUE(begin());
    auto p = mine();
    ASSERT_TRUE(m_adapter->gameSetUpTurnTimerAndGameTimer(1, 60, p));
    ASSERT_TRUE(alignTick());
    ASSERT_TRUE(m_adapter->gameStartTimerForPlace(p));
    m_game->clear();
    // 12 ticks are 3000 ms, three times the turn time. Game time drops from the first tick here,
    // to 57000, while the client-ruled seat above lost none until its turn read 0.
    ticks(12);
    EXPECT_TRUE(p->m_running);
    EXPECT_EQ(m_adapter->gameCurrentTurnTimeForPlace(p), 0);
    EXPECT_EQ(p->currentGameTimeMs(), 60000 - 12 * 250);
    EXPECT_TRUE(m_game->m_calls.empty());
}

TEST_F(Clock, SettersAndQueriesRefuseSeatsOfOtherTablesAndStoppedGames)
{
    ASSERT_TRUE(seat());
    auto p = mine();
    EXPECT_FALSE(m_adapter->gameStartTimerForPlace(p)); // no game runs
    EXPECT_FALSE(p->m_running);
    auto foreign = std::make_shared<Models::BVMPlace>(1);
    EXPECT_EQ(m_adapter->gameCurrentTurnTimeForPlace(foreign), -1);
    EXPECT_EQ(m_adapter->gameCurrentGameTimeForPlace(foreign), -1);
    EXPECT_FALSE(m_adapter->gameIsTimerRunningForPlace(foreign));
    EXPECT_FALSE(m_adapter->gameSetUpTurnTimerAndGameTimer(5, 5, foreign));
    // Setting the remaining times needs a seat of this table but no running game, unlike starting
    // the timer.
    EXPECT_TRUE(m_adapter->gameSetUpCurrentTurnTimerAndGameTimer(7, 8, p));
    EXPECT_EQ(m_adapter->gameCurrentTurnTimeForPlace(p), 7);
    EXPECT_EQ(m_adapter->gameCurrentGameTimeForPlace(p), 8);
    EXPECT_NE(log().find("gameSetUpCurrentTurnTimerAndGameTimer place - 2"), std::string::npos);
}

TEST_F(Clock, ACancelledOfferStopsTheSeat)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(m_table->roundBegin());
    ASSERT_TRUE(waitCall("rootRoundBegin"));
    ASSERT_TRUE(m_table->turnOffer({BVPackPeer::kUser}));
    ASSERT_TRUE(waitCall("rootTurnOffer"));
    auto p = mine();
    // The offer itself started the timer; nothing in this test calls gameStartTimerForPlace.
    EXPECT_TRUE(m_adapter->gameIsTimerRunningForPlace(p));
    m_adapter->gameTurnOfferCancel(p);
    EXPECT_FALSE(p->m_running);
    EXPECT_EQ(m_game->named("rootTurnOfferCancel"), std::vector<std::string>{"rootTurnOfferCancel 0 2"});
    EXPECT_FALSE(m_adapter->adapterMachine()->findState(Game::BVAdapterStates::turnOffer));
}

} // namespace
} // namespace BV::Test
