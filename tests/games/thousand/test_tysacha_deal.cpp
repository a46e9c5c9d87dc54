// A whole deal played against the scripted table: the deal with the starting bid, the bidding
// with a raise and two passes, the talon turned up and taken, two cards handed on, a redeal
// offer answered, the contract raised, eight tricks with a marriage, then the round result.
#include "tests/games/thousand/BVTysachaFixture.h"

#include "core/BVData.h"

namespace BV::Test::Tysacha {
namespace {

TEST_F(TysachaDeal, DealGivesSevenCardsEachAndLeavesTheTalonInTheStock)
{
    dealt(true);
    EXPECT_EQ(seatOf(kLeft)->id(), 1);
    EXPECT_EQ(seatOf(kRight)->id(), 2);
    EXPECT_EQ(my()->id(), 3);
    EXPECT_EQ(sortedIds(handOf(me)), ids(mine));
    EXPECT_EQ(handOf(kLeft), "0,0,0,0,0,0,0");
    EXPECT_EQ(handOf(kRight), "0,0,0,0,0,0,0");
    EXPECT_EQ(model()->m_deck->cardCountNoGap(), 3);
    EXPECT_TRUE(model()->m_goldenKon);
    // The starting bid goes to the seat the server marks as holding it.
    EXPECT_EQ(seatOf(kLeft)->m_scoreOrder, 100);
    EXPECT_TRUE(seatOf(kLeft)->m_bidWinner);
    EXPECT_FALSE(my()->m_bidWinner);
    // The own hand is dealt inactive.
    ASSERT_FALSE(myHand->calls.empty());
    EXPECT_EQ(myHand->calls.front(), "active 0 0 all");
}

TEST_F(TysachaDeal, FullDealFromBiddingToTheRoundResult)
{
    dealt();

    // ---- Bidding: I raise to 120, right and left pass.
    offered(me, "bidding", {{"min_bet", "110"}, {"max_bet", "300"}, {"step_bet", "10"}});
    ASSERT_FALSE(windows().empty());
    EXPECT_EQ(windows().back(), "bet 3 110 300 10");
    my()->makeBet(0.01f, 120, true);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn type="bidding" bet="120"/>)");
    EXPECT_EQ(my()->m_scoreOrder, 120);
    EXPECT_TRUE(my()->m_bidWinner);
    EXPECT_EQ(my()->m_light, Game::BVMGamePlaceLightBlue);
    EXPECT_FALSE(seatOf(kLeft)->m_bidWinner);
    EXPECT_EQ(seatOf(kLeft)->m_light, Game::BVMGamePlaceLightWhite);
    moved(me, {{"type", "bidding"}, {"bet", "120"}});
    EXPECT_EQ(my()->m_scoreOrder, 120);
    moved(kRight, {{"type", "bidding"}, {"pass", "1"}});
    EXPECT_TRUE(seatOf(kRight)->m_bidPasser);
    EXPECT_EQ(seatOf(kRight)->m_scoreOrder, 0);
    // An offer to another seat that can only pass opens nothing here.
    offered(kLeft, "bidding", {{"pass", "1"}});
    EXPECT_EQ(windows().size(), 1u);
    moved(kLeft, {{"type", "bidding"}, {"pass", "1"}});
    EXPECT_TRUE(seatOf(kLeft)->m_bidPasser);
    EXPECT_FALSE(seatOf(kLeft)->m_bidWinner);

