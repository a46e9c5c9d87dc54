// The casino and slot adapters against the scripted table: their handshake differences, the
// running table, turn offers and moves, state changes, places joined and left, seat clocks.
#include "game/adapters/BVAdapterCasino.h"
#include "game/adapters/BVAdapterSlot.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "tests/game/adapters/BVAdapterFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Game::BVAdapterCasino;
using Game::BVAdapterSlot;

BVPackPeerTable::Config casinoTable(const std::string& handle = "pokers_texas", int32_t places = 9)
{
    BVPackPeerTable::Config c;
    c.handle = handle;
    c.places = places;
    c.gameId = 40;
    return c;
}

// Tests here sit down with seatAnywhere(): the seat(pid) lookup below hides the fixture's seat(),
// which drives the handshake and takes no argument.
class CasinoTest : public AdapterTest {
protected:
    explicit CasinoTest(BVPackPeerTable::Config config = casinoTable()) : AdapterTest(std::move(config)) {}

    std::string lastPid() const { return lastSent("/waiter_to_player"); }
    // Seated by "any place" (the first free one); the first player starts the table.
    bool seatAnywhere()
    {
        // settle() covers only answers to the client's own requests. readThrough() then makes sure
        // the table's unasked pushes have been handled too, so the running state can be checked at
        // once.
        return create() && waitCall("rootPlayerEnter") && settle() && readThrough();
    }
    bool push(const std::string& suffix, const std::string& payload)
    {
        // Returns once the client has handled the push, so a test can check its effects on the
        // next line.
        return m_table->push(suffix, payload) && readThrough();
    }
    // Builds one user entry with one place. The turn child is what marks a move as made: mover(78,
    // 3, true) names seat 3 as the mover, while with false the seat is listed but nobody has
    // moved.
    static std::string mover(int32_t uid, int32_t pid, bool turn)
    {
        return "<user id=\"" + std::to_string(uid) + "\" places=\"" + std::to_string(pid) + "\"><place id=\"" +
               std::to_string(pid) + "\">" + (turn ? "<turn bet=\"5\"/>" : "") + "</place></user>";
    }
    Models::BVMPlacePtr seat(int32_t pid) const { return m_model->placeById(pid); }
    // A cast to a reference throws std::bad_cast if the core has no turn calls, so a wrong handle
    // fails here and not through a null pointer.
    Game::BVAdapterCasinoTurns& turns() { return dynamic_cast<Game::BVAdapterCasinoTurns&>(*m_core); }
};

TEST_F(CasinoTest, AnyPlaceTakesTheTablesWantedPlace)
{
    // Must be set before the game is created, because the place request goes out during the
    // handshake.
    m_model->m_wantToPlayOnPlace = 5;
    ASSERT_TRUE(seatAnywhere());
    EXPECT_EQ(m_core->intention(), 0);
    EXPECT_NE(lastPid().find("pid=\"5\""), std::string::npos) << lastPid();
    EXPECT_EQ(m_game->named("rootPlayerEnter").back(), "rootPlayerEnter 0 5");
}

TEST_F(CasinoTest, AnyPlaceWithoutAWantedPlaceIsAnyFreeOne)
{
    ASSERT_TRUE(seatAnywhere());
    // No particular seat is asked for; -1 leaves the choice to the table.
    EXPECT_NE(lastPid().find("pid=\"-1\""), std::string::npos) << lastPid();
}

TEST_F(CasinoTest, TheFirstPlayerStartsTheTableAndTheLastOneStopsIt)
{
    EXPECT_TRUE(seatAnywhere());
    EXPECT_TRUE(m_core->isGameRun());
    // No rounds at a casino table: its running is the round the seat clocks show.
    EXPECT_TRUE(m_core->isRoundRun());
    EXPECT_TRUE(state("state_adapter_game_ready")); // beside game_run
    const size_t status = m_peer.commands("/lobby/table_status").size();
    EXPECT_GE(status, 1u);
    // The client's own user is the only player here, so removing it empties the table and stops
    // the game.
    ASSERT_TRUE(m_table->playerDel(BVPackPeer::kUser) && readThrough());
    EXPECT_FALSE(m_core->isGameRun());
    EXPECT_FALSE(m_core->isRoundRun());
    EXPECT_TRUE(m_core->adapterMachine()->checkState("state_adapter_context"));
    EXPECT_EQ(sent("/context"), 1u); // without its action
}

