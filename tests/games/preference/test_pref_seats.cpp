// The seat models at a dealt table: the bid rules, the roles, the cards a seat may play, the
// order in which offers take the deal state, and the round result.
#include "tests/games/preference/BVPrefFixture.h"

#include "core/BVData.h"

namespace BV::Test::Pref {
namespace {

using Common::BVData;

TEST_F(PrefDeal, BidRules)
{
    dealt();
    struct Case {
        int32_t left, right, bid;
        bool declarer;
        int32_t order, leftAfter, rightAfter;
    };
    const Case cases[] = {
        {5, -1, 5, false, 5, 5, -1},   // equal to a neighbour's bid: not the declarer
        {5, -1, 6, true, 6, 5, -1},    // above both
        {5, 7, 6, false, 6, 5, 7},     // below one
        {-1, -1, 100, false, 0, -1, -1}, // a pass clears the bid to 0
        {6, 3, 0, false, 0, 6, 3},
        {10, 28, 29, true, 29, 0, 0},  // ten without talon zeroes both neighbours
    };
    for (const auto& c : cases) {
        model()->m_state = BVPrefStateTorgovlya;
        seatOf(kLeft)->m_order = c.left;
        seatOf(kRight)->m_order = c.right;
        my()->m_order = -1;
        my()->m_declarer = !c.declarer;
        my()->doSetBid(c.bid);
        EXPECT_EQ(my()->m_declarer, c.declarer) << c.bid;
        EXPECT_EQ(my()->m_order, c.order) << c.bid;
        EXPECT_EQ(my()->m_light, c.declarer ? Game::BVMGamePlaceLightBlue : Game::BVMGamePlaceLightWhite) << c.bid;
        EXPECT_EQ(seatOf(kLeft)->m_order, c.leftAfter) << c.bid;
        EXPECT_EQ(seatOf(kRight)->m_order, c.rightAfter) << c.bid;
    }
    // A pass is 0, below every bid: the highest bid ignores it.
    seatOf(kLeft)->m_order = 5;
    seatOf(kRight)->m_order = -1;
    my()->doSetBid(100);
    model()->updateOrderFromSeats();
    EXPECT_EQ(model()->m_order, 5);
    // Bids count only while bidding and taking the talon; contracts only after.
    model()->m_state = BVPrefStateZakaz;
    my()->setBid(9);
    EXPECT_EQ(my()->m_order, 0);
    my()->setOrder(9);
    EXPECT_EQ(my()->m_order, 9);
}

// The seat's light on each clock tick: blue for the trick's taker in trick play and for the
// declarer before it, else green while the seat's clock runs, else white.
TEST_F(PrefDeal, SeatLights)
{
    dealt();
    struct Case {
        int32_t state;
        bool declarer, challenger, running;
        Game::BVMGamePlaceLight light;
    };
    const Case cases[] = {
        {7, false, true, false, Game::BVMGamePlaceLightBlue},  {8, true, false, false, Game::BVMGamePlaceLightWhite},
        {7, true, false, true, Game::BVMGamePlaceLightGreen},  {5, true, false, false, Game::BVMGamePlaceLightBlue},
        {5, false, true, false, Game::BVMGamePlaceLightWhite}, {1, false, false, true, Game::BVMGamePlaceLightGreen},
    };
    auto* right = seatOf(kRight);
    for (const auto& c : cases) {
        model()->m_state = c.state;
        right->m_declarer = c.declarer;
        right->m_vzyatkaChallenger = c.challenger;
        right->m_place->m_running = c.running;
        right->timerUpdate();
        EXPECT_EQ(right->m_light, c.light) << c.state << c.declarer << c.challenger << c.running;
    }
}

TEST_F(PrefDeal, HalfWhistTakesThePassFromBothNeighbours)
{
    dealt();
    struct Case {
        int32_t state;
        bool declarer, halfWhist;
    };
    const Case cases[] = {{5, false, true}, {5, true, false}, {4, false, false}, {6, false, false}};
    for (const auto& c : cases) {
        model()->m_state = c.state;
        auto* right = seatOf(kRight);
        right->m_declarer = c.declarer;
        right->m_halfWhist = false;
        my()->m_pass = true;
        seatOf(kLeft)->m_pass = true;
        right->halfWhist();
        EXPECT_EQ(right->m_halfWhist, c.halfWhist) << c.state << c.declarer;
        EXPECT_EQ(my()->m_pass, !c.halfWhist) << c.state << c.declarer;
        EXPECT_EQ(seatOf(kLeft)->m_pass, !c.halfWhist) << c.state << c.declarer;
    }
}

// In trick play a seat without a bid and without a role becomes a whister when its data comes.
TEST_F(PrefDeal, AnUnroledSeatInTrickPlayWhists)
{
    dealt();
    struct Case {
        int32_t state, order;
        const char* role;
        bool whist;
    };
    const Case cases[] = {
        {7, 0, "", true},      {7, -1, "", true},   {8, 0, "", true},   {7, 6, "", false},
        {6, 0, "", false},     {7, 0, "pass", false}, {5, -1, "", false},
    };
    for (const auto& c : cases) {
        model()->m_state = c.state;
        auto* right = seatOf(kRight);
        right->m_order = c.order;
        right->m_whist = false;
        right->m_pass = false;
        right->m_declarer = false;
        auto user = BVData::bvDataFromString("<user id=\"" + std::to_string(kRight) + "\"><game" +
                                             (*c.role ? std::string(" type=\"") + c.role + "\"" : "") + "/></user>");
        right->updatePlaceModelByXmlData(user);
        EXPECT_EQ(right->m_whist, c.whist) << c.state << " " << c.order << " " << c.role;
    }
}

TEST_F(PrefDeal, CardToHitNamesTheLastHiddenCard)
{
    dealt();
    auto* left = seatOf(kLeft);
    auto card = left->cardToHit(13);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->id(), 13);
    EXPECT_EQ(left->m_hand->cardLast(), card);
    // Named once, it is found by its id; the last card has an id now, so no other id fits.
    EXPECT_EQ(left->cardToHit(13), card);
    EXPECT_EQ(left->cardToHit(20), nullptr);
    // The own hand shows its cards: only those are found.
    EXPECT_EQ(my()->cardToHit(mine[0])->id(), mine[0]);
    EXPECT_EQ(my()->cardToHit(cd(4, 14)), nullptr);
    // An empty hand gives none.
    left->m_hand->clean();
    EXPECT_EQ(left->cardToHit(13), nullptr);
}

TEST_F(PrefDeal, ASeatThatPlayedToTheTrickPlaysNoMore)
{
    dealt();
    model()->m_state = BVPrefStateGame;
    auto* left = seatOf(kLeft);
    left->hitCardWithDelay(left->cardToHit(this->left[0]), 0.0f);
    ASSERT_EQ(model()->m_roundField->cardCountNoGap(), 1);
    EXPECT_EQ(model()->m_roundField->cardAt(0)->id(), this->left[0]);
    // Nine cards against ten and ten: left has played to this trick.
    left->hitCardWithDelay(left->cardToHit(this->left[1]), 0.0f);
    EXPECT_EQ(model()->m_roundField->cardCountNoGap(), 1);
    // The own seat lays its card at its own position.
    my()->hitCardWithDelay(my()->m_hand->cardFind(mine[0]), 0.0f);
    ASSERT_EQ(model()->m_roundField->cardCountNoGap(), 2);
    EXPECT_EQ(model()->m_roundField->cardAt(my()->id() - 1)->id(), mine[0]);
    // Outside trick play nothing moves.
    model()->m_state = BVPrefStateWhist;
    seatOf(kRight)->hitCardWithDelay(seatOf(kRight)->cardToHit(right[0]), 0.0f);
    EXPECT_EQ(model()->m_roundField->cardCountNoGap(), 2);
}

// An offer to several seats updates every seat before the state changes; an offer to one seat
// takes the state first. A seat's earlier answer counts as its bid only while bidding.
TEST_F(PrefDeal, OffersTakeTheDealStateInTheirOrder)
{
    dealt();
    struct Case {
        bool several;
        int32_t rightOrder;
    };
    const Case cases[] = {{true, 7}, {false, -1}};
    for (const auto& c : cases) {
        model()->m_state = BVPrefStateTorgovlya;
        seatOf(kRight)->m_order = -1;
        script->seat(kRight).set("oldanswer", "7");
        script->turnTo({BVPackPeer::kUser, kRight});
        if (c.several)
            ASSERT_TRUE(script->offers({{BVPackPeer::kUser, std::nullopt},
                                        {kRight, Attrs{{"gamestate", "5"}, {"variant", "100,101"}}}}));
        else
            ASSERT_TRUE(script->offer(kRight, {{"gamestate", "5"}, {"variant", "100,101"}}));
        ASSERT_TRUE(through());
        EXPECT_EQ(model()->m_state, BVPrefStateWhist) << c.several;
        EXPECT_EQ(seatOf(kRight)->m_order, c.rightOrder) << c.several;
    }
}

// An offer to several users where one holds no seat: the others' elements still reach their
// own seats, and the stranger's reaches none.
TEST_F(PrefDeal, AnOfferToAUserWithoutASeatIsSkipped)
{
    dealt();
    const int32_t stranger = 4242;
    auto& s = script->seat(stranger);
    s.set("oldanswer", "9");
    s.flag("turn", true);
    script->turnTo({BVPackPeer::kUser, stranger});
    std::string users = "<users>" + script->user(stranger, Attrs{{"gamestate", "1"}, {"min_order", "9"}}) +
                        script->user(BVPackPeer::kUser, Attrs{{"gamestate", "1"}, {"min_order", "2"}, {"lockmin", "0"}}) +
                        script->user(kRight) + "</users>";
    ASSERT_TRUE(table->push("/turn_offer", users));
    ASSERT_TRUE(through());
    ASSERT_FALSE(windows().empty());
    EXPECT_EQ(windows().back(), "bid " + std::to_string(my()->id()) + " 2 0");
    for (int32_t uid : {kLeft, BVPackPeer::kUser, kRight})
        EXPECT_EQ(seatOf(uid)->m_order, -1) << uid;
}

// The server's move names the mover by its "turn"; another user's element that carries one too
// is neither a move nor an echo.
TEST_F(PrefDeal, OnlyTheMoversTurnIsApplied)
{
    dealt();
    const std::string left = script->user(kLeft, Attrs{{"gamestate", "1"}, {"set", "3"}});
    const std::string me = script->user(BVPackPeer::kUser);
    const std::string right = script->user(kRight, Attrs{{"gamestate", "1"}, {"set", "2"}});
    ASSERT_TRUE(table->push("/turn_make", left + me + right));
    ASSERT_TRUE(through());
    EXPECT_EQ(seatOf(kLeft)->m_order, -1);
    EXPECT_EQ(seatOf(kRight)->m_order, 2);
    EXPECT_EQ(model()->m_order, 2);
}

// A move the server refuses leaves the table as it was.
TEST_F(PrefDeal, ARefusedMoveChangesNothing)
{
    dealt();
    script->turnTo({BVPackPeer::kUser});
    ASSERT_TRUE(script->offer(BVPackPeer::kUser, {{"gamestate", "1"}, {"min_order", "1"}, {"lockmin", "1"}}));
    ASSERT_TRUE(through());
    table->failNext("/turn_make", 3);
    my()->doTurnBid(2);
    ASSERT_TRUE(pump([&] { return turns().size() == 1; }));
    ASSERT_TRUE(client.settle());
    EXPECT_EQ(model()->m_state, BVPrefStateTorgovlya);
    EXPECT_EQ(model()->m_deck->cardCountNoGap(), 2);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 10);
}

