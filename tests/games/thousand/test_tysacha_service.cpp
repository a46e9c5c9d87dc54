// The local service's Thousand table against one real client over loopback: the deal and the
// bid offer once the client is ready, then every record the client sends answered as the
// server would, through the talon, the hand-over, the contract and eight tricks to the round end.
#include "tests/games/thousand/BVTysachaFixture.h"

#include "tests/service/BVServiceThousand.h"
#include "tests/support/BVServiceTableFixture.h"

#include "game/adapters/BVAdapterServices.h"

namespace BV::Test::Tysacha {
namespace {

struct TysachaService : BVServiceTableFixture<BVServiceThousand, ProbeTysacha, TysachaWindow> {
    TysachaService() : BVServiceTableFixture("thousand") {}
    std::shared_ptr<BVMTysacha> model() const { return game->tysacha(); }
    BVMTysachaPlaceMy* my() const { return model() ? model()->seatMy() : nullptr; }

    // Seated and offered the first bid of a game.
    void sit()
    {
        ASSERT_TRUE(adapter && adapter->createGame(tableModel, window));
        adapter->gameLoaded();
        ASSERT_TRUE(pump([&] { return !windows().empty(); }));
    }
    // The client leaves the table and comes back to it with a new controller, as after Escape and Play.
    void comeBack()
    {
        adapter->destroy(true);
        auto table = Common::BVData::bvData("table");
        table->attrAdd("id", 1);
        table->attrAdd("room", 1);
        table->attrAdd("handle", "thousand");
        table->attrAdd("return", "1");
        auto data = Common::BVData::bvData("data");
        data->nodeAdd(table);
        client.m_session->sendServer("/lobby/table_leave", data, nullptr, Common::BVAction());
        ASSERT_TRUE(pump([&] { return !peer.commands("/lobby/table_leave").empty(); })) << "the table left";
        game = std::make_shared<ProbeTysacha>();
        window = std::make_shared<TysachaWindow>();
        auto services = std::make_shared<Game::BVAdapterServices>(*Game::BVAdapterServices::current());
        std::weak_ptr<Game::BVAGame> g = game;
        services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
        Game::BVAdapterServices::install(services);
        tableModel = std::make_shared<Models::BVMTable>("thousand", 1, 1);
        adapter = std::dynamic_pointer_cast<Game::BVAdapterStandard>(Game::BVAdapterCreator::adapter("thousand"));
        joins.admit("/thousand/1/1");
    }
};

TEST_F(TysachaService, AShortDealFromTheBidToTheRoundEnd)
{
    ASSERT_TRUE(signedIn);
    ASSERT_TRUE(adapter && adapter->createGame(tableModel, window));
    adapter->gameLoaded();
    ASSERT_TRUE(pump([&] { return !windows().empty(); }));
    EXPECT_EQ(windows().back(), "bet " + std::to_string(my()->id()) + " 110 300 10");
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 7);
    EXPECT_EQ(model()->m_stage, BVMTysacha::stageTorg);

    // The bid wins the talon: the other two pass and the talon comes into my hand.
    my()->makeBet(0.01f, 120, true);
    ASSERT_TRUE(pump([&] { return my()->m_hand->cardCountNoGap() == 10; }));
    EXPECT_EQ(model()->m_stage, BVMTysacha::stagePrikup);
    EXPECT_TRUE(my()->m_bidWinner);

    // Two cards handed on; the contract offer follows.
    auto field = model()->m_field;
    for (int k = 0; k < 2; ++k)
        my()->forvCard(0.01f, my()->m_hand->cardAt(0));
    my()->giveCards(0.01f, field->cardsUseCount(2), true);
    ASSERT_TRUE(pump([&] { return windows().back().rfind("change", 0) == 0; }));
    EXPECT_EQ(windows().back(), "change " + std::to_string(my()->id()) + " 120 300 10");
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 8);

