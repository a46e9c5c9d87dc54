// The local service's pool and snooker tables against one real billiards client over loopback:
// the controller, its model and seats, the standard adapter, and the seat's replay of every
// timeline (BVBilliardsSeatReplay). The test answers the offers to the player as the aiming and
// placement views would, through the controller's turn/send event. At every offer the replayed
// balls are where the service's are and the seats hold the service's scores and groups, to the
// game's result; records the offer does not ask for are refused and the offer stands.

#include "tests/support/BVGameCourse.h"
#include "tests/games/billiards/service/BVBilliardsSeatReplay.h"
#include "tests/service/BVServiceBilliards.h"
#include "tests/support/BVCentralizedHarness.h"
#include "tests/support/BVServiceTableFixture.h"

#include "games/billiards/BVABilliards.h"
#include "games/billiards/BVMBilliards.h"
#include "games/billiards/BVMBilliardsPlace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>

namespace BV::Test {
namespace {

using namespace Game::Billiards;

struct Case {
    const char* name;
    const char* handle;
    uint32_t seed;
};

struct CaseService : BVServiceBilliards {
    CaseService(BVPackPeer& peer, BVPackPeerTableJoin& joins)
        : BVServiceBilliards(peer, joins, ::testing::WithParamInterface<Case>::GetParam().handle)
    {
    }
};

using Window = BVStubGameWindow<BVQuietGameView>;

struct BilliardsService : BVServiceTableFixture<CaseService, BVABilliards, Window>, ::testing::WithParamInterface<Case> {
    BilliardsService() : BVServiceTableFixture(GetParam().handle)
    {
        seat->create();
        seat->listen();
        service.configure(GetParam().seed, BVServiceBilliards::defaultConvention(GetParam().handle));
    }
    bool start()
    {
        if (!signedIn || !adapter || !adapter->createGame(tableModel, window))
            return false;
        adapter->gameLoaded();
        return nextOffer();
    }
    bool nextOffer()
    {
        return pump([&] { return seat->offer || seat->ended; });
    }
    BVMBilliardsPlace* seatOf(int32_t uid) const
    {
        auto m = game->billiards();
        return m ? dynamic_cast<BVMBilliardsPlace*>(m->placeByUserId(uid).get()) : nullptr;
    }
    // The record goes out as the views send it.
    void send(const Common::BVDataPtr& turn)
    {
        seat->offer = nullptr;
        game->eventSend(BVEB::eTurnSend, turn);
    }
    // The table as the service has it, to aim on.
    BV::Test::Billiards::BilliardsTable tableOf(const BVServiceBilliards::State& s) const
    {
        BV::Test::Billiards::BilliardsTable t(s.handle);
        for (const auto& b : s.balls) {
            t.take(b.id);
            if (b.on)
                t.put(b.id, b.x, b.y);
        }
        return t;
    }
    std::shared_ptr<BVBilliardsSeatReplay> seat = std::make_shared<BVBilliardsSeatReplay>(GetParam().handle);
};

// The player and the service's player take their shots to the game's result.
TEST_P(BilliardsService, APlayerPlaysAWholeGameAgainstTheService)
{
    ASSERT_TRUE(start());
    std::mt19937 random(GetParam().seed + 1);
    const bool snooker = std::string(GetParam().handle) == "snooker";
    int32_t answers = 0;
    bool checkedGroups = false;
    BVGameCourse course("the game's end", 2000);
    while (!seat->ended) {
        ASSERT_TRUE(course.next());
        ASSERT_TRUE(seat->offer) << "the player is offered a shot while the game runs";
        const auto s = service.state();
        ASSERT_TRUE(s.offered) << seat->offer->toString() << " to move " << s.toMoveUid << " answer " << answers;
        ASSERT_EQ(s.toMoveUid, BVPackPeer::kUser);
        ASSERT_EQ(seat->differences(s.balls), "") << "answer " << answers << " after " << s.lastTimeline;
        for (const auto& [uid, score] : s.score) {
            ASSERT_TRUE(seatOf(uid)) << uid;
            EXPECT_EQ(seatOf(uid)->m_scoreGame, score) << "user " << uid << " answer " << answers;
            if (!snooker && !s.pocketed.at(uid).empty()) {
                auto* place = seatOf(uid);
                EXPECT_EQ(s.group.at(uid) == 1 ? place->m_solids : place->m_stripes, s.pocketed.at(uid)) << uid;
                EXPECT_EQ(s.group.at(uid) == 1, place->isSolids()) << uid;
                checkedGroups = true;
            }
        }
        if (snooker && s.shots > 0) {
            EXPECT_EQ(game->billiards()->m_maxBreak, s.maxBreak);
        }
        if (snooker) {
            EXPECT_EQ(seat->offer->attrInt("ball_on"), s.ballOn);
        }
        const int32_t inHand = seat->offer->attrInt("cue_ball_in_hand");
        EXPECT_EQ(inHand, s.inHand);
        if (inHand) {
            const auto [x, y] = BV::Test::Billiards::placementSpot(tableOf(s), inHand, random);
            send(placementRecord(x, y));
        } else {
            ASSERT_EQ(seat->offer->attrInt("id"), snooker ? 22 : 16);
            const auto shot = BV::Test::Billiards::aimAt(tableOf(s), s.targets, random);
            send(shotRecord(seat->offer->attrInt("id"), shot.velocity / 5, shot.angleDegrees));
        }
        ++answers;
        ASSERT_TRUE(nextOffer()) << "answer " << answers;
    }
    const auto s = service.state();
    EXPECT_TRUE(s.gameEnded);
    EXPECT_FALSE(s.result.empty());
    EXPECT_EQ(s.refused, 0) << "every record the player sent was sound";
    EXPECT_GT(s.shots, 5);
    EXPECT_EQ(seat->differences(s.balls), "");
    EXPECT_EQ(static_cast<int32_t>(seat->timelines.size()), s.shots);
    if (!snooker) {
        EXPECT_TRUE(checkedGroups) << "the groups were taken in this game";
    }
}

// Records the offer does not ask for are refused, and the offer stands.
TEST_P(BilliardsService, UnsoundRecordsAreRefusedAndTheOfferStands)
{
    ASSERT_TRUE(start());
    const bool snooker = std::string(GetParam().handle) == "snooker";
    const auto before = service.state();
    ASSERT_TRUE(before.inHand) << "the break begins with the cue ball in hand";
    int32_t sent = 0;
    auto refused = [&](const std::map<std::string, std::string>& attrs) {
        auto turn = Common::BVData::bvData("turn");
        for (const auto& [k, v] : attrs)
            turn->attrAddStr(k, v);
        send(turn);
        ++sent;
        return pump([&] { return service.state().refused == sent; });
    };
    const double w = snooker ? 356.9 : 233.68, h = snooker ? 177.8 : 116.84;
    const std::map<std::string, std::string> whileInHand[] = {
        {{"id", snooker ? "22" : "16"}, {"velocity", "200"}, {"angle", "10.000000000000"}}, // a shot before the placement
        {{"x", "10.000000000000"}, {"y", "10.000000000000"}},                               // far from the area
        {{"x", "abc"}, {"y", "20.000000000000"}},
        {{"x", std::to_string(w / 4)}, {"y", std::to_string(h / 2)}}, // on the rack
        {{"free_ball", "0"}},                                          // no free ball offered
        {},
    };
    for (const auto& attrs : whileInHand)
        ASSERT_TRUE(refused(attrs)) << sent;
    EXPECT_EQ(service.state().placements, 0);
    EXPECT_TRUE(service.state().offered);
    // A sound placement, and the shot is offered.
    std::mt19937 random(2);
    const auto [x, y] = BV::Test::Billiards::placementSpot(BV::Test::Billiards::BilliardsTable(GetParam().handle),
                                                       before.inHand, random);
    send(placementRecord(x, y));
    ASSERT_TRUE(nextOffer());
    ASSERT_EQ(service.state().placements, 1);
    ASSERT_TRUE(seat->offer->isAttr("id"));
    const std::string cue = snooker ? "22" : "16";
    const std::map<std::string, std::string> shots[] = {
        {{"id", cue}, {"velocity", "505"}, {"angle", "10.000000000000"}},
        {{"id", cue}, {"velocity", "-5"}, {"angle", "10.000000000000"}},
        {{"id", "3"}, {"velocity", "200"}, {"angle", "10.000000000000"}},
        {{"id", cue}, {"velocity", "200"}, {"angle", "nan"}},
        {{"id", cue}, {"velocity", "2.5e2"}, {"angle", "10.000000000000"}},
        {{"id", cue}, {"angle", "10.000000000000"}},
        {{"x", "300.000000000000"}, {"y", "50.000000000000"}}, // a placement once the ball is down
    };
    for (const auto& attrs : shots)
        ASSERT_TRUE(refused(attrs)) << sent;
    const auto mid = service.state();
    EXPECT_EQ(mid.shots, 0);
    EXPECT_TRUE(mid.offered);
    send(shotRecord(std::stoi(cue), 60, 180.0));
    ASSERT_TRUE(pump([&] { return service.state().shots >= 1; }));
    EXPECT_EQ(service.state().refused, sent);
}

struct SnookerService : BVServiceBilliards {
    SnookerService(BVPackPeer& peer, BVPackPeerTableJoin& joins) : BVServiceBilliards(peer, joins, "snooker") {}
};

// A free ball after the other side's foul: the player has no control to nominate one, so the
// client answers the offer with "no free ball" once, a few seconds on, and then plays the shot.
struct BilliardsServiceFreeBall : BVServiceTableFixture<SnookerService, BVABilliards, Window> {
    BilliardsServiceFreeBall() : BVServiceTableFixture("snooker")
    {
        seat->create();
        seat->listen();
        service.startWith([](BV::Test::Billiards::BilliardsGame& g) {
            g.inHand = 0;
            g.table.put(22, 0.8 * 356.9 + 10, 177.8 / 2 + 5);
            g.freeBall = true;
        });
    }
    std::shared_ptr<BVBilliardsSeatReplay> seat = std::make_shared<BVBilliardsSeatReplay>("snooker");
};

TEST_F(BilliardsServiceFreeBall, TheClientDeclinesTheFreeBallOnceAndShoots)
{
    ASSERT_TRUE(signedIn && adapter && adapter->createGame(tableModel, window));
    adapter->gameLoaded();
    ASSERT_TRUE(pump([&] { return seat->offer != nullptr; }));
    EXPECT_EQ(seat->offer->attrStr("snooker_after_foul").value_or(""), "1");
    ASSERT_TRUE(pump([&] { return service.state().freeBallAnswers == 1; }));
    // The shot is offered again without the free ball, and the answer is not sent again.
    int32_t steps = 0;
    pump([&] { return ++steps > 400; });
    const auto s = service.state();
    EXPECT_EQ(s.freeBallAnswers, 1);
    EXPECT_EQ(s.refused, 0);
    EXPECT_TRUE(s.offered);
    EXPECT_FALSE(s.freeBall);
    ASSERT_TRUE(seat->offer);
    EXPECT_FALSE(seat->offer->isAttr("snooker_after_foul"));
    EXPECT_EQ(seat->offers, 2);
    game->eventSend(BVEB::eTurnSend, shotRecord(22, 40, 180.0));
    ASSERT_TRUE(pump([&] { return service.state().shots >= 1; }));
    EXPECT_EQ(service.state().refused, 0);
}

// Paced, the service's player waits until the client has shown the shot before it: nothing
// comes before its time, and then its turn comes with the table told, up to the client's offer.
TEST_P(BilliardsService, APacedPlayerWaitsForTheShotsShowing)
{
    std::atomic<int64_t> clock{1000};
    service.setClock([&] { return clock.load(); });
    service.pace(true);
    ASSERT_TRUE(start());
    std::mt19937 random(GetParam().seed + 3);
    int32_t waited = 0;
    for (int32_t answers = 0; answers < 60 && !seat->ended && waited < 3; ++answers) {
        auto s = service.state();
        ASSERT_TRUE(s.offered);
        ASSERT_EQ(seat->differences(s.balls), "");
        if (const int32_t inHand = seat->offer->attrInt("cue_ball_in_hand")) {
            const auto [x, y] = BV::Test::Billiards::placementSpot(tableOf(s), inHand, random);
            send(placementRecord(x, y));
        } else {
            const auto shot = BV::Test::Billiards::aimAt(tableOf(s), s.targets, random);
            send(shotRecord(seat->offer->attrInt("id"), shot.velocity / 5, shot.angleDegrees));
        }
        const int32_t results = seat->results;
        ASSERT_TRUE(pump([&] {
            const auto now = service.state();
            return (seat->results > results && (!now.offered || seat->offer)) || seat->ended;
        }));
        if (seat->ended || service.state().offered)
            continue; // the player's turn goes on
        // The service's player's turn: its time has not come, so nothing happens.
        const auto waiting = service.state();
        EXPECT_FALSE(service.tick());
        clock += 2500;
        EXPECT_FALSE(service.tick()) << "not before the shot has been shown";
        EXPECT_EQ(service.state().shots + service.state().placements, waiting.shots + waiting.placements);
        // Time runs on until the player's offer comes back.
        ASSERT_TRUE(pump([&] {
            clock += 500;
            service.tick();
            return seat->offer != nullptr || seat->ended;
        }));
        EXPECT_GT(service.state().shots + service.state().placements, waiting.shots + waiting.placements);
        ++waited;
    }
    EXPECT_EQ(waited, 3) << "the service's player played three turns";
    EXPECT_EQ(service.state().refused, 0);
}

// An offer left past the turn time and the game time loses the game on time; so does a record
// that comes after it.
TEST_P(BilliardsService, AnOfferLeftPastItsTimeLosesTheGame)
{
    std::atomic<int64_t> clock{1000};
    service.setClock([&] { return clock.load(); });
    ASSERT_TRUE(start());
    // The table's clocks: 60 s a turn, 900 s of game time.
    clock += 60 * 1000 + 900 * 1000;
    EXPECT_FALSE(service.expire()) << "the last moment is still in time";
    clock += 1;
    ASSERT_TRUE(service.expire());
    ASSERT_TRUE(pump([&] { return seat->ended; }));
    auto s = service.state();
    EXPECT_TRUE(s.gameEnded);
    EXPECT_TRUE(s.timedOut);
    EXPECT_EQ(s.result, "lose");
    EXPECT_FALSE(service.expire()) << "a game ends once";
}

// A client that drops mid-game and comes back is handed the balls where they stand and its
// offer again, and plays on.
TEST_P(BilliardsService, AClientThatComesBackFindsTheBallsAndItsOffer)
{
    ASSERT_TRUE(start());
    std::mt19937 random(GetParam().seed + 4);
    auto answer = [&] {
        const auto s = service.state();
        if (const int32_t inHand = seat->offer->attrInt("cue_ball_in_hand")) {
            const auto [x, y] = BV::Test::Billiards::placementSpot(tableOf(s), inHand, random);
            send(placementRecord(x, y));
        } else {
            const auto shot = BV::Test::Billiards::aimAt(tableOf(s), s.targets, random);
            send(shotRecord(seat->offer->attrInt("id"), shot.velocity / 5, shot.angleDegrees));
        }
        return nextOffer();
    };
    for (int i = 0; i < 4 && !seat->ended; ++i)
        ASSERT_TRUE(answer());
    ASSERT_FALSE(seat->ended) << "the game still runs";
    const auto before = service.state();
    ASSERT_TRUE(before.shots > 0);
    const int32_t boards = seat->boards;
    adapter->sleepGame();
    seat->offer = nullptr;
    seat->replay.placeBalls(""); // the table the client had is gone
    ASSERT_TRUE(adapter->wakeGame());
    adapter->gameLoaded();
    ASSERT_TRUE(pump([&] { return seat->offer != nullptr; }));
    EXPECT_GT(seat->boards, boards) << "the returning client is handed the board";
    EXPECT_EQ(seat->differences(before.balls), "");
    EXPECT_EQ(seat->offer->attrInt("cue_ball_in_hand"), before.inHand);
    EXPECT_EQ(service.state().shots, before.shots);
    for (int i = 0; i < 3 && !seat->ended; ++i)
        ASSERT_TRUE(answer());
    EXPECT_EQ(seat->differences(service.state().balls), "");
    EXPECT_EQ(service.state().refused, 0);
}

const Case kCases[] = {
    {"Pool", "pool_8", 41},
    {"Snooker", "snooker", 42},
};
INSTANTIATE_TEST_SUITE_P(Service, BilliardsService, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A give-up from my first offer loses the game; a snooker draw offer at 0:0 is taken (the
// service's player does not lead).
struct OfferCase {
    const char* name;
    const char* handle;
    bool giveUp; // else a draw offer
    const char* result;
};

struct OfferService : BVServiceBilliards {
    OfferService(BVPackPeer& peer, BVPackPeerTableJoin& joins)
        : BVServiceBilliards(peer, joins, ::testing::WithParamInterface<OfferCase>::GetParam().handle)
    {
    }
};

struct BilliardsOffers : BVServiceTableFixture<OfferService, BVABilliards, Window>,
                         ::testing::WithParamInterface<OfferCase> {
    BilliardsOffers() : BVServiceTableFixture(GetParam().handle)
    {
        seat->create();
        seat->listen();
    }
    std::shared_ptr<BVBilliardsSeatReplay> seat = std::make_shared<BVBilliardsSeatReplay>(GetParam().handle);
};

TEST_P(BilliardsOffers, TheGameEndsWithItsResult)
{
    const auto& c = GetParam();
    ASSERT_TRUE(signedIn && adapter && adapter->createGame(tableModel, window));
    adapter->gameLoaded();
    ASSERT_TRUE(pump([&] { return seat->offer != nullptr; }));
    if (c.giveUp)
        game->gameSurrender();
    else
        game->gameDraw();
    ASSERT_TRUE(pump([&] { return seat->ended; })) << c.name;
    const auto s = service.state();
    EXPECT_TRUE(s.gameEnded);
    EXPECT_EQ(s.result, c.result);
    EXPECT_FALSE(s.offered);
}

const OfferCase kOffers[] = {
    {"PoolGiveUp", "pool_8", true, "lose"},
    {"SnookerGiveUp", "snooker", true, "lose"},
    {"SnookerDrawAtLove", "snooker", false, "draw"},
};
INSTANTIATE_TEST_SUITE_P(Service, BilliardsOffers, ::testing::ValuesIn(kOffers),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace BV::Test