TEST_F(CasinoTest, MovesWaitForTheRunningTableAndMyOffer)
{
    ASSERT_TRUE(create());
    // Dropped without a request. The zero count further down covers this call as well as the one
    // made after sitting down.
    turns().gameTurnMake(Common::BVData::bvData("turn")); // the table does not run yet
    ASSERT_TRUE(waitCall("rootPlayerEnter") && settle() && readThrough());
    turns().gameTurnMake(Common::BVData::bvData("turn"));
    EXPECT_EQ(sent("/turn_make"), 0u); // no offer yet
    ASSERT_TRUE(push("/turn_offer", "<users>" + mover(BVPackPeer::kUser, 1, false) + "</users>"));
    turns().gameTurnMake(Common::BVData::bvData("turn"));
    // A second move under the same offer is sent too: sending the first does not use the offer up.
    // Only after the answers are in is the offer state gone.
    turns().gameTurnMake(Common::BVData::bvData("bet"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("/turn_make"), 2u);
    EXPECT_FALSE(state("state_adapter_turn_offer"));
}

TEST_F(CasinoTest, ATurnOfferRunsEveryOfferedClockInOrder)
{
    ASSERT_TRUE(seatAnywhere());
    ASSERT_TRUE(m_table->playerAdd(78, 3) && m_table->playerAdd(79, 5) && readThrough());
    // Seats are listed as 5, 1, 3 on purpose, so the check below tells message order from seat
    // order.
    ASSERT_TRUE(push("/turn_offer", "<users>" + mover(79, 5, false) + mover(BVPackPeer::kUser, 1, false) +
                                        mover(78, 3, false) + "</users>"));
    EXPECT_EQ(m_game->named("rootTurnOffers"), std::vector<std::string>{"rootTurnOffers 5,1,3"});
    for (int32_t pid : {1, 3, 5})
        EXPECT_TRUE(m_core->gameIsTimerRunningForPlace(seat(pid))) << pid;
    EXPECT_TRUE(state("state_adapter_turn_offer"));

    ASSERT_TRUE(push("/turn_make", mover(78, 3, false)));
    EXPECT_EQ(m_game->named("rootTurnMake").back(), "rootTurnMake 0 -"); // no mover: all clocks go on
    EXPECT_TRUE(m_core->gameIsTimerRunningForPlace(seat(3)));
    // With the turn child present seat 3 is the mover, and its clock stops. Seats 1 and 5 are
    // stopped only by the state change that follows.
    ASSERT_TRUE(push("/turn_make", mover(78, 3, true)));
    EXPECT_EQ(m_game->named("rootTurnMake").back(), "rootTurnMake 0 3");
    EXPECT_FALSE(m_core->gameIsTimerRunningForPlace(seat(3)));
    EXPECT_EQ(m_game->m_lastData ? m_game->m_lastData->name() : "", "data");

    // A state change reaches the controller as a move without a mover. It also ends the offer,
    // stops the remaining clocks and puts the game node into the model.
    ASSERT_TRUE(push("/change_state", "<users/><game><pokers stage=\"flop\"/></game>"));
    EXPECT_EQ(m_game->named("rootTurnMake").back(), "rootTurnMake nomover");
    for (int32_t pid : {1, 5})
        EXPECT_FALSE(m_core->gameIsTimerRunningForPlace(seat(pid))) << pid;
    EXPECT_FALSE(state("state_adapter_turn_offer"));
    ASSERT_TRUE(m_model->m_gameNode);
    EXPECT_TRUE(m_model->m_gameNode->node("pokers"));

    // An empty offer is not passed on, so the count stays at the one call from before.
    ASSERT_TRUE(push("/turn_offer", ""));
    EXPECT_EQ(m_game->count("rootTurnOffers"), 1u);
}

TEST_F(CasinoTest, PlacesJoinedChangeTheTablePlacesLeftOnlyTellTheGame)
{
    ASSERT_TRUE(seatAnywhere());
    // The literal 77 has to be the id in BVPackPeer::kUser, since the model is then asked for that
    // user's place.
    ASSERT_TRUE(push("/place_join", "<user id=\"77\"><place id=\"4\"/></user>"));
    EXPECT_EQ(m_game->named("rootPlayerAddToPlace").back(), "rootPlayerAddToPlace 4");
    EXPECT_EQ(m_model->lastPlaceForPlayerWithId(BVPackPeer::kUser), seat(4));
    ASSERT_TRUE(push("/place_leave", "<user id=\"77\"><place id=\"4\"/></user>"));
    EXPECT_EQ(m_game->named("rootPlayerDelFromPlace").back(), "rootPlayerDelFromPlace 4");
    // The model still has the user on seat 4: a place left is reported to the controller but does
    // not alter the table.
    EXPECT_EQ(m_model->lastPlaceForPlayerWithId(BVPackPeer::kUser), seat(4));

    auto join = Common::BVData::bvData("place");
    join->attrAddInt("id", 6);
    auto casino = std::dynamic_pointer_cast<BVAdapterCasino>(m_core);
    casino->gamePlaceJoin(join);
    EXPECT_EQ(sent("/place_join"), 0u); // only while my turn is offered
    ASSERT_TRUE(push("/turn_offer", "<users>" + mover(BVPackPeer::kUser, 1, false) + "</users>"));
    casino->gamePlaceJoin(join);
    // Both requests go out under the one offer; joining does not close it for leaving.
    casino->gamePlaceLeave(join);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("/place_join"), 1u);
    EXPECT_EQ(sent("/place_leave"), 1u);
    EXPECT_NE(lastSent("/place_join").find("<place id=\"6\"/>"), std::string::npos);
}

