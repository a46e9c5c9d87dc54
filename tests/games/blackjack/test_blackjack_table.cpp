// Rounds at the scripted blackjack table: the state messages with last round's bets, the seat
// updates, the offers, the turns made with their cards and events, the refusals, the snapshot
// of a table entered late, and the records the client sends.
#include "tests/games/blackjack/BVBlackjackFixture.h"

#include "game/cards/BVMCard.h"
#include "game/cards/BVMCardHand.h"
#include "games/blackjack/BVMBlackjackDeck.h"

namespace BV::Test::Blackjack {
namespace {

using State = BVMBlackjack::BVBlackjackState;
// The balance event as the recorder spells it, with -1 where other events carry a seat. The tables
// below expect it last after a turn made and first in a Bet state message, and the compared lists
// are ordered.
const std::string kBal = ev(BVEB::eBalanceGame, -1);

// A seat node for pid with only its game attributes replaced; the rest stays as the fixture's at()
// gives it.
BJSeat withGame(int32_t pid, const std::string& game)
{
    auto s = BlackjackTable::at(pid);
    s.game = game;
    return s;
}

// A hand as its card ids in order, such as "8,30", so that a wrong card or a wrong order shows in
// the failure text.
std::string ids(const Game::Cards::Card::BVMCardHand& hand)
{
    return hand.toString();
}

// Pushes a run of state messages at one table and checks the model after each. Nothing is reset
// between rows, so an expected value can come from an earlier row: the 12 on the timer is set by
// the second row and still stands in the last. Adding or moving a row changes what the later ones
// must expect.
TEST_F(BlackjackTable, StateMessagesFollowTheRound)
{
    ASSERT_TRUE(sit());
    struct Case {
        std::string blackjack;
        // prev is the state before the last change, not the one the previous message named: three
        // Finish messages in a row all keep Game here.
        State state, prev;
        // deckCurrent is the size the message gave, and shoeShown is the number of pieces drawn
        // for it, one for eight cards rounded down: 100 gives 12, 15 gives 1 and 7 gives 0. The
        // timer follows timerspin in Bet only, so the 5 sent with Game leaves it at 12.
        int32_t timer, deckCurrent, shoeShown;
        std::vector<std::string> seen;
    };
    const std::string change = BVEB::eChangeState;
    // The two Bet rows take the new sizes 100 and 90 but still show the 39 pieces of a full shoe;
    // the Game row is the first to redraw it. A redeal tells the shuffle before the state change.
    // A state word the client does not know, such as "paused", reads as None, and a message
    // without a deck keeps the last size.
    const std::vector<Case> cases{
        {"state=\"bet\" timerspin=\"25\" deck=\"100\"", State::BVBlackjackStateBet, State::BVBlackjackStateNone, 25, 100,
         39, {kBal, change}},
        // The same state again keeps the state before it; Bet never refills the shoe.
        {"state=\"bet\" timerspin=\"12\" deck=\"90\"", State::BVBlackjackStateBet, State::BVBlackjackStateNone, 12, 90,
         39, {kBal, change}},
        {"state=\"game\" timerspin=\"5\" deck=\"100\"", State::BVBlackjackStateGame, State::BVBlackjackStateBet, 12, 100,
         12, {change}},
        {"state=\"finish\" deck=\"15\"", State::BVBlackjackStateFinish, State::BVBlackjackStateGame, 12, 15, 1,
         {change}},
        {"state=\"finish\" deck=\"7\" redeal=\"1\"", State::BVBlackjackStateFinish, State::BVBlackjackStateGame, 12, 7,
         0, {BVEB::eDeckShuffle, change}},
        // A size that does not read is logged and keeps the shoe as it was.
        {"state=\"finish\" deck=\"7x\"", State::BVBlackjackStateFinish, State::BVBlackjackStateGame, 12, 7, 0, {change}},
        {"state=\"paused\"", State::BVBlackjackStateNone, State::BVBlackjackStateFinish, 12, 7, 0, {change}},
    };
    // Drops what sitting down recorded, so the first row is compared with its own events alone.
    events->take();
    for (const auto& k : cases) {
        ASSERT_TRUE(state(k.blackjack)) << k.blackjack;
        EXPECT_EQ(model()->m_state, k.state) << k.blackjack;
        EXPECT_EQ(model()->m_prevState, k.prev) << k.blackjack;
        EXPECT_EQ(model()->m_timerSpin, k.timer) << k.blackjack;
        EXPECT_EQ(model()->m_deckCurrent, k.deckCurrent) << k.blackjack;
        EXPECT_EQ(model()->m_deck->pieceCount(), k.shoeShown) << k.blackjack;
        // Taking the events also empties the recorder, which is what keeps one row's list out of
        // the next.
        EXPECT_EQ(events->take(), k.seen) << k.blackjack;
    }
    EXPECT_NE(client.log().find("shoe size \"7x\""), std::string::npos);
}

// Checks which dealer values outlive a message that leaves them out, and that a message lacking
// the blackjack node changes nothing.
TEST_F(BlackjackTable, TheDealerAndAMessageWithoutItsNode)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(state("state=\"game\" dealer_weights=\"7,17\" dealer_cards=\"19,0\" blackjack=\"1\""));
    // The wire's comma between two weights becomes a slash for display, while the card list keeps
    // its commas and its 0.
    EXPECT_EQ(model()->m_dealerWeights, "7/17");
    EXPECT_EQ(model()->m_dealerCards, "19,0");
    EXPECT_EQ(model()->m_weightBlackjack, 1);
    ASSERT_TRUE(state("state=\"game\""));
    // With the attributes absent the weights stay, but the blackjack flag falls back to 0, so it
    // holds only for the message that carries it.
    EXPECT_EQ(model()->m_dealerWeights, "7/17");
    EXPECT_EQ(model()->m_weightBlackjack, 0);
    events->take();
    // The game node is there but empty: the state stays Game, no event is told and the log names
    // the gap.
    ASSERT_TRUE(push("/change_state", "<users/><game/>"));
    EXPECT_EQ(model()->m_state, State::BVBlackjackStateGame);
    EXPECT_EQ(events->take(), std::vector<std::string>{});
    EXPECT_NE(client.log().find("change_state without game.blackjack"), std::string::npos);
}

// Guards an order of steps: the model must copy the bets before it applies the seat nodes of the
// Game message. Seat 1 bets 20 and the deal message says 40; with the steps swapped, 40 would be
// stored as last round's bet.
TEST_F(BlackjackTable, TheDealStoresLastRoundsBetsBeforeTheSeatsUpdate)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(state("state=\"bet\" timerspin=\"30\"", {withGame(1, "all_bet=\"20\" bet=\"20\""),
                                                         withGame(2, "all_bet=\"10\" bet=\"10\""),
                                                         withGame(3, "all_bet=\"0\"")}));
    // The model's total counts the client's own seat only: 20, without the 10 on seat 2.
    EXPECT_EQ(model()->allBet(), 20);
    // The Game message already carries the stakes after the deal: last round's are the bets.
    ASSERT_TRUE(state("state=\"game\"", {withGame(1, "all_bet=\"40\" bet=\"40\""), withGame(2, "all_bet=\"30\"")}));
    // Seat 2 had 10 on the table, yet its entry is 0, because only the client's own bets are
    // remembered.
    EXPECT_EQ(model()->m_prevBets, (std::array<int32_t, 3>{20, 0, 0}));
    EXPECT_EQ(model()->m_prevAllBets, 20);
    EXPECT_EQ(seat(1)->m_allBet, 40);
    // Seats the table lacks are logged and skipped; the rest of the message applies.
    ASSERT_TRUE(state("state=\"game\"", {withGame(9, "all_bet=\"5\""), withGame(0, "all_bet=\"5\""),
                                         withGame(2, "all_bet=\"35\"")}));
    EXPECT_EQ(seat(2)->m_allBet, 35);
    EXPECT_NE(client.log().find("no seat 9"), std::string::npos);
}