    // ---- The talon: turned up for me and taken into my hand.
    offered(me, "talon", {{"cards", ids(talon)}});
    EXPECT_EQ(model()->m_stage, BVMTysacha::stagePrikup);
    EXPECT_EQ(model()->m_deck->cardCountNoGap(), 0);
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 0);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 10);
    for (int32_t c : talon)
        EXPECT_TRUE(my()->m_hand->cardFind(c)) << c;
    EXPECT_EQ(myHand->calls.back(), "active 1 0 all");
    // Others see the declarer's talon move with cards they already hold in place: nothing
    // moves twice.
    moved(me, {{"type", "talon"}});

    // ---- Two cards handed on: one laid and taken back, then two laid; the first laid goes to
    // the next seat (left), the second to the previous one (right).
    const int32_t first = cd(3, 9), second = cd(3, 10), back = cd(2, 10);
    my()->forvCard(0.01f, my()->m_hand->cardFind(back));
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 1);
    my()->backCard(0.01f, model()->m_field->cardFind(back));
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 0);
    EXPECT_TRUE(my()->m_hand->cardFind(back));
    my()->forvCard(0.01f, my()->m_hand->cardFind(first));
    my()->forvCard(0.01f, my()->m_hand->cardFind(second));
    EXPECT_EQ(myHand->calls.back(), "shadow 0 0 all");
    my()->giveCards(0.01f, model()->m_field->cardsUseCount(2), true);
    ASSERT_TRUE(sent(2));
    EXPECT_EQ(lastTurn(), "<turn type=\"talon\" cards=\"" + ids({first, second}) + "\"/>");
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 8);
    EXPECT_EQ(seatOf(kRight)->m_hand->cardCountNoGap(), 8);
    EXPECT_EQ(seatOf(kLeft)->m_hand->cardCountNoGap(), 8);
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 0);
    // The echo of my own hand-over moves nothing again.
    moved(me, {{"type", "talon"}, {"cards", ids({first, second})}});
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 8);
    EXPECT_EQ(seatOf(kRight)->m_hand->cardCountNoGap(), 8);

    // ---- A redeal offer, answered with continue: marked as answered, "nah" 0, stage 3.
    offered(me, "redeal", {});
    EXPECT_EQ(windows().back(), "redeal 3");
    EXPECT_TRUE(my()->m_mayPeresdat);
    my()->peresdat(0.01f, false, true);
    ASSERT_TRUE(sent(3));
    EXPECT_EQ(lastTurn(), R"(<turn type="redeal" nah="0"/>)");
    EXPECT_TRUE(my()->m_peresdal);
    moved(me, {{"type", "redeal"}, {"nah", "0"}});
    EXPECT_EQ(model()->m_stage, BVMTysacha::stageStavka);

    // ---- The contract raised to 140.
    offered(me, "changebet", {{"min_bet", "120"}, {"max_bet", "300"}, {"step_bet", "10"}, {"raspisat", "1"}});
    EXPECT_EQ(windows().back(), "change 3 120 300 10");
    EXPECT_TRUE(my()->m_mayRaspisat);
    my()->changeBet(0.01f, 140, true);
    ASSERT_TRUE(sent(4));
    EXPECT_EQ(lastTurn(), R"(<turn type="changebet" bet="140"/>)");
    EXPECT_EQ(my()->m_scoreOrder, 140);
    EXPECT_TRUE(my()->m_lastVzatka);
    EXPECT_TRUE(seatOf(kLeft)->m_bidPasser);
    EXPECT_TRUE(seatOf(kRight)->m_bidPasser);
    moved(me, {{"type", "changebet"}, {"bet", "140"}});

    // ---- Eight tricks: I lead, left follows, right plays third. I take the first seven (the
    // echo collects them), right takes the last as the mover. The first lead is the king of
    // clubs with the marriage.
    std::vector<int32_t> myCards = run(2, 10, 14) + run(4, 12, 14);
    std::vector<int32_t> leftCards = run(1, 9, 14) + run(2, 9, 9) + std::vector<int32_t>{first};
    std::vector<int32_t> rightCards = run(3, 11, 14) + run(4, 9, 11) + std::vector<int32_t>{second};
    std::swap(myCards[0], myCards[3]); // the king first
    size_t records = 4;
    for (size_t t = 0; t < 8; ++t) {
        const int32_t mc = myCards[t], rc = rightCards[t], lc = leftCards[t];
        std::string remaining;
        for (size_t k = t; k < 8; ++k)
            remaining += (remaining.empty() ? "" : ",") + std::to_string(myCards[k]);
        offered(me, "turn", {{"cards", remaining}});
        EXPECT_EQ(model()->m_stage, BVMTysacha::stageKon);
        my()->hitCard(0.01f, my()->m_hand->cardFind(mc), true);
        ASSERT_TRUE(sent(++records));
        EXPECT_EQ(lastTurn(), "<turn type=\"kon\" card=\"" + std::to_string(mc) + "\"/>");
        EXPECT_EQ(model()->m_field->cardAt(2)->id(), mc);
        Attrs mine = {{"type", "kon"}, {"table_cards", std::to_string(mc)}};
        if (t == 0)
            mine.emplace_back("marriage", "1");
        moved(me, mine);
        EXPECT_EQ(model()->m_field->cardCountNoGap(), 1) << t;
        if (t == 0) {
            EXPECT_EQ(model()->m_trump->suit(), Card::BVCardSuitClubs);
            EXPECT_EQ(my()->m_trump->suit(), Card::BVCardSuitClubs);
            EXPECT_EQ(seatOf(kLeft)->m_trump->suit(), Card::BVCardSuitNone);
        }
        offered(kLeft, "turn", {});
        EXPECT_EQ(myHand->calls.back(), "shadow 0 0 all");
        moved(kLeft, {{"type", "kon"}, {"table_cards", ids({mc, lc})}});
        EXPECT_EQ(model()->m_field->cardAt(0)->id(), lc) << t;
        const int32_t taker = t < 7 ? me : kRight;
        point(script->seat(taker), "get_trick", "1");
        moved(kRight, {{"type", "kon"}, {"table_cards", ids({mc, lc, rc})}});
        point(script->seat(taker), "get_trick", "0");
        EXPECT_EQ(model()->m_field->cardCountNoGap(), 0) << t;
        EXPECT_TRUE(seatOf(taker)->m_lastVzatka) << t;
    }
    EXPECT_EQ(my()->m_trick->cardCountNoGap(), 21);
    EXPECT_EQ(seatOf(kRight)->m_trick->cardCountNoGap(), 3);
    EXPECT_FALSE(my()->m_lastVzatka);
    for (int32_t uid : {kLeft, me, kRight})
        EXPECT_EQ(seatOf(uid)->m_hand->cardCountNoGap(), 0) << uid;

    // ---- The round result: I answered the redeal offer, so I get that label and nobody the
    // plain win; the row's score is the change of the game score.
    point(script->seat(kLeft), "partiya", "20");
    point(script->seat(me), "partiya", "140");
    point(script->seat(me), "krug", "140");
    point(script->seat(kRight), "partiya", "0");
    ASSERT_TRUE(script->roundEnd());
    ASSERT_TRUE(through());
    auto result = window->view->lastResult;
    ASSERT_TRUE(result);
    ASSERT_EQ(result->count(), 3);
    // Rows in seat order: left, right, me.
    EXPECT_EQ(result->m_roundResults[2], "tysacha.game.round_peresdal");
    EXPECT_EQ(result->m_roundResults[0], "");
    EXPECT_EQ(result->m_roundScores[2], 140);
    EXPECT_EQ(result->m_gameScores[2], 140);
    EXPECT_EQ(result->m_gameResults[2], "tysacha.game.game_vyigryvaet");
    EXPECT_EQ(result->m_gameResults[0], "");
}

} // namespace
} // namespace BV::Test::Tysacha
