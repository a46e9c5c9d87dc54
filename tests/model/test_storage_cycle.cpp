// The request cache's queues and cycle against the scripted peer: batching, order, pending
// marks, the requests sent one per entry, and the marks let go when the session drops its
// requests.

#include "common/http/BVImage.h"
#include "core/BVCommon.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMFindUser.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMTop.h"
#include "model/users/BVMUser.h"
#include "tests/model/BVStorageFixture.h"

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace BV::Test {

using Models::BVMUser;

namespace {

const std::string kUser = std::to_string(BVPackPeer::kUser);

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

namespace {

// The allocator's bytes in use and the resident size of the process, where the build has them.
struct Memory {
    bool measured = false;
    size_t inUse = 0;
    size_t resident = 0;
};

Memory memoryNow()
{
    Memory m;
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    const struct mallinfo2 info = mallinfo2();
    m.inUse = info.uordblks + info.hblkhd;
    size_t pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%zu %zu", &pages, &resident) == 2) {
            m.resident = resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
            m.measured = true;
        }
        std::fclose(f);
    }
#endif
    return m;
}

} // namespace

TEST_F(StorageTest, ShortAsksBatchOneRequestAndMissingUsersGetOne)
{
    peer.serveUsers({{5, "nick=\"Ann%20K\" award_count=\"4\""}, {9, "nick=\"Bo\""}});
    listen({"/event/user/short/5", "/event/user/short/9", "/event/user/short/12", "/event/user/update/12"});
    for (int32_t id : {5, 9, 12, 5})
        storage->userShort(id);
    EXPECT_EQ(storage->queued(Q::queueShort), 3u);

    cycle("/user/info/short");
    auto sent = peer.commands("/user/info/short");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(contains(sent[0].text, "<user id=\"" + kUser + "\" about=\"5,9,12\"/>")) << sent[0].text;

    ASSERT_TRUE(waitEvents("/event/user/update/12"));
    EXPECT_EQ(codes("/event/user/short/5"), std::vector<int64_t>{0});
    EXPECT_EQ(codes("/event/user/short/9"), std::vector<int64_t>{0});
    EXPECT_EQ(codes("/event/user/short/12"), std::vector<int64_t>{1});
    auto ann = BVMUser::bvUser(5);
    EXPECT_EQ(ann->nick(), "Ann K");
    EXPECT_EQ(ann->awardCount(), 4);
    EXPECT_TRUE(ann->isValid(BVMUser::dataShort));
    EXPECT_FALSE(BVMUser::bvUser(12)->isValid(BVMUser::dataShort));
    EXPECT_EQ(storage->pending(Q::queueShort), 0u);

    // Fresh now: answered during the call, nothing queued.
    storage->userShort(5);
    EXPECT_EQ(codes("/event/user/short/5"), (std::vector<int64_t>{0, 0}));
    EXPECT_EQ(storage->queued(Q::queueShort), 0u);
}

