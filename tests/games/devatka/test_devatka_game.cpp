// The Devatka controller, model and seats against the scripted table: the deal of every deck,
// the offers with and without cards, the user's plays, other players' reports, the seat order
// checks, the cards without a slot, and the return of a player mid-round.

#include "tests/games/devatka/BVDevatkaFixture.h"

#include "core/BVData.h"

namespace BV::Test::Devatka {
namespace {

constexpr int32_t kMe = BVPackPeer::kUser;

// The fixture's default table uses deck code 0, so this covers the 36-card setup before a card is
// dealt.
TEST_F(DevatkaTest, DeckOptionPicksTheFieldAndTheDeck)
{
    ASSERT_TRUE(begin());
    auto m = model();
    EXPECT_EQ(m->m_deckSize, 36);
    EXPECT_EQ(m->m_field->cardCount(), 36);
    EXPECT_EQ(m->m_field->m_rows, 4);
    EXPECT_EQ(m->m_deck->cardCount(), 36);
    EXPECT_EQ(*m->m_orders->valuesOrder(), "2,3,4,5,6,7,8,9,10,11,12,13,14");
    EXPECT_EQ(*m->m_orders->suitsOrder(), "3,2,4,1");
}

// Parameters are the deck code and the size it must give. GetParam is static in GoogleTest, so it
// can be read here while the DevatkaTest base is still being built.
struct DevatkaDecks : DevatkaTest, ::testing::WithParamInterface<std::pair<int32_t, int32_t>> {
    DevatkaDecks() : DevatkaTest(devatkaTable(GetParam().first)) {}
};

// Follows one round from the deal through an offer, the user's play and a neighbour's play. Slots
// are computed with slotOf, because the same card lies elsewhere in another deck: 45 goes to slot
// 7 of 36 but to slot 27 of 40 or 52.
TEST_P(DevatkaDecks, ADealPlaysAgainstEveryDeck)
{
    const int32_t size = GetParam().second;
    auto hand = std::make_shared<BVRecordingHand>();
    ASSERT_TRUE(begin());
    auto m = model();
    ASSERT_EQ(m->m_deckSize, size);
    EXPECT_EQ(m->m_field->cardCount(), size);
    // The ace, value 14, ranks high in the 36-card deck and low in the other two, which moves it
    // from the last column of the field to the first.
    EXPECT_EQ(*m->m_orders->valuesOrder(),
              size == 36 ? "2,3,4,5,6,7,8,9,10,11,12,13,14" : "14,2,3,4,5,6,7,8,9,10,11,12,13");
    // The view has to be attached before the offer, since an offer to a hand without a view is
    // held back and records nothing.
    my()->m_hand->setView(hand);
    // Ace, king of spades and the seven of hearts are in every deck.
    ASSERT_TRUE(deal({{kLeft, "0,0,0"}, {kMe, "13,12,45"}, {kRight, "0,0,0,0"}}));
    EXPECT_EQ(handOf(kLeft), "0,0,0");
    EXPECT_EQ(placeOf(kLeft)->m_scoreRound, 3);
    EXPECT_EQ(placeOf(kRight)->m_scoreRound, 4);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 3);
    // Hidden cards leave the deck too: 3 + 3 + 4 = 10, so 26 remain of 36.
    EXPECT_EQ(m->m_deck->cardCount(), size - 10);

    ASSERT_TRUE(offer(kMe, std::string("13,45")));
    // Guards the index below, where size() - 2 would wrap around on a shorter list.
    ASSERT_GE(hand->calls.size(), 2u);
    EXPECT_EQ(hand->calls[hand->calls.size() - 2], "active 1 1 13,45");
    EXPECT_EQ(hand->calls.back(), "shadow 0 1 13,45");

    // The play takes effect locally at once: the card goes to its slot, the score drops from 3 to
    // 2 and the offer is withdrawn from the hand.
    m->myTurnWithCard(my()->m_hand->cardFind(45));
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn set="45"/>)");
    EXPECT_EQ(slot(slotOf(45, size)), 45);
    EXPECT_EQ(m->highlighted(), 45);
    EXPECT_EQ(my()->m_scoreRound, 2);
    EXPECT_EQ(my()->m_light, Game::BVMGamePlaceLightWhite);
    EXPECT_EQ(hand->calls.back(), "shadow 0 0 all");
    EXPECT_EQ(hand->calls[hand->calls.size() - 2], "active 0 0 all");

