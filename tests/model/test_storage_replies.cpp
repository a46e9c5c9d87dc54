// The request cache's replies against the scripted peer: what each answer fills, the codes
// of failed and incomplete answers, listeners that ask again from their handlers, and the
// failures that must not be stored as fresh answers.

#include "model/users/BVMAward.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMTop.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserGift.h"
#include "model/users/BVMUserHistory.h"
#include "model/users/BVMUserStat.h"
#include "tests/model/BVStorageFixture.h"

namespace BV::Test {

using Models::BVMUser;

namespace {

// Answers every command of the path with the code.
void fail(BVPackPeer& peer, const std::string& path, int32_t code)
{
    peer.respond(path, [code](const BVPackPeer::Command& c) { return BVPackPeer::error(c, code); });
}

// The body is the same whatever ids the command asks for. Tests use this to leave out an asked id
// or to list one that nobody asked for.
void answer(BVPackPeer& peer, const std::string& path, const std::string& inner)
{
    peer.respond(path, [inner](const BVPackPeer::Command& c) { return BVPackPeer::ok(c, inner); });
}

// Asks again from inside its handler.
struct Asker : Common::BVObject {
    Asker() : BVObject("Asker") {}
    std::shared_ptr<Models::BVStorage> storage;
    int32_t id = 0;
    int calls = 0;
    // The counter is raised before asking, because a fresh user is answered inside userShort and
    // this handler then runs again, nested in the first call. The second entry sees 2 and does not
    // ask again, which ends the recursion.
    void onShort(const Common::BVEventPtr&)
    {
        if (++calls == 1)
            storage->userShort(id);
    }
};

} // namespace

TEST_F(StorageTest, FailedRequestGivesEveryAskedUserItsCodeAndFillsNothing)
{
    fail(peer, "/user/info/short", 3);
    // Both event names are listened to for both users, so the order check below covers all four
    // events.
    listen({"/event/user/short/5", "/event/user/update/5", "/event/user/short/9", "/event/user/update/9"});
    storage->userShort(5);
    storage->userShort(9);
    cycle("/user/info/short");
    // The update event of 9 is the last of the four, so once it is in the whole sequence can be
    // compared.
    ASSERT_TRUE(waitEvents("/event/user/update/9"));
    // A user's short and update events come as a pair before the next user's, and the users follow
    // the order in which they were asked.
    EXPECT_EQ(names(), (std::vector<std::string>{"/event/user/short/5", "/event/user/update/5",
                                                 "/event/user/short/9", "/event/user/update/9"}));
    for (const auto& item : events->m_items)
        EXPECT_EQ(item.error, 3) << item.name;
    EXPECT_FALSE(BVMUser::bvUser(5)->nick().has_value());
    // A failure must clear the pending names as an answer does.
    EXPECT_EQ(storage->pending(Q::queueShort), 0u);
    EXPECT_NE(client.log().find("short query failed, error = 3"), std::string::npos);
}

// User 5 is asked for, but the answer holds just user 12. The cache goes by the ids in the answer,
// so 12 is filled and announced even without a request.
TEST_F(StorageTest, UnaskedUserInTheAnswerIsFilledAndAnnounced)
{
    answer(peer, "/user/info/list", "<users><user id=\"12\" nick=\"Z\" online=\"yes\" rating=\"1523.7\"/></users>");
    listen({"/event/user/minimal/12", "/event/user/minimal/5"});
    storage->userMinimal(5);
    cycle("/user/info/list");
    ASSERT_TRUE(waitEvents("/event/user/minimal/5"));
    EXPECT_EQ(codes("/event/user/minimal/12"), std::vector<int64_t>{0});
    // Here an asked user who is left out of the answer gets code 1. The detail requests for gifts
    // and received awards report 0 in the same situation.
    EXPECT_EQ(codes("/event/user/minimal/5"), std::vector<int64_t>{1});
    auto z = BVMUser::bvUser(12);
    EXPECT_TRUE(z->online());
    // The fraction is cut off, not rounded: 1523.7 gives 1523, where rounding would give 1524.
    EXPECT_EQ(z->rating(), 1523);
    EXPECT_TRUE(z->firstMinimalLoaded);
}

TEST_F(StorageTest, ListenerAsksAgainFromItsHandler)
{
    peer.serveUsers({{5, "nick=\"a\""}});
    auto fresh = std::make_shared<Asker>();
    auto missing = std::make_shared<Asker>();
    // The pairs hold copies of the shared pointers, so what the loop sets is set on the same two
    // askers that are checked later.
    for (auto [asker, id] : {std::pair{fresh, 5}, std::pair{missing, 9}}) {
        asker->storage = storage;
        asker->id = id;
        asker->create();
        // Signed before the first request, since the handler has to see the first event for its
        // user.
        asker->eventSign("/event/user/short/" + std::to_string(id), &Asker::onShort);
    }
    storage->userShort(5);
    storage->userShort(9);
    cycle("/user/info/short");
    // Waits for the asker of 9 alone. The check on fresh that follows relies on 5 having been
    // announced before 9.
    ASSERT_TRUE(client.pump([&] { return missing->calls >= 1; }));
    // 5 is fresh: its handler's call was answered at once. 9 is still stale: queued anew.
    EXPECT_EQ(fresh->calls, 2);
    // One call and no more: the request made inside the handler found 9 still stale, so it raised
    // no event of its own.
    EXPECT_EQ(missing->calls, 1);
    // Both counts belong to the request made from the handler. The finished request must have been
    // cleared before the listeners were told, or the new one could be lost or counted with it.
    EXPECT_EQ(storage->queued(Q::queueShort), 1u);
    EXPECT_EQ(storage->pending(Q::queueShort), 1u);
    // Ends the subscriptions while both askers still exist.
    fresh->eventUnsignAll();
    missing->eventUnsignAll();
}

TEST_F(StorageTest, CommonTakesTheCityNameOfTheLanguage)
{
    // Each asked id gets both city names, so nothing but the host's language can decide which is
    // stored. The ru name travels percent-encoded and is expected as the two raw bytes D0 9C.
    peer.respond("/user/info/common", [](const BVPackPeer::Command& c) {
        std::string out = "<users>";
        for (int32_t id : BVPackPeer::aboutOf(c))
            out += "<user id=\"" + std::to_string(id) +
                   "\" rate_fun=\"-12.9\" place_city_ru=\"%D0%9C\" place_city_en=\"Moscow\"/>";
        return BVPackPeer::ok(c, out + "</users>");
    });
    struct Case {
        int32_t id;
        const char* language;
        const char* city;
    };
    size_t n = 0;
    // Each language gets its own user id. A repeated id would already be fresh from the first case
    // and might be answered without a new request.
    for (auto [id, language, city] : {Case{6, "en", "Moscow"}, Case{7, "ru", "\xD0\x9C"}}) {
        host->m_language = language;
        const std::string event = "/event/user/common/" + std::to_string(id);
        listen({event});
        storage->userCommon(id);
        // The second argument is the running number of requests on this path: 1 for "en" and 2 for
        // "ru".
        cycle("/user/info/common", ++n);
        ASSERT_TRUE(waitEvents(event)) << language;
        EXPECT_EQ(BVMUser::bvUser(id)->cityGeoName(), city) << language;
        // Cut toward zero: -12.9 gives -12, where rounding down would give -13.
        EXPECT_EQ(BVMUser::bvUser(id)->rating(), -12);
    }
}

// The answer holds one game, but the list ends up with a record for every game the cache knows, so
// readers can look up games that the user has not played.
TEST_F(StorageTest, StatMakesEveryGameRecordForAnotherUser)
{
    answer(peer, "/user/info/stat",
           "<users><user id=\"8\"><games><game id=\"5\" rate=\"1200.5\" win=\"3\" loss=\"1\"/></games></user>"
           "</users>");
    listen({"/event/user/stat/8"});
    storage->userStat(8);
    cycle("/user/info/stat");
    ASSERT_TRUE(waitEvents("/event/user/stat/8"));
    auto& list = BVMUser::bvUser(8)->statList();
    EXPECT_EQ(list.size(), 53u);
    // count looks without changing the list, and the reads through [] below need the record to be
    // there, since they go straight through its pointer.
    ASSERT_TRUE(list.count(5));
    EXPECT_DOUBLE_EQ(list[5]->m_rate, 1200.5);
    EXPECT_EQ(list[5]->m_win, 3);
    EXPECT_EQ(list[5]->m_lose, 1);
    // Game 98 is not in the answer. Its record exists all the same and has zero wins.
    EXPECT_EQ(list[98]->m_win, 0);
}

TEST_F(StorageTest, HistoryReadsThePlayersEntry)
{
    // The user id comes as "17:3", and the part before the colon decides whose history is filled.
    // Both the event and the lookup below use plain 17.
    answer(peer, "/user/info/game",
           "<users><user id=\"17:3\"><games><game log_id=\"L1\" id=\"98\">"
           "<p id=\"17\" start_time=\"2023-04-01 18:30:05\" bet=\"250\" win=\"-150\" result=\"3\"/>"
           "<p id=\"4\" result=\"1\"/></game></games></user></users>");
    listen({"/event/user/game/history/17"});
    storage->userHistory(17);
    cycle("/user/info/game");
    ASSERT_TRUE(waitEvents("/event/user/game/history/17"));
    EXPECT_EQ(codes("/event/user/game/history/17"), std::vector<int64_t>{0});
    auto history = BVMUser::bvUser(17)->historyList()[0];
    ASSERT_TRUE(history);
    ASSERT_EQ(history->m_games.size(), 1u);
    const auto& game = *history->m_games[0];
    // start_time is split at the space into a date and a time.
    EXPECT_EQ(game.m_date, "2023-04-01");
    EXPECT_EQ(game.m_time, "18:30:05");
    // The amounts are divided by 100 and cut toward zero: 250 gives 2, and -150 gives -1 rather
    // than -2.
    EXPECT_EQ(game.m_bet, 2);
    EXPECT_EQ(game.m_win, -1);
    // Both p entries count as players of the game, but just user 4, with result 1, is listed as a
    // winner. Player 17 has result 3 and is not.
    EXPECT_EQ(game.m_users.size(), 2u);
    ASSERT_EQ(game.m_winners.size(), 1u);
    // The winners are held as weak references, so lock() is needed to reach the user and would
    // give null if that user no longer existed.
    EXPECT_EQ(game.m_winners[0].lock()->id(), 4);
}

TEST_F(StorageTest, LocationAnswersAndFailuresKeepTheOldState)
{
    struct Case {
        const char* name;
        std::optional<int32_t> error; // none: answer with `inner`
        std::string inner;
        int64_t code;
        // An empty string and no value mean different things: "" is an answer that the user is at
        // no table, while no value means that no answer was stored.
        std::optional<std::string> location;
        bool fresh;
    };
    const std::vector<Case> cases = {
        {"found", std::nullopt, "<user><location handle=\"durak2_podkidnoy\" room=\"12\" table=\"345\"/></user>", 0,
         "durak2_podkidnoy.12.345", true},
        {"nowhere", std::nullopt, "<user/>", 0, "", true},
        // A failure is no answer: the user keeps no location and is asked again next time.
        {"failed", 5, "", 5, std::nullopt, false},
    };
    // Raised before use, so the cases run with 41, 42 and 43. A new user per case starts with no
    // location, and id - 40 gives the request number 1, 2 or 3 that cycle expects.
    int32_t id = 40;
    for (const auto& c : cases) {
        ++id;
        // The reply on the shared path is replaced before each request, so every case sees its own
        // script.
        if (c.error)
            fail(peer, "/lobby/user_find", *c.error);
        else
            answer(peer, "/lobby/user_find", c.inner);
        const std::string event = "/event/user/location/" + std::to_string(id);
        listen({event});
        storage->userLocation(id);
        cycle("/lobby/user_find", static_cast<size_t>(id - 40));
        ASSERT_TRUE(waitEvents(event)) << c.name;
        auto u = BVMUser::bvUser(id);
        EXPECT_EQ(codes(event), std::vector<int64_t>{c.code}) << c.name;
        // Compares optionals, so "" does not pass for an absent location. In the found case the
        // string is the handle, room and table joined by dots.
        EXPECT_EQ(u->location(), c.location) << c.name;
        EXPECT_EQ(u->isValid(BVMUser::dataLocation), c.fresh) << c.name;
        // Holds for the failed case too; the name must not stay pending, or the user could not be
        // asked for again.
        EXPECT_EQ(storage->pending(Q::queueLocation), 0u) << c.name;
    }
}

TEST_F(StorageTest, PresentListOrdersGiftsAndNegativeCodeStoresNothing)
{
    answer(peer, "/gift/list", "<gifts><gift id=\"3\"/><gift id=\"7\"/><gift id=\"12\"/></gifts>");
    listen({"/event/user/present/list/6", "/event/user/update/6"});
    storage->presentList(6);
    cycle("/gift/list");
    ASSERT_TRUE(waitEvents("/event/user/present/list/6"));
    auto u = BVMUser::bvUser(6);
    ASSERT_TRUE(u->presentList());
    ASSERT_EQ(u->presentList()->size(), 3u);
    // m_order is the position in the answer, 0, 1 and 2, and has nothing to do with the ids 3, 7
    // and 12.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ((*u->presentList())[i]->m_order, i);
    // The update event is listened to on purpose, to show that a present list does not raise it.
    EXPECT_EQ(codes("/event/user/update/6"), std::vector<int64_t>{});
    // Gifts from this list are filed under the id as a string. The lookup by number uses a
    // separate key and finds nothing.
    EXPECT_TRUE(storage->presentFind("7"));
    EXPECT_FALSE(storage->presentFind(7));

    // A negative code is a failure too: no empty list is stored as fresh.
    fail(peer, "/gift/list", -2);
    // A different user is needed here: the list of 6 is fresh by now and would be answered without
    // reaching the failing path.
    listen({"/event/user/present/list/16"});
    storage->presentList(16);
    cycle("/gift/list", 2);
    ASSERT_TRUE(waitEvents("/event/user/present/list/16"));
    EXPECT_EQ(codes("/event/user/present/list/16"), std::vector<int64_t>{-2});
    auto other = BVMUser::bvUser(16);
    // The list has to be absent, not empty. An empty one would look like a valid answer with no
    // gifts.
    EXPECT_FALSE(other->presentList().has_value());
    EXPECT_FALSE(other->isValid(BVMUser::dataPresentList));
    EXPECT_EQ(storage->pending(Q::queuePresentList), 0u);
}

TEST_F(StorageTest, GiftDetailsFillKnownAndCreateUnknownGifts)
{
    // Lists 41, which has no gift object prepared by the test, and leaves out the asked 40.
    answer(peer, "/gift/info", "<gifts><gift id=\"41\" unit=\"2\" unit_price=\"150\" avl_till=\"9\"/></gifts>");
    listen({"/gift/info/40", "/gift/info/41"});
    storage->giftInfo(40);
    storage->giftInfo(41);
    cycle("/gift/info");
    ASSERT_TRUE(waitEvents("/gift/info/40"));
    // The listed gift is announced first and the one left out after it, the reverse of the order
    // in which they were asked.
    EXPECT_EQ(names(), (std::vector<std::string>{"/gift/info/41", "/gift/info/40"}));
    auto g = storage->giftFind(41);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->m_unitPrice, 150);
    EXPECT_EQ(g->m_avlTill, 9);
    // Once its details are in, the gift reports that it needs no further query.
    EXPECT_TRUE(g->skipQuery());
    // Both lookups return one shared object under the numeric id. The string key finds nothing,
    // the opposite of gifts that came from a present list.
    EXPECT_EQ(storage->presentFind(41), g);
    EXPECT_FALSE(storage->presentFind("41"));
    EXPECT_EQ(codes("/gift/info/40"), std::vector<int64_t>{0});
}

