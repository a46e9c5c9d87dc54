// Seat moves of the user, the server's table updates with their notification rule, the
// renumbering of seats with its order map, and the offers a departure cancels.
#include "tests/game/adapters/BVAdapterFixture.h"

#include "game/adapters/BVAdapterStates.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"

namespace BV::Test {
namespace {

namespace S = Game::BVAdapterStates;

// The map goes from user id to seat: {12, 2} puts user 12 on seat 2. In these tests game 3
// renumbers its seats and game 16 keeps the numbers the server names.
BVPackPeerTable::Config withPlayers(std::map<int32_t, int32_t> players, int32_t gameId = 3)
{
    BVPackPeerTable::Config k;
    k.players = std::move(players);
    k.gameId = gameId;
    return k;
}

class Seats : public AdapterTest {};

TEST_F(Seats, RenumberingSendsAnySeatWhateverTheChoice)
{
    m_game->m_intentionAnswer = 1;
    m_game->m_seatOnWaiterEnter = 3;
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootPlayerEnter"));
    // The controller picks seat 3, but a renumbering table is asked for seat -1, meaning any. The
    // user then gets seat 1, as nobody else is seated. In the recorded call "rootPlayerEnter 0 1"
    // the first number is the error and the second the seat.
    EXPECT_NE(lastSent("/waiter_to_player").find("pid=\"-1\""), std::string::npos) << lastSent("/waiter_to_player");
    EXPECT_EQ(m_game->named("rootWaiterLeave"), std::vector<std::string>{"rootWaiterLeave 0"});
    EXPECT_EQ(m_game->named("rootPlayerEnter").front(), "rootPlayerEnter 0 1");
    EXPECT_TRUE(m_adapter->isPlayer());
    EXPECT_EQ(m_adapter->intention(), 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("/game_ready"), 1u);
}

class SeatsWithoutRenumbering : public AdapterTest {
protected:
    SeatsWithoutRenumbering() : AdapterTest(withPlayers({}, 16)) {}
};

TEST_F(SeatsWithoutRenumbering, TheChosenSeatIsSent)
{
    m_game->m_intentionAnswer = 1;
    m_game->m_seatOnWaiterEnter = 3;
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootPlayerEnter"));
    EXPECT_NE(lastSent("/waiter_to_player").find("pid=\"3\""), std::string::npos);
    EXPECT_EQ(m_game->named("rootPlayerEnter").front(), "rootPlayerEnter 0 3");
}

// Bad seats from the server: an unknown place id and a departure of a user without a seat
// are skipped and logged; the other children still apply.
TEST_F(SeatsWithoutRenumbering, UnknownPlacesAreSkippedAndTheRestApplies)
{
    ASSERT_TRUE(seat());
    m_game->clear();
    ASSERT_TRUE(m_table->push("/table_update",
                              "<player_add><user id=\"31\" places=\"99\"/></player_add>"
                              "<player_del><user id=\"32\"/></player_del>"
                              "<bogus><user id=\"33\"/></bogus>"
                              "<player_add><user id=\"34\" places=\"3\"/></player_add>"));
    // The valid child comes last in the update, so once its call arrives the three bad ones before
    // it have been dealt with. Comparing the whole call list then shows that none of them reached
    // the game.
    ASSERT_TRUE(waitCall("rootPlayerAddToPlace"));
    EXPECT_EQ(m_game->m_calls, std::vector<std::string>{"rootPlayerAddToPlace 3"});
    EXPECT_EQ(m_model->placeById(3)->m_user->id(), 34);
    EXPECT_FALSE(m_model->playerById(31));
    EXPECT_EQ(m_model->placeCount(), 4);
    const auto text = log();
    EXPECT_NE(text.find("unknown place 99"), std::string::npos);
    EXPECT_NE(text.find("player_del of user 32"), std::string::npos);
}

// A player the server announces again while seated keeps one seat: the one the server names
// now, or with renumbering the one the renumbering gave them first.
struct RepeatedSeat {
    const char* name;
    int32_t gameId;
    int32_t first;
    int32_t again;
    std::vector<int32_t> held;
};

class SeatsAnnouncedTwice : public AdapterTest, public ::testing::WithParamInterface<RepeatedSeat> {
protected:
    // The test parameter is already set when the fixture is constructed, so it can choose the
    // table's game id here.
    SeatsAnnouncedTwice() : AdapterTest(withPlayers({}, GetParam().gameId)) {}
    // Reads the update through before returning, so that a second announcement meets a table where
    // the first has been applied.
    bool announce(int32_t pid)
    {
        return m_table->push("/table_update", "<player_add><user id=\"31\" places=\"" + std::to_string(pid) +
                                                  "\"/></player_add>") &&
               readThrough();
    }
};

TEST_P(SeatsAnnouncedTwice, ThePlayerHoldsOneSeat)
{
    const auto& c = GetParam();
    ASSERT_TRUE(seat());
    const auto mine = m_model->lastPlaceForPlayerWithId(BVPackPeer::kUser);
    ASSERT_TRUE(mine);
    ASSERT_TRUE(announce(c.first));
    ASSERT_TRUE(announce(c.again));
    std::vector<int32_t> held;
    for (const auto& p : m_model->placesForPlayerWithId(31))
        held.push_back(p->id());
    EXPECT_EQ(held, c.held);
    EXPECT_EQ(m_model->lastPlaceForPlayerWithId(BVPackPeer::kUser), mine);
    // Counts the occupied seats directly: the user's own and the one of player 31. A seat left
    // behind by the move from 3 to 2 would make it three.
    int32_t taken = 0;
    for (const auto& p : m_model->m_places)
        taken += p->m_user ? 1 : 0;
    EXPECT_EQ(taken, 2);
}

// On game 16 the later announcement wins, so naming 3 and then 2 leaves seat 2. On game 3 the user
// holds seat 1, so the newcomer named for seat 4 gets 2, the first free one, and naming 3
// afterwards changes nothing.
INSTANTIATE_TEST_SUITE_P(Tables, SeatsAnnouncedTwice,
                         ::testing::Values(RepeatedSeat{"SeatNamed", 16, 3, 2, {2}},
                                           RepeatedSeat{"SeatNamedAgainTheSame", 16, 3, 3, {3}},
                                           RepeatedSeat{"Renumbered", 3, 4, 3, {2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Seats, AWaiterWhoWatchesCannotSit)
{
    auto k = m_table->config();
    k.intention = 2;
    m_table->setConfig(k);
    // With the answer held back, the move to the watchers stays under way, and the request for a
    // seat falls into the middle of it.
    m_table->hold("/waiter_to_watcher");
    ASSERT_TRUE(create());
    ASSERT_TRUE(pump([&] { return sent("/waiter_to_watcher") == 1; }));
    m_adapter->gamePlayerEnterToPlace(1);
    EXPECT_TRUE(state(S::waiterToWatcher));
    // Gives a wrongly sent command time to reach the table, otherwise the zero counts below would
    // prove little.
    ASSERT_TRUE(readThrough());
    EXPECT_EQ(sent("/waiter_to_player"), 0u);
    EXPECT_EQ(sent("/watcher_to_player"), 0u);
}

TEST_F(Seats, AChoosingWaiterCannotWatch)
{
    // The controller answers that it will choose but names no seat here, so the user stays a
    // waiter with the choice open when the request to watch comes.
    m_game->m_intentionAnswer = 1;
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootWaiterEnter"));
    m_adapter->gameWatcherEnter();
    ASSERT_TRUE(m_client.roundTrip(m_peer));
    EXPECT_EQ(sent("/waiter_to_watcher"), 0u);
    EXPECT_EQ(sent("/player_to_watcher"), 0u);
}

TEST_F(Seats, OwnAndUnnotifiedMovesChangeOnlyTheTable)
{
    m_table->hold("/waiter_to_player"); // a waiter who takes any seat: told of nobody's moves
    ASSERT_TRUE(create());
    ASSERT_TRUE(pump([&] { return sent("/waiter_to_player") == 1; }));
    m_game->clear();
    ASSERT_TRUE(m_table->playerAdd(12, 3));
    // The server seats the user while the answer to the user's own request is still held. Like the
    // move of player 12, this updates the model and makes no call to the game.
    ASSERT_TRUE(m_table->playerAdd(BVPackPeer::kUser, 2));
    ASSERT_TRUE(readThrough());
    EXPECT_TRUE(m_game->m_calls.empty());
    EXPECT_TRUE(m_model->playerById(12));
    EXPECT_TRUE(m_model->playerById(BVPackPeer::kUser));
    EXPECT_NE(log().find("gameNotification We will not notify the game about this event!"), std::string::npos);
}

TEST_F(Seats, OneUpdateAppliesEveryChildInOrderAndAsksTheStatusOnce)
{
    ASSERT_TRUE(seat());
    m_game->clear();
    const size_t before = m_peer.commands("/lobby/table_status").size();
    ASSERT_TRUE(m_table->push("/table_update", "<waiter_add><user id=\"21\"/></waiter_add>"
                                               "<player_add><user id=\"22\" places=\"4\"/></player_add>"
                                               "<watcher_add><user id=\"23\"/></watcher_add>"));
    ASSERT_TRUE(waitCall("rootWatcherAdd"));
    // Renumbering: the newcomer takes the first free seat, not the one the server named.
    EXPECT_EQ(m_game->m_calls,
              (std::vector<std::string>{"rootWaiterAdd 21", "rootPlayerAddToPlace 2", "rootWatcherAdd 23"}));
    // The first wait ends as soon as one status request is out. Settling and reading through
    // afterwards gives a second request, say one per child, the chance to show up before the count
    // is compared again.
    ASSERT_TRUE(pump([&] { return m_peer.commands("/lobby/table_status").size() == before + 1; }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(readThrough());
    EXPECT_EQ(m_peer.commands("/lobby/table_status").size(), before + 1);
}

// Three others hold seats 1 to 3, so the user ends up on seat 4 and the table is full.
class SeatsFull : public AdapterTest {
protected:
    SeatsFull() : AdapterTest(withPlayers({{11, 1}, {12, 2}, {13, 3}})) {}
};

TEST_F(SeatsFull, ALeaverBeforeOccupiedSeatsMovesToTheEndByTheOrderMap)
{
    ASSERT_TRUE(seat());
    ASSERT_EQ(m_adapter->table()->lastPlaceForPlayerWithId(BVPackPeer::kUser)->id(), 4);
    m_game->clear();
    ASSERT_TRUE(m_table->playerDel(12));
    ASSERT_TRUE(waitCall("rootPlayerDelFromPlace"));
    EXPECT_EQ(m_game->m_calls.front(), "rootPlayerDelFromPlace 2 map");
    // The map goes from old seat number to new. Seat 2 was left, so it moves to the end as 4,
    // while 3 becomes 2 and 4 becomes 3. Player 13 is therefore found on seat 2, the user on seat
    // 3, and the empty seat is number 4.
    EXPECT_EQ(m_game->m_lastOrder, (Game::BVPlaceOrder{{1, 1}, {2, 4}, {3, 2}, {4, 3}}));
    ASSERT_EQ(m_model->placeCount(), 4);
    EXPECT_EQ(m_model->placeById(2)->m_user->id(), 13);
    EXPECT_EQ(m_model->placeById(3)->m_user->id(), BVPackPeer::kUser);
    EXPECT_FALSE(m_model->placeById(4)->m_user);
}

TEST_F(SeatsFull, ADepartureCancelsBothTheGameAndTheRoundOffer)
{
    ASSERT_TRUE(seat());
    ASSERT_TRUE(m_table->gameOffer());
    ASSERT_TRUE(m_table->roundOffer());
    // Both offers must have reached the game before the calls are cleared, and the round offer was
    // sent second.
    ASSERT_TRUE(waitCall("rootRoundOffer"));
    m_game->clear();
    ASSERT_TRUE(m_table->playerDel(13));
    ASSERT_TRUE(waitCall("rootRoundBegin"));
    // The order matters: first the departure, then the end of the game offer, then that of the
    // round offer. Each begin call carries its own error code, where a successful call would carry
    // 0.
    EXPECT_EQ(m_game->m_calls, (std::vector<std::string>{"rootPlayerDelFromPlace 3 map", "rootGameBegin 9100001",
                                                         "rootRoundBegin 9100002"}));
    EXPECT_TRUE(m_adapter->adapterMachine()->checkState(S::gameReady));
    EXPECT_FALSE(state(S::roundOffer));
}

class SeatsWatching : public AdapterTest {
protected:
    SeatsWatching() : AdapterTest(config()) {}
    // Static because it runs to build the argument of the base constructor, before any part of the
    // object exists.
    static BVPackPeerTable::Config config()
    {
        auto k = withPlayers({{11, 1}, {12, 2}, {13, 3}});
        k.intention = 2;
        return k;
    }
};

TEST_F(SeatsWatching, TheLastOccupiedSeatLeavesWithoutAMap)
{
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootWatcherEnter"));
    ASSERT_TRUE(m_adapter->isWatcher());
    m_game->clear();
    ASSERT_TRUE(m_table->playerDel(13));
    ASSERT_TRUE(waitCall("rootPlayerDelFromPlace"));
    // No occupied seat follows seat 3, since the user only watches and seat 4 is empty. Nobody has
    // to move up, so the call comes without "map" and seat 3 keeps its index 2 in the model.
    EXPECT_EQ(m_game->m_calls.front(), "rootPlayerDelFromPlace 3");
    EXPECT_EQ(m_model->placeById(3), m_model->place(2));
    EXPECT_FALSE(m_model->placeById(3)->m_user);
}

TEST_F(Seats, ServerMovesThePlayerToTheWatchers)
{
    ASSERT_TRUE(seat());
    m_game->clear();
    // The user didn't ask for this move. The game is still told in the usual order, leaving the
    // seat first and entering as a watcher second, both with error 0.
    ASSERT_TRUE(m_table->push("/player_to_watcher", m_table->tableNode()));
    ASSERT_TRUE(waitCall("rootWatcherEnter"));
    EXPECT_EQ(m_game->m_calls, (std::vector<std::string>{"rootPlayerLeave 0", "rootWatcherEnter 0"}));
    EXPECT_TRUE(m_adapter->isWatcher());
}

TEST_F(Seats, SeatErrorsKeepTheRoleAndReachTheController)
{
    m_table->failNext("/waiter_to_player", 20001);
    ASSERT_TRUE(create());
    ASSERT_TRUE(waitCall("rootPlayerEnter"));
    // The error code takes the place of the 0, and the dash stands where the seat would be, as
    // none was given.
    EXPECT_EQ(m_game->named("rootPlayerEnter").front(), "rootPlayerEnter 20001 -");
    EXPECT_TRUE(m_adapter->isWaiter());
    EXPECT_TRUE(m_adapter->adapterMachine()->checkState(S::error));
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

// Context nodes the server should never send: the adapter logs, keeps its table consistent
// and keeps its role.
TEST_F(SeatsFull, BadContextNodesLeaveAConsistentTable)
{
    ASSERT_TRUE(seat());
    const int32_t places = m_model->placeCount();
    // In turn: no table at all, a table without attributes, a negative seat count with unreadable
    // seat lists and a user without an id, and a huge seat count with empty entries among the
    // states. All go to the same adapter, so each must leave it fit for the next.
    for (const char* text : {"<msg_stc/>", "<msg_stc><table/></msg_stc>",
                             "<msg_stc><table places=\"-3\"><users><user id=\"40\" places=\"9,x\"/>"
                             "<user places=\"\"/></users></table></msg_stc>",
                             "<msg_stc><table places=\"100000\" replace=\"1\"><game state=\";;round_run;\"/></table></msg_stc>"}) {
        m_adapter->parseTableData(Common::BVData::bvDataFromString(text));
        EXPECT_EQ(m_model->placeCount(), places) << text;
        // Occupied and free seats must add up to the total, and each seated user must also be
        // found among the model's players. A half-applied node would break one of the two.
        EXPECT_EQ(m_model->m_placeOccupied, m_model->placeCount() - m_model->m_placeFree) << text;
        for (const auto& p : m_model->m_places)
            EXPECT_TRUE(!p->m_user || m_model->playerById(p->m_user->id())) << text;
        EXPECT_FALSE(m_adapter->adapterMachine()->currentStates().empty()) << text;
    }
    EXPECT_NE(log().find("parseTableData without a table"), std::string::npos);
}

} // namespace
} // namespace BV::Test
