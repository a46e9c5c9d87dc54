/*
 * Checks how long a top list stays fresh, how queries on tops and users reach the request cache,
 * and the list of game handles with their ids. The freshness checks pass explicit times around a
 * stamp, and the query checks read the calls recorded by the fixture's storage as text. The handle
 * tests compare the model's list with the rows declared by the games and with tables written out
 * here. Adding a handle or an id therefore means changing the full table, the counts of 103 and
 * 53, the positions and the id list together.
 */
#include "core/BVGameRows.h"
#include "model/cache/BVGameHandles.h"
#include "model/users/BVMTop.h"
#include "model/users/BVMUser.h"
#include "tests/model/BVModelFixture.h"

#include <algorithm>
#include <set>

using namespace BV::Models;
using BV::Test::ModelTest;

TEST_F(ModelTest, TopFreshness)
{
    // An empty name gives no model, whereas a repeated name gives the same object again.
    EXPECT_EQ(BVMTop::bvTop(""), nullptr);
    auto top = BVMTop::bvTop("top_100");
    EXPECT_EQ(BVMTop::bvTop("top_100"), top);
    // A top that was never filled is in a third state: it is neither valid nor expired, so a
    // caller has to ask isFirst to tell it from an outdated one.
    EXPECT_TRUE(top->isFirst());
    EXPECT_FALSE(top->isValid());
    EXPECT_FALSE(top->isExpire());
    EXPECT_EQ(top->eventInfoName(), "/event/top/info/top_100");
    EXPECT_EQ(top->eventInfoWinName(), "/event/top/win/top_100");

    // The edges below are exact to the millisecond, so they hold only when the stamp set by the
    // next line equals this time.
    const int64_t t = now();
    top->usersSet({BVMTopUser::bvTopUser(BVMUser::bvUser(4), top, 1, -2, 1500.5)});
    // The life is 300000 ms with its end excluded: at t + 299999 the list is still fresh, and at t
    // + 300000 it is expired. Valid and expired swap at the same millisecond, with no gap between
    // them.
    EXPECT_TRUE(top->isValid(t + 299999));
    EXPECT_FALSE(top->isValid(t + 300000));
    EXPECT_TRUE(top->isExpire(t + 300000));
    EXPECT_FALSE(top->isExpire(t + 299999));
    auto row = top->usersGet().front();
    EXPECT_EQ(row->id(), 4);
    EXPECT_EQ(row->top(), top);
    EXPECT_EQ(row->m_move, -2);

    auto rich = BVMTop::bvTop("top_rich");
    // An empty list also counts as loaded and sets the stamp.
    rich->usersWinSet({});
    EXPECT_TRUE(rich->isValid()) << "either list makes the top fresh";
    rich->queryInfo();
    // The comparison covers all recorded calls, so it also shows that creating and filling both
    // tops sent no request.
    EXPECT_EQ(storage->calls, (std::vector<std::string>{"topInfo top_rich"}));
}

TEST_F(ModelTest, QueriesHandTheIdToTheRequestCache)
{
    auto user = BVMUser::bvUser(42);
    user->queryShort();
    user->queryMinimal();
    user->queryCommon();
    user->queryStat();
    user->queryGameStat();
    user->queryGamePersonal();
    user->queryHistory();
    user->queryLocation();
    user->queryAwards();
    user->queryAwardStat();
    user->queryGifts();
    user->queryGiftStat();
    user->queryAlbum();
    // Comparing the whole list checks the names, the id, the order and that every query sent
    // exactly one request.
    EXPECT_EQ(storage->calls,
              (std::vector<std::string>{"userShort 42", "userMinimal 42", "userCommon 42", "userStat 42",
                                        "userGameStat 42", "userGamePersonal 42", "userHistory 42",
                                        "userLocation 42", "userAwardList 42", "userAwardStat 42",
                                        "userGiftList 42", "userGiftStat 42", "userPhotoList 42"}));
    // The album's event name lacks the leading slash and the "event" part that the other two have,
    // so these names cannot be built from one common pattern.
    EXPECT_EQ(user->eventAlbumName(), "user/info/photo_list/42");
    EXPECT_EQ(user->eventPhotoList(), "/event/user/photo/list/42");
    EXPECT_EQ(user->eventHistory(), "/event/user/game/history/42");

    // Without a request cache a query must neither fail nor reach the old storage: the recorded
    // count stays at 13 and a log line names the user.
    BVModelCache::current()->storageSet(nullptr);
    user->queryShort();
    EXPECT_EQ(storage->calls.size(), 13u);
    EXPECT_TRUE(logged("no request cache for user 42"));
}

