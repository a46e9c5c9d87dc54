// A misere deal and an all-pass deal against the scripted table.
#include "tests/games/preference/BVPrefFixture.h"

namespace BV::Test::Pref {
namespace {

TEST_F(PrefDeal, MisereWithoutTalonOpensTheHandsAndOffersNoClaimOfNothing)
{
    dealt();
    const int32_t me = BVPackPeer::kUser;
    script->seat(kLeft).flag("firsthand", false);
    script->seat(kRight).flag("firsthand", true);
    script->turnTo({kLeft});
    moved(kLeft, {{"gamestate", "1"}, {"set", "22"}});
    EXPECT_TRUE(seatOf(kLeft)->m_declarer);
    moved(me, {{"gamestate", "1"}, {"set", "100"}});
    // The bidding ends in the misere vote: the talon stays closed and leaves the stock.
    moved(kRight, {{"gamestate", "1"}, {"set", "100"}, {"newstate", "4"}});
    EXPECT_EQ(model()->m_state, BVPrefStateMisereSelect);
    EXPECT_EQ(model()->m_deck->cardCountNoGap(), 0);
    EXPECT_EQ(model()->m_lineField->cardCountNoGap(), 0);
    EXPECT_EQ(model()->m_order, 22);

    script->seat(kLeft).set("type", "order");
    script->turnTo({me});
    offered(me, {{"gamestate", "4"}, {"variant", "1,2"}});
    EXPECT_EQ(windows().back(), "misere " + std::to_string(my()->id()) + " 1,2");
    my()->doTurnMisereSelect(1);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn gamestate="4" set="1"/>)");
    script->seat(me).set("oldanswer", "1");
    moved(me, {{"gamestate", "4"}, {"set", "1"}});
    EXPECT_TRUE(my()->m_whist);
    // The last vote: the declarer does not lead, so every hand is laid open.
    for (int32_t uid : {kLeft, me, kRight})
        script->seat(uid).set("typeplay", "4");
    script->m_shown = {kLeft, kRight};
    script->seat(kRight).set("oldanswer", "2");
    moved(kRight, {{"gamestate", "4"}, {"set", "2"}, {"newstate", "7"}});
    EXPECT_EQ(model()->m_gameType, BVPrefGameTypeMisere);
    EXPECT_EQ(model()->m_state, BVPrefStateGame);
    EXPECT_TRUE(seatOf(kRight)->m_pass);
    EXPECT_EQ(handOf(kLeft), ids(left));
    EXPECT_EQ(handOf(kRight), ids(right));

    // A claim in a misere leaves out the variant "0".
    offered(me, {{"gamestate", "7"}, {"set", std::to_string(mine[0])}, {"button", "0,1,2"}, {"self", "22"}});
    ASSERT_TRUE(my()->m_selfGameVariants);
    EXPECT_EQ(*my()->m_selfGameVariants, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(my()->m_selfGameOrder, 22);
    // The offered card is lit, the rest of the hand dark; the passer's open hand is shaded.
    EXPECT_EQ(myHand->calls.back(), "shadow 0 1 " + std::to_string(mine[0]));
    EXPECT_EQ(myHand->calls[myHand->calls.size() - 2], "active 1 1 " + std::to_string(mine[0]));
    // In another play type the claim of nothing is offered too.
    for (int32_t uid : {kLeft, me, kRight})
        script->seat(uid).set("typeplay", "2");
    offered(me, {{"gamestate", "7"}, {"set", std::to_string(mine[0])}, {"button", "0,1,2"}, {"self", "22"}});
    EXPECT_EQ(*my()->m_selfGameVariants, (std::vector<int32_t>{0, 1, 2}));
}

// The user declares: takes the talon into the hand, picks two cards and sends the discard.
TEST_F(PrefDeal, TheUserTakesTheTalonAndDiscards)
{
    dealt();
    const int32_t me = BVPackPeer::kUser;
    script->turnTo({me});
    moved(me, {{"gamestate", "1"}, {"set", "6"}});
    moved(kRight, {{"gamestate", "1"}, {"set", "100"}});
    moved(kLeft, {{"gamestate", "1"}, {"set", "100"}, {"newstate", "2"}, {"widow", ids(talon)}});
    EXPECT_EQ(model()->m_lineField->toString(), ids(talon));
    EXPECT_EQ(model()->getDeclarerPlace(), my());
    script->seat(me).set("type", "order");
    script->hand(me, ids(mine + talon));
    offered(me, {{"gamestate", "2"}, {"pulling", "1"}});
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 12);
    EXPECT_EQ(model()->m_lineField->cardCountNoGap(), 0);
    // Every card may be picked now.
    EXPECT_EQ(myHand->calls.back(), "active 1 0 all");
    const std::string discard = ids({mine[0], talon[1]});
    my()->turnSnestiTwoCardsWithDelay(my()->m_hand->cardsFind(discard), 0.0f);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), "<turn gamestate=\"2\" set=\"" + discard + "\"/>");
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 10);
    EXPECT_EQ(model()->m_trash->toString(), discard);
    // Cards the hand does not hold are not discarded, nor sent.
    my()->turnSnestiTwoCardsWithDelay(model()->m_trash->cardsFind(discard), 0.0f);
    ASSERT_TRUE(client.settle());
    EXPECT_EQ(turns().size(), 1u);
    script->hand(me, ids(std::vector<int32_t>(mine.begin() + 1, mine.end()) + std::vector<int32_t>{talon[0]}));
    moved(me, {{"gamestate", "2"}, {"newstate", "3"}});
    EXPECT_EQ(model()->m_state, BVPrefStateZakaz);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 10);
    offered(me, {{"gamestate", "3"}, {"min_order", "6"}, {"lockmin", "1"}});
    EXPECT_EQ(windows().back(), "order " + std::to_string(my()->id()) + " 6");
    // A contract offer without the misere switch is logged and shown all the same.
    windows().clear();
    offered(me, {{"gamestate", "3"}, {"min_order", "7"}, {"lockmin", "0"}});
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(windows().back(), "order " + std::to_string(my()->id()) + " 7");
}