// Feeds nodes straight to one seat to show which attributes are read in which table state. The
// rows share that seat, so a value a node does not touch is expected again in the next row.
TEST_F(BlackjackTable, SeatNodesByTheTableState)
{
    // Seat 3 stays free.
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(table->playerAdd(kLeft, 2) && through());
    struct Case {
        const char* state;
        BJSeat node;
        int32_t allBet, bet, betSplit, win, winBet;
        std::string weights, weight, cards, cardsSplit, actions;
        bool split;
    };
    // Builds a node for seat 1 from its game, cards, turn and win attributes, in that order; an
    // empty text stands for a part without attributes.
    auto n = [](const std::string& game, const std::string& cards, const std::string& turn, const std::string& win = {}) {
        BJSeat s = BlackjackTable::at(1);
        s.game = game;
        s.cards = cards;
        s.turn = turn;
        s.win = win;
        return s;
    };
    // The weights text and the shown weight differ once blackjack="1" is read: the text stays "21"
    // while weight() answers "BLACKJACK". The Finish row sends other cards and weights, "2" and
    // "3", which are ignored, so the dealt hand stays in view with its result. The wins of 50 then
    // survive into Bet.
    const std::vector<Case> cases{
        // A stake above the whole stake is held to it.
        {"game", n("all_bet=\"20\" bet=\"30\" bet_split=\"4\"", "weights=\"7,17\" deal=\"5,13\" deal_split=\"26\"",
                   "actions=\"hit,stand,double_down\" split_hit=\"1\""),
         20, 20, 4, 0, 0, "7/17", "7/17", "5,13", "26", "hit,stand,double_down", true},
        // No actions keep the offered ones; no split_hit clears the flag; absent split amounts read 0.
        {"game", n("all_bet=\"20\"", "weights=\"21\" deal=\"1,13\" blackjack=\"1\" deal_split=\"40\"", "card=\"3\""), 20, 20, 0, 0, 0,
         "21", "BLACKJACK", "1,13", "40", "hit,stand,double_down", false},
        // In Finish the stakes are not read; the wins are.
        {"finish", n("all_bet=\"20\" win=\"50\" bet=\"99\" bet_split=\"7\"", "weights=\"3\" deal=\"2\"", "",
                     "bet=\"50\""),
         20, 20, 0, 50, 50, "21", "BLACKJACK", "1,13", "40", "hit,stand,double_down", false},
        // A Bet node empties the hand texts but the split list stays.
        {"bet", n("all_bet=\"0\" bet=\"0\"", "", "actions=\"bet_add\""), 0, 0, 0, 50, 50, "", "", "", "40", "bet_add",
         false},
        // An amount that does not read is logged and kept.
        {"bet", n("all_bet=\"x\" bet=\"0\"", "", ""), 0, 0, 0, 50, 50, "", "", "", "40", "bet_add", false},
    };
    for (const auto& k : cases) {
        // The seat reads its node by the model's state, so the state is set by hand before the
        // update instead of through a message.
        model()->m_state = BVMBlackjack::stateFromString(std::string(k.state));
        seat(1)->updatePlaceModelByXmlData(Common::BVData::bvDataFromString(k.node.node()), false);
        auto* s = seat(1);
        EXPECT_EQ(s->m_allBet, k.allBet) << k.node.node();
        EXPECT_EQ(s->m_bet, k.bet) << k.node.node();
        EXPECT_EQ(s->m_betSplit, k.betSplit) << k.node.node();
        EXPECT_EQ(s->m_win, k.win) << k.node.node();
        EXPECT_EQ(s->m_winBet, k.winBet) << k.node.node();
        EXPECT_EQ(s->m_weights, k.weights) << k.node.node();
        EXPECT_EQ(s->weight(), k.weight) << k.node.node();
        EXPECT_EQ(s->m_cards, k.cards) << k.node.node();
        EXPECT_EQ(s->m_cardsSplit, k.cardsSplit) << k.node.node();
        EXPECT_EQ(s->m_actions, k.actions) << k.node.node();
        EXPECT_EQ(s->m_split, k.split) << k.node.node();
    }
    // The last node had no actions, so these answers come from the "bet_add" of the row before it.
    EXPECT_TRUE(seat(1)->isActionBetAdd());
    EXPECT_FALSE(seat(1)->isActionDeal());
    EXPECT_NE(client.log().find("all_bet=\"x\" does not read"), std::string::npos);
    // A free seat ignores every node.
    seat(3)->updatePlaceModelByXmlData(Common::BVData::bvDataFromString(withGame(3, "all_bet=\"9\"").node()), false);
    EXPECT_EQ(seat(3)->m_allBet, 0);
}

