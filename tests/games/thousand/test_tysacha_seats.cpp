// The seats and the controller at a dealt table: offers, records, the hand-over seen from the
// receiving seat, the checks that refuse a move, and the clear after the round.
#include "tests/games/thousand/BVTysachaFixture.h"

#include "core/BVCommon.h"

#include "core/BVData.h"

namespace BV::Test::Tysacha {
namespace {

using BV::Common::BVData;

// The deal up to my talon: I hold the bid, the talon has come into my ten-card hand.
struct TysachaTalon : TysachaDeal {
    void declarer()
    {
        dealt();
        offered(me, "bidding", {{"min_bet", "110"}, {"max_bet", "300"}, {"step_bet", "10"}});
        my()->makeBet(0.01f, 110, true);
        ASSERT_TRUE(sent(1));
        offered(me, "talon", {{"cards", ids(talon)}});
        ASSERT_EQ(my()->m_hand->cardCountNoGap(), 10);
    }
};

TEST_F(TysachaDeal, APassOnlyOfferOpensThePassDialogWhateverLimitsItCarries)
{
    dealt();
    offered(me, "bidding", {{"min_bet", "110"}, {"max_bet", "300"}, {"step_bet", "10"}, {"pass", "1"}});
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(windows().back(), "pass 3");
    my()->pass(0.01f, true);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn type="bidding" pass="1"/>)");
    EXPECT_TRUE(my()->m_bidPasser);
    EXPECT_EQ(my()->m_scoreOrder, 0);
    EXPECT_EQ(my()->m_roundVzatka, 0);
    EXPECT_EQ(my()->m_light, Game::BVMGamePlaceLightWhite);
}

TEST_F(TysachaDeal, ASeatOnTheBarrelStartsWithItsAttemptAndTheStartingBid)
{
    ASSERT_TRUE(begin());
    script = std::make_unique<BVPackPeerCentralized>(*table, std::vector<int32_t>{kLeft, me, kRight});
    script->hand(kLeft, ids(left));
    script->hand(me, ids(mine));
    script->hand(kRight, ids(right));
    script->seat(kRight).set("bochka", "1");
    point(script->seat(kRight), "bochka_attempt", "0");
    point(script->seat(kLeft), "bochka_attempt", "2");
    ASSERT_TRUE(table->push("/round_begin", script->users() + roundGame(120, false)));
    ASSERT_TRUE(pump([&] { return model()->m_stage == BVMTysacha::stageTorg; }));
    EXPECT_EQ(seatOf(kRight)->m_roundBochka, 1);
    EXPECT_EQ(seatOf(kRight)->m_scoreOrder, 120);
    EXPECT_TRUE(seatOf(kRight)->m_bidWinner);
    EXPECT_EQ(seatOf(kLeft)->m_roundBochka, 0);
    EXPECT_FALSE(seatOf(kLeft)->m_bidWinner);
}

TEST_F(TysachaDeal, PlayableCardsLightUpAndTheRestIsShaded)
{
    dealt();
    struct Case {
        std::string cards;
        std::vector<std::string> calls;
    };
    const std::string two = ids({cd(2, 10), cd(2, 11)});
    for (const auto& k : std::vector<Case>{
             {two, {"active 1 1 " + two, "shadow 0 1 " + two}},
             {"", {"active 0 0 all", "shadow 0 0 all"}},
             // A listed card the hand does not hold is left out of the batch.
             {ids({cd(2, 10), cd(1, 9)}), {"active 1 1 22", "shadow 0 1 22"}},
         }) {
        myHand->calls.clear();
        offered(me, "turn", {{"cards", k.cards}});
        EXPECT_EQ(myHand->calls, k.calls) << k.cards;
    }
}

TEST_F(TysachaTalon, LayingAndTakingBackFollowTheField)
{
    declarer();
    const auto a = my()->m_hand->cardFind(cd(2, 10));
    const auto b = my()->m_hand->cardFind(cd(2, 11));
    const auto c = my()->m_hand->cardFind(cd(2, 12));
    my()->forvCard(0.01f, a);
    my()->forvCard(0.01f, b);
    // A third card is refused, and so is a hand card played as if in trick play.
    my()->forvCard(0.01f, c);
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 2);
    my()->hitCard(0.01f, c, true);
    EXPECT_EQ(turns().size(), 1u);
    // Taken back, the hand is active again and the field holds one.
    my()->backCard(0.01f, a);
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 1);
    EXPECT_EQ(myHand->calls.back(), "shadow 0 0 all");
    EXPECT_EQ(myHand->calls[myHand->calls.size() - 2], "active 1 0 all");
    // Giving cards that are not on the field sends nothing.
    my()->giveCards(0.01f, my()->m_hand->cardsFind(ids({cd(2, 12), cd(2, 13)})), true);
    EXPECT_EQ(turns().size(), 1u);
}