    // The contract, then eight tricks: each card is answered by the two others and taken.
    my()->changeBet(0.01f, 120, true);
    ASSERT_TRUE(pump([&] { return model()->m_stage == BVMTysacha::stageKon; }));
    for (int t = 0; t < 8; ++t) {
        const int32_t left = my()->m_hand->cardCountNoGap();
        ASSERT_EQ(left, 8 - t);
        my()->hitCard(0.01f, my()->m_hand->cardAt(0), true);
        ASSERT_TRUE(pump([&] { return my()->m_trick->cardCountNoGap() == 3 * (t + 1); })) << t;
        EXPECT_EQ(field->cardCountNoGap(), 0) << t;
    }
    ASSERT_TRUE(pump([&] { return window->view->lastResult != nullptr; }));
    auto result = window->view->lastResult;
    ASSERT_EQ(result->count(), 3);
    EXPECT_EQ(my()->m_scoreGame, 120);
}

// The table played twice in a row: the second game deals every hand afresh and keeps none of the
// first game's points.
TEST_F(TysachaService, ASecondGameAtTheSameTableDealsEveryHand)
{
    ASSERT_TRUE(signedIn);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first game" : "second game");
        if (round == 1)
            comeBack();
        sit();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(windows().back(), "bet " + std::to_string(my()->id()) + " 110 300 10");
        for (int32_t id = 1; id <= 3; ++id) {
            ASSERT_NE(model()->seatById(id), nullptr) << id;
            EXPECT_EQ(model()->seatById(id)->hand()->cardCountNoGap(), 7) << "seat " << id;
        }
        EXPECT_EQ(my()->m_scoreGame, 0);
        EXPECT_EQ(model()->m_stage, BVMTysacha::stageTorg);
        my()->makeBet(0.01f, 110, true);
        ASSERT_TRUE(pump([&] { return my()->m_hand->cardCountNoGap() == 10; }));
        auto field = model()->m_field;
        for (int k = 0; k < 2; ++k)
            my()->forvCard(0.01f, my()->m_hand->cardAt(0));
        my()->giveCards(0.01f, field->cardsUseCount(2), true);
        ASSERT_TRUE(pump([&] { return windows().back().rfind("change", 0) == 0; }));
        my()->changeBet(0.01f, 110, true);
        ASSERT_TRUE(pump([&] { return model()->m_stage == BVMTysacha::stageKon; }));
        for (int t = 0; t < 8; ++t) {
            my()->hitCard(0.01f, my()->m_hand->cardAt(0), true);
            ASSERT_TRUE(pump([&] { return my()->m_trick->cardCountNoGap() == 3 * (t + 1); })) << t;
        }
        ASSERT_TRUE(pump([&] { return window->view->lastResult != nullptr; }));
        EXPECT_EQ(my()->m_scoreGame, 110);
        // The game ends with the deal; its result gives each player's points beside the money.
        ASSERT_TRUE(pump([&] { return window->view->lastGameResult != nullptr; }));
        auto game = window->view->lastGameResult;
        bool mine = false;
        for (int32_t i = 0; i < game->count(); ++i) {
            ASSERT_TRUE(game->points(i).has_value()) << "row " << i;
            auto seat = model()->placeByUserId(game->user(i)->id());
            ASSERT_TRUE(seat) << "row " << i;
            EXPECT_EQ(*game->points(i), seat->m_scoreGame) << "row " << i;
            mine = mine || seat->id() == my()->id();
        }
        EXPECT_TRUE(mine);
        window->view->lastGameResult.reset();
        // Once the table has cleared after the game, my seat still shows the game's points.
        ASSERT_TRUE(pump([&] { return my()->m_trick->cardCountNoGap() == 0; }));
        EXPECT_EQ(my()->m_scoreGame, 110);
        EXPECT_TRUE(my()->m_scored);
    }
}

} // namespace
} // namespace BV::Test::Tysacha