TEST_F(StorageTest, ReceivedGiftDetailsFailureTellsEveryAskedId)
{
    fail(peer, "/user/gift/info", 4);
    auto u = BVMUser::bvUser(3);
    auto cached = storage->userGift(60, u);
    // Id 60 has an object that gives its event name, while 61 has none, so its name is written out
    // in full.
    listen({cached->eventInfoName(), "/user/info/gift_info/61"});
    storage->userGiftInfo(60);
    storage->userGiftInfo(61); // not cached: still told, by name
    cycle("/user/gift/info");
    ASSERT_TRUE(waitEvents("/user/info/gift_info/61"));
    // The failure walks the asked ids, not the cached objects. Both are told in the order they
    // were asked, and 61 gets code 4 without having a record.
    EXPECT_EQ(names(), (std::vector<std::string>{cached->eventInfoName(), "/user/info/gift_info/61"}));
    EXPECT_EQ(codes("/user/info/gift_info/61"), std::vector<int64_t>{4});
}

// The test scripts no reply for this path, so the peer's default behaviour must lead to code 0.
TEST_F(StorageTest, AwardDetailsAnswerReachesItsCaller)
{
    auto a = storage->award(14);
    // Moves the last update far into the past. A fresh award could be answered on the spot, and
    // the reply from the peer would not be tested.
    a->m_lastUpdate = -1000000; // stale
    listen({a->eventInfoName()});
    storage->awardInfo(14);
    cycle("/award/info");
    ASSERT_TRUE(waitEvents(a->eventInfoName()));
    EXPECT_EQ(codes(a->eventInfoName()), std::vector<int64_t>{0});
}

