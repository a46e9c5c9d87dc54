// The Joker controller, model and seats against the scripted table: the ace search, the split
// deal with the trump choice, bids, tricks with the jokers, the round result and the return of
// a player mid-deal. The server decides; these tests check what the client shows and sends.

#include "tests/games/joker/BVJokerFixture.h"

#include "game/framework/BVMGameRoundResult.h"

namespace BV::Test::Joker {
namespace {

// Joins ids with commas and no trailing separator, so {1, 2, 3} gives "1,2,3" and an empty list
// gives "".
std::string items(const std::vector<int32_t>& ids)
{
    std::string out;
    for (int32_t id : ids)
        out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

// No user action is simulated after the offer: the client answers the state 1 offer by itself,
// with a turn that carries only the state. The three users turn two cards each, hence the six on
// the discard pile, and the hands stay empty because these are not dealt cards.
TEST_F(JokerTest, AceSearchTurnsCardsOnTheTableAndIsAcknowledged)
{
    ASSERT_TRUE(begin());
    EXPECT_EQ(model()->m_state, BVMJoker::stateAce);
    ASSERT_TRUE(deal({{kLeft, "<searching_ace items=\"1,2\"/>"},
                      {BVPackPeer::kUser, "<searching_ace items=\"3,9\"/>"},
                      {kRight, "<searching_ace items=\"10,36\"/>"}},
                     "state=\"1\""));
    EXPECT_EQ(model()->m_state, BVMJoker::stateAce);
    EXPECT_EQ(my()->m_hand->cardCount(), 0);
    // Six turned cards went to the field and on to the discard pile, face up.
    EXPECT_EQ(model()->m_trash->cardCountNoGap(), 6);
    EXPECT_EQ(model()->m_field->cardCountNoGap(), 0);
    // The client numbers cards differently from the server. In the pairs checked in this file,
    // each suit runs upward without gaps but starts elsewhere: server 28 to 36 become 5 to 13,
    // server 1 to 9 become 44 to 52, and server 19 becomes 18. Messages carry server ids, while
    // cardFind and id() use client ids.
    EXPECT_NE(model()->m_trash->cardFind(13), nullptr); // the ace of spades, server id 36

    ASSERT_TRUE(offer(BVPackPeer::kUser, 1, ""));
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn state="1"/>)");
}

// A malformed begin must leave no trace: the state and the hand stay as they were, and the
// following complete deal is played normally, so skipping one message doesn't block the round.
TEST_F(JokerTest, ARoundBeginWithoutItsGameNodeIsSkippedAndTheNextDealPlays)
{
    ASSERT_TRUE(begin());
    const auto state = model()->m_state;
    // The payload is written by hand because deal() always appends the game element, which is
    // exactly what has to be absent here.
    ASSERT_TRUE(table->push("/round_begin", "<users><user id=\"" + std::to_string(BVPackPeer::kUser) +
                                                "\"/></users>") &&
                through());
    EXPECT_NE(client.log().find("a round begin without its game node is skipped"), std::string::npos);
    EXPECT_EQ(model()->m_state, state);
    EXPECT_EQ(my()->m_hand->cardCount(), 0);

    ASSERT_TRUE(dealThree("1,2,3"));
    EXPECT_EQ(model()->m_state, BVMJoker::stateDeal);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 3);
}

// With need_trump="1" the user's nine cards arrive in one message, but only the first three enter
// the hand. The rest wait in m_cardSet until the reported move names the trump, and then the hand
// grows from 3 to 9 and m_cardSet empties.
TEST_F(JokerTest, SplitDealKeepsSixCardsUntilTheTrumpIsChosen)
{
    ASSERT_TRUE(begin());
    const std::vector<int32_t> nine{1, 2, 3, 10, 11, 19, 20, 28, 29};
    std::map<int32_t, std::string> c;
    for (int32_t uid : m_users)
        c[uid] = uid == BVPackPeer::kUser ? "<cards items=\"" + items(nine) + "\"/>" : "<cards count=\"3\"/>";
    ASSERT_TRUE(deal(c, "state=\"2\" need_trump=\"1\" trump=\"5\""));
    EXPECT_EQ(model()->m_state, BVMJoker::stateDeal);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 3);
    // The last six server ids, 10,11,19,20,28,29, are kept in their order but already converted to
    // client ids.
    EXPECT_EQ(model()->m_cardSet, "31,32,18,19,5,6");
    EXPECT_EQ(model()->m_trump->id(), 0) << "no trump is shown while a player chooses it";
    EXPECT_EQ(my()->m_scoreOrder, -1);