TEST_F(PrefDeal, RoundResultNamesTheEarliestHighestScore)
{
    dealt();
    struct Case {
        int32_t scores[3]; // by seat id 1, 2, 3
        int32_t winner;    // seat id, 0 for nobody
    };
    const Case cases[] = {
        {{40, 40, -12}, 1}, {{-5, 3, 3}, 2}, {{10, 20, 30}, 3}, {{0, 0, 0}, 0}, {{0, -4, -9}, 0}, {{-1, 0, -3}, 0},
    };
    auto uidAt = [&](int32_t id) { return model()->seatById(id)->m_user->m_user->id(); };
    for (const auto& c : cases) {
        window->view->lastResult = nullptr;
        for (int32_t id = 1; id <= 3; ++id)
            script->seat(uidAt(id)).set("score", std::to_string(c.scores[id - 1]));
        ASSERT_TRUE(script->roundEnd());
        ASSERT_TRUE(pump([&] { return window->view->lastResult != nullptr; }));
        auto r = window->view->lastResult;
        ASSERT_EQ(r->count(), 3);
        for (int32_t id = 1; id <= 3; ++id) {
            EXPECT_EQ(r->gameResult(id - 1), id == c.winner ? "pref.game.game_vyigryvaet" : "")
                << c.scores[0] << "/" << c.scores[1] << "/" << c.scores[2] << " seat " << id;
            EXPECT_EQ(r->gameScore(id - 1), c.scores[id - 1]);
            EXPECT_EQ(r->user(id - 1)->id(), uidAt(id));
        }
    }
}

TEST_F(PrefDeal, RoundResultTellsAClaimAndAnExitWithoutThree)
{
    dealt();
    my()->m_selfGame = true;
    seatOf(kLeft)->m_order = BVPrefOrderExitWithout3;
    script->seat(kRight).set("scoreround", "-8");
    ASSERT_TRUE(script->roundEnd());
    ASSERT_TRUE(pump([&] { return window->view->lastResult != nullptr; }));
    auto r = window->view->lastResult;
    EXPECT_EQ(r->roundResult(my()->id() - 1), "pref.game.round_self_game");
    EXPECT_EQ(r->roundResult(seatOf(kLeft)->id() - 1), "pref.game.round_exit_without3");
    EXPECT_EQ(r->roundResult(seatOf(kRight)->id() - 1), "");
    EXPECT_EQ(r->roundScore(seatOf(kRight)->id() - 1), -8);
}

} // namespace
} // namespace BV::Test::Pref