TEST_F(StorageTest, TopAnswersFillRowsRatingsAndGameRecords)
{
    const std::string me = std::to_string(BVPackPeer::kUser);
    answer(peer, "/top/userrate",
           "<users><user id=\"" + me + "\" top=\"1\" rate=\"1200.5\"/><user id=\"9\" top=\"2\" rate=\"980\"/></users>");
    answer(peer, "/top/userrategame", "<users><user id=\"9\" top=\"1\" rate=\"1700\"/></users>");
    answer(peer, "/top/userwingame", "<users><user id=\"9\" top=\"1\" total_win=\"5000\"/></users>");
    auto top100 = storage->top("top_100");
    auto game = storage->top("durak2_podkidnoy");
    listen({top100->eventInfoName(), game->eventInfoName(), game->eventInfoWinName()});
    // Gives the own user a known rating, so that any overwrite by the row with 1200.5 would show.
    BVMUser::bvMe()->setRating(77);
    storage->topInfo("top_100");
    storage->topInfo("durak2_podkidnoy");
    cycle("/top/userwingame");
    // Three separate waits, because the three answers belong to different paths and the checks
    // need all of them.
    ASSERT_TRUE(waitEvents(game->eventInfoWinName()));
    ASSERT_TRUE(waitEvents(top100->eventInfoName()));
    ASSERT_TRUE(waitEvents(game->eventInfoName()));
    ASSERT_EQ(top100->usersGet().size(), 2u);
    EXPECT_DOUBLE_EQ(top100->usersGet()[0]->m_rate, 1200.5);
    EXPECT_EQ(BVMUser::bvUser(9)->rating(), 980);
    // The own rating stays 77 although the top has a row for this user. The row itself keeps
    // 1200.5, and the rating of user 9 is taken from the same answer.
    EXPECT_EQ(BVMUser::bvMe()->rating(), 77);
    // The game top writes its 1700 into the record of game 98 and leaves the general rating of 980
    // alone.
    EXPECT_DOUBLE_EQ(BVMUser::bvUser(9)->stat(98)->m_rate, 1700);
    ASSERT_EQ(game->usersWinGet().size(), 1u);
    // Win rows use the same m_rate field, filled from total_win instead of rate.
    EXPECT_DOUBLE_EQ(game->usersWinGet()[0]->m_rate, 5000);
    EXPECT_EQ(storage->pending(Q::queueTop), 0u);
}