// An offer gives two events for a seat, first that the turn is ours and then one for the kind of
// turn, betting or playing, chosen by the table state. Only an offer made in Game marks a seat as
// the one in turn.
TEST_F(BlackjackTable, OffersMarkTheSeatInTurn)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(state("state=\"bet\" timerspin=\"30\""));
    events->take();
    auto mine = at(1);
    mine.turn = "actions=\"bet_add,deal\"";
    auto left = at(2);
    left.turn = "actions=\"bet_add\"";
    ASSERT_TRUE(offer({mine, left}));
    const std::string my = BVEB::eTurnOfferMy;
    EXPECT_EQ(events->take(), (std::vector<std::string>{my + " 1", ev(BVEB::eTurnOfferBet, 1), my + " 2",
                                                        ev(BVEB::eTurnOfferBet, 2)}));
    EXPECT_TRUE(model()->isActionDeal());
    EXPECT_TRUE(seat(2)->isActionBetAdd());
    // Both seats may bet at once, so no seat holds the game turn, and -1 says so.
    EXPECT_EQ(model()->placeTurnGameId(), -1);

    ASSERT_TRUE(state("state=\"game\""));
    mine.turn = "actions=\"hit,stand\"";
    ASSERT_TRUE(offer({mine}));
    EXPECT_EQ(model()->placeTurnGameId(), 1);
    EXPECT_TRUE(model()->isActionHit());
    // Clears the events of the state change and of the first game offer, leaving only the second
    // offer's to compare.
    events->take();
    // The next offer clears the one before: seat 1 keeps neither its flag nor its actions.
    left.turn = "actions=\"stand\"";
    ASSERT_TRUE(offer({left}));
    EXPECT_FALSE(seat(1)->m_isTurnGame);
    EXPECT_EQ(seat(1)->m_actions, "");
    EXPECT_EQ(model()->placeTurnGameId(), 2);
    // The model's answer follows the seat in turn: seat 2 was offered only "stand", and the "hit"
    // of seat 1 went with its offer.
    EXPECT_FALSE(model()->isActionHit());
    EXPECT_EQ(events->take(), (std::vector<std::string>{std::string(BVEB::eTurnOfferMy) + " 2",
                                                        ev(BVEB::eTurnOfferGame, 2)}));
}

