// A whole deal played against the scripted table: the deal, the bidding, the talon taken and
// discarded by the declarer, the contract, the whist votes, open play and ten tricks with a
// claim refused on the way, then the round result.
#include "tests/games/preference/BVPrefFixture.h"

#include "core/BVData.h"

namespace BV::Test::Pref {
namespace {

TEST_F(PrefDeal, DealGivesTenCardsEachAndLeavesTheTalonInTheStock)
{
    dealt();
    EXPECT_EQ(handOf(BVPackPeer::kUser), ids(mine));
    // The others' cards come face down.
    EXPECT_EQ(seatOf(kLeft)->m_hand->cardCountNoGap(), 10);
    EXPECT_EQ(handOf(kLeft), "0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(model()->m_deck->cardCountNoGap(), 2);
    EXPECT_TRUE(seatOf(kLeft)->m_firstHand);
    EXPECT_FALSE(seatOf(kRight)->m_firstHand);
}

TEST_F(PrefDeal, FullDealInOpenPlayWithARefusedClaim)
{
    dealt();
    const int32_t me = BVPackPeer::kUser;

    // ---- Bidding: left 6 spades, me 7 spades, right passes, left 8 spades, me pass, right
    // pass ends it: the talon opens on the line field.
    script->turnTo({kLeft});
    moved(kLeft, {{"gamestate", "1"}, {"set", "1"}});
    EXPECT_EQ(seatOf(kLeft)->m_order, 1);
    EXPECT_TRUE(seatOf(kLeft)->m_declarer);
    script->turnTo({me});
    offered(me, {{"gamestate", "1"}, {"min_order", "6"}, {"lockmin", "1"}});
    ASSERT_FALSE(windows().empty());
    EXPECT_EQ(windows().back(), "bid " + std::to_string(my()->id()) + " 6 1");
    my()->doTurnBid(6);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn gamestate="1" set="6"/>)");
    EXPECT_TRUE(my()->m_declarer);
    EXPECT_FALSE(seatOf(kLeft)->m_declarer);
    moved(me, {{"gamestate", "1"}, {"set", "6"}});
    EXPECT_EQ(model()->m_order, 6);
    moved(kRight, {{"gamestate", "1"}, {"set", "100"}});
    EXPECT_EQ(seatOf(kRight)->m_order, 0);
    EXPECT_EQ(model()->m_order, 6);
    moved(kLeft, {{"gamestate", "1"}, {"set", "11"}});
    EXPECT_EQ(model()->m_order, 11);
    EXPECT_TRUE(seatOf(kLeft)->m_declarer);
    offered(me, {{"gamestate", "1"}, {"min_order", "12"}, {"lockmin", "1"}});
    my()->doTurnBid(100);
    ASSERT_TRUE(sent(2));
    EXPECT_EQ(lastTurn(), R"(<turn gamestate="1" set="100"/>)");
    moved(me, {{"gamestate", "1"}, {"set", "100"}});
    moved(kRight, {{"gamestate", "1"}, {"set", "100"}, {"newstate", "2"}, {"widow", ids(talon)}});
    EXPECT_EQ(model()->m_state, BVPrefStateSnos);
    EXPECT_EQ(model()->m_lineField->toString(), ids(talon));
    EXPECT_EQ(model()->m_deck->cardCountNoGap(), 0);
    EXPECT_EQ(model()->getDeclarerPlace(), seatOf(kLeft));

    // ---- The declarer takes the talon and discards two cards (face down to everybody else).
    script->seat(kLeft).set("type", "order");
    script->hand(kLeft, ids(left + talon));
    moved(kLeft, {{"gamestate", "2"}, {"pulling", "1"}, {"newstate", "3"}});
    EXPECT_EQ(model()->m_lineField->cardCountNoGap(), 0);
    EXPECT_EQ(seatOf(kLeft)->m_hand->cardCountNoGap(), 10);
    EXPECT_EQ(model()->m_trash->cardCountNoGap(), 2);
    EXPECT_EQ(model()->m_state, BVPrefStateZakaz);
    script->hand(kLeft, ids(left));

    // ---- The contract: eight spades.
    moved(kLeft, {{"gamestate", "3"}, {"set", "11"}, {"newstate", "5"}});
    EXPECT_EQ(seatOf(kLeft)->m_order, 11);
    EXPECT_EQ(model()->m_order, 11);

    // ---- Whist votes: one offer to both defenders (three variants for me, two for right),
    // right passes, then I whist from two variants.
    script->turnTo({me, kRight});
    ASSERT_TRUE(script->offers({{me, Attrs{{"gamestate", "5"}, {"variant", "100,101,102"}}},
                                {kRight, Attrs{{"gamestate", "5"}, {"variant", "100,101"}}}}));
    ASSERT_TRUE(through());
    EXPECT_EQ(windows().back(), "whist " + std::to_string(my()->id()) + " 100,101,102");
    script->seat(kRight).set("type", "pass");
    moved(kRight, {{"gamestate", "5"}, {"set", "100"}});
    EXPECT_TRUE(seatOf(kRight)->m_pass);
    script->turnTo({me});
    offered(me, {{"gamestate", "5"}, {"variant", "100,101"}});
    EXPECT_EQ(windows().back(), "whist " + std::to_string(my()->id()) + " 100,101");
    my()->doTurnWhistOrPass(101);
    ASSERT_TRUE(sent(3));
    EXPECT_EQ(lastTurn(), R"(<turn gamestate="5" set="101"/>)");
    script->seat(me).set("type", "vist");
    moved(me, {{"gamestate", "5"}, {"set", "101"}, {"newstate", "6"}});
    EXPECT_TRUE(my()->m_whist);
    EXPECT_EQ(model()->m_state, BVPrefStateOpenOrClose);

    // ---- Open play: the passer's hand is laid open for the whister.
    offered(me, {{"gamestate", "6"}, {"variant", "1,2"}});
    EXPECT_EQ(windows().back(), "open " + std::to_string(my()->id()) + " 1,2");
    my()->doTurnOpenOrClose(1);
    ASSERT_TRUE(sent(4));
    EXPECT_EQ(lastTurn(), R"(<turn gamestate="6" set="1"/>)");
    for (int32_t uid : {kLeft, me, kRight})
        script->seat(uid).set("typeplay", "1");
    script->m_shown = {kRight};
    moved(me, {{"gamestate", "6"}, {"set", "1"}, {"pass", ids(right)}, {"vist", ids(mine)}, {"newstate", "7"}});
    EXPECT_EQ(model()->m_gameType, BVPrefGameTypeOpen);
    EXPECT_EQ(model()->getPassPlace(), seatOf(kRight));
    EXPECT_EQ(model()->getWhistPlace(), my());
    EXPECT_EQ(handOf(kRight), ids(right));
    EXPECT_EQ(model()->m_state, BVPrefStateGame);

    // ---- Ten tricks: left leads, I follow, I play right's card; the server marks the taker
    // with "clear": left, right and me in turn, the last mover or not.
    const int32_t takers[] = {kLeft, kRight, me};
    size_t records = 4;
    size_t piles[3] = {0, 0, 0};
    for (int32_t t = 0; t < 10; ++t) {
        if (t == 8) {
            // A claim offered with the trick, sent, and refused by left.
            script->turnTo({me});
            offered(me, {{"gamestate", "7"}, {"set", std::to_string(mine[8])}, {"button", "0,1,2"}, {"self", "11"}});
            EXPECT_EQ(myView->count("claimOn"), 1u);
            ASSERT_TRUE(my()->m_selfGameVariants);
            EXPECT_EQ(*my()->m_selfGameVariants, (std::vector<int32_t>{0, 1, 2}));
            my()->doTurnRequestSelfGame(1);
            ASSERT_TRUE(sent(++records));
            EXPECT_EQ(lastTurn(), R"(<turn gamestate="7" button="1"/>)");
            moved(me, {{"gamestate", "7"}, {"button", "1"}, {"newstate", "8"}});
            EXPECT_EQ(windows().back(), "wait " + std::to_string(my()->id()) + " 1");
            EXPECT_TRUE(my()->m_selfGame);
            EXPECT_FALSE(my()->m_selfGameVariants);
            EXPECT_EQ(model()->m_state, BVPrefStateSelfGame);
            moved(kLeft, {{"gamestate", "8"}, {"set", "2"}, {"newstate", "7"}});
            EXPECT_EQ(model()->m_state, BVPrefStateGame);
            EXPECT_FALSE(my()->m_selfGame);
            EXPECT_EQ(windows().back(),
                      "closeWait " + std::to_string(my()->id()) + " " + std::to_string(seatOf(kLeft)->id()));
        }
        script->turnTo({kLeft});
        script->hand(kLeft, ids(std::vector<int32_t>(left.begin() + t + 1, left.end())));
        moved(kLeft, {{"gamestate", "7"}, {"set", std::to_string(left[t])}});
        ASSERT_EQ(model()->m_roundField->cardCountNoGap(), 1) << t;
        EXPECT_EQ(model()->m_roundField->cardFind(left[t]) != nullptr, true) << t;

        script->turnTo({me});
        offered(me, {{"gamestate", "7"}, {"set", std::to_string(mine[t])}});
        auto card = my()->m_hand->cardFind(mine[t]);
        ASSERT_TRUE(card) << t;
        my()->turnHitCardWithDelay(card, 0.0f);
        ASSERT_TRUE(sent(++records));
        EXPECT_EQ(lastTurn(), "<turn gamestate=\"7\" set=\"" + std::to_string(mine[t]) + "\"/>");
        script->hand(me, ids(std::vector<int32_t>(mine.begin() + t + 1, mine.end())));
        moved(me, {{"gamestate", "7"}, {"set", std::to_string(mine[t])}});
        ASSERT_EQ(model()->m_roundField->cardCountNoGap(), 2) << t;

        script->seat(me).flag("other", true);
        offered(me, {{"gamestate", "7"}, {"set", std::to_string(right[t])}, {"other", "1"}});
        auto passCard = seatOf(kRight)->m_hand->cardFind(right[t]);
        ASSERT_TRUE(passCard) << t;
        seatOf(kRight)->turnHitCardWithDelay(passCard, 0.0f);
        ASSERT_TRUE(sent(++records));
        EXPECT_EQ(lastTurn(), "<turn gamestate=\"7\" set=\"" + std::to_string(right[t]) + "\"/>");
        script->seat(me).flag("other", false);
        script->hand(kRight, ids(std::vector<int32_t>(right.begin() + t + 1, right.end())));
        const int32_t taker = takers[t % 3];
        script->seat(taker).flag("clear", true);
        moved(me, {{"gamestate", "7"}, {"set", std::to_string(right[t])}, {"other", "1"}});
        script->seat(taker).flag("clear", false);
        EXPECT_EQ(model()->m_roundField->cardCountNoGap(), 0) << t;
        piles[t % 3] += 3;
        EXPECT_EQ(seatOf(taker)->m_trick->cardCountNoGap(), static_cast<int32_t>(piles[t % 3])) << t;
        EXPECT_TRUE(seatOf(taker)->m_vzyatkaWinner) << t;
    }
    for (int32_t uid : {kLeft, me, kRight})
        EXPECT_EQ(seatOf(uid)->m_hand->cardCountNoGap(), 0) << uid;

    // ---- The round result: the scores the server reports.
    script->seat(kLeft).set("score", "40");
    script->seat(me).set("score", "40");
    script->seat(kRight).set("score", "-12");
    ASSERT_TRUE(script->roundEnd());
    ASSERT_TRUE(pump([&] { return window->view->lastResult != nullptr; }));
    auto r = window->view->lastResult;
    ASSERT_EQ(r->count(), 3);
    EXPECT_EQ(r->gameResult(static_cast<int32_t>(seatOf(kLeft)->id()) - 1), "pref.game.game_vyigryvaet");
    EXPECT_EQ(r->gameResult(static_cast<int32_t>(my()->id()) - 1), "");
}

} // namespace
} // namespace BV::Test::Pref