    // The empty turn element makes this offer a question and opens the trump window; an offer of
    // the same state without it is answered with no window.
    ASSERT_TRUE(offer(BVPackPeer::kUser, 2, "<turn/>"));
    EXPECT_EQ(windows(), std::vector<std::string>{"trump 2"});
    my()->trump(0.0f, 3);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn state="2" suit="3"/>)");

    // Sending the suit doesn't release the waiting cards in this test; the server's move report
    // does. It names a card, not a suit: server 19 is client 18.
    ASSERT_TRUE(move(BVPackPeer::kUser, "trump=\"19\""));
    EXPECT_EQ(model()->m_trump->id(), 18);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 9);
    EXPECT_TRUE(model()->m_cardSet.empty());
}

// An offer of state 2 without a turn element leaves nothing to choose, so the client replies with
// suit -1 straight away and no window is shown.
TEST_F(JokerTest, TrumpPhaseWithoutAChoiceAnswersAtOnce)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(dealThree("1,2,3", 12));
    // Server 12 is the third diamond; diamonds start at client 31, which gives 33.
    EXPECT_EQ(model()->m_trump->id(), 33);
    ASSERT_TRUE(offer(BVPackPeer::kUser, 2, ""));
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn state="2" suit="-1"/>)");
    EXPECT_TRUE(windows().empty());
}

TEST_F(JokerTest, BidWindowLeavesOutTheForbiddenBid)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(dealThree("1,2,3"));
    ASSERT_TRUE(offer(kLeft, 3, "<turn bids=\"0,1,2,3\"/>"));
    // An offer alone sets no bid: m_scoreOrder stays at -1 until the move report brings one, which
    // keeps "not bid yet" distinct from a bid of 0.
    EXPECT_EQ(seatOf(kLeft)->m_scoreOrder, -1);
    ASSERT_TRUE(move(kLeft, "bid=\"2\""));
    EXPECT_EQ(seatOf(kLeft)->m_scoreOrder, 2);

    // The forbidden bid is not sent as such; it shows as the gap in the list. From 0,2,3 the
    // window gets minimum 0, maximum 3 and forbidden 1.
    ASSERT_TRUE(offer(BVPackPeer::kUser, 3, "<turn bids=\"0,2,3\"/>"));
    EXPECT_EQ(windows(), std::vector<std::string>{"bet 2 0 3 1"});
    my()->bet(0.0f, 3);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn state="3" bid="3"/>)");
}

// Adds a recording hand view to the table, so a test can read which cards were made playable as
// well as which windows opened.
struct JokerTrick : JokerTest {
    std::shared_ptr<RecordingHand> hand = std::make_shared<RecordingHand>();
    // Dealt, bids made, the left seat leads the first trick. The user holds the joker of
    // spades (28), the king and ace of hearts (8, 9).
    void playing()
    {
        ASSERT_TRUE(begin());
        // The view is attached before the deal and the offers, so what those steps ask of the hand
        // is recorded too. Tests read the latest entries from the end of the list.
        my()->m_hand->setView(hand);
        ASSERT_TRUE(dealThree("28,8,9"));
        ASSERT_TRUE(offer(kLeft, 3, "<turn bids=\"0,1,2,3\"/>"));
        ASSERT_TRUE(move(kLeft, "bid=\"1\""));
        // State 4 is the card-playing phase. No card is on the table yet, so a test picks who
        // leads by what it does next.
        ASSERT_TRUE(offer(kLeft, 4, ""));
        EXPECT_TRUE(seatOf(kLeft)->m_lastVzatka) << "the seat offered first after the bids leads";
    }
};

TEST_F(JokerTrick, AJokerLeadingTheTrickAsksHowItPlays)
{
    playing();
    ASSERT_TRUE(offer(BVPackPeer::kUser, 4, "<turn cards=\"28,9\"/>"));
    // The offered server ids 28 and 9 reach the hand view as client ids 5 and 52; the king, server
    // 8, isn't offered and is left out.
    EXPECT_EQ(hand->calls.back(), "shadow 0 1 5,52");
    EXPECT_EQ(hand->calls[hand->calls.size() - 2], "active 1 1 5,52");

    my()->turnWithCard(my()->m_hand->cardFind(5));
    EXPECT_EQ(windows().back(), "joker 2");
    EXPECT_TRUE(turns().empty()) << "the joker waits for its play code";
    // The joker lies on the field at once, at index 1 for seat 2, although no turn has been sent.
    // Only turnWithJoker completes the move, and its code goes out as the bid attribute.
    EXPECT_EQ(model()->fieldCardAt(1)->id(), 5);

    my()->turnWithJoker(10);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn state="4" card="28" bid="10"/>)");
}