// Plays turns made against real hands and checks the cards moved as well as the events told. The
// hands carry over from row to row, so each expected hand is the one before it plus the card of
// that turn.
TEST_F(BlackjackTable, TurnsMadeMoveCardsAndTellTheViews)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(state("state=\"game\" deck=\"312\""));
    auto dealt = at(1);
    dealt.game = "all_bet=\"20\" bet=\"20\"";
    dealt.cards = "weights=\"16\" deal=\"8,8\" deal_split=\"21\"";
    ASSERT_TRUE(state("state=\"game\"", {dealt}));
    // The hand as the table view deals it from the lists.
    for (int32_t id : {8, 8})
        model()->cardFromShoe(id, *seat(1)->m_hand);
    ASSERT_EQ(ids(*seat(1)->m_hand), "8,8");
    events->take();

    struct Case {
        int32_t pid;
        std::string game, cards, turn;
        std::vector<std::string> seen;
        std::string hand, handSplit;
    };
    // The split turns "8,8" into "8,30" and "8,44": each hand keeps one 8 and gets one new card.
    // Then split_hit decides where a card goes: the 12 comes with it and joins the split hand, the
    // 2 comes without it and joins the main hand. Stand and insurance move no card.
    const std::vector<Case> cases{
        {1, "all_bet=\"40\"", "deal=\"8,30\" deal_split=\"8,44\"", "action=\"split\"",
         {ev(BVEB::eSplit, 1), kBal}, "8,30", "8,44"},
        {1, "", "", "action=\"hit\" card=\"12\" split_hit=\"1\"", {ev(BVEB::eHit, 1), kBal}, "8,30", "8,44,12"},
        {1, "", "", "action=\"double_down\" card=\"2\"", {ev(BVEB::eDoubleDown, 1), kBal}, "8,30,2", "8,44,12"},
        {1, "", "", "action=\"stand\"", {ev(BVEB::eStand, 1), kBal}, "8,30,2", "8,44,12"},
        {1, "", "", "action=\"insurance\"", {ev(BVEB::eInsurance, 1), kBal}, "8,30,2", "8,44,12"},
        // An action the client does not know still tells the balance.
        {1, "", "", "action=\"surrender\"", {kBal}, "8,30,2", "8,44,12"},
        // A card that is no card is logged and nothing moves.
        {1, "", "", "action=\"hit\" card=\"99\"", {ev(BVEB::eHit, 1), kBal}, "8,30,2", "8,44,12"},
    };
    for (const auto& k : cases) {
        auto s = at(k.pid);
        s.game = k.game;
        s.cards = k.cards;
        s.turn = k.turn;
        ASSERT_TRUE(turn({s})) << k.turn;
        EXPECT_EQ(events->take(), k.seen) << k.turn;
        EXPECT_EQ(ids(*seat(1)->m_hand), k.hand) << k.turn;
        EXPECT_EQ(ids(*seat(1)->m_handSplit), k.handSplit) << k.turn;
    }
    EXPECT_NE(client.log().find("card 99 is no card"), std::string::npos);
}