// The server reports a hand-over for my seat that I did not make (my hand still holds ten):
// the two cards go out through the field as if laid, and nothing is sent.
TEST_F(TysachaTalon, AHandOverMadeForMeMovesTheNamedCards)
{
    declarer();
    const int32_t a = cd(2, 13), b = cd(4, 14);
    moved(me, {{"type", "talon"}, {"cards", ids({a, b})}});
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 8);
    EXPECT_FALSE(my()->m_hand->cardFind(a));
    EXPECT_FALSE(my()->m_hand->cardFind(b));
    EXPECT_EQ(seatOf(kLeft)->m_hand->cardCountNoGap(), 8);  // next seat
    EXPECT_EQ(seatOf(kRight)->m_hand->cardCountNoGap(), 8); // previous seat
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 0);
    EXPECT_EQ(turns().size(), 1u);
}

TEST_F(TysachaTalon, TheWriteOffIsSentWhenAllowed)
{
    declarer();
    offered(me, "changebet", {{"min_bet", "110"}, {"max_bet", "300"}, {"step_bet", "10"}, {"raspisat", "1"}});
    EXPECT_EQ(model()->m_stage, BVMTysacha::stageStavka);
    EXPECT_TRUE(my()->m_mayRaspisat);
    my()->raspisat(0.01f, true, true);
    EXPECT_TRUE(my()->m_raspisal);
    ASSERT_TRUE(sent(2));
    EXPECT_EQ(lastTurn(), R"(<turn type="changebet" raspisat="1"/>)");
    EXPECT_EQ(myHand->calls.back(), "shadow 0 0 all");
}

TEST_F(TysachaTalon, WithoutTheRightToWriteOffNothingIsSent)
{
    declarer();
    offered(me, "changebet", {{"min_bet", "110"}, {"max_bet", "300"}, {"step_bet", "10"}});
    EXPECT_FALSE(my()->m_mayRaspisat);
    my()->raspisat(0.01f, true, true);
    EXPECT_FALSE(my()->m_raspisal);
    ASSERT_TRUE(client.roundTrip(peer));
    EXPECT_EQ(turns().size(), 1u);
    // The pass button of the bet-change dialog keeps the lowest contract.
    my()->changeBet(0.01f, 110, true);
    ASSERT_TRUE(sent(2));
    EXPECT_EQ(lastTurn(), R"(<turn type="changebet" bet="110"/>)");
}

// Another seat hands on its two cards: the user's card goes to the user's hand by its id,
// wherever it stands in the list, and the face-down one to the third seat. The talon offer to
// that seat turns the talon up; its move takes it and hands the two cards on.
TEST_F(TysachaDeal, TheReceivingUserGetsItsCardWhenItComesFirst)
{
    dealt();
    const int32_t x = cd(1, 9);
    offered(kLeft, "talon", {{"cards", ids(talon)}});
    EXPECT_EQ(model()->m_stage, BVMTysacha::stagePrikup);
    EXPECT_EQ(model()->m_field->toString(), ids(talon));
    EXPECT_EQ(model()->m_deck->cardCountNoGap(), 0);
    moved(kLeft, {{"type", "talon"}, {"cards", ids({x, 0})}});
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 0);
    EXPECT_EQ(seatOf(kLeft)->m_hand->cardCountNoGap(), 8);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 8);
    EXPECT_TRUE(my()->m_hand->cardFind(x));
    EXPECT_EQ(seatOf(kRight)->m_hand->toString(), "0,0,0,0,0,0,0,0");
}

