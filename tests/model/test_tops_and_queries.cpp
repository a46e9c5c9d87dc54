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