// Checks that a turn made replaces the seat's stake with all_bet and leaves the other seat alone.
TEST_F(BlackjackTable, BetsMadeTakeTheWholeStakeAndOnlyTheMoversTurnApplies)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(state("state=\"bet\" timerspin=\"30\""));
    events->take();
    struct Case {
        int32_t pid;
        std::string game, action;
        std::vector<std::string> seen;
        // Both stakes are checked after each row, so a turn applied to the wrong seat shows at
        // once.
        int32_t allBet1, allBet2;
    };
    const std::vector<Case> cases{
        {1, "all_bet=\"10\"", "bet_add", {ev(BVEB::eBetAdd, 1), kBal}, 10, 0},
        {2, "all_bet=\"20\"", "bet_add", {ev(BVEB::eBetAdd, 2), kBal}, 10, 20},
        // The table hands every user's last node again: seat 1's old turn is another user's,
        // so only the mover's applies.
        {1, "all_bet=\"8\"", "bet_del", {ev(BVEB::eBetDel, 1), kBal}, 8, 20},
        {2, "all_bet=\"0\"", "clear_bet", {ev(BVEB::eBetClear, 2), kBal}, 8, 0},
    };
    for (const auto& k : cases) {
        auto s = withGame(k.pid, k.game);
        // The coins stay at 2 throughout and do not enter the result: the first bet_add leaves 10
        // on seat 1, the all_bet of its node, not 2.
        s.turn = "action=\"" + k.action + "\" coins=\"2\"";
        ASSERT_TRUE(turn({s})) << k.action;
        EXPECT_EQ(events->take(), k.seen) << k.pid << " " << k.action;
        EXPECT_EQ(seat(1)->m_allBet, k.allBet1) << k.action;
        EXPECT_EQ(seat(2)->m_allBet, k.allBet2) << k.action;
    }
}