// Another seat claims the remaining tricks; the user refuses and the claim ends on both sides.
TEST_F(PrefDeal, TheUserRefusesAClaim)
{
    dealt();
    const int32_t me = BVPackPeer::kUser;
    for (int32_t uid : {kLeft, me, kRight})
        script->seat(uid).set("typeplay", "2");
    script->seat(kLeft).set("type", "order");
    script->seat(me).set("type", "vist");
    script->seat(kRight).set("type", "pass");
    script->turnTo({kLeft});
    offered(kLeft, {{"gamestate", "7"}});
    moved(kLeft, {{"gamestate", "7"}, {"button", "2"}, {"newstate", "8"}});
    EXPECT_EQ(model()->m_state, BVPrefStateSelfGame);
    script->turnTo({kLeft, me});
    offered(me, {{"gamestate", "8"}, {"order", "2"}});
    EXPECT_EQ(windows().back(),
              "claim " + std::to_string(my()->id()) + " " + std::to_string(seatOf(kLeft)->id()) + " 2");
    EXPECT_TRUE(seatOf(kLeft)->m_selfGame);
    my()->doTurnSelfGame(2);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn gamestate="8" set="2"/>)");
    script->turnTo({kLeft});
    moved(me, {{"gamestate", "8"}, {"set", "2"}, {"newstate", "7"}});
    EXPECT_EQ(model()->m_state, BVPrefStateGame);
    EXPECT_FALSE(seatOf(kLeft)->m_selfGame);
}

// A card id the deck does not have reads as a card face down.
TEST_F(PrefDeal, AHandWithAnIdOutsideTheDeckShowsItFaceDown)
{
    dealt();
    script->hand(BVPackPeer::kUser, "19,20,77");
    script->turnTo({BVPackPeer::kUser});
    offered(BVPackPeer::kUser, {{"gamestate", "1"}, {"min_order", "1"}, {"lockmin", "1"}});
    EXPECT_EQ(my()->m_cards, "19,20,0");
}

TEST_F(PrefDeal, AllPassTurnsOneTalonCardPerTrick)
{
    dealt();
    const int32_t me = BVPackPeer::kUser;
    for (int32_t uid : {kLeft, me, kRight})
        script->seat(uid).set("typeplay", "3");
    script->turnTo({kLeft});
    moved(kLeft, {{"gamestate", "1"}, {"set", "100"}});
    moved(me, {{"gamestate", "1"}, {"set", "100"}});
    script->seat(me).set("oldanswer", "100");
    moved(kRight, {{"gamestate", "1"}, {"set", "100"}, {"newstate", "7"}});
    EXPECT_EQ(model()->m_gameType, BVPrefGameTypeRaspasy);
    EXPECT_EQ(model()->m_state, BVPrefStateGame);
    // The talon stays in the stock, face down.
    EXPECT_EQ(model()->m_deck->cardCountNoGap(), 2);
    // Everybody passed, yet nobody is the passer of an all-pass game.
    EXPECT_TRUE(my()->m_pass);
    EXPECT_EQ(model()->getPassPlace(), nullptr);
    EXPECT_EQ(model()->getWhistPlace(), nullptr);

    const std::string widow = ids(talon);
    for (int32_t t = 0; t < 3; ++t) {
        // The offer of the trick's first card turns that trick's talon card (to another seat in
        // the first trick, to me in the second); the third trick has none left.
        const Attrs turn = t == 2 ? Attrs{{"gamestate", "7"}}
                                  : Attrs{{"gamestate", "7"}, {"widow", ids({talon.begin() + t, talon.end()})}};
        script->turnTo({t == 1 ? me : kLeft});
        offered(t == 1 ? me : kLeft, turn);
        if (t < 2) {
            EXPECT_TRUE(model()->m_prikup->cardFind(talon[static_cast<size_t>(t)])) << t;
            EXPECT_EQ(model()->m_deck->cardCountNoGap(), 1 - t) << t;
        }
        moved(kLeft, {{"gamestate", "7"}, {"set", std::to_string(left[t])}});
        offered(me, {{"gamestate", "7"}, {"set", std::to_string(mine[t])}});
        my()->turnHitCardWithDelay(my()->m_hand->cardFind(mine[t]), 0.0f);
        ASSERT_TRUE(sent(static_cast<size_t>(t + 1)));
        moved(me, {{"gamestate", "7"}, {"set", std::to_string(mine[t])}});
        script->seat(kLeft).flag("clear", true);
        moved(kRight, {{"gamestate", "7"}, {"set", std::to_string(right[t])}});
        script->seat(kLeft).flag("clear", false);
        EXPECT_EQ(seatOf(kLeft)->m_trick->cardCountNoGap(), 3 * (t + 1)) << t;
        // The widow field empties once the stock holds no more talon cards.
        EXPECT_EQ(model()->m_prikup->cardCountNoGap(), t == 0 ? 1 : 0) << t;
    }
}

} // namespace
} // namespace BV::Test::Pref
