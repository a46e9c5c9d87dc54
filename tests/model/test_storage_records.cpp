// The request cache's record replies against the scripted peer: the user record lists, the
// details of received awards and photos, top failures, deletion, and answers that come after
// the cache is gone.

#include "model/users/BVMAward.h"
#include "model/users/BVMTop.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserAwardStat.h"
#include "model/users/BVMUserGameStat.h"
#include "model/users/BVMUserGift.h"
#include "model/users/BVMUserPhoto.h"
#include "tests/model/BVStorageFixture.h"

namespace BV::Test {

using Models::BVMUser;

namespace {

// The lambda keeps its own copy of inner, because the peer runs it when a command arrives, after
// the caller's temporary string is gone. The body is wrapped by ok() for the command at hand, so
// one script can serve several requests on the path.
void answer(BVPackPeer& peer, const std::string& path, const std::string& inner)
{
    peer.respond(path, [inner](const BVPackPeer::Command& c) { return BVPackPeer::ok(c, inner); });
}

// Scripts an error in place of a body. The tests choose a code and then expect the same number in
// the events of the ids that were asked.
void fail(BVPackPeer& peer, const std::string& path, int32_t code)
{
    peer.respond(path, [code](const BVPackPeer::Command& c) { return BVPackPeer::error(c, code); });
}

} // namespace

TEST_F(StorageTest, RecordListsFillTheirUsers)
{
    answer(peer, "/user/award/list", "<users><user id=\"5\"><awards><a id=\"501\"/><a id=\"502\"/></awards></user></users>");
    answer(peer, "/user/gift/list", "<users><user id=\"5\"><gifts><g id=\"601\"/></gifts></user></users>");
    answer(peer, "/user/photo/list", "<users><user id=\"5\"><photos><p id=\"701\"/><p id=\"702\"/></photos></user></users>");
    answer(peer, "/user/info/game/stat",
           "<users><user id=\"5\"><opponents><o id=\"9\" game_id=\"98\" score=\"2.5\" game_count=\"4\" balance=\"-30\" "
           "last=\"2023-04-01 10:00:00\"/></opponents></user></users>");
    answer(peer, "/user/award/stat",
           "<users><user id=\"5\"><awards><a id=\"14\" game_id=\"98\" count=\"2\"/></awards></user></users>");
    const std::vector<std::string> names = {"/event/user/award/list/5", "/event/user/gift/list/5",
                                            "/event/user/photo/list/5", "/event/user/game/stat/5",
                                            "/event/user/award/stat/5"};
    // Listening comes before the requests: an event raised earlier would not be recorded, and a
    // list that is already fresh is answered inside the call itself.
    listen(names);
    storage->userAwardList(5);
    storage->userGiftList(5);
    storage->userPhotoList(5);
    storage->userGameStat(5);
    storage->userAwardStat(5);
    // The five requests go to five paths, but the cycle names just one. Waiting for each event by
    // name in the loop below makes the order of the answers irrelevant.
    cycle("/user/gift/list");
    for (const auto& name : names) {
        ASSERT_TRUE(waitEvents(name)) << name;
        EXPECT_EQ(codes(name), std::vector<int64_t>{0}) << name;
    }
    auto u = BVMUser::bvUser(5);
    ASSERT_TRUE(u->awardList());
    // An ASSERT, because the next check reads index 1 and a shorter list would be read past its
    // end. That index holds 502, so the order of the answer is kept.
    ASSERT_EQ(u->awardList()->size(), 2u);
    EXPECT_EQ((*u->awardList())[1]->id(), 502);
    ASSERT_TRUE(u->giftList());
    EXPECT_EQ(u->giftList()->size(), 1u);
    ASSERT_EQ(u->photoList().size(), 2u);
    EXPECT_EQ(u->photoCount(), 2);
    // The opponents are found by user id first, here 9, and their games by game_id, here 98.
    auto versus = u->userGameFind(9);
    ASSERT_TRUE(versus);
    ASSERT_TRUE(versus->m_games.count(98));
    EXPECT_EQ(versus->m_games[98]->m_gameCount, 4);
    EXPECT_EQ(versus->m_games[98]->m_balance, -30);
    EXPECT_TRUE(u->isValid(BVMUser::dataGameStatList));
    // The award record is looked up by its game_id 98, not by its own id 14. A count of 2 still
    // makes a single entry in m_awards.
    ASSERT_TRUE(u->userAwardFind(98));
    EXPECT_EQ(u->userAwardFind(98)->m_awards.size(), 1u);
    EXPECT_TRUE(u->isValid(BVMUser::dataAwardStat));
    // The lists are fresh: asked again, they answer at once.
    storage->userAwardList(5);
    // There is no cycle and no wait between the call and this check, so the second 0 must have
    // been raised before userAwardList returned.
    EXPECT_EQ(codes("/event/user/award/list/5"), (std::vector<int64_t>{0, 0}));
}

TEST_F(StorageTest, GamePersonalStaysStaleAndAsksTheServerAgain)
{
    peer.serveUsers({{5, "nick=\"a\""}});
    listen({"/event/user/game/personal/5"});
    storage->userGamePersonal(5);
    cycle("/user/info/game/personal");
    ASSERT_TRUE(waitEvents("/event/user/game/personal/5"));
    storage->userGamePersonal(5);
    // The first answer does not make this data fresh, so the second call queues the id again
    // instead of answering. The single queued entry is that second request; the first has already
    // left the queue.
    EXPECT_EQ(storage->queued(Q::queueGamePersonal), 1u);
}

// Two ids are asked and the answer lists just 41. Id 40 has an object beforehand and is left out
// of the answer, while 41 is first created from it.
TEST_F(StorageTest, ReceivedAwardDetailsAnswerListedAndLeftOutIds)
{
    answer(peer, "/user/award/info", "<awards><award id=\"41\" award_id=\"14\" user_to=\"5\" price=\"30\"/></awards>");
    auto u = BVMUser::bvUser(5);
    auto left = storage->userAward(40, u);
    // For 41 there is no object to ask for its event name yet, so the name is spelled out.
    listen({left->eventInfoName(), "/user/info/award_info/41"});
    storage->userAwardInfo(40);
    storage->userAwardInfo(41);
    cycle("/user/award/info");
    ASSERT_TRUE(waitEvents(left->eventInfoName()));
    // Listed ids are announced before the ones left out, although 40 was asked first. That is why
    // waiting for the event of 40 is enough for both.
    EXPECT_EQ(names(), (std::vector<std::string>{"/user/info/award_info/41", left->eventInfoName()}));
    // An id left out of a successful answer still gets code 0, so its listener is not kept
    // waiting.
    EXPECT_EQ(codes(left->eventInfoName()), std::vector<int64_t>{0});
    auto filled = storage->userAwardFind(41);
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->m_price, 30);
    ASSERT_TRUE(filled->m_award);
    // The record keeps its own id 41, while award_id 14 selects the award it points to.
    EXPECT_EQ(filled->m_award->id(), 14);
}