// A place joined by a seated player: blackjack's boxes add a seat, every other table moves
// the player to the new one.
struct JoinCase {
    const char* handle;
    // Ids of the seats the user holds afterwards, in the order the model lists them.
    std::vector<int32_t> held;
};

class CasinoJoin : public CasinoTest, public ::testing::WithParamInterface<JoinCase> {
protected:
    // GoogleTest sets the parameter before it constructs the test, so it can be read here, where
    // the base class needs the handle to choose the adapter.
    CasinoJoin() : CasinoTest(casinoTable(GetParam().handle)) {}
};

TEST_P(CasinoJoin, APlaceJoinedAddsOrMovesBySeatRule)
{
    ASSERT_TRUE(seatAnywhere());
    // Starting from seat 1 makes the outcomes distinct: after joining seat 4, a move leaves {4}
    // and an added box leaves {1, 4}.
    ASSERT_EQ(m_model->lastPlaceForPlayerWithId(BVPackPeer::kUser), seat(1));
    ASSERT_TRUE(push("/place_join", "<user id=\"77\"><place id=\"4\"/></user>"));
    std::vector<int32_t> held;
    for (const auto& p : m_model->placesForPlayerWithId(BVPackPeer::kUser))
        held.push_back(p->id());
    EXPECT_EQ(held, GetParam().held);
    EXPECT_EQ(m_game->named("rootPlayerAddToPlace").back(), "rootPlayerAddToPlace 4");
}

// The handle becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Tables, CasinoJoin,
                         ::testing::Values(JoinCase{"pokers_texas", {4}}, JoinCase{"roulette_europe", {4}},
                                           JoinCase{"blackjack_sixdeck", {1, 4}}),
                         [](const auto& info) { return std::string(info.param.handle); });

TEST_F(CasinoTest, AThousandMovesOnNineSeatsAreAppliedInOrder)
{
    ASSERT_TRUE(seatAnywhere());
    // Seats 2 to 9 go to users 102 to 109; seat 1 is already the client's own.
    for (int32_t pid = 2; pid <= 9; ++pid)
        ASSERT_TRUE(m_table->playerAdd(100 + pid, pid));
    ASSERT_TRUE(readThrough());
    m_peer.record(false);
    std::vector<std::string> want;
    for (int i = 0; i < 1000; ++i) {
        // Because 7 and 9 share no factor, each run of nine moves visits every seat once: 1, 8, 6,
        // 4, 2, 9, 7, 5, 3. Neighbouring moves differ in seat, so swapping two of them would show.
        const int32_t pid = 1 + (i * 7) % 9;
        const int32_t uid = pid == 1 ? BVPackPeer::kUser : 100 + pid;
        ASSERT_TRUE(m_table->push("/turn_make", mover(uid, pid, true)));
        want.push_back("rootTurnMake 0 " + std::to_string(pid));
    }
    // These pushes are not read through one by one, so the wait is on the count, with a step limit
    // ten times the default.
    ASSERT_TRUE(pump([&] { return m_game->count("rootTurnMake") >= 1000; }, 20000));
    EXPECT_EQ(m_game->named("rootTurnMake"), want);
}