// Between a game top's two answers its rating rows make it fresh while its win rows are not
// in: asked then, the cache answers the rating rows and leaves the win event to the win
// answer, so a listener of the win rows never takes the empty list for them.
TEST_F(StorageTest, AGameTopAskedBetweenItsAnswersSendsItsWinRowsWithTheWinAnswer)
{
    // One body serves both answers, because it has both attributes: the rating list reads rate and
    // the win list reads total_win.
    const std::string rows = "<users><user id=\"9\" top=\"1\" rate=\"1700\" total_win=\"5000\"/></users>";
    // Holding both paths lets the test decide when each answer arrives and look at the state
    // between them.
    peer.holdPath("/top/userrategame");
    peer.holdPath("/top/userwingame");
    auto game = storage->top("durak2_podkidnoy");
    listen({game->eventInfoName(), game->eventInfoWinName()});
    storage->topInfo("durak2_podkidnoy");
    cycle("/top/userwingame");
    storage->topInfo("durak2_podkidnoy"); // a second view, while both answers are out: queued
    ASSERT_TRUE(peer.send(BVPackPeer::ok(peer.commands("/top/userrategame")[0], rows)));
    ASSERT_TRUE(waitEvents(game->eventInfoName()));
    // The rating answer alone is enough to make the top valid, which is the state this test is
    // about.
    ASSERT_TRUE(game->isValid());

    // No path is named, as no command should go out: the queued name is answered from the cache.
    // The command counts below confirm it.
    cycle(); // the queued name meets a fresh top
    ASSERT_TRUE(waitEvents(game->eventInfoName(), 2));
    storage->topInfo("durak2_podkidnoy"); // a third view, answered at once
    // One event from the rating answer, one from the queued name and one from the direct call.
    EXPECT_EQ(events->count(game->eventInfoName()), 3u);
    EXPECT_EQ(events->count(game->eventInfoWinName()), 0u) << "no win event before the win answer";
    // Still one command per path, so neither later view caused a second request.
    EXPECT_EQ(peer.commands("/top/userrategame").size(), 1u);
    EXPECT_EQ(peer.commands("/top/userwingame").size(), 1u);

    ASSERT_TRUE(peer.send(BVPackPeer::ok(peer.commands("/top/userwingame")[0], rows)));
    ASSERT_TRUE(waitEvents(game->eventInfoWinName()));
    EXPECT_EQ(codes(game->eventInfoWinName()), std::vector<int64_t>{0});
    ASSERT_EQ(game->usersWinGet().size(), 1u);
    EXPECT_DOUBLE_EQ(game->usersWinGet()[0]->m_rate, 5000);

    // From now on the fresh top answers both lists at once.
    storage->topInfo("durak2_podkidnoy");
    // The rating event is now at 4 and the win event at 2: one from the win answer and one from
    // this call.
    EXPECT_EQ(events->count(game->eventInfoName()), 4u);
    EXPECT_EQ(events->count(game->eventInfoWinName()), 2u);
}

} // namespace BV::Test