// The whole table, in its order and with its ids, as the service and the editions expect it:
// most rows come from the games' folders, the rest from the model's own table, and the two meet
// in one order.
TEST_F(ModelTest, GameHandleTableInFull)
{
    // An id of 0 stands for a handle without an id. The order is not alphabetical throughout, for
    // example slots_m3goldbag comes before slots_alaska, so sorting this table would break the
    // comparison.
    const std::vector<std::pair<std::string, int32_t>> want{
        {"bkozel", 0}, {"bkozel2", 103}, {"blackjack_exposure", 0}, {"blackjack_onedeck", 0},
        {"blackjack_sixdeck", 54}, {"blackjack_twodeck", 0}, {"bridge", 0}, {"bura", 104}, {"debertz", 1},
        {"devatka", 3}, {"dicewars", 0}, {"domino_classical", 119}, {"domino_kozel", 19}, {"domino_osel", 22},
        {"durak2_dozavala", 100}, {"durak2_dozavala_offline", 0}, {"durak2_offline", 0}, {"durak2_perevodnoy", 99},
        {"durak2_perevodnoy_offline", 0}, {"durak2_podkidnoy", 98}, {"durak2_teams", 97},
        {"durak2_teams_offline", 0}, {"durak2_teams_p", 107}, {"durak2_teams_p_offline", 0}, {"go", 0},
        {"hearts", 0}, {"joker", 16}, {"kamnozbum", 0}, {"keno_eighty", 0}, {"keno_hundred", 0}, {"krestiki", 0},
        {"liar", 0}, {"monopoly", 0}, {"morboi", 0}, {"nardid", 7}, {"nardik", 6}, {"piramida_amer", 60},
        {"poddavki", 13}, {"poker_caribbean", 0}, {"poker_russian", 0}, {"poker_texas", 0}, {"poker_threecard", 0},
        {"pokers_draw", 0}, {"pokers_draw_tur", 0}, {"pokers_omaha", 0}, {"pokers_stud", 0}, {"pokers_texas", 67},
        {"pokers_texas_tur", 0}, {"pool_8", 68}, {"pool_9", 69}, {"preference", 5}, {"renju", 0}, {"reversi", 0},
        {"roulette_europe", 48}, {"shahmati", 9}, {"shashki", 8}, {"slots_m3goldbag", 72}, {"slots_m3goldbag2", 76},
        {"slots_m3dragon", 81}, {"slots_z3ivazuru", 73}, {"slots_alaska", 93}, {"slots_argonauts", 0},
        {"slots_aztecs", 92}, {"slots_dinosaurus", 0}, {"slots_dragons", 0}, {"slots_fivelines", 0},
        {"slots_fruitmachine", 0}, {"slots_fruitomania", 0}, {"slots_mroute", 0}, {"slots_poker", 0},
        {"slots_rusbath", 0}, {"slots_stripbar", 0}, {"slots_treasuryfind", 89}, {"slots_treasuryisland", 0},
        {"slots_paradise", 123}, {"slots_kingocean", 111}, {"slots_sphinx", 112}, {"slots_wd", 113},
        {"slots_snowqueen", 122}, {"slots_gnomes", 114}, {"slots_maya", 75}, {"slots_mystery", 115},
        {"slots_gusar", 117}, {"slots_piracyattack", 116}, {"slots_pirates", 110}, {"slots_m3modern", 124},
        {"slots_m3xmas", 125}, {"slots_m3elixir", 126}, {"slots_cleo", 127}, {"slots_m3forest", 128},
        {"slots_m3roridu", 129}, {"snooker", 70}, {"thousand", 4}, {"tochki", 0}, {"ugolki", 39},
        {"videopoker_deuceswild", 0}, {"videopoker_jacksorbetter", 0}, {"videopoker_jacksorbetterfive", 0},
        {"videopoker_jokerpoker", 0}, {"videopoker_tensorbetter", 0}, {"xonix", 0}, {"yahtzee", 2}, {"zmeyka", 0},
    };
    // The ids are looked up handle by handle, so the single comparison below covers the list and
    // the lookup together.
    std::vector<std::pair<std::string, int32_t>> have;
    for (const auto& h : BVGameHandles::games())
        have.emplace_back(h, BVGameHandles::gameId(h));
    EXPECT_EQ(have, want);
}

// Each game declares its handles once: no handle in two rows, no id given twice, and every
// handle the service plays stays in the table of handles.
TEST_F(ModelTest, GameRowsNameEachHandleAndIdOnce)
{
    // Both sets collect what has been seen so far; insert reports false in its second member when
    // the value was already there.
    std::set<std::string> handles;
    std::set<int32_t> ids;
    const auto table = BVGameHandles::games();
    for (const auto& row : BV::Common::gameRows()) {
        EXPECT_TRUE(handles.insert(row.handle).second) << row.handle << " declared twice";
        // Rows without an id share the value 0, so 0 is left out of the uniqueness check.
        if (row.id != 0) {
            EXPECT_TRUE(ids.insert(row.id).second) << row.handle << " takes id " << row.id << " again";
        }
        // A row marked as wire must appear exactly once in the list of handles, any other row not
        // at all. Counting also catches a handle that is listed twice, which a plain search would
        // miss.
        EXPECT_EQ(std::count(table.begin(), table.end(), row.handle), row.wire ? 1 : 0) << row.handle;
        // A row that lists places must also give a positive number of chips; rows without places
        // are not held to this.
        if (!row.places.empty()) {
            EXPECT_GT(row.chips, 0) << row.handle;
        }
    }
}