TEST_F(CasinoTest, SeatClocksCountTheGameOnceTheTurnReadsZero)
{
    ASSERT_TRUE(seatAnywhere());
    auto place = seat(1);
    // Traced: a 1 s turn after 600 ms has 400 ms left, which reads 0, so the game clock loses the
    // full 600. A 2 s turn after 500 ms has 1500 ms left, which does not read 0, so the game loses
    // nothing. At 2000 ms a 1 s turn would be at -1000 and is put to 0, while the game still loses
    // all 2000.
    struct Case {
        int32_t turnSeconds;
        int64_t elapsed;
        int64_t turnMs;
        int64_t gameLostMs;
    };
    // The turn reads 0 from 999 ms down to -999 ms, and the game counts down in that same
    // tick; below -999 ms the turn is held at 0.
    for (auto c : std::initializer_list<Case>{
             {1, 1, 999, 1}, {1, 1999, -999, 1999}, {1, 2000, 0, 2000}, {1, 600, 400, 600}, {2, 500, 1500, 0}}) {
        m_core->timerTick(); // the previous tick is now
        place->setUpCurrentTurnTimerAndGameTimer(c.turnSeconds, 300);
        // Set by hand because no offer has started this clock.
        place->m_running = true;
        // Read after the setup and before time advances, so the difference is the loss of this one
        // tick.
        const int64_t game = place->currentGameTimeMs();
        // Moves the test runtime's clock, so the elapsed time is exact and nothing really waits.
        m_client.m_rt.clock().advance(c.elapsed);
        m_core->timerTick();
        EXPECT_EQ(place->currentTurnTimeMs(), c.turnMs) << c.elapsed;
        EXPECT_EQ(game - place->currentGameTimeMs(), c.gameLostMs) << c.elapsed;
    }
}

TEST_F(CasinoTest, SleepingBeforeTheHandshakePassedStillLetsTheWakeSitDown)
{
    m_game->m_loadOnCreate = false; // the view never loaded: the handshake cannot pass
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootIntention"));
    ASSERT_TRUE(settle());
    m_core->sleepGame();
    EXPECT_TRUE(m_game->has("rootSleep"));
    // Only rootCreate reads this knob, so it has to be back on before the wake.
    m_game->m_loadOnCreate = true;
    ASSERT_TRUE(m_core->wakeGame());
    ASSERT_TRUE(waitCall("rootPlayerEnter"));
    // One from the handshake cut short by the sleep and one from the wake, which starts the
    // handshake over.
    EXPECT_EQ(sent("/client_ready"), 2u);
    EXPECT_TRUE(m_core->isGameRun());
}

class CasinoAnswers : public CasinoTest {
protected:
    explicit CasinoAnswers(BVPackPeerTable::Config c = casinoTable()) : CasinoTest(std::move(c)) {}
    // My failed move with the answer's error children, as the controller hears it.
    std::string failedMove(const std::string& children)
    {
        const std::string path = m_table->path() + "/turn_make";
        // The answer repeats the id and path of the command it replies to. The children are
        // captured by value because the peer keeps the responder beyond this function.
        m_peer.respond(path, [children](const BVPackPeer::Command& c) -> std::optional<std::string> {
            return "<msg_stc id=\"" + std::to_string(c.id) + "\" path=\"" + c.path + "\">" + children + "</msg_stc>";
        });
        if (!push("/turn_offer", "<users>" + mover(BVPackPeer::kUser, 1, false) + "</users>"))
            return "no offer";
        turns().gameTurnMake(Common::BVData::bvData("turn"));
        if (!settle())
            return "no answer";
        auto calls = m_game->named("rootTurnMake");
        return calls.empty() ? "none" : calls.back();
    }
};

// The "slots_" prefix is what the fixture's services recognise as a slot game. There is a single
// place.
class SlotAnswers : public CasinoAnswers {
protected:
    SlotAnswers() : CasinoAnswers(casinoTable("slots_fruit", 1)) {}
};

TEST_F(CasinoAnswers, AFailedMoveReportsTheAnswersErrorId)
{
    ASSERT_TRUE(seatAnywhere());
    EXPECT_EQ(failedMove("<error id=\"9001005\" code=\"9001005\"/>"), "rootTurnMake 9001005 1");
    // Unlike an accepted move, a failed one leaves the offer state in place.
    EXPECT_TRUE(state("state_adapter_turn_offer")); // I may move again
}

TEST_F(SlotAnswers, AFailedMoveReportsTheRequestsCodeAndNoStatusIsAsked)
{
    // A wanted place is set only to show that the slot adapter does not use it: the request still
    // carries -1, where a casino table would send the wanted id.
    m_model->m_wantToPlayOnPlace = 1;
    ASSERT_TRUE(seatAnywhere());
    EXPECT_NE(lastPid().find("pid=\"-1\""), std::string::npos);
    EXPECT_TRUE(m_core->isRoundRun());
    // This error has a code but no id, and the code 7 is what gets reported, together with seat 1.
    EXPECT_EQ(failedMove("<error code=\"7\"/>"), "rootTurnMake 7 1");
    ASSERT_TRUE(m_table->playerDel(BVPackPeer::kUser) && readThrough());
    // When the last player leaves, a slot goes to the default state, where the casino table goes
    // to the context state.
    EXPECT_TRUE(m_core->adapterMachine()->checkState("state_adapter_default"));
    EXPECT_FALSE(m_core->isRoundRun());
    EXPECT_EQ(m_peer.commands("/lobby/table_status").size(), 0u);
}

} // namespace
} // namespace BV::Test
