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
    EXPECT_EQ(BVMTop::bvTop(""), nullptr);
    auto top = BVMTop::bvTop("top_100");
    EXPECT_EQ(BVMTop::bvTop("top_100"), top);
    EXPECT_TRUE(top->isFirst());
    EXPECT_FALSE(top->isValid());
    EXPECT_FALSE(top->isExpire());
    EXPECT_EQ(top->eventInfoName(), "/event/top/info/top_100");
    EXPECT_EQ(top->eventInfoWinName(), "/event/top/win/top_100");

    const int64_t t = now();
    top->usersSet({BVMTopUser::bvTopUser(BVMUser::bvUser(4), top, 1, -2, 1500.5)});
    EXPECT_TRUE(top->isValid(t + 299999));
    EXPECT_FALSE(top->isValid(t + 300000));
    EXPECT_TRUE(top->isExpire(t + 300000));
    EXPECT_FALSE(top->isExpire(t + 299999));
    auto row = top->usersGet().front();
    EXPECT_EQ(row->id(), 4);
    EXPECT_EQ(row->top(), top);
    EXPECT_EQ(row->m_move, -2);

    auto rich = BVMTop::bvTop("top_rich");
    rich->usersWinSet({});
    EXPECT_TRUE(rich->isValid()) << "either list makes the top fresh";
    rich->queryInfo();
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
    EXPECT_EQ(storage->calls,
              (std::vector<std::string>{"userShort 42", "userMinimal 42", "userCommon 42", "userStat 42",
                                        "userGameStat 42", "userGamePersonal 42", "userHistory 42",
                                        "userLocation 42", "userAwardList 42", "userAwardStat 42",
                                        "userGiftList 42", "userGiftStat 42", "userPhotoList 42"}));
    EXPECT_EQ(user->eventAlbumName(), "user/info/photo_list/42");
    EXPECT_EQ(user->eventPhotoList(), "/event/user/photo/list/42");
    EXPECT_EQ(user->eventHistory(), "/event/user/game/history/42");

    BVModelCache::current()->storageSet(nullptr);
    user->queryShort();
    EXPECT_EQ(storage->calls.size(), 13u);
    EXPECT_TRUE(logged("no request cache for user 42"));
}

TEST_F(ModelTest, GameHandleTable)
{
    auto games = BVGameHandles::games();
    ASSERT_EQ(games.size(), 103u);
    EXPECT_EQ(games.front(), "bkozel");
    EXPECT_EQ(games.back(), "zmeyka");
    const auto at = [&](const char* h) { return std::find(games.begin(), games.end(), h) - games.begin(); };
    EXPECT_EQ(at("slots_m3goldbag"), 56);
    EXPECT_EQ(at("slots_alaska"), 60);
    EXPECT_EQ(at("poker_texas"), 40);
    EXPECT_EQ(at("pokers_texas"), 46);
    EXPECT_EQ(std::set<std::string>(games.begin(), games.end()).size(), 103u);

    std::set<int32_t> ids;
    for (const auto& h : games)
        if (int32_t id = BVGameHandles::gameId(h))
            ids.insert(id);
    EXPECT_EQ(ids.size(), 53u) << "53 handles with distinct ids";
    EXPECT_EQ(BVGameHandles::gameId("durak2_podkidnoy"), 98);
    EXPECT_EQ(BVGameHandles::gameId("slots_m3roridu"), 129);
    EXPECT_EQ(BVGameHandles::gameId("durak2_offline"), 0);
    EXPECT_EQ(BVGameHandles::gameId(""), 0);
    EXPECT_EQ(BVGameHandles::gameId("chess"), 0);

    games.erase(games.begin());
    EXPECT_EQ(BVGameHandles::games().size(), 103u) << "each call builds a new list";
}

TEST_F(ModelTest, GameIdsOfTheHandles)
{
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
    EXPECT_EQ(withId, 53);
    for (const auto& [handle, id] : ids)
        EXPECT_EQ(BVGameHandles::gameId(handle), id) << handle;
}