// Checks first the choice of message for an error id, then the same path through a refused
// command, from the record sent to the event and the text shown.
TEST_F(BlackjackTable, RefusalsShowTheirMessageAndTellTheButtons)
{
    struct Case {
        int64_t id;
        // Three answers are possible: no value means show nothing, an empty key means the plain
        // "Error id=" text with the number, and any other key names a localized message.
        std::optional<std::string> key;
    };
    // The last digits alone do not decide: 7000022 has the no-money message, while 22 and 8001022
    // have an empty key.
    for (const auto& k : std::vector<Case>{{7001001, std::nullopt},
                                           {7123002, std::nullopt},
                                           {9002025, std::nullopt},
                                           {9001005, "blackjack.game.nomoney"},
                                           {7000022, "blackjack.game.nomoney"},
                                           {7555050, "blackjack.game.nomoney"},
                                           {7001053, "blackjack.game.nomoney"},
                                           {22, ""},
                                           {1001, ""},
                                           {8001022, ""}})
        EXPECT_EQ(BVABlackjack::errorMessageKey(k.id), k.key) << k.id;

    ASSERT_TRUE(sit());
    ASSERT_TRUE(state("state=\"bet\" timerspin=\"30\""));
    auto mine = at(1);
    mine.turn = "actions=\"bet_add\"";
    ASSERT_TRUE(offer({mine}));
    const std::string path = table->path() + "/turn_make";
    // A refusal with no message still gives the buttons back.
    for (auto [code, message] : std::vector<std::pair<int64_t, std::string>>{
             {7000022, game->localizable("blackjack.game.nomoney")}, {22, "Error id=22"}, {7001001, ""}}) {
        // The answer is built when the command arrives, so it can carry that command's own kind,
        // id and path, with an error node inside.
        peer.respond(path, [code](const BVPackPeer::Command& c) {
            return std::optional<std::string>("<" + BVPackPeer::answerKind(c.kind) + " id=\"" + std::to_string(c.id) +
                                              "\" path=\"" + c.path + "\"><error id=\"" + std::to_string(code) +
                                              "\"/></" + BVPackPeer::answerKind(c.kind) + ">");
        });
        // The last case shows no message, so the text left by the case before it, "Error id=22",
        // has to go first or the comparison with an empty text would fail.
        game->m_lastMessage.clear();
        // The wait below ends at the first recorded event, so the recorder must be empty before
        // the record is sent.
        events->take();
        auto rec = Common::BVData::bvData("turn");
        rec->attrAdd("place", "1");
        rec->attrAdd("coins", "2");
        rec->attrAdd("action", "bet_add");
        game->eventSend(BVEB::eTurnSend, rec);
        ASSERT_TRUE(pump([&] { return !events->seen.empty(); })) << code;
        EXPECT_EQ(events->take(), std::vector<std::string>{ev(BVEB::eErrorTurn, code)});
        EXPECT_EQ(game->m_lastMessage, message) << code;
    }
}