// The same card opens a different window when another card already lies on the field: jokerAdd
// here, joker when it leads. Again nothing is sent until that window is answered.
TEST_F(JokerTrick, AJokerLaterInTheTrickOpensTheSecondWindow)
{
    playing();
    ASSERT_TRUE(move(kLeft, "card=\"1\""));
    EXPECT_EQ(model()->fieldCardAt(0)->id(), 44);
    ASSERT_TRUE(offer(BVPackPeer::kUser, 4, "<turn cards=\"28\"/>"));
    my()->turnWithCard(my()->m_hand->cardFind(5));
    EXPECT_EQ(windows().back(), "jokerAdd 2");
    EXPECT_TRUE(turns().empty());
}

TEST_F(JokerTrick, OfferedCardsTheHandLacksLeaveNothingPlayable)
{
    playing();
    ASSERT_TRUE(offer(BVPackPeer::kUser, 4, "<turn cards=\"27\"/>"));
    ASSERT_GE(hand->calls.size(), 2u);
    // Server id 27 matches none of 28, 8 and 9, so no card is activated, and the view gets "all"
    // in place of a list of ids.
    EXPECT_EQ(hand->calls[hand->calls.size() - 2], "active 0 0 all");
    EXPECT_EQ(hand->calls.back(), "shadow 0 0 all");
}

TEST_F(JokerTrick, TheCompleteTrickGoesToItsWinnerAndEverySeatCountsTricks)
{
    playing();
    ASSERT_TRUE(move(kLeft, "card=\"1\""));
    ASSERT_TRUE(offer(BVPackPeer::kUser, 4, "<turn cards=\"9\"/>"));
    my()->turnWithCard(my()->m_hand->cardFind(52));
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn state="4" card="9"/>)");
    ASSERT_TRUE(move(BVPackPeer::kUser, "card=\"9\""));
    EXPECT_EQ(model()->fieldCount(), 2) << "the own card is not played twice";

    // The third card completes the trick; the user (handled after the mover) wins it.
    ASSERT_TRUE(move(kRight, "card=\"2\" bullet_end=\"1\"",
                     {{kLeft, "trick=\"0\""},
                      {BVPackPeer::kUser, "trick=\"1\" is_loop_winner=\"1\""},
                      {kRight, "trick=\"0\""}}));
    // Three seats, three cards: the field empties and the whole trick moves to the winner's pile.
    // The trick count comes from the report's place attributes.
    EXPECT_EQ(model()->fieldCount(), 0);
    EXPECT_EQ(my()->m_trick->cardCountNoGap(), 3);
    EXPECT_EQ(my()->m_scoreRound, 1);
    EXPECT_TRUE(my()->m_lastVzatka);
    EXPECT_FALSE(seatOf(kLeft)->m_lastVzatka);
    EXPECT_TRUE(model()->m_bulletEnd);
    EXPECT_EQ(windows().back(), "hideTip");
}

TEST_F(JokerTest, AMoveFromAUserAtTheWrongSeatIsDropped)
{
    ASSERT_TRUE(begin());
    // Users in a move report are matched to seats by position as well as by id, so an element with
    // a foreign id must not change the seat at its index. Had the bid of 1 been applied,
    // m_scoreOrder would no longer be -1.
    ASSERT_TRUE(dealThree("1,2,3"));
    ASSERT_TRUE(offer(kLeft, 3, "<turn bids=\"0,1\"/>"));
    // The element at seat 1's index names another user.
    const std::string payload = "<user id=\"999\">" + timer() + "<turn bid=\"1\"/></user><user id=\"" +
                                std::to_string(BVPackPeer::kUser) + "\">" + timer() + "</user><user id=\"" +
                                std::to_string(kRight) + "\">" + timer() + "</user>";
    ASSERT_TRUE(table->push("/turn_make", payload) && through());
    EXPECT_EQ(seatOf(kLeft)->m_scoreOrder, -1);
}

TEST_F(JokerTest, RoundResultTextsLeadersAndTheAutomaticAccept)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(dealThree("1,2,3"));
    // Bids are set directly on the seats because the round result compares them with the trick
    // counts in the data: 0 against 2 misses, while 0 against 0 and 3 against 3 match.
    seatOf(kLeft)->m_scoreOrder = 2;   // no trick though a bid of 2
    my()->m_scoreOrder = 0;            // no trick and none bid
    seatOf(kRight)->m_scoreOrder = 3;  // three as bid
    auto users = Common::BVData::bvData("users");
    ASSERT_TRUE(users->fromString(
        "<users><user id=\"" + std::to_string(kLeft) + "\"><scores items=\"0,100,1,200\"/><place trick=\"0\"/></user>"
        "<user id=\"" + std::to_string(BVPackPeer::kUser) + "\"><scores items=\"0,300\"/><place trick=\"0\"/></user>"
        "<user id=\"" + std::to_string(kRight) + "\"><scores items=\"0,-50\"/><place trick=\"3\"/></user></users>"));
    auto data = Common::BVData::bvData("data");
    data->nodeAdd(users);
    const int32_t accepts = game->roundAccepts;
    // Called directly instead of through a pushed message, so the returned result can be
    // inspected.
    auto result = game->onRoundResultReceive(data);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->count(), 3);
    EXPECT_EQ(result->roundResult(0), "joker.game.round_hist");
    EXPECT_EQ(result->roundResult(1), "joker.game.round_prize");
    EXPECT_EQ(result->roundResult(2), "joker.game.round_prize");
    // The second number of each pair in items is summed: 100 + 200 = 300, which ties with the
    // user's single 300.
    EXPECT_EQ(result->gameScore(0), 300);
    EXPECT_EQ(result->gameResult(0), "joker.game.game_vyigryvaet");
    EXPECT_EQ(result->gameResult(1), "joker.game.game_vyigryvaet") << "equal leaders both lead";
    EXPECT_EQ(result->gameResult(2), "");
    EXPECT_EQ(result->roundScore(2), -50);
    // The user's last deal did not close a bullet: the next round is accepted at once, unless
    // one already runs (it does here).
    EXPECT_EQ(game->roundAccepts, accepts);
}