TEST_F(StorageTest, PhotoDetailsGoOutAtOnceAndFailureLeavesTheAlbum)
{
    auto u = BVMUser::bvUser(5);
    auto photo = storage->userPhoto(801, u);
    listen({photo->eventInfoName()});

    fail(peer, "/user/photo/info", 2);
    storage->userPhotoInfo(801); // no queue: sent without a cycle
    ASSERT_TRUE(waitEvents(photo->eventInfoName()));
    // The command carries the session's own user in "user" and the photo in "about", although the
    // photo belongs to user 5.
    EXPECT_TRUE(peer.commands("/user/photo/info")[0].text.find("<photos user=\"" + std::to_string(BVPackPeer::kUser) +
                                                               "\" about=\"801\"/>") != std::string::npos);
    EXPECT_EQ(codes(photo->eventInfoName()), std::vector<int64_t>{2});
    // The photo object already exists in the cache, yet a failed answer does not put it into the
    // owner's list.
    EXPECT_TRUE(u->photoList().empty());

    // Replaces the scripted failure on the same path, so the second request gets a body.
    answer(peer, "/user/photo/info", "<photos><photo id=\"801\" user=\"5\" title=\"Sea\" file=\"ab_801.jpg\"/></photos>");
    storage->userPhotoInfo(801);
    // Recorded events add up, so this waits for two. Waiting for one would return at once on the
    // earlier failure and the checks could run too soon.
    ASSERT_TRUE(waitEvents(photo->eventInfoName(), 2));
    EXPECT_EQ(codes(photo->eventInfoName()), (std::vector<int64_t>{2, 0}));
    ASSERT_EQ(u->photoList().size(), 1u);
    EXPECT_EQ(u->photoList()[0]->title(), "Sea");
}