    // The right seat holds hidden cards, so the report's id does not match one in its hand. The
    // card is laid face up and one of the four zeros goes away.
    ASSERT_TRUE(move(kRight, 32));
    EXPECT_EQ(slot(slotOf(32, size)), 32);
    EXPECT_EQ(handOf(kRight), "0,0,0");
    EXPECT_EQ(placeOf(kRight)->m_scoreRound, 3);
    EXPECT_EQ(m->highlighted(), 32);
}

// Code 5 is unknown and must fall back to the 36-card deck.
INSTANTIATE_TEST_SUITE_P(Decks, DevatkaDecks,
                         ::testing::Values(std::pair{0, 36}, std::pair{2, 40}, std::pair{1, 52}, std::pair{5, 36}),
                         [](const auto& info) {
                             // Test names must be unique, and codes 0 and 5 both give 36 cards, so
                             // the name carries the code as well as the size.
                             return "Option" + std::to_string(info.param.first) + "Of" + std::to_string(info.param.second) + "Cards";
                         });

struct DevatkaPlay : DevatkaTest {
    std::shared_ptr<BVRecordingHand> hand = std::make_shared<BVRecordingHand>();
    // Dealt: the user holds the 8, 9 and 10 of diamonds (33, 34, 35), the others three hidden.
    void dealt()
    {
        ASSERT_TRUE(begin());
        // Attached before the deal, which records no calls of its own. Tests can therefore compare
        // the whole list with what a single offer produced.
        my()->m_hand->setView(hand);
        ASSERT_TRUE(deal({{kLeft, "0,0,0"}, {kMe, "33,34,35"}, {kRight, "0,0,0"}}));
    }
};

TEST_F(DevatkaPlay, AnOfferWithoutATurnLeavesNothingToPlay)
{
    dealt();
    ASSERT_TRUE(offer(kMe, std::nullopt));
    EXPECT_EQ(hand->calls, (std::vector<std::string>{"active 0 0 all", "shadow 0 0 all"}));
}

TEST_F(DevatkaPlay, AnOfferNamingAMissingCardMakesNothingPlayable)
{
    dealt();
    // The user holds 33 but not 50. One missing card empties the whole batch, so 33 is not
    // playable either.
    ASSERT_TRUE(offer(kMe, std::string("33,50")));
    EXPECT_EQ(hand->calls, (std::vector<std::string>{"active 1 1 ", "shadow 0 1 "}))
        << "an empty batch: every card inactive and shaded";
}

TEST_F(DevatkaPlay, AnOfferToAnotherSeatTouchesNoOtherHand)
{
    dealt();
    ASSERT_TRUE(offer(kLeft, std::string("33")));
    EXPECT_EQ(hand->calls.back(), "shadow 0 1 33") << "the offer is read for the own hand whoever it names";
    EXPECT_EQ(handOf(kLeft), "0,0,0");
}

TEST_F(DevatkaPlay, PlayingTheLastCardShines)
{
    ASSERT_TRUE(begin());
    my()->m_hand->setView(hand);
    ASSERT_TRUE(deal({{kLeft, "0,0"}, {kMe, "34"}, {kRight, "0,0"}}));
    // Set to another colour first, so that Blue below is seen to come from the play.
    my()->setLight(Game::BVMGamePlaceLightGreen);
    model()->myTurnWithCard(my()->m_hand->cardFind(34));
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 0);
    EXPECT_EQ(my()->m_state, Game::BVMGamePlaceStateShine);
    EXPECT_EQ(my()->m_light, Game::BVMGamePlaceLightBlue) << "the own light is not set White then";
    EXPECT_NE(placeOf(kLeft)->m_state, Game::BVMGamePlaceStateShine);
}