TEST_F(TysachaDeal, TheReceivingUserGetsItsCardWhenItComesSecond)
{
    dealt();
    const int32_t x = cd(1, 9);
    offered(kLeft, "talon", {{"cards", ids(talon)}});
    moved(kLeft, {{"type", "talon"}, {"cards", ids({0, x})}});
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 8);
    EXPECT_TRUE(my()->m_hand->cardFind(x));
    EXPECT_EQ(seatOf(kRight)->m_hand->cardCountNoGap(), 8);
}

TEST_F(TysachaDeal, ASecondCardInOneTrickIsRefused)
{
    dealt();
    offered(me, "turn", {{"cards", ids(mine)}});
    my()->hitCard(0.01f, my()->m_hand->cardFind(cd(2, 10)), true);
    ASSERT_TRUE(sent(1));
    my()->hitCard(0.01f, my()->m_hand->cardFind(cd(2, 11)), true);
    ASSERT_TRUE(client.roundTrip(peer));
    EXPECT_EQ(turns().size(), 1u);
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 1);
}

// The server plays a card of mine while it is offered to me (my time ran out): the card goes from
// my hand to my spot on the table, my other cards take no more touches, and the log says so.
TEST_F(TysachaDeal, ACardTheServerPlaysForMeLeavesMyHandAndEndsMyOffer)
{
    dealt();
    offered(me, "turn", {{"cards", ids(mine)}});
    const int32_t card = cd(2, 10);
    myHand->calls.clear();
    moved(me, {{"type", "kon"}, {"table_cards", std::to_string(card)}});
    EXPECT_FALSE(my()->m_hand->cardFind(card));
    ASSERT_TRUE(model()->m_field->cardAt(2));
    EXPECT_EQ(model()->m_field->cardAt(2)->id(), card);
    ASSERT_FALSE(myHand->calls.empty());
    EXPECT_EQ(myHand->calls.front().rfind("active 0", 0), 0u) << myHand->calls.front();
    EXPECT_NE(Common::BVCommon::logHistory().find("the server moved for me, card " + std::to_string(card)),
              std::string::npos);
    EXPECT_TRUE(turns().empty()) << "nothing is sent for it";
}

// A move whose mover's element names another user than the seat at its index changes nothing;
// an echo pass stops at the first mismatch.
TEST_F(TysachaDeal, MismatchedUsersDropTheMoveOrStopTheEchoes)
{
    dealt();
    struct Case {
        const char* name;
        int32_t moverId, firstEchoId;
        int32_t bid, leftScore, myScore;
    };
    const Case cases[] = {
        {"all in place", kRight, kLeft, 130, 55, 77},
        {"the mover is another user", 9999, kLeft, 0, 0, 0},
        {"the first echo is another user", kRight, 9999, 130, 0, 0},
    };
    auto m = model();
    for (const auto& k : cases) {
        for (int32_t i = 0; i < 3; ++i) {
            m->seatAt(i)->m_scoreGame = 0;
            m->seatAt(i)->setBet(0.0f, 0);
        }
        // Seat order: left, right, me.
        const std::string data = "<data><user id=\"" + std::to_string(k.firstEchoId) +
                                 "\"><points partiya=\"55\"/></user><user id=\"" + std::to_string(k.moverId) +
                                 "\"><points partiya=\"10\"/><turn type=\"bidding\" bet=\"130\"/></user>"
                                 "<user id=\"" + std::to_string(me) + "\"><points partiya=\"77\"/></user></data>";
        game->onTurnMake(nullptr, BVData::bvDataFromString(data), seatOf(kRight)->m_place);
        EXPECT_EQ(seatOf(kRight)->m_scoreOrder, k.bid) << k.name;
        EXPECT_EQ(seatOf(kLeft)->m_scoreGame, k.leftScore) << k.name;
        EXPECT_EQ(my()->m_scoreGame, k.myScore) << k.name;
    }
}

