// The local service's Devatka table against one real client over loopback: the deal and the
// first offer once the client is ready, then every card the client lays answered by the two
// others until the client's hand is empty.

#include "tests/games/devatka/BVDevatkaFixture.h"

#include "tests/service/BVServiceDevatka.h"
#include "tests/support/BVServiceTableFixture.h"

#include "game/adapters/BVAdapterServices.h"

namespace BV::Test::Devatka {
namespace {

// Plays whole games of a client controller against an in-process service and compares the client's
// model with the cards expected on the table. A game starts with createGame and gameLoaded, and
// pump then turns the message loop until a condition on the model or on the recorded calls holds.
// An offer waits in m_tmpset until the hand has a view, after which the recording hand logs the
// shading each new offer causes. Cards are laid through the model, so the field grows by three per
// round. comeBack replaces the controller, window, hand and adapter so that a second game can run
// in the same fixture.
struct DevatkaService : BVServiceTableFixture<BVServiceDevatka, BVADevatka, DevatkaWindow> {
    std::shared_ptr<BVRecordingHand> hand = std::make_shared<BVRecordingHand>();

    DevatkaService() : BVServiceTableFixture("devatka") {}
    std::shared_ptr<BVMDevatka> model() const { return game->devatka(); }
    BVMDevatkaPlaceMy* my() const { return model() ? model()->seatMy() : nullptr; }
    size_t laid() const { return static_cast<size_t>(model()->m_field->cardCountNoGap()); }
    // The client leaves the table and comes back to it with a new controller.
    void comeBack()
    {
        // The old adapter is taken down while the old controller and window are still held. Their
        // replacements are made only once the peer has seen the leave command.
        adapter->destroy(true);
        auto table = Common::BVData::bvData("table");
        table->attrAdd("id", 1);
        table->attrAdd("room", 1);
        table->attrAdd("handle", "devatka");
        table->attrAdd("return", "1");
        auto data = Common::BVData::bvData("data");
        data->nodeAdd(table);
        client.m_session->sendServer("/lobby/table_leave", data, nullptr, Common::BVAction());
        ASSERT_TRUE(pump([&] { return !peer.commands("/lobby/table_leave").empty(); })) << "the table left";
        game = std::make_shared<BVADevatka>();
        window = std::make_shared<DevatkaWindow>();
        hand = std::make_shared<BVRecordingHand>();
        // A copy of the current services is changed and installed, so only createGame differs from
        // what was in use before.
        auto services = std::make_shared<Game::BVAdapterServices>(*Game::BVAdapterServices::current());
        // The factory holds the controller weakly, so the installed services do not keep it alive;
        // the fixture's game member owns it and must be set before the factory runs.
        std::weak_ptr<Game::BVAGame> g = game;
        services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
        Game::BVAdapterServices::install(services);
        tableModel = std::make_shared<Models::BVMTable>("devatka", 1, 1);
        // Asked for after the new services are in place, so that the game it creates comes from
        // the factory above.
        adapter = std::dynamic_pointer_cast<Game::BVAdapterStandard>(Game::BVAdapterCreator::adapter("devatka"));
        joins.admit("/devatka/1/1");
    }
};

TEST_F(DevatkaService, AShortDealToTheEmptyHand)
{
    ASSERT_TRUE(signedIn);
    ASSERT_TRUE(adapter && adapter->createGame(tableModel, window));
    adapter->gameLoaded();
    // my() is null until the model exists, so it is tested before the hand is read. Three hands of
    // four make a deal of 12 cards out of a deck of 36.
    ASSERT_TRUE(pump([&] { return my() && my()->m_hand->cardCountNoGap() == 4; }));
    ASSERT_TRUE(pump([&] { return my()->m_tmpset != nullptr; })) << "the hand has no view: the offer waits";
    EXPECT_EQ(my()->m_tmpset->toString(), "34");
    EXPECT_EQ(model()->m_deckSize, 36);
    // The view has to be set before the pending offer is applied, because the offer's shading is a
    // call on that view.
    my()->m_hand->setView(hand);
    my()->applyPendingOffer();
    EXPECT_EQ(hand->calls.back(), "shadow 0 1 34");

    // The nine of diamonds, then whatever is offered next; the others answer each card.
    for (size_t round = 0; round < 4; ++round) {
        // The first offer holds card 34 alone, so it must be laid first. Later offers cover the
        // whole hand, so the card at index 0 will do.
        auto card = round == 0 ? my()->m_hand->cardFind(34) : my()->m_hand->cardAt(0);
        ASSERT_TRUE(card) << round;
        const int32_t id = card->id();
        // Taken before the card is laid, so that the wait further down cannot be met by calls from
        // an earlier offer.
        const size_t before = hand->calls.size();
        model()->myTurnWithCard(card);
        EXPECT_EQ(model()->highlighted(), id);
        // One card of mine and one from each of the two others: the count goes 3, 6, 9, 12.
        ASSERT_TRUE(pump([&] { return laid() == 3 * (round + 1); })) << round;
        EXPECT_EQ(model()->m_field->cardAt(slotOf(id, 36))->id(), id);
        EXPECT_EQ(my()->m_hand->cardCountNoGap(), static_cast<int32_t>(3 - round));
        // The next offer lights every card left.
        if (round < 3) {
            // The length of the offer is compared, not its text, so the order of the ids does not
            // matter. With "33,35,36" in hand the last call must be 11 + 8 = 19 characters long.
            ASSERT_TRUE(pump([&] {
                return hand->calls.size() > before + 2 && hand->calls.back().rfind("shadow 0 1 ", 0) == 0 &&
                       hand->calls.back().size() == std::string("shadow 0 1 ").size() + my()->m_hand->toString().size();
            })) << round;
        }
    }
    EXPECT_EQ(my()->m_scoreRound, 0);
    for (auto* seat : {model()->seatAt(0), model()->seatAt(2)}) {
        EXPECT_EQ(seat->m_hand->cardCountNoGap(), 0);
    }
    // The others' cards lie where their ids say.
    for (int32_t id : {8, 9, 32, 37, 21, 47, 31, 38}) {
        EXPECT_EQ(model()->m_field->cardAt(slotOf(id, 36))->id(), id) << id;
    }
}

// The table played twice in a row: the second game deals every hand afresh.
TEST_F(DevatkaService, ASecondGameAtTheSameTableDealsEveryHand)
{
    ASSERT_TRUE(signedIn);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first game" : "second game");
        if (round == 1)
            comeBack();
        ASSERT_TRUE(adapter && adapter->createGame(tableModel, window));
        adapter->gameLoaded();
        ASSERT_TRUE(pump([&] { return my() && my()->m_tmpset != nullptr; })) << "the first offer";
        for (auto* seat : {model()->seatAt(0), model()->seatAt(1), model()->seatAt(2)}) {
            EXPECT_EQ(seat->m_hand->cardCountNoGap(), 4);
        }
        // In the second game this is the new recording hand made by comeBack, so its calls start
        // from none.
        my()->m_hand->setView(hand);
        my()->applyPendingOffer();
        for (size_t t = 0; t < 4; ++t) {
            auto card = t == 0 ? my()->m_hand->cardFind(34) : my()->m_hand->cardAt(0);
            ASSERT_TRUE(card) << t;
            const size_t before = hand->calls.size();
            model()->myTurnWithCard(card);
            ASSERT_TRUE(pump([&] { return laid() == 3 * (t + 1); })) << t;
            // The fourth card empties the hand and no further offer is waited for.
            if (t < 3) {
                ASSERT_TRUE(pump([&] { return hand->calls.size() > before + 2; })) << t;
            }
        }
        ASSERT_TRUE(pump([&] {
            return model()->seatAt(0)->m_hand->cardCountNoGap() == 0 && model()->seatAt(2)->m_hand->cardCountNoGap() == 0;
        })) << "every hand played out";
    }
}

} // namespace
} // namespace BV::Test::Devatka