// A four-seat table where the user already holds seat 2 before entering, unlike the other tests,
// where the user takes a free seat.
BVPackPeerTable::Config returning(const char* state)
{
    auto k = jokerTable(4);
    k.players[BVPackPeer::kUser] = 2;
    k.replaceState = state;
    return k;
}

struct JokerReturn : JokerTest {
    explicit JokerReturn(const char* state = "round_run") : JokerTest(returning(state)) {}
    // The context a returning player reads: each user's children and the joker element.
    void context(const std::map<int32_t, std::string>& children, const std::string& joker)
    {
        auto k = table->config();
        k.userChildren = children;
        k.gameChildren = "<joker " + joker + "/>";
        table->setConfig(k);
    }
};

TEST_F(JokerReturn, MidTrickTheTableTheScoresAndTheDeckAreRebuilt)
{
    // The third bullet (two closed), second deal: seven cards a hand, eight in the deck. Seat 1
    // led a joker declared "10"; seat 2 (the user) played the king of hearts on it.
    const std::string scores = "<scores items=\"0,50,1,100,0,20,1,30,0,10\"/>";
    context({{kLeft, "<cards count=\"6\"/><place card_on_table=\"28\" trick=\"1\" bid=\"2\" joker_said=\"10\"/>" + scores},
             {BVPackPeer::kUser, "<cards items=\"8,1,2,3,4,5,6\"/><place card_on_table=\"8\" trick=\"0\" bid=\"1\"/>" + scores},
             {kRight, "<cards count=\"7\"/><place trick=\"2\" bid=\"3\"/>" + scores},
             {kFar, "<cards count=\"7\"/><place trick=\"0\" bid=\"0\"/>" + scores}},
            "state=\"4\" need_trump=\"0\" trump=\"19\" type_game=\"6\"");
    ASSERT_TRUE(enter());
    auto m = model();
    EXPECT_EQ(m->m_state, BVMJoker::stateGame);
    EXPECT_EQ(m->m_trump->id(), 18);
    EXPECT_EQ(m->fieldCardAt(0)->id(), 5);
    EXPECT_EQ(m->fieldCardAt(1)->id(), 51);
    // Seven ids were sent, including 8, which also lies on the table, so 7 - 1 = 6. The left
    // seat's count of 6 already leaves out its played card and is used unchanged.
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 6) << "the card on the table is not in the hand";
    EXPECT_EQ(seatOf(kLeft)->m_hand->cardCount(), 6);
    // Four hands of seven take 28 of the 36 cards; the two on the table belong to those 28.
    EXPECT_EQ(m->m_deck->cardCount(), 8);
    EXPECT_EQ(seatOf(kRight)->m_scoreRound, 2);
    EXPECT_EQ(seatOf(kRight)->m_scoreOrder, 3);
    // The second numbers of the five pairs: 50 + 100 + 20 + 30 + 10 = 210.
    EXPECT_EQ(my()->m_scoreGame, 210);
    EXPECT_TRUE(seatOf(kLeft)->m_lastVzatka);
    EXPECT_FALSE(my()->m_lastVzatka);
    EXPECT_EQ(windows(), std::vector<std::string>{"tip 10"});
}

struct JokerBetweenRounds : JokerReturn {
    JokerBetweenRounds() : JokerReturn("round_wait") {}
};

// Returning between rounds leaves no deal to rebuild, so the state is stateNone and the client
// accepts the next round once without being asked.
TEST_F(JokerBetweenRounds, TheNextRoundIsAccepted)
{
    context({}, "state=\"1\"");
    ASSERT_TRUE(enter());
    EXPECT_EQ(model()->m_state, BVMJoker::stateNone);
    EXPECT_EQ(game->roundAccepts, 1);
}

} // namespace
} // namespace BV::Test::Joker