// The score of a seat follows the number of cards it holds, so a reported move lowers the mover's
// from 3 to 2 and leaves the user's at 3.
TEST_F(DevatkaPlay, ReportsOfOtherSeatsMoveTheirCards)
{
    dealt();
    ASSERT_TRUE(move(kLeft, 32)); // the seven of diamonds
    // The seven is column 1 when the six is column 0, and diamonds are row 2, so the slot is 1 * 4
    // + 2 = 6.
    EXPECT_EQ(slot(slotOf(32, 36)), 32);
    EXPECT_EQ(handOf(kLeft), "0,0");
    EXPECT_EQ(model()->highlighted(), 32);
    ASSERT_TRUE(move(kRight, 36)); // the jack of diamonds
    EXPECT_EQ(slot(slotOf(36, 36)), 36);
    EXPECT_EQ(model()->highlighted(), 36);
    EXPECT_EQ(placeOf(kRight)->m_scoreRound, 2);
    EXPECT_EQ(placeOf(kLeft)->m_scoreRound, 2);
    EXPECT_EQ(my()->m_scoreRound, 3);
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 2);
}

TEST_F(DevatkaPlay, TheOwnMoveIsNotReplayed)
{
    dealt();
    ASSERT_TRUE(offer(kMe, std::string("34")));
    model()->myTurnWithCard(my()->m_hand->cardFind(34));
    ASSERT_TRUE(sent(1));
    // The server reports the user's own move back as well. The card is already on the field, so
    // the report must neither lay it again nor take another from the hand.
    ASSERT_TRUE(move(kMe, 34));
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 1);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 2);
}

// A card of mine the server plays while it is offered to me (my time ran out): it leaves my
// hand for its slot, my other cards take no more touches, and the log says so; nothing is sent.
TEST_F(DevatkaPlay, ACardTheServerPlaysForMeIsLaidAndEndsMyOffer)
{
    dealt();
    ASSERT_TRUE(offer(kMe, std::string("33,34")));
    // Drops the calls of the offer, so the comparison below sees those of the server's move alone.
    hand->calls.clear();
    ASSERT_TRUE(move(kMe, 34));
    EXPECT_FALSE(my()->m_hand->cardFind(34));
    EXPECT_EQ(slot(slotOf(34, 36)), 34);
    EXPECT_EQ(model()->highlighted(), 34);
    EXPECT_EQ(my()->m_scoreRound, 2);
    EXPECT_EQ(hand->calls, (std::vector<std::string>{"active 0 0 all", "shadow 0 0 all"}));
    EXPECT_EQ(logCount("the server moved for me, card 34"), 1);
    ASSERT_TRUE(client.roundTrip(peer));
    EXPECT_TRUE(turns().empty());
}

TEST_F(DevatkaPlay, AnErrorAnswerToTheOwnMoveKeepsTheCardLaid)
{
    dealt();
    ASSERT_TRUE(offer(kMe, std::string("34")));
    // The play is laid before the answer comes, and an error answer does not take it back into the
    // hand.
    table->failNext("/turn_make", 1);
    model()->myTurnWithCard(my()->m_hand->cardFind(34));
    ASSERT_TRUE(sent(1));
    ASSERT_TRUE(through());
    EXPECT_EQ(slot(slotOf(34, 36)), 34);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 2);
}

// The adapter hands the users over in seat order; a list out of that order reaches the
// controller only from a server that mixes them, so these two give it to the hooks directly.
TEST_F(DevatkaPlay, AReportOutOfSeatOrderIsDropped)
{
    dealt();
    // Seat order is 4101, the user, 4102. Here the outer two are swapped and the middle id is a
    // stranger, so the whole report is dropped, including the valid card 32.
    auto report = Common::BVData::bvDataFromString(
        R"(<users><user id="4102"><turn set="32"/></user><user id="77"/><user id="4101"/></users>)");
    ASSERT_TRUE(report);
    game->onTurnMake(nullptr, report, placeOf(kLeft)->m_place);
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 0);
    EXPECT_EQ(handOf(kLeft), "0,0,0");
    EXPECT_TRUE(logCount("<color=red><b>onTurnMake</b></color> invalid place order in turn") >= 1);
}

TEST_F(DevatkaTest, ADealOutOfSeatOrderIsLoggedAndGoesOn)
{
    ASSERT_TRUE(begin());
    auto round = Common::BVData::bvDataFromString(
        R"(<round><users><user id="4102"><cards deal="0,0,0"/></user><user id="77"><cards deal="33,34"/></user>)"
        R"(<user id="4101"><cards deal="0,0"/></user></users></round>)");
    ASSERT_TRUE(round);
    // Unlike a move report, a deal in the wrong order is logged and still carried out, by
    // position.
    game->onRoundBegin(nullptr, round);
    EXPECT_TRUE(logCount("<color=red><b>onRoundBegin</b></color> invalid place order in context") >= 1);
    // The first user node deals to the first seat whoever it names.
    EXPECT_EQ(placeOf(kLeft)->m_scoreRound, 3);
    // The last node names 4101, but its two cards go to the third seat, which is the right one.
    EXPECT_EQ(placeOf(kRight)->m_scoreRound, 2);
}

