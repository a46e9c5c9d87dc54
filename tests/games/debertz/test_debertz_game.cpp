// A Debertz round at the scripted table: the deal, the offers to the own seat and the records
// it sends, the move reports in their two passes, the second deal, tricks and combinations,
// and the round result.
#include "tests/games/debertz/BVDebertzFixture.h"

namespace BV::Test::Debertz {
namespace {

// The offer order of values checked below puts the ten between king and ace, which is why the
// hearts come out as 9, J, 10, A here rather than by face value.
TEST_F(DebertzDeal, DealsSixCardsEachInTheDebertzOrderAndOpensTheTrumpCard)
{
    dealt();
    auto m = model();
    EXPECT_EQ(m->placeCount(), 3);
    EXPECT_EQ(my()->m_hand->toString(), ids({cd(1, 7), cd(1, 13), cd(4, 9), cd(4, 11), cd(4, 10), cd(4, 14)}))
        << "plain hearts before a trump is named";
    EXPECT_EQ(seatOf(kLeft)->m_hand->cardCount(), 6);
    // Three hands of six take 18 of the 36 cards, leaving 18; the open trump card is not deducted
    // from the deck's count.
    EXPECT_EQ(m->m_deck->cardCount(), 36 - 18);
    EXPECT_EQ(m->m_trumpCard->id(), open);
    // For example, seat 2 gives its hand the id 2001.
    EXPECT_EQ(my()->m_hand->id(), my()->id() * 1000 + 1);
    // The own hand sorts by the model's order, not by one every game shares.
    EXPECT_EQ(my()->m_hand->orders().get(), m->m_orders.get());
    EXPECT_EQ(m->m_orders->valuesOrder().value_or(""), "6,7,8,9,11,12,13,10,14");
}

TEST_F(DebertzDeal, SuitOffersOpenTheThreeFormsOfTheBidDialog)
{
    dealt();
    struct Case {
        const char* suit;
        const char* shown;
    };
    // The length of the offered list picks the dialog. Two entries and four entries open the pass
    // form, three open the form without a pass, and one or five open nothing. With "0,2" the two
    // entries come first and the third suit is filled with 0, while with "9,1,3,4" the first entry
    // is left out of the three suits shown.
    const Case cases[] = {
        {"0,2", "betpass 2 0 2 0"}, // the open card's suit, or pass
        {"1,3,4", "bet 2 1 3 4"},   // no pass
        {"9,1,3,4", "betpass 2 1 3 4"},
        {"2", nullptr},
        {"0,1,2,3,4", nullptr},
    };
    const std::string seat = std::to_string(my()->id());
    for (const auto& c : cases) {
        // Each case starts from an empty record, otherwise the dialog of an earlier case would
        // break the check that nothing opened.
        windows().clear();
        offered({{"suit", c.suit}});
        if (!c.shown) {
            EXPECT_TRUE(windows().empty()) << c.suit;
            continue;
        }
        // The table is written for seat 2. The character after the first space is the seat, so
        // only that one is exchanged for the real id, and the suit 2 in "betpass 2 0 2 0" stays as
        // it is.
        std::string shown = c.shown;
        shown.replace(shown.find(' ') + 1, 1, seat);
        EXPECT_EQ(windows(), (std::vector<std::string>{shown})) << c.suit;
    }
}

TEST_F(DebertzDeal, OwnChoicesSendOneTurnRecordEach)
{
    // The counts passed to sent() run on through the whole test, so a record too many at any step
    // shows up in the total at the end.
    dealt();
    offered({{"suit", "0,1,3,4"}});
    my()->bet(0.0f, 3);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn action="suit" suit="3"/>)");
    offered({{"suit", "0,2"}});
    my()->pass(0.0f);
    ASSERT_TRUE(sent(2));
    EXPECT_EQ(lastTurn(), R"(<turn action="suit" suit="0"/>)");
    // No exchange outside trick play, nor without an offered card.
    my()->replace(0.0f);
    trumpHearts();
    my()->replace(0.0f);
    // Calls left over from the second deal are dropped, so the two counted below belong to this
    // offer alone.
    myHand->calls.clear();
    offered({{"set_card", ids({cd(4, 11), cd(1, 7)})}, {"replace", std::to_string(cd(3, 6))}});
    EXPECT_EQ(windows().back(), "replace " + std::to_string(my()->id()) + " " + std::to_string(cd(3, 6)));
    EXPECT_EQ(myHand->calls.size(), 2u);
    EXPECT_EQ(myHand->calls[0], "active 1 1 " + ids({cd(4, 11), cd(1, 7)}));
    my()->replace(0.0f);
    ASSERT_TRUE(sent(3));
    EXPECT_EQ(lastTurn(), "<turn action=\"replace\" replace=\"" + std::to_string(cd(3, 6)) + "\"/>");
    // The open six of clubs comes into the hand; the seat view gives the six of diamonds away
    // when its animation is done.
    EXPECT_EQ(myView->calls.back(), "replace " + std::to_string(open) + " " + std::to_string(cd(3, 6)));
    // Between replace() and replaceFinish() the hand holds both sixes and the trump card reads id
    // 0. The six of diamonds leaves the hand and becomes the open card only at replaceFinish().
    EXPECT_TRUE(my()->m_hand->cardFind(cd(3, 6)));
    EXPECT_EQ(model()->m_trumpCard->id(), 0);
    my()->replaceFinish();
    EXPECT_FALSE(my()->m_hand->cardFind(cd(3, 6)));
    EXPECT_TRUE(my()->m_hand->cardFind(open));
    EXPECT_EQ(model()->m_trumpCard->id(), cd(3, 6));
    offered({{"set_card", ids({cd(4, 11), cd(1, 7)})}});
    // The pointer is taken while the card is still in the hand; the check on the field then shows
    // that this same card object was moved, before any report from the server.
    auto card = my()->m_hand->cardFind(cd(4, 11));
    my()->turnWithCard(card);
    ASSERT_TRUE(sent(4));
    EXPECT_EQ(lastTurn(), "<turn action=\"set_card\" set_card=\"" + std::to_string(cd(4, 11)) + "\"/>");
    EXPECT_EQ(model()->m_field->cardFind(cd(4, 11)), card);
    // Two bids, one exchange and one card make four. A record from either of the early replace()
    // calls would have raised the total.
    EXPECT_EQ(turns().size(), 4u);
}

// The ace and king of clubs are offered, but the hand has only spades, diamonds and hearts.
TEST_F(DebertzDeal, OfferedCardsNoneOfWhichIsHeldLeaveTheHandInactive)
{
    dealt();
    trumpHearts();
    myHand->calls.clear();
    offered({{"set_card", ids({cd(2, 14), cd(2, 13)})}});
    EXPECT_EQ(myHand->calls, (std::vector<std::string>{"active 0 0 all", "shadow 0 0 all"}));
}

TEST_F(DebertzDeal, APassStaysInTheBiddingAndABidLaysTheFresCard)
{
    dealt();
    auto m = model();
    script.set(kLeft, "stat", "pass");
    // The report carries a fres card although its suit is 0; the empty fres pile below shows that
    // the card is ignored on a pass.
    moved(kLeft, {{"action", "suit"}, {"suit", "0"}, {"card_fres", std::to_string(cd(2, 12))}});
    EXPECT_EQ(m->m_state, BVMDebertz::stateTrump);
    EXPECT_EQ(m->m_fres->cardCountNoGap(), 0);
    EXPECT_TRUE(seatOf(kLeft)->m_bidPasser);
    EXPECT_EQ(my()->m_hand->cardCount(), 6) << "six ids: no second deal";

    trumpHearts();
    EXPECT_EQ(m->m_state, BVMDebertz::stateDrawing);
    ASSERT_EQ(m->m_fres->cardCountNoGap(), 1);
    EXPECT_EQ(m->m_fres->cardFirst()->id(), cd(2, 12));
    EXPECT_EQ(m->m_trumpSuit->suit(), Card::BVCardSuitHearts);
    EXPECT_EQ(seatOf(kLeft)->m_trump->suit(), Card::BVCardSuitHearts);
    EXPECT_TRUE(seatOf(kLeft)->m_play);
    EXPECT_TRUE(seatOf(kLeft)->m_lastVzatka);
    EXPECT_TRUE(my()->m_vist);
    EXPECT_FALSE(seatOf(kLeft)->m_bidWinner) << "no report sets the bid winner";
    // The second deal: three more cards each, the trump suit last with its jack on top.
    EXPECT_EQ(my()->m_hand->toString(), ids({cd(1, 7), cd(1, 13), cd(3, 6), cd(3, 7), cd(3, 8), cd(4, 10),
                                             cd(4, 14), cd(4, 9), cd(4, 11)}));
    EXPECT_EQ(seatOf(kLeft)->m_hand->cardCount(), 9);
    // 27 dealt cards and the fres card leave 8; as after the first deal, the open card is not
    // deducted.
    EXPECT_EQ(m->m_deck->cardCount(), 36 - 27 - 1);
}

// The number of ids in a seat's own "deal" list decides the second deal. It happens here for the
// right seat alone, during the bidding and without a named trump, and lists of the wrong length do
// not block a correct one later.
TEST_F(DebertzDeal, TheSecondDealNeedsExactlyNineIds)
{
    dealt();
    for (size_t count : {8u, 10u}) {
        script.card(kRight, "deal", zeros(count));
        script.set(kRight, "stat", "pass");
        moved(kRight, {{"action", "suit"}, {"suit", "0"}});
        EXPECT_EQ(seatOf(kRight)->m_hand->cardCount(), 6) << count;
    }
    script.card(kRight, "deal", zeros(9));
    moved(kRight, {{"action", "suit"}, {"suit", "0"}});
    EXPECT_EQ(seatOf(kRight)->m_hand->cardCount(), 9);
}

TEST_F(DebertzDeal, AFullTrickGoesToTheTakerAndTheOtherSeatsTurnWhite)
{
    dealt();
    trumpHearts();
    auto m = model();
    const int32_t n = 3;
    // Left leads, the user follows, right completes and takes it.
    moved(kLeft, {{"action", "set_card"}, {"set_card", std::to_string(cd(2, 14))}});
    EXPECT_EQ(m->m_field->cardCountNoGap(), 1);
    offered({{"set_card", ids({cd(1, 7), cd(1, 13)})}});
    my()->turnWithCard(my()->m_hand->cardFind(cd(1, 7)));
    // The user's card is already on the field from turnWithCard(), so the server's report of the
    // same card must leave the hand at 8 and not take it down to 7.
    moved(me, {{"action", "set_card"}, {"set_card", std::to_string(cd(1, 7))}});
    EXPECT_EQ(my()->m_hand->cardCount(), 8) << "the card played here is not moved again";
    // The "bank" attribute marks the taker and has to be in the script before the closing move is
    // built from it. Right's king of clubs ranks below left's ace, so the client is not working
    // out the taker from the card ranks.
    script.set(kRight, "bank", "1");
    moved(kRight, {{"action", "set_card"}, {"set_card", std::to_string(cd(2, 13))}});
    EXPECT_EQ(m->m_field->cardCountNoGap(), 0);
    EXPECT_EQ(seatOf(kRight)->m_trick->cardCountNoGap(), n);
    EXPECT_TRUE(seatOf(kRight)->m_lastVzatka);
    EXPECT_EQ(seatOf(kRight)->m_light, Game::BVMGamePlaceLightBlue);
    for (int32_t uid : {kLeft, me}) {
        EXPECT_FALSE(seatOf(uid)->m_lastVzatka) << uid;
        EXPECT_EQ(seatOf(uid)->m_light, Game::BVMGamePlaceLightWhite) << uid;
    }
    // Left's hand was dealt as zero ids, yet a report naming the ace of clubs still takes one card
    // out of it, from 9 to 8.
    EXPECT_EQ(seatOf(kLeft)->m_hand->cardCount(), 8);
}

TEST_F(DebertzDeal, TheLeadShowsBlueInTrickPlayAndNobodyInTheBidding)
{
    dealt();
    // Returns every lit user in the seats' order, so the comparisons below also prove that no
    // second seat is blue.
    auto blue = [&] {
        std::vector<int32_t> out;
        for (int32_t uid : script.order) {
            seatOf(uid)->timerUpdate();
            if (seatOf(uid)->m_light == Game::BVMGamePlaceLightBlue)
                out.push_back(uid);
        }
        return out;
    };
    script.set(kLeft, "stat", "pass");
    moved(kLeft, {{"action", "suit"}, {"suit", "0"}});
    EXPECT_TRUE(blue().empty()) << "no report names a bid winner";
    trumpHearts();
    EXPECT_EQ(blue(), (std::vector<int32_t>{kLeft})) << "the seat that named the trump leads";
    moved(kLeft, {{"action", "set_card"}, {"set_card", std::to_string(cd(2, 14))}});
    moved(me, {{"action", "set_card"}, {"set_card", std::to_string(cd(1, 7))}});
    script.set(kRight, "bank", "1");
    moved(kRight, {{"action", "set_card"}, {"set_card", std::to_string(cd(2, 13))}});
    EXPECT_EQ(blue(), (std::vector<int32_t>{kRight})) << "the seat that took the last trick leads";
}

TEST_F(DebertzDeal, CombinationsAreDeclaredOncePerListAndACardPlayClearsThem)
{
    dealt();
    trumpHearts();
    leftView->calls.clear();
    script.card(kLeft, "comb_fifty", std::to_string(cd(2, 9)));
    script.card(kLeft, "comb_tres", ids({cd(3, 10), cd(1, 12)}));
    // The user's own pass serves as the carrier: a report handles the combinations of every seat
    // in it, not just those of the mover. Each id in a comma list gives its own declaration, with
    // the fifty ahead of the tres.
    moved(me, {{"action", "suit"}, {"suit", "0"}});
    const std::vector<std::string> declared = {"combo 1 " + std::to_string(cd(2, 9)),
                                               "combo 2 " + std::to_string(cd(3, 10)),
                                               "combo 2 " + std::to_string(cd(1, 12))};
    EXPECT_EQ(leftView->calls, declared);
    EXPECT_EQ(seatOf(kLeft)->m_combo.size(), 3u);
    EXPECT_EQ(seatOf(kLeft)->m_combo[0], "comb_fifty=" + std::to_string(cd(2, 9)));
    leftView->calls.clear();
    moved(me, {{"action", "suit"}, {"suit", "0"}});
    EXPECT_TRUE(leftView->calls.empty()) << "already listed";
    // Left's card play empties the list, and the same report declares them again.
    moved(kLeft, {{"action", "set_card"}, {"set_card", std::to_string(cd(2, 14))}, {"bella", "1"}});
    // The view writes its delay in tenths, so "bella 3" stands for a delay of about 0.3. The
    // hiding comes first, because the list must be empty before the same ids can count as new.
    auto expect = std::vector<std::string>{"hide", "bella 3"};
    expect.insert(expect.end(), declared.begin(), declared.end());
    EXPECT_EQ(leftView->calls, expect);
}

TEST_F(DebertzDeal, AMyCardPlayedForMeMovesAndClearsMyCombinations)
{
    dealt();
    trumpHearts();
    script.card(me, "comb_tres", std::to_string(cd(4, 11)));
    moved(kLeft, {{"action", "set_card"}, {"set_card", std::to_string(cd(2, 14))}});
    EXPECT_EQ(my()->m_combo.size(), 1u);
    // Without this the report of the card play would declare the combination again right after
    // clearing it, as in the test above, and the list would not stay empty.
    script.drop(me, "comb_tres");
    myView->calls.clear();
    // No turnWithCard() precedes this report, so here the report itself has to move the card from
    // the hand to the field.
    moved(me, {{"action", "set_card"}, {"set_card", std::to_string(cd(1, 13))}});
    EXPECT_FALSE(my()->m_hand->cardFind(cd(1, 13)));
    EXPECT_TRUE(model()->m_field->cardFind(cd(1, 13)));
    EXPECT_TRUE(my()->m_combo.empty());
    EXPECT_EQ(myView->calls, (std::vector<std::string>{"hide"}));
}

// Unlike the user's own exchange, this one is complete once the report is handled, with no
// replaceFinish() call. One card goes out and the open six comes in, so the hand stays at nine.
TEST_F(DebertzDeal, AnotherSeatsExchangeTakesTheOpenCard)
{
    dealt();
    trumpHearts();
    moved(kRight, {{"action", "replace"}, {"replace", std::to_string(cd(2, 7))}});
    EXPECT_EQ(model()->m_trumpCard->id(), cd(2, 7));
    EXPECT_TRUE(seatOf(kRight)->m_hand->cardFind(open));
    EXPECT_EQ(seatOf(kRight)->m_hand->cardCount(), 9);
}

TEST_F(DebertzDeal, AReportNamingAnotherUserAtASeatIsDropped)
{
    dealt();
    // Apart from the changed user id this is a report that names a trump, so an unchanged state
    // and an empty fres pile show that the whole report was dropped and not just one user's part.
    auto payload = script.move(kLeft, {{"action", "suit"}, {"suit", "4"}, {"card_fres", "5"}});
    const std::string who = "<user id=\"" + std::to_string(kLeft) + "\">";
    payload.replace(payload.find(who), who.size(), "<user id=\"4444\">");
    // Pushed directly, since moved() would build a fresh payload from the script and lose the
    // changed id.
    ASSERT_TRUE(table->push("/turn_make", payload));
    ASSERT_TRUE(through());
    EXPECT_EQ(model()->m_state, BVMDebertz::stateTrump);
    EXPECT_EQ(model()->m_fres->cardCountNoGap(), 0);
}

// The lists run parallel to script.order, one entry for each seated user. They are indexed without
// a bounds check, so a case needs as many entries in every list as the table has players.
struct RoundCase {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> before; // game score per seat, then after
    std::vector<const char*> stats;
    std::vector<const char*> roundTexts;
    std::vector<const char*> gameTexts;
};

struct DebertzRound : DebertzDeal {
    explicit DebertzRound(int32_t places = 3) : DebertzDeal(debertzTable(places)) {}
    // Sets the scores and roles, ends the round and returns its rows.
    Game::BVMGameRoundResultPtr play(const RoundCase& c)
    {
        const auto& order = script.order;
        for (size_t i = 0; i < order.size(); ++i) {
            script.set(order[i], "scoreparty", std::to_string(c.before[i].first));
            script.set(order[i], "stat", c.stats[i]);
        }
        // This pass brings the starting scores and roles into the model. The round's end reports
        // only the new totals, so the gain is measured against what the model holds; without this
        // step, a case starting at 100 after one that ended at 120 would show -20 instead of 0.
        moved(order[0], {{"action", "suit"}, {"suit", "0"}});
        for (size_t i = 0; i < order.size(); ++i)
            script.set(order[i], "scoreparty", std::to_string(c.before[i].second));
        // The pump below waits for a result to appear, and one kept from the previous case would
        // end the wait at once.
        window->view->lastResult.reset();
        if (!table->push("/round_end", script.users()))
            return nullptr;
        // The outcome of the wait is not checked here: if no result comes, the null returned fails
        // the first assertion in checkRows().
        pump([&] { return window->view->lastResult != nullptr; });
        return window->view->lastResult;
    }
};

void checkRows(const Game::BVMGameRoundResultPtr& r, const RoundCase& c, DebertzRound& t)
{
    ASSERT_TRUE(r) << c.name;
    ASSERT_EQ(static_cast<size_t>(r->count()), c.roundTexts.size()) << c.name;
    for (size_t id = 1; id <= c.roundTexts.size(); ++id) {
        const auto i = static_cast<int32_t>(id - 1);
        // Result rows go by seat id, row 0 being seat 1, while the case's lists go by
        // script.order. This finds the position of the user at that seat: if seat 1's user stands
        // second in the order, row 0 is compared with entry 1.
        const size_t pos = static_cast<size_t>(
            std::find_if(t.script.order.begin(), t.script.order.end(),
                         [&](int32_t uid) { return t.seatOf(uid)->id() == static_cast<int32_t>(id); }) -
            t.script.order.begin());
        EXPECT_EQ(r->roundResult(i), c.roundTexts[pos]) << c.name << " seat " << id;
        EXPECT_EQ(r->gameResult(i), c.gameTexts[pos]) << c.name << " seat " << id;
        EXPECT_EQ(r->roundScore(i), c.before[pos].second - c.before[pos].first) << c.name;
        EXPECT_EQ(r->gameScore(i), c.before[pos].second) << c.name;
    }
}

constexpr const char* W = "debertz.game.round_vyigral";
constexpr const char* B = "debertz.game.round_bayd";
constexpr const char* L = "debertz.game.game_vyigryvaet";

// In these cases the game label goes to the highest total after the round, shared on a tie. The
// round label follows the gains: the seat with "game" gets W when its gain is above zero and no
// other is higher, otherwise B. A defender gets W only where the player gained nothing and the
// defender did gain.
TEST_F(DebertzRound, LabelsTheRoundByGainRoleAndBust)
{
    // In the third case the gains are 10, 80 and 0: the player is labelled B for falling short of
    // 80, but the defender gets no W because 10 is not zero. In the last case all gains are 0, and
    // the game label still goes to the total of 30.
    const std::vector<RoundCase> cases = {
        {"the player wins", {{0, 120}, {0, 40}, {0, 0}}, {"game", "vist", "vist"}, {W, "", ""}, {L, "", ""}},
        {"the player is bust: the defender wins",
         {{100, 100}, {50, 130}, {20, 20}},
         {"game", "vist", "vist"},
         {B, W, ""},
         {"", L, ""}},
        {"the defender gains most but the player is not bust",
         {{100, 110}, {50, 130}, {20, 20}},
         {"game", "vist", "pass"},
         {B, "", ""},
         {"", L, ""}},
        {"equal highest gains both win", {{0, 60}, {0, 60}, {0, 10}}, {"game", "vist", "vist"}, {W, "", ""},
         {L, L, ""}},
        {"nobody gains", {{30, 30}, {20, 20}, {0, 0}}, {"game", "vist", "vist"}, {B, "", ""}, {L, "", ""}},
    };
    // The table is dealt once and all cases run on it in turn, which is why play() sets every
    // score and role anew.
    dealt();
    for (const auto& c : cases)
        checkRows(play(c), c, *this);
}

// TEST_F builds its fixture without arguments, so a different number of places needs a type of its
// own.
struct DebertzRoundTwo : DebertzRound {
    DebertzRoundTwo() : DebertzRound(2) {}
};

TEST_F(DebertzRoundTwo, ATwoSeatTableHasTwoRows)
{
    dealt();
    ASSERT_EQ(model()->placeCount(), 2);
    const RoundCase c{"two seats", {{0, 80}, {0, 0}}, {"game", "vist"}, {W, ""}, {L, ""}};
    checkRows(play(c), c, *this);
}

} // namespace
} // namespace BV::Test::Debertz