// The table is cleared 1.5 s after the round result, and never while a round runs.
TEST_F(TysachaDeal, TheRoundEndsClearIsDelayedAndWaitsForNoRound)
{
    dealt();
    model()->clear();
    EXPECT_EQ(model()->m_stage, BVMTysacha::stageTorg);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 7);
    ASSERT_TRUE(script->roundEnd());
    ASSERT_TRUE(pump([&] { return window->view->lastResult != nullptr; }));
    client.m_rt.run(1400);
    EXPECT_EQ(model()->m_stage, BVMTysacha::stageTorg);
    EXPECT_EQ(model()->m_deck->cardCountNoGap(), 3);
    client.m_rt.run(200);
    EXPECT_EQ(model()->m_stage, BVMTysacha::stageNone);
    EXPECT_EQ(model()->m_deck->cardCount(), 24);
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 0);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 0);
    EXPECT_FALSE(seatOf(kLeft)->m_bidWinner);
}

} // namespace
} // namespace BV::Test::Tysacha

namespace BV::Test::Tysacha {
namespace {

// A table seen by a watcher: no seat is the user's, so the first card handed on goes to the
// next seat and the second to the previous one.
struct TysachaWatched : ::testing::Test {
    Common::BVRuntime runtime{std::make_shared<Common::BVManualClock>()};
    Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<BVMTysacha> model = std::make_shared<BVMTysacha>();
    TysachaWatched()
    {
        model->create();
        for (int32_t id = 1; id <= 3; ++id) {
            auto seat = std::make_shared<BVMTysachaPlace>(id, nullptr, nullptr);
            seat->m_game = model.get();
            seat->create();
            model->m_places.push_back(seat);
        }
    }
    ~TysachaWatched() override { model->destroy(); }
};

TEST_F(TysachaWatched, TheFirstCardGoesToTheNextSeat)
{
    struct Case {
        int32_t declarer, next, previous;
    };
    for (auto k : {Case{1, 2, 3}, Case{3, 1, 2}}) {
        model->m_stage = BVMTysacha::stagePrikup;
        for (int32_t id = 1; id <= 3; ++id)
            model->seatById(id)->m_hand->clean();
        auto* declarer = model->seatById(k.declarer);
        Card::BVMCardSet::set("0,0,0,0,0,0,0,0,0,0")->move(nullptr, declarer->m_hand);
        auto batch = declarer->m_hand->cardsUse("0,0");
        ASSERT_TRUE(batch);
        const auto first = batch->cardAt(0), second = batch->cardAt(1);
        declarer->giveCards(0.85f, batch);
        EXPECT_EQ(declarer->m_hand->cardCountNoGap(), 8) << k.declarer;
        EXPECT_GE(model->seatById(k.next)->m_hand->cardPos(first), 0) << k.declarer;
        EXPECT_GE(model->seatById(k.previous)->m_hand->cardPos(second), 0) << k.declarer;
    }
    // Outside the talon stage, or with a batch not of two, nothing moves.
    model->m_stage = BVMTysacha::stageKon;
    auto* first = model->seatById(1);
    const int32_t before = model->seatById(2)->m_hand->cardCountNoGap();
    first->giveCards(0.0f, first->m_hand->cardsUse("0,0"));
    EXPECT_EQ(model->seatById(2)->m_hand->cardCountNoGap(), before);
}

} // namespace
} // namespace BV::Test::Tysacha