TEST_F(DevatkaPlay, CardsWithoutASlotAreRefused)
{
    dealt();
    ASSERT_TRUE(move(kLeft, 4)); // a five: not in the 36-card deck
    EXPECT_EQ(handOf(kLeft), "0,0,0");
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 0);
    // Card 4 is a real card that this deck lacks, while 70 is no card id at all. Both are refused
    // before the hand loses a card.
    ASSERT_TRUE(move(kLeft, 70));
    EXPECT_EQ(handOf(kLeft), "0,0,0");

    // A single bad id rejects that seat's whole list, so the left hand keeps its three cards from
    // the first deal. The user's list is valid and replaces the old hand.
    ASSERT_TRUE(deal({{kLeft, "0,0,60"}, {kMe, "33,34"}, {kRight, "0,0"}}));
    EXPECT_EQ(handOf(kLeft), "0,0,0") << "a deal naming ids outside 0..52 leaves the hand as it was";
    EXPECT_EQ(my()->m_hand->toString(), "33,34");
    EXPECT_GE(logCount("no slot"), 2);
}

TEST_F(DevatkaPlay, AnOwnCardWithoutASlotIsNotSent)
{
    ASSERT_TRUE(begin());
    // The deal accepts card 2, being within 0..52, though the 36-card deck has no slot for it. The
    // refusal comes when it is played, before anything is sent.
    ASSERT_TRUE(deal({{kLeft, "0"}, {kMe, "2,33"}, {kRight, "0"}})); // the three of spades
    model()->myTurnWithCard(my()->m_hand->cardFind(2));
    EXPECT_TRUE(turns().empty());
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 2);
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 0);
}

TEST_F(DevatkaPlay, ACardMeetingAnEmptyFieldIsLogged)
{
    dealt();
    // Removes the placeholders too, so the field has no slots left when the report arrives.
    model()->m_field->clean();
    ASSERT_TRUE(move(kLeft, 32));
    EXPECT_TRUE(logCount("DAMAGED FIELD!!!!!!!!!!!!") >= 1);
    EXPECT_EQ(slot(slotOf(32, 36)), 32) << "the card is laid anyway";
}

TEST_F(DevatkaTest, AnOfferBeforeTheHandHasAViewWaits)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(deal({{kLeft, "0,0"}, {kMe, "33,34,35"}, {kRight, "0,0"}}));
    ASSERT_TRUE(offer(kMe, std::string("33,35")));
    // Without a view the offer is kept in m_tmpset. Once a view is attached, applyPendingOffer
    // replays it to the hand and clears it, so it is not applied twice.
    ASSERT_TRUE(my()->m_tmpset);
    EXPECT_EQ(my()->m_tmpset->toString(), "33,35");
    auto hand = std::make_shared<BVRecordingHand>();
    my()->m_hand->setView(hand);
    my()->applyPendingOffer();
    EXPECT_EQ(hand->calls, (std::vector<std::string>{"active 1 1 33,35", "shadow 0 1 33,35"}));
    EXPECT_FALSE(my()->m_tmpset);
}

TEST_F(DevatkaTest, AGameEndShinesOnlyTheEmptyHands)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(deal({{kLeft, "0,0"}, {kMe, ""}, {kRight, ""}}));
    // An empty string means a hand with no cards, whereas handOf gives "-" when the seat or its
    // hand is missing.
    ASSERT_EQ(handOf(kRight), "");
    ASSERT_EQ(my()->m_hand->cardCountNoGap(), 0);
    placeOf(kLeft)->gameEnd();
    placeOf(kRight)->gameEnd();
    my()->gameEnd();
    EXPECT_EQ(placeOf(kLeft)->m_state, Game::BVMGamePlaceStateOccupy) << "a seat still holding cards rests";
    EXPECT_EQ(placeOf(kRight)->m_state, Game::BVMGamePlaceStateShine);
    EXPECT_NE(placeOf(kRight)->m_light, Game::BVMGamePlaceLightBlue) << "only the own seat turns Blue";
    EXPECT_EQ(my()->m_state, Game::BVMGamePlaceStateShine);
    EXPECT_EQ(my()->m_light, Game::BVMGamePlaceLightBlue);
}

