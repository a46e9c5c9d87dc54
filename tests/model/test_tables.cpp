// Tables and their seats: paths, user lists, seating, the two free-place rules, the order of
// seats, copies and the place clocks.
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "tests/model/BVModelFixture.h"

#include <map>

namespace BV::Test {
namespace {

using Models::BVMPlace;
using Models::BVMTable;

// Gives the tests a table with a chosen number of seats, built the way server data builds it.
class Tables : public ModelTest {
protected:
    // A table of `places` empty seats.
    std::shared_ptr<BVMTable> table(int32_t places, const std::string& handle = "durak2_podkidnoy")
    {
        // Room 3 and id 15 are arbitrary here. The constructor takes no seat count, so the places
        // come from the update below.
        auto t = std::make_shared<BVMTable>(handle, 3, 15);
        auto info = Common::BVData::bvData("table");
        info->attrAddInt("places", places);
        info->attrAdd("custom", "");
        info->attrAddBool("observe", true, false);
        t->updateTableModelByXmlData(info);
        return t;
    }
};

TEST_F(Tables, PathFollowsHandleRoomAndId)
{
    // The leading slash is part of the form: the text has to split into four parts, the first of
    // them empty.
    BVMTable t("/pool_8/2/15");
    EXPECT_EQ(t.handle(), "pool_8");
    EXPECT_EQ(t.room(), 2);
    EXPECT_EQ(t.id(), 15);
    t.setPath("pool_8/2/16"); // three parts: nothing changes
    EXPECT_EQ(t.path(), "/pool_8/2/15");
    t.setPath("/pool_8/02/16"); // kept as given
    // The path keeps the text "02" while room() gives the number 2. The next setRoom builds the
    // path anew from its parts, so such spelling is lost then.
    EXPECT_EQ(t.path(), "/pool_8/02/16");
    EXPECT_EQ(t.room(), 2);
    t.setRoom(4);
    EXPECT_EQ(t.path(), "/pool_8/4/16");
    t.setId(9);
    EXPECT_EQ(t.path(), "/pool_8/4/9");
    EXPECT_EQ(BVMTable("durak2_teams", 1, 2).path(), "/durak2_teams/1/2");
    EXPECT_EQ(BVMTable("pool_8", 1, 2).gameId(), 68);
}

// An untouched table has an empty path. One built from unreadable text has an empty handle and
// zeros, which reads "//0/0". clean() leads back to the first of these.
TEST_F(Tables, NewCleanedAndUnreadableTablesStandNowhere)
{
    EXPECT_EQ(BVMTable().path(), "");
    EXPECT_EQ(BVMTable("pool_8/2").path(), "//0/0");
    EXPECT_EQ(BVMTable("x/y").path(), "//0/0");
    EXPECT_EQ(BVMTable("x/y").id(), 0);
    auto t = table(2);
    t->playerAdd(5, 1);
    t->m_wantToQuickPlay = true;
    t->m_wantToWatch = true;
    t->m_bet = 100;
    t->m_observe = false;
    t->convention()->fromString("a=1");
    // Kept to show that clean() empties the convention in place. Holders of the pointer go on
    // seeing the table's current convention.
    auto convention = t->convention();
    t->clean();
    EXPECT_EQ(t->path(), BVMTable().path());
    // The wish for a quick game outlives the cleaning, while the wish to watch is dropped.
    EXPECT_TRUE(t->m_wantToQuickPlay);
    EXPECT_FALSE(t->m_wantToWatch);
    EXPECT_EQ(t->m_wantToPlayOnPlace, -1);
    EXPECT_EQ(t->placeCount(), 0);
    EXPECT_TRUE(t->m_players.empty());
    EXPECT_EQ(t->m_bet, 0);
    // The reset value of m_observe is true, so a cleaned table is not simply zeroed.
    EXPECT_TRUE(t->m_observe);
    EXPECT_EQ(t->convention(), convention);
    EXPECT_TRUE(convention->isCleaned());
}

// Ids count from 1 and positions from 0, so placeById(1) is place(0). With three seats, id 4 and
// position 3 are just past the end and give null.
TEST_F(Tables, PlaceLookupsByPositionAndId)
{
    auto t = table(3);
    EXPECT_EQ(t->placeById(0), nullptr);
    EXPECT_EQ(t->placeById(4), nullptr);
    EXPECT_EQ(t->placeById(1), t->place(0));
    EXPECT_EQ(t->place(3), nullptr);
    EXPECT_EQ(t->lastPlaceForPlayerWithId(7), nullptr);
}

TEST_F(Tables, SeatingOnTwoPlacesKeepsOnePlayer)
{
    auto t = table(3);
    // The higher seat is taken first, so the checks below can tell the order of places from the
    // order of seating.
    ASSERT_TRUE(t->playerAdd(7, 3));
    ASSERT_TRUE(t->playerAdd(7, 1));
    EXPECT_EQ(t->m_players.size(), 1u);
    auto seats = t->placesForPlayerWithId(7);
    ASSERT_EQ(seats.size(), 2u);
    // The seats are returned in table order, not in the order they were taken. The last place is
    // likewise 3, the one furthest on, and not the latest one.
    EXPECT_EQ(seats[0]->id(), 1);
    EXPECT_EQ(t->lastPlaceForPlayerWithId(7)->id(), 3);
    EXPECT_EQ(t->playerByPlaceId(3), Models::BVMUser::bvUser(7));

    // An occupied place, by the same user or another, changes nothing.
    EXPECT_EQ(t->playerAdd(7, 1), nullptr);
    EXPECT_EQ(t->playerAdd(8, 1), nullptr);
    EXPECT_EQ(t->m_players.size(), 1u);
    // Free places are counted by seats, not players: 3 seats less 2 taken leaves 1, although
    // m_players has one entry.
    EXPECT_EQ(t->m_placeFree, 1);

    // Leaving one seat keeps the player in the list. They are removed along with their last seat.
    EXPECT_TRUE(t->playerDelFromPlaceId(7, 1));
    EXPECT_TRUE(t->playerById(7));
    EXPECT_TRUE(t->playerDelFromPlaceId(7, 3));
    EXPECT_FALSE(t->playerById(7));
    EXPECT_EQ(t->m_placeFree, 3);
}

// A seat the server announces for a seated player: it moves them, except at blackjack, whose
// player bets on several boxes.
TEST_F(Tables, AnAnnouncedSeatMovesThePlayerUnlessTheyMayHoldSeveral)
{
    struct Case {
        const char* handle;
        std::vector<int32_t> held;
        int32_t free;
    };
    for (const auto& c : {Case{"durak2_podkidnoy", {1}, 2}, Case{"roulette_europe", {1}, 2},
                          Case{"blackjack_sixdeck", {1, 3}, 1}}) {
        SCOPED_TRACE(c.handle);
        auto t = table(3, c.handle);
        ASSERT_TRUE(t->playerSeat(7, 3));
        // Marks the seat about to be left, so the test can see that a move clears the data there
        // and not just the user.
        t->place(2)->m_userData = Common::BVData::bvData("user");
        // Unlike playerAdd, which would add a second seat, playerSeat gives up the old one first.
        // Place 1 is then held alone and 2 of 3 seats are free; at blackjack 1 and 3 are both held
        // and 1 is free.
        ASSERT_TRUE(t->playerSeat(7, 1));
        std::vector<int32_t> held;
        for (const auto& p : t->placesForPlayerWithId(7))
            held.push_back(p->id());
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(t->m_players.size(), 1u);
        EXPECT_EQ(t->m_placeFree, c.free);
        // At blackjack seat 3 is still held, so its data is not expected to go.
        if (c.held.size() == 1) {
            EXPECT_EQ(t->place(2)->m_userData, nullptr);
        }
        // The place of another player is still refused.
        EXPECT_EQ(t->playerSeat(8, 1), nullptr);
    }
}

TEST_F(Tables, PlayerDelEmptiesEveryPlaceOfThePlayer)
{
    auto t = table(3);
    t->playerAdd(7, 1);
    t->playerAdd(7, 2);
    t->place(0)->m_userData = Common::BVData::bvData("user");
    EXPECT_EQ(t->playerDel(7), Models::BVMUser::bvUser(7));
    EXPECT_EQ(t->place(0)->m_user, nullptr);
    EXPECT_EQ(t->place(0)->m_userData, nullptr);
    EXPECT_EQ(t->place(1)->m_user, nullptr);
    // The second call finds nobody and returns null, so callers can tell whether someone was
    // removed.
    EXPECT_EQ(t->playerDel(7), nullptr);
}

// Waiters may be listed twice, and waiterDel takes out one entry per call. Players may not: adding
// 4 twice without a place returns the same user and leaves one entry.
TEST_F(Tables, ListsAllowDuplicatesAndDeleteTheFirst)
{
    auto t = table(2);
    auto first = t->waiterAdd(4);
    t->waiterAdd(4);
    EXPECT_EQ(t->m_waiters.size(), 2u);
    EXPECT_EQ(first, Models::BVMUser::bvUser(4)); // the cached user, never a copy
    EXPECT_EQ(t->waiterDel(4), first);
    EXPECT_EQ(t->m_waiters.size(), 1u);
    EXPECT_EQ(t->playerAdd(4), t->playerAdd(4));
    EXPECT_EQ(t->m_players.size(), 1u);
    t->watcherAdd(9);
    // user() searches the watchers too, not just the seated players.
    EXPECT_EQ(t->user(9), Models::BVMUser::bvUser(9));
    EXPECT_EQ(t->user(10), nullptr);
    EXPECT_EQ(t->waiter(1), nullptr);
}

TEST_F(Tables, FreePlacesAfterASeatChangeAreNotClamped)
{
    auto t = table(2);
    t->playerAdd(1, 1);
    t->exiterAdd(2);
    t->exiterAdd(3);
    // People on their way out still count as occupying: 1 player and 2 exiters make 3, and 2 seats
    // less 3 gives -1. Code that reads m_placeFree has to cope with a negative value.
    EXPECT_EQ(t->m_placeFree, -1);
    EXPECT_EQ(t->m_placeOccupied, 3);
    t->exiterDel(3);
    EXPECT_EQ(t->m_placeFree, 0);
}

TEST_F(Tables, ChangeOrderMovesSeatsAndRenumbers)
{
    auto t = table(4);
    t->playerAdd(11, 1);
    t->playerAdd(12, 2);
    t->playerAdd(13, 3);
    t->playerAdd(14, 4);
    // The leaving place 2 goes last, the others keep their order.
    const std::map<int32_t, int32_t> order{{1, 1}, {2, 4}, {3, 2}, {4, 3}};
    // The map goes from old place id to new. User 12 moves from 2 to 4, 13 from 3 to 2 and 14 from
    // 4 to 3, which gives 11, 13, 14, 12.
    t->changeOrder(&order);
    std::vector<int32_t> users;
    for (int32_t i = 0; i < 4; ++i) {
        // The ids are renumbered after the move, so that id stays position + 1.
        EXPECT_EQ(t->place(i)->id(), i + 1);
        users.push_back(t->place(i)->m_user->id());
    }
    EXPECT_EQ(users, (std::vector<int32_t>{11, 13, 14, 12}));
    // A null map is accepted as well.
    t->changeOrder(nullptr);
}

TEST_F(Tables, ChangeOrderRefusesAMapThatIsNoPermutation)
{
    auto t = table(3);
    t->playerAdd(11, 1);
    // The four maps fail in different ways: two places go to 2, place 3 has no entry, the target 4
    // does not exist, and the key 9 is no place of the table.
    for (const auto& order : std::vector<std::map<int32_t, int32_t>>{
             {{1, 2}, {2, 2}, {3, 1}}, {{1, 1}, {2, 2}}, {{1, 1}, {2, 2}, {3, 4}}, {{1, 1}, {2, 3}, {9, 2}}}) {
        t->changeOrder(&order);
        // A refused map must change nothing at all. Applying the first one halfway would already
        // have moved user 11 off place 1.
        EXPECT_EQ(t->place(0)->m_user->id(), 11);
        EXPECT_EQ(t->place(2)->id(), 3);
    }
    EXPECT_TRUE(logged("change order refused"));
}

TEST_F(Tables, SwapPlaceExchangesIdsAndPositions)
{
    auto t = table(3);
    auto a = t->place(0);
    auto c = t->place(2);
    // Ids and positions change together, so the rule that id is position + 1 still holds after the
    // swap.
    EXPECT_TRUE(t->swapPlace(a, c));
    EXPECT_EQ(a->id(), 3);
    EXPECT_EQ(t->place(2), a);
    EXPECT_EQ(t->place(0), c);
    // The new place has id 1, as a seat of the table does, but it is another object. Membership
    // goes by the object, not by the id.
    EXPECT_FALSE(t->swapPlace(a, std::make_shared<BVMPlace>(1)));
}

TEST_F(Tables, CopySharesUsersButNotPlaces)
{
    auto t = table(2);
    t->playerAdd(5, 1);
    t->place(0)->setCurrentTurnTime(12);
    // 12000 ms less 655 leaves 11345 ms. The copied place starts from whole seconds, so it shows
    // 11000.
    t->place(0)->reduceCurrentTurnTimer(655); // 11 345 ms
    t->place(0)->m_userData = Common::BVData::bvData("user");
    t->m_gameNode = Common::BVData::bvData("game");
    t->convention()->fromString("a=1");
    BVMTable copy(*t);
    EXPECT_EQ(copy.path(), t->path());
    EXPECT_EQ(copy.m_players[0], t->m_players[0]);
    EXPECT_EQ(copy.place(0)->currentTurnTimeMs(), 11000);
    EXPECT_EQ(copy.place(0)->m_userData, nullptr);
    ASSERT_TRUE(copy.m_gameNode);
    // The game node is duplicated, so changing one table's node leaves the other's alone. The user
    // data of a place is not carried over.
    EXPECT_NE(copy.m_gameNode, t->m_gameNode);
    EXPECT_TRUE(copy.convention()->isCleaned());
    // The copy has its own empty convention that points back to the copy. A pointer to the source
    // table would dangle once that table was gone.
    EXPECT_EQ(copy.convention()->table(), &copy);
    copy.place(0)->m_user = Models::BVMUser::bvUser(6);
    EXPECT_EQ(t->place(0)->m_user->id(), 5);
}

TEST_F(Tables, RoomOfATableIsNew)
{
    BVMTable t("pool_8", 2, 15);
    auto room = t.roomModel();
    EXPECT_EQ(room->m_handle, "pool_8");
    // The room is built from the table's handle and room number alone, so its name is empty.
    EXPECT_EQ(room->id(), 2);
    EXPECT_TRUE(room->m_name.empty());
}

// ---- Place clocks

TEST_F(Tables, PlaceClocksKeepASmallOvershoot)
{
    BVMPlace p(1);
    p.setCurrentTurnTime(30);
    EXPECT_EQ(p.currentTurnTimeMs(), 30000);
    // 500 ms remain, which is 0 in whole seconds: currentTurnTime can read 0 while the clock is
    // still running.
    p.reduceCurrentTurnTimer(29500);
    EXPECT_EQ(p.currentTurnTimeMs(), 500);
    EXPECT_EQ(p.currentTurnTime(), 0);
    // 500 less 1499 gives -999. An overshoot of less than a second is kept in the milliseconds,
    // while the seconds read 0.
    p.reduceCurrentTurnTimer(1499);
    EXPECT_EQ(p.currentTurnTimeMs(), -999);
    EXPECT_EQ(p.currentTurnTime(), 0);
    // One more millisecond makes it -1000, a full second over, and the clock is set to 0. The game
    // clock does the same below, where 1000 less 5000 is far past that limit.
    p.reduceCurrentTurnTimer(1);
    EXPECT_EQ(p.currentTurnTimeMs(), 0);
    p.setCurrentGameTime(1);
    p.reduceCurrentGameTimer(5000);
    EXPECT_EQ(p.currentGameTimeMs(), 0);
}

TEST_F(Tables, PlaceCopyCutsToWholeSeconds)
{
    BVMPlace p(2, Models::BVMUser::bvUser(3));
    p.setUpCurrentTurnTimerAndGameTimer(13, 20);
    p.reduceCurrentTurnTimer(655);
    p.m_running = true;
    p.m_placeData = Common::BVData::bvData("place");
    BVMPlace copy(p);
    // 13000 less 655 is 12345 ms, cut to 12000 in the copy. The game clock is at whole seconds
    // already and stays 20000.
    EXPECT_EQ(copy.currentTurnTimeMs(), 12000);
    EXPECT_EQ(copy.currentGameTimeMs(), 20000);
    EXPECT_TRUE(copy.m_running);
    EXPECT_EQ(copy.m_user, p.m_user);
    EXPECT_EQ(copy.m_placeData, nullptr);
    // Takes off 12690 ms from the 12345 left, which gives -345. The cut to whole seconds turns
    // that overshoot into 0 in the copy.
    p.reduceCurrentTurnTimer(12345 - 655 + 1000);
    EXPECT_EQ(BVMPlace(p).currentTurnTimeMs(), 0);
}

TEST_F(Tables, PlaceClearsAndOwnSeat)
{
    BVMPlace p(1, Models::BVMUser::bvUser(3));
    // Sets the allowed times m_turnTime and m_gameTime, which are separate from the running
    // clocks.
    p.setUpTurnTimerAndGameTimer(20, 300);
    p.m_running = true;
    // Stops the clocks and the running mark but keeps the allowed times, so a next turn can start
    // from them.
    p.clearCurrentTimers();
    EXPECT_EQ(p.m_turnTime, 20);
    EXPECT_EQ(p.m_gameTime, 300);
    EXPECT_EQ(p.currentTurnTimeMs(), 0);
    EXPECT_FALSE(p.m_running);
    // Whether a seat is one's own depends on the host's current user, here set to the seated user
    // 3.
    host->user = 3;
    EXPECT_TRUE(p.isMyPlace());
    // Also clears the allowed times, yet leaves the user seated. It takes clear() to empty the
    // seat, after which it is no longer one's own.
    p.clearAllTimers();
    EXPECT_EQ(p.m_turnTime, 0);
    EXPECT_TRUE(p.m_user);
    p.clear();
    EXPECT_FALSE(p.isMyPlace());
}

} // namespace
} // namespace BV::Test
