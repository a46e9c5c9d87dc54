// The local service's Debertz table against one real client over loopback: the deal and the
// bid offer once the client is ready, then every record the client sends answered as the
// server would, through the trump, the second deal and nine tricks to the round end.
#include "tests/games/debertz/BVDebertzFixture.h"

#include "tests/service/BVServiceDebertz.h"
#include "tests/support/BVServiceTableFixture.h"

#include "game/adapters/BVAdapterServices.h"

namespace BV::Test::Debertz {
namespace {

struct DebertzService : BVServiceTableFixture<BVServiceDebertz, ProbeDebertz, DebertzWindow> {
    DebertzService() : BVServiceTableFixture("debertz") {}
    std::shared_ptr<BVMDebertz> model() const { return game->debertz(); }
    BVMDebertzPlaceMy* my() const { return model() ? model()->seatMy() : nullptr; }
    // The client leaves the table and comes back to it with a new controller.
    void comeBack()
    {
        adapter->destroy(true);
        auto table = Common::BVData::bvData("table");
        table->attrAdd("id", 1);
        table->attrAdd("room", 1);
        table->attrAdd("handle", "debertz");
        table->attrAdd("return", "1");
        auto data = Common::BVData::bvData("data");
        data->nodeAdd(table);
        client.m_session->sendServer("/lobby/table_leave", data, nullptr, Common::BVAction());
        ASSERT_TRUE(pump([&] { return !peer.commands("/lobby/table_leave").empty(); })) << "the table left";
        game = std::make_shared<ProbeDebertz>();
        window = std::make_shared<DebertzWindow>();
        auto services = std::make_shared<Game::BVAdapterServices>(*Game::BVAdapterServices::current());
        std::weak_ptr<Game::BVAGame> g = game;
        services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
        Game::BVAdapterServices::install(services);
        tableModel = std::make_shared<Models::BVMTable>("debertz", 1, 1);
        adapter = std::dynamic_pointer_cast<Game::BVAdapterStandard>(Game::BVAdapterCreator::adapter("debertz"));
        joins.admit("/debertz/1/1");
    }
};

TEST_F(DebertzService, ARoundFromTheBidThroughNineTricks)
{
    ASSERT_TRUE(signedIn);
    ASSERT_TRUE(adapter && adapter->createGame(tableModel, window));
    adapter->gameLoaded();
    ASSERT_TRUE(pump([&] { return !windows().empty(); }));
    EXPECT_EQ(windows().back(), "betpass " + std::to_string(my()->id()) + " 0 2 0");
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 6);
    EXPECT_EQ(model()->m_state, BVMDebertz::stateTrump);

    my()->bet(0.0f, 2);
    ASSERT_TRUE(pump([&] { return my()->m_hand->cardCountNoGap() == 9; }));
    EXPECT_EQ(model()->m_state, BVMDebertz::stateDrawing);
    EXPECT_TRUE(my()->m_play);
    EXPECT_EQ(model()->m_fres->cardCountNoGap(), 1);
    for (int t = 0; t < 9; ++t) {
        ASSERT_EQ(my()->m_hand->cardCountNoGap(), 9 - t);
        my()->turnWithCard(my()->m_hand->cardAt(0));
        ASSERT_TRUE(pump([&] { return my()->m_trick->cardCountNoGap() == 3 * (t + 1); })) << t;
        EXPECT_EQ(model()->m_field->cardCountNoGap(), 0) << t;
    }
    ASSERT_TRUE(pump([&] { return window->view->lastResult != nullptr; }));
    auto result = window->view->lastResult;
    ASSERT_EQ(result->count(), 3);
    EXPECT_EQ(my()->m_scoreGame, 90);
}

// The table played twice in a row: the second game deals every hand afresh and keeps none of the
// first game's points.
TEST_F(DebertzService, ASecondGameAtTheSameTableDealsEveryHand)
{
    ASSERT_TRUE(signedIn);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first game" : "second game");
        if (round == 1)
            comeBack();
        ASSERT_TRUE(adapter && adapter->createGame(tableModel, window));
        adapter->gameLoaded();
        ASSERT_TRUE(pump([&] { return !windows().empty(); }));
        EXPECT_EQ(windows().back(), "betpass " + std::to_string(my()->id()) + " 0 2 0");
        EXPECT_EQ(my()->m_hand->cardCountNoGap(), 6);
        EXPECT_EQ(my()->m_scoreGame, 0);
        my()->bet(0.0f, 2);
        ASSERT_TRUE(pump([&] { return my()->m_hand->cardCountNoGap() == 9; }));
        for (int t = 0; t < 9; ++t) {
            my()->turnWithCard(my()->m_hand->cardAt(0));
            ASSERT_TRUE(pump([&] { return my()->m_trick->cardCountNoGap() == 3 * (t + 1); })) << t;
        }
        ASSERT_TRUE(pump([&] { return window->view->lastResult != nullptr; }));
        EXPECT_EQ(my()->m_scoreGame, 90);
    }
}

} // namespace
} // namespace BV::Test::Debertz