TEST_F(DevatkaTest, AClearInARoundKeepsTheHands)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(deal({{kLeft, "0,0"}, {kMe, "33,34,35"}, {kRight, "0,0"}}));
    // The cards and the score must both survive a clear while the round is running.
    my()->clear();
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 3);
    EXPECT_EQ(my()->m_scoreRound, 3);
}

// ---- The return of a player

struct DevatkaReturn : DevatkaTest {
    DevatkaReturn() : DevatkaTest(returning()) {}
    // Static, so it can supply the constructor's argument before the object exists, and so
    // DevatkaReturnEmpty can build on the same table.
    static BVPackPeerTable::Config returning()
    {
        auto k = devatkaTable(0);
        // The default table leaves seat 2 free. Here the user already sits there, as a player
        // coming back to a running round does.
        k.players[kMe] = 2;
        k.replaceState = "round_run";
        k.userChildren[kLeft] = "<cards deal=\"0,0\"/>";
        k.userChildren[kMe] = "<cards deal=\"33,51\"/>";
        k.userChildren[kRight] = "<cards deal=\"0,0,0\"/>";
        // The board lists the laid cards by suit, seven in total, and gives no slots; the model
        // has to derive them from the ids.
        k.gameChildren = R"(<board spades="5,6" clubs="22" diamonds="32,34" hearts="46,47"/>)";
        return k;
    }
};

TEST_F(DevatkaReturn, TheContextRebuildsHandsAndField)
{
    ASSERT_TRUE(enter());
    auto m = model();
    EXPECT_EQ(m->m_deckSize, 36);
    EXPECT_EQ(m->m_field->cardCount(), 36);
    // The deck stays empty after a return, while a deal leaves it the undealt cards.
    EXPECT_EQ(m->m_deck->cardCount(), 0);
    // The nine is column 3 counting from the six, and hearts are row 3, so the slot is 3 * 4 + 3 =
    // 15.
    EXPECT_EQ(slot(15), 47) << "the nine of hearts";
    EXPECT_EQ(slot(11), 46) << "the eight of hearts";
    EXPECT_EQ(slot(0), 5);
    EXPECT_EQ(slot(4), 6);
    EXPECT_EQ(slot(17), 22);
    EXPECT_EQ(slot(6), 32);
    EXPECT_EQ(slot(14), 34);
    EXPECT_EQ(m->m_field->cardCountNoGap(), 7);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 2);
    EXPECT_NE(my()->m_hand->cardFind(51), nullptr);
    EXPECT_EQ(handOf(kLeft), "0,0");
    EXPECT_EQ(handOf(kRight), "0,0,0");

    // A rebuilt field and hidden hand must take further moves as after a normal deal: the ten
    // lands in slot 4 * 4 + 3 = 19.
    ASSERT_TRUE(move(kRight, 48)); // the ten of hearts goes beside the nine
    EXPECT_EQ(slot(19), 48);
    EXPECT_EQ(handOf(kRight), "0,0");
}

} // namespace
} // namespace BV::Test::Devatka

namespace BV::Test::Devatka {
namespace {

struct DevatkaReturnEmpty : DevatkaTest {
    DevatkaReturnEmpty() : DevatkaTest(returning()) {}
    static BVPackPeerTable::Config returning()
    {
        // Keeps the returning table but empties the right hand and three of the four suits.
        auto k = DevatkaReturn::returning();
        k.userChildren[kRight] = "<cards deal=\"\"/>";
        k.gameChildren = R"(<board spades="" clubs="" diamonds="34" hearts=""/>)";
        return k;
    }
};

TEST_F(DevatkaReturnEmpty, AnEmptyListIsNoCards)
{
    ASSERT_TRUE(enter());
    // An empty list must not be read as a single id 0, which would put a hidden card in the hand.
    EXPECT_EQ(handOf(kRight), "");
    EXPECT_EQ(placeOf(kRight)->m_scoreRound, 0);
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 1);
    EXPECT_EQ(slot(14), 34);
}

} // namespace
} // namespace BV::Test::Devatka