// The three paths fail with three different codes, so each code shows which request an event came
// from.
TEST_F(StorageTest, TopFailuresReachTheListsTheyWereFor)
{
    fail(peer, "/top/userrich", 6);
    fail(peer, "/top/userrategame", 8);
    fail(peer, "/top/userwingame", 7);
    auto rich = storage->top("top_rich");
    auto game = storage->top("durak2_podkidnoy");
    listen({rich->eventInfoName(), rich->eventInfoWinName(), game->eventInfoName(), game->eventInfoWinName()});
    storage->topInfo("top_rich");
    storage->topInfo("durak2_podkidnoy");
    cycle("/top/userwingame");
    ASSERT_TRUE(waitEvents(game->eventInfoWinName()));
    // Four names are listened to but three events are expected: "top_rich" is told through its win
    // event alone, while the game top is told once for its ratings and once for its wins.
    EXPECT_EQ(names(), (std::vector<std::string>{rich->eventInfoWinName(), game->eventInfoName(),
                                                 game->eventInfoWinName()}));
    EXPECT_EQ(codes(rich->eventInfoWinName()), std::vector<int64_t>{6});
    EXPECT_EQ(codes(game->eventInfoName()), std::vector<int64_t>{8});
    EXPECT_EQ(codes(game->eventInfoWinName()), std::vector<int64_t>{7});
    // Failed answers also have to clear their pending names.
    EXPECT_EQ(storage->pending(Q::queueTop), 0u);
    EXPECT_TRUE(game->usersGet().empty());
}

TEST_F(StorageTest, DeletingAReceivedGiftAnnouncesTheList)
{
    auto u = BVMUser::bvUser(5);
    auto gift = storage->userGift(90, u);
    gift->setUserTo(u);
    u->setGiftList({gift});
    listen({u->eventGiftList()});
    storage->userGiftDel(90);
    // Checked with no cycle or wait: the list event is raised within userGiftDel itself.
    EXPECT_EQ(codes(u->eventGiftList()), std::vector<int64_t>{0});
    // The list stays present but empty, which differs from a list that was not loaded.
    EXPECT_TRUE(u->giftList()->empty());
    storage->userGiftDel(91); // not cached: nothing
    EXPECT_EQ(events->m_items.size(), 1u);
}

TEST_F(StorageTest, AnswerAfterTheCacheIsGoneIsDropped)
{
    // The request reaches the peer but gets no automatic reply, which lets the test destroy the
    // cache while the answer is still due.
    peer.holdPath("/user/info/short");
    listen({"/event/user/short/7"});
    storage->userShort(7);
    cycle("/user/info/short");
    storage->destroy();
    // Taken as a copy, so that the reply can be built for exactly this command.
    const auto held = peer.commands("/user/info/short")[0];
    ASSERT_TRUE(peer.send(BVPackPeer::ok(held, "<users><user id=\"7\" nick=\"x\"/></users>")));
    // Makes the client read the late answer before the checks. Without it the zero count would
    // hold merely because the answer had not arrived yet.
    ASSERT_TRUE(client.readThrough(peer));
    EXPECT_EQ(events->count("/event/user/short/7"), 0u);
    EXPECT_FALSE(BVMUser::bvUser(7)->nick().has_value());
}

} // namespace BV::Test