TEST_F(StorageTest, QueuesLeaveInTheFixedOrder)
{
    peer.serveUsers({{7, "nick=\"Seven\""}, {9, "nick=\"Nine\""}});
    // Asked against the order of the cycle: the requests still leave Short, Minimal, Common.
    storage->userCommon(9);
    storage->userMinimal(7);
    storage->userShort(7);
    storage->userShort(9);
    cycle("/user/info/common");
    std::vector<std::string> paths;
    for (const auto& c : peer.commands())
        if (c.path.rfind("/user/info/", 0) == 0)
            paths.push_back(c.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/user/info/short", "/user/info/list", "/user/info/common"}));
    EXPECT_TRUE(contains(peer.commands("/user/info/short")[0].text, "about=\"7,9\""));
    EXPECT_TRUE(contains(peer.commands("/user/info/list")[0].text, "about=\"7\""));
}

TEST_F(StorageTest, AskWhileOutAddsNothingAndTheReplyAnswersBoth)
{
    peer.holdPath("/user/info/short");
    listen({"/event/user/short/7"});
    storage->userShort(7);
    cycle("/user/info/short");
    storage->userShort(7);
    EXPECT_EQ(storage->queued(Q::queueShort), 0u);
    // A later cycle with a request of another kind: once that is at the peer, the cycle has
    // surely sent no second Short.
    storage->userMinimal(7);
    cycle("/user/info/list");
    ASSERT_EQ(peer.commands("/user/info/short").size(), 1u);

    const auto held = peer.commands("/user/info/short")[0];
    ASSERT_TRUE(peer.send(BVPackPeer::ok(held, "<users><user id=\"7\" nick=\"x\"/></users>")));
    ASSERT_TRUE(waitEvents("/event/user/short/7"));
    EXPECT_TRUE(client.readThrough(peer));
    EXPECT_EQ(codes("/event/user/short/7"), std::vector<int64_t>{0});
}

TEST_F(StorageTest, BatchedKindsShapeTheirRequests)
{
    struct Case {
        void (Models::BVStorage::*ask)(int32_t);
        const char* path;
        std::string child;
    };
    const std::vector<Case> cases = {
        {&Models::BVStorage::userStat, "/user/info/stat", "<user id=\"" + kUser + "\" about=\"3,4\"/>"},
        {&Models::BVStorage::userGameStat, "/user/info/game/stat",
         "<user id=\"" + kUser + "\" game=\"0\" about=\"3,4\"/>"},
        {&Models::BVStorage::userHistory, "/user/info/game", "<user id=\"" + kUser + "\" game=\"0\" about=\"3,4\"/>"},
        {&Models::BVStorage::userPersonal, "/user/info/personal", "<user id=\"" + kUser + "\" about=\"3,4\"/>"},
        {&Models::BVStorage::userPhotoList, "/user/photo/list", "<users user=\"" + kUser + "\" about=\"3,4\"/>"},
        {&Models::BVStorage::userAwardList, "/user/award/list", "<users user=\"" + kUser + "\" about=\"3,4\"/>"},
        {&Models::BVStorage::userGiftStat, "/user/gift/stat", "<users user=\"" + kUser + "\" about=\"3,4\"/>"},
    };
    for (const auto& c : cases) {
        (storage.get()->*c.ask)(3);
        (storage.get()->*c.ask)(4);
    }
    cycle("/user/gift/stat");
    for (const auto& c : cases) {
        auto sent = peer.commands(c.path);
        ASSERT_EQ(sent.size(), 1u) << c.path;
        EXPECT_TRUE(contains(sent[0].text, c.child)) << sent[0].text;
    }
}

TEST_F(StorageTest, IdQueuesKeepRepeatsAndOneEntryKindsSendOneEach)
{
    peer.serveUsers({{3, "nick=\"c\""}, {4, "nick=\"d\""}});
    storage->giftInfo(5);
    storage->giftInfo(5);
    storage->presentList(3);
    storage->presentList(4);
    storage->userLocation(3);
    storage->userLocation(4);
    cycle("/gift/list", 2);
    ASSERT_TRUE(client.pump([&] { return peer.commands("/lobby/user_find").size() >= 2; }));
    auto gifts = peer.commands("/gift/info");
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_TRUE(contains(gifts[0].text, "<gifts user=\"" + kUser + "\" about=\"5,5\"/>")) << gifts[0].text;
    auto presents = peer.commands("/gift/list");
    EXPECT_TRUE(contains(presents[0].text, "<gifts user=\"3\" project=\"51\"/>")) << presents[0].text;
    EXPECT_TRUE(contains(presents[1].text, "<gifts user=\"4\" project=\"51\"/>")) << presents[1].text;
    auto locations = peer.commands("/lobby/user_find");
    EXPECT_TRUE(contains(locations[0].text, "<user id=\"3\"/>")) << locations[0].text;
    EXPECT_TRUE(contains(locations[1].text, "<user id=\"4\"/>")) << locations[1].text;
}

TEST_F(StorageTest, TopsSendByNameAndSkipMarkedNames)
{
    peer.serveUsers({{9, "nick=\"n\""}});
    storage->topInfo("top_100");
    storage->topInfo("top_100");
    storage->topInfo("durak2_podkidnoy");
    cycle("/top/userwingame");
    EXPECT_EQ(peer.commands("/top/userrate").size(), 1u);
    const std::string top = "<top name=\"durak2_podkidnoy\" type=\"fun\"/>";
    ASSERT_EQ(peer.commands("/top/userrategame").size(), 1u);
    EXPECT_TRUE(contains(peer.commands("/top/userrategame")[0].text, top));
    EXPECT_TRUE(contains(peer.commands("/top/userwingame")[0].text, top));
    EXPECT_LT(peer.commands("/top/userrategame")[0].id, peer.commands("/top/userwingame")[0].id);
}

TEST_F(StorageTest, FreshTopThroughTheQueueAnswersAtTheNextBusUpdate)
{
    auto t = storage->top("top_rich");
    t->usersWinSet({});
    listen({t->eventInfoName(), t->eventInfoWinName()});
    // Queued by hand as the cycle finds it: fresh by the time its turn comes.
    storage->topInfo("top_rich");
    EXPECT_EQ(events->count(t->eventInfoWinName()), 1u); // answered during the call
    events->clear();
    t->m_last = -1;
    storage->topInfo("top_rich");
    t->usersWinSet({});
    client.m_rt.clock().advance(100);
    storage->update();
    EXPECT_EQ(events->count(t->eventInfoName()), 0u);
    client.m_rt.tick();
    EXPECT_EQ(names(), (std::vector<std::string>{t->eventInfoName(), t->eventInfoWinName()}));
}

TEST_F(StorageTest, SearchCarriesTheKeyButItsTraceDoesNot)
{
    peer.serveUsers({{3, "nick=\"c\""}, {8, "nick=\"h\""}});
    listen({"/event/find/user/" + Models::BVMFindUser::makeKey("Ann", 2, true, 0, 7)});
    storage->findUser("Ann", 2, true, 0, 7);
    cycle("/user/find");
    const auto sent = peer.commands("/user/find")[0].text;
    EXPECT_TRUE(contains(sent, "nick=\"Ann\" gender=\"2\" presence=\"1\" city=\"\" country=\"\" place_country=\"7\""))
        << sent;
    EXPECT_TRUE(contains(sent, "key=\"" + BVPackPeer::key() + "\""));
    const std::string log = client.log();
    EXPECT_TRUE(contains(log, "find <data><user fq="));
    EXPECT_FALSE(contains(log, BVPackPeer::key()));

    auto search = storage->findFind(Models::BVMFindUser::makeKey("Ann", 2, true, 0, 7));
    ASSERT_TRUE(search);
    ASSERT_TRUE(waitEvents(search->eventFindUser()));
    ASSERT_EQ(search->users().size(), 2u);
    EXPECT_EQ(search->users()[0]->id(), 3);
    EXPECT_EQ(search->users()[1]->id(), 8);
    EXPECT_TRUE(search->isValid());
}

TEST_F(StorageTest, SearchSendsTheNickEncodedAsInItsKey)
{
    storage->findUser("Bob K", 0, false, 0, 0);
    cycle("/user/find");
    const auto sent = peer.commands("/user/find")[0].text;
    EXPECT_TRUE(contains(sent, "nick=\"Bob%20K\"")) << sent;
    EXPECT_TRUE(contains(sent, "fq=\"Bob%20K+0+0+0+0\"")) << sent;
}

TEST_F(StorageTest, EmptyCycleSendsNothing)
{
    const size_t before = peer.commands().size();
    cycle();
    ASSERT_TRUE(client.roundTrip(peer));
    const auto sent = peer.commands();
    for (size_t i = before; i < sent.size(); ++i)
        EXPECT_FALSE(sent[i].path.rfind("/user/", 0) == 0 || sent[i].path.rfind("/gift", 0) == 0 ||
                     sent[i].path.rfind("/award", 0) == 0 || sent[i].path.rfind("/top/", 0) == 0 ||
                     sent[i].path == "/lobby/user_find")
            << sent[i].path;
}

TEST_F(StorageTest, SessionDroppingItsRequestsReleasesTheMarks)
{
    peer.holdPath("/user/info/short");
    peer.holdPath("/user/find");
    storage->userShort(7);
    storage->findUser("Bo", 0, false, 0, 0);
    cycle("/user/find");
    storage->userShort(8); // still in the cache's own queue: keeps its mark
    EXPECT_EQ(storage->pending(Q::queueShort), 2u);

    // Closing cleans the session's tables without answering what was out.
    client.m_session->close();
    ASSERT_TRUE(client.pump([&] { return storage->pending(Q::queueShort) == 1; }));
    EXPECT_EQ(storage->pending(Q::queueFind), 0u);
    EXPECT_TRUE(contains(client.log(), "pending marks released"));

    // 7 can be asked again; 8 is not queued twice.
    storage->userShort(7);
    storage->userShort(8);
    EXPECT_EQ(storage->queued(Q::queueShort), 2u);
}

TEST_F(StorageTest, RefusedLocationRequestLetsTheUserBeAskedAgain)
{
    host->m_refuseServer = 1;
    storage->userLocation(4);
    cycle();
    EXPECT_EQ(storage->pending(Q::queueLocation), 0u);
    storage->userLocation(4);
    EXPECT_EQ(storage->queued(Q::queueLocation), 1u);
}

TEST_F(StorageTest, ExpiredAvatarPictureGoesAtTheFirstCycleAfterFiveMinutes)
{
    auto u = BVMUser::bvUser(31);
    auto picture = std::make_shared<Common::Http::BVImage>();
    picture->create();
    u->onAvatarDownload(Common::BVEvent::bvEvent("downloaded", 0, nullptr, picture));
    ASSERT_EQ(u->avatarImage(), picture);
    client.m_rt.clock().advance(299900);
    storage->update();
    EXPECT_EQ(u->avatarImage(), picture);
    client.m_rt.clock().advance(100);
    storage->update();
    EXPECT_EQ(u->avatarImage(), nullptr);
    EXPECT_EQ(u->updated(BVMUser::dataAvatarImage), 0);
}

// The ids a server mentions do not pile up: once a table naming many watchers is gone, the
// users nothing else refers to are released; the own account and held users stay.
TEST_F(StorageTest, UsersNothingRefersToAreReleasedAfterTheirTable)
{
    auto cache = Models::BVModelCache::current();
    auto me = storage->me();
    auto held = BVMUser::bvUser(31);
    releaseWalk();
    const size_t before = cache->users().size();
    me.reset();

    std::string watchers;
    for (int32_t id = 100000; id < 120000; ++id)
        watchers += (watchers.empty() ? "" : ",") + std::to_string(id);
    Models::BVMRoom room(1, "durak2_podkidnoy");
    room.updateTableModelsByData(Common::BVData::bvDataFromString(
        R"(<tables><table id="5" desc=";4;1;31;;)" + watchers + R"(;2500;0;0;0;1;0;0;;;;"/></tables>)"));
    ASSERT_EQ(room.table(5)->m_watchers.size(), 20000u);
    EXPECT_EQ(cache->users().size(), before + 20000);
    // While the table is there its watchers stay, however long.
    releaseWalk();
    EXPECT_EQ(cache->users().size(), before + 20000);

    room.clean();
    // A cycle walks a slice of the users, not all of them: no frame pays for the whole table.
    client.m_rt.clock().advance(Models::BVStorage::kReleasePeriodMs);
    storage->update();
    EXPECT_GT(cache->users().size(), before);
    EXPECT_LT(cache->users().size(), before + 20000);
    releaseWalk();
    EXPECT_EQ(cache->users().size(), before);
    EXPECT_EQ(cache->userFind(31), held);
    EXPECT_TRUE(cache->userFind(BVPackPeer::kUser));
    EXPECT_FALSE(cache->userFind(100000));
}

// A flood of watcher ids, pushed as fast as the cache's cycles come (the application runs one
// every 400 ms): the ids each push replaced are released within seconds of the client's time,
// however large the table grew, and the release says so.
TEST_F(StorageTest, AFloodOfWatcherIdsIsReleasedWithinSeconds)
{
    constexpr int64_t kCycleMs = 400;
    auto cache = Models::BVModelCache::current();
    releaseWalk();
    const size_t before = cache->users().size();
    auto releaseLines = [] {
        const std::string log = Common::BVCommon::logHistory();
        size_t n = 0;
        for (size_t at = log.find("users nothing refers to"); at != std::string::npos;
             at = log.find("users nothing refers to", at + 1))
            ++n;
        return n;
    };
    const size_t lines = releaseLines();
    Models::BVMRoom room(1, "durak2_podkidnoy");
    constexpr int32_t kPush = 50000, kPushes = 4;
    for (int32_t push = 0; push < kPushes; ++push) {
        std::string watchers;
        for (int32_t id = 0; id < kPush; ++id)
            watchers += (id ? "," : "") + std::to_string(3000000 + push * kPush + id);
        room.updateTableModelsByData(Common::BVData::bvDataFromString(
            R"(<tables><table id="5" desc=";4;1;31;;)" + watchers + R"(;2500;0;0;0;1;0;0;;;;"/></tables>)"));
        client.m_rt.clock().advance(kCycleMs);
        storage->update();
    }
    ASSERT_EQ(room.table(5)->m_watchers.size(), static_cast<size_t>(kPush));
    // Twenty seconds of cycles: the walk under way ends, and the one a period later goes through
    // the whole table, ids that were still held when the first passed them included.
    for (int64_t t = 0; t < 2 * Models::BVStorage::kReleasePeriodMs; t += kCycleMs) {
        client.m_rt.clock().advance(kCycleMs);
        storage->update();
    }
    EXPECT_EQ(cache->users().size(), before + kPush + 1) << "the last push's watchers and its player stay";
    EXPECT_FALSE(cache->userFind(3000000));
    EXPECT_TRUE(cache->userFind(3000000 + (kPushes - 1) * kPush));
    EXPECT_GT(releaseLines(), lines) << "the release says so";
}

// Six pushes of 100,000 new watchers, then the table goes: the cache holds none of them, and
// the memory they took is handed back (in use and resident both fall back near where they
// were), not kept by the allocator for as long as the client runs.
TEST_F(StorageTest, AReleaseOfManyUsersGivesTheirMemoryBack)
{
    auto cache = Models::BVModelCache::current();
    releaseWalk();
    const size_t before = cache->users().size();
    const auto start = memoryNow();
    // The release itself is checked by the test above; this one is about the allocator.
    if (!start.measured)
        GTEST_SKIP() << "no allocator counters in this build";

    Models::BVMRoom room(1, "durak2_podkidnoy");
    constexpr int32_t kPush = 100000;
    for (int32_t push = 0; push < 6; ++push) {
        std::string watchers;
        for (int32_t id = 0; id < kPush; ++id)
            watchers += (id ? "," : "") + std::to_string(1000000 + push * kPush + id);
        room.updateTableModelsByData(Common::BVData::bvDataFromString(
            R"(<tables><table id="5" desc=";4;1;31;;)" + watchers + R"(;2500;0;0;0;1;0;0;;;;"/></tables>)"));
        ASSERT_EQ(room.table(5)->m_watchers.size(), static_cast<size_t>(kPush));
        releaseWalk();
    }
    EXPECT_EQ(cache->users().size(), before + kPush + 1) << "each push's watchers (and its player) replace the last";
    const auto peak = memoryNow();

    room.clean();
    releaseWalk();
    EXPECT_EQ(cache->users().size(), before);
    EXPECT_FALSE(cache->userFind(1000000 + 5 * kPush));
    const auto after = memoryNow();
    ASSERT_GT(peak.inUse, start.inUse + 20'000'000) << "the pushes took tens of megabytes";
    EXPECT_LT(after.inUse, start.inUse + (peak.inUse - start.inUse) / 10) << "the users are freed";
    EXPECT_LT(after.resident, start.resident + (peak.resident - start.resident) / 2) << "and the pages given back";
}

} // namespace BV::Test