// A handle's id comes from its game's row: the model's own table holds only handles without one.
TEST_F(ModelTest, EveryHandleWithAnIdHasItsGamesRow)
{
    // The check runs in one direction: a handle with id 0 may or may not have a row.
    for (const auto& h : BVGameHandles::games())
        if (BVGameHandles::gameId(h) != 0) {
            EXPECT_TRUE(BV::Common::gameRow(h)) << h << " has an id but no row";
        }
}

TEST_F(ModelTest, GameHandleTable)
{
    // The list is kept as a modifiable copy because the end of the test removes an entry from it.
    auto games = BVGameHandles::games();
    // This must be an assertion: front and back on an empty list are undefined, so the test may
    // not go on with the wrong size.
    ASSERT_EQ(games.size(), 103u);
    EXPECT_EQ(games.front(), "bkozel");
    EXPECT_EQ(games.back(), "zmeyka");
    // Returns the position counted from 0, or the list's size, 103, for a handle that is not
    // there, so a missing handle fails the comparison instead of reading past the end.
    const auto at = [&](const char* h) { return std::find(games.begin(), games.end(), h) - games.begin(); };
    EXPECT_EQ(at("slots_m3goldbag"), 56);
    EXPECT_EQ(at("slots_alaska"), 60);
    EXPECT_EQ(at("poker_texas"), 40);
    EXPECT_EQ(at("pokers_texas"), 46);
    // As many distinct handles as entries means that none is repeated.
    EXPECT_EQ(std::set<std::string>(games.begin(), games.end()).size(), 103u);

    std::set<int32_t> ids;
    for (const auto& h : games)
        if (int32_t id = BVGameHandles::gameId(h))
            ids.insert(id);
    // Ids of 0 were skipped and the set drops repeats, so 53 holds only if no two handles share an
    // id.
    EXPECT_EQ(ids.size(), 53u) << "53 handles with distinct ids";
    EXPECT_EQ(BVGameHandles::gameId("durak2_podkidnoy"), 98);
    EXPECT_EQ(BVGameHandles::gameId("slots_m3roridu"), 129);
    // A listed handle without an id, an empty name and an unknown name all give 0, so the id alone
    // cannot tell whether a handle exists.
    EXPECT_EQ(BVGameHandles::gameId("durak2_offline"), 0);
    EXPECT_EQ(BVGameHandles::gameId(""), 0);
    EXPECT_EQ(BVGameHandles::gameId("chess"), 0);

    games.erase(games.begin());
    EXPECT_EQ(BVGameHandles::games().size(), 103u) << "each call builds a new list";
}

TEST_F(ModelTest, GameIdsOfTheHandles)
{
    // Holds just the handles whose id is not 0. Unlike the full table it does not depend on order,
    // so it still points to the wrong id when the list has been rearranged.
    const std::pair<const char*, int32_t> ids[] = {
        {"bkozel2", 103},
        {"blackjack_sixdeck", 54},
        {"bura", 104},
        {"debertz", 1},
        {"devatka", 3},
        {"domino_classical", 119},
        {"domino_kozel", 19},
        {"domino_osel", 22},
        {"durak2_dozavala", 100},
        {"durak2_perevodnoy", 99},
        {"durak2_podkidnoy", 98},
        {"durak2_teams", 97},
        {"durak2_teams_p", 107},
        {"joker", 16},
        {"nardid", 7},
        {"nardik", 6},
        {"piramida_amer", 60},
        {"poddavki", 13},
        {"pokers_texas", 67},
        {"pool_8", 68},
        {"pool_9", 69},
        {"preference", 5},
        {"roulette_europe", 48},
        {"shahmati", 9},
        {"shashki", 8},
        {"slots_m3goldbag", 72},
        {"slots_m3goldbag2", 76},
        {"slots_m3dragon", 81},
        {"slots_z3ivazuru", 73},
        {"slots_alaska", 93},
        {"slots_aztecs", 92},
        {"slots_treasuryfind", 89},
        {"slots_paradise", 123},
        {"slots_kingocean", 111},
        {"slots_sphinx", 112},
        {"slots_wd", 113},
        {"slots_snowqueen", 122},
        {"slots_gnomes", 114},
        {"slots_maya", 75},
        {"slots_mystery", 115},
        {"slots_gusar", 117},
        {"slots_piracyattack", 116},
        {"slots_pirates", 110},
        {"slots_m3modern", 124},
        {"slots_m3xmas", 125},
        {"slots_m3elixir", 126},
        {"slots_cleo", 127},
        {"slots_m3forest", 128},
        {"slots_m3roridu", 129},
        {"snooker", 70},
        {"thousand", 4},
        {"ugolki", 39},
        {"yahtzee", 2},
    };
    int32_t withId = 0;
    for (const auto& h : BVGameHandles::games())
        withId += BVGameHandles::gameId(h) != 0 ? 1 : 0;
    // The count matches the number of pairs above, so a handle that gains an id without being
    // added there is noticed.
    EXPECT_EQ(withId, 53);
    for (const auto& [handle, id] : ids)
        EXPECT_EQ(BVGameHandles::gameId(handle), id) << handle;
}