// Follows a view's record out to the table and compares the exact text that arrives, so the order
// of the attributes counts: action is added before place and must stay so.
TEST_F(BlackjackTable, TheViewsRecordsReachTheTable)
{
    ASSERT_TRUE(sit(false));
    ASSERT_TRUE(state("state=\"bet\" timerspin=\"30\""));
    auto mine = at(1);
    mine.turn = "actions=\"bet_add,deal\"";
    ASSERT_TRUE(offer({mine}));
    auto rec = Common::BVData::bvData("turn");
    rec->attrAdd("action", "deal");
    rec->attrAdd("place", "1");
    game->eventSend(BVEB::eTurnSend, rec);
    // The send does not reach the table at once; the pump runs until the peer has received the
    // command.
    ASSERT_TRUE(pump([&] { return !sent("/turn_make").empty(); }));
    EXPECT_EQ(sent("/turn_make").back(), "<turn action=\"deal\" place=\"1\"/>");
    // A send without a record is logged and sends nothing.
    game->eventSend(BVEB::eTurnSend);
    EXPECT_NE(client.log().find("turn/send without a turn record"), std::string::npos);
}

// The snapshot a table entered late hands the model.
TEST_F(BlackjackTable, TheSnapshotRestoresTheTable)
{
    ASSERT_TRUE(sit());
    // A seat with a stake, two cards and the given time left on its round clock. The whole round
    // time here is 30, so a smaller number means the clock is running.
    auto turnAt = [](int32_t pid, int32_t roundtime) {
        auto s = at(pid);
        s.game = "all_bet=\"10\" bet=\"10\"";
        s.cards = "weights=\"12\" deal=\"3,9\"";
        s.timer = "roundtime=\"" + std::to_string(roundtime) + "\"";
        return s;
    };
    // Wraps the snapshot text in the context the model reads, together with the table the adapter
    // holds.
    auto ctx = [&](const std::string& blackjack, const std::vector<BJSeat>& seats) {
        return std::make_shared<BVMBlackjackContext>(adapter->table(),
                                                     Common::BVData::bvDataFromString(bjSnapshot(blackjack, seats)));
    };
    // Every seat's round clock has started: only the last keeps the turn.
    model()->context(ctx("state=\"game\" deck=\"100\" dealer_weights=\"10\" dealer_cards=\"22,0\"",
                         {turnAt(1, 12), turnAt(2, 20), turnAt(3, 29)}));
    EXPECT_EQ(model()->m_state, State::BVBlackjackStateGame);
    // The chip values are built while the snapshot is read; without them the chip lookups at the
    // end would give 0.
    EXPECT_EQ(model()->m_coins, (std::vector<int32_t>{2, 10, 20, 50, 100}));
    EXPECT_EQ(model()->m_deck->pieceCount(), 12);
    EXPECT_EQ(model()->m_dealerCards, "22,0");
    EXPECT_FALSE(seat(1)->m_isTurnGame);
    EXPECT_FALSE(seat(2)->m_isTurnGame);
    EXPECT_TRUE(seat(3)->m_isTurnGame);
    EXPECT_EQ(seat(1)->m_cards, "3,9");
    // A clock not yet started (the whole round time left) is no turn; Bet refills the shoe too.
    model()->context(ctx("state=\"game\" deck=\"15\"", {turnAt(1, 30)}));
    // At 30 the clock is still whole, where 29 was enough to give seat 3 the turn above.
    EXPECT_FALSE(seat(1)->m_isTurnGame);
    EXPECT_EQ(model()->m_deck->pieceCount(), 1);
    model()->context(ctx("state=\"bet\" timerspin=\"17\" deck=\"312\"", {}));
    // A snapshot in Bet redraws the shoe, 312 cards as 39 pieces, up from the 1 left by the
    // snapshot before; a Bet state message leaves the pieces alone.
    EXPECT_EQ(model()->m_deck->pieceCount(), 39);
    EXPECT_EQ(model()->m_timerSpin, 17);
    // Chips from the snapshot's options: chip 4 at a price of 500 is 50 units, 25000 cents.
    model()->coinIdSet(4);
    EXPECT_EQ(model()->coinsCurrent(), 50);
    EXPECT_EQ(model()->coinCurrentInCents(), 25000);
}

} // namespace
} // namespace BV::Test::Blackjack
