// The poker controller and models at a scripted casino table: the hand's state changes into
// the table and seat models, winners, the pot, seat nodes read 64-bit with their cards checked,
// the finish statistics, and a context that restores a running hand.
#include "tests/games/poker/BVPokerFixture.h"

#include "core/BVData.h"
#include "game/cards/BVMCard.h"
#include "game/framework/BVMGameUser.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserStat.h"

#include <algorithm>

namespace BV::Test::Poker {
namespace {

// Plays a scripted table against the real controller and compares the poker model, its seats and
// the recorded view calls. A test sits down first; then changeState or push delivers a message, or
// a context goes straight to the model's onContext. This helper writes the shop state with a fixed
// bank of 600 and pot of 900, and user() supplies the seat nodes. Seats and table keep values from
// one message to the next, so the order of the changes within a test is part of what it checks.
std::string shop(int32_t round, const std::string& more = {})
{
    return "state=\"shop\" round=\"" + std::to_string(round) + "\" bank=\"600\" pot=\"900\" " + more;
}

// Compares whole lines, so a call recorded with arguments after its name isn't counted under the
// bare name.
int32_t count(const std::vector<std::string>& calls, const std::string& line)
{
    return static_cast<int32_t>(std::count(calls.begin(), calls.end(), line));
}

TEST_F(PokerTable, AHandFromNoGameToFinishAtThreeSeats)
{
    ASSERT_TRUE(sit());
    EXPECT_EQ(model()->minimumBetForGameStarting(), 300);

    ASSERT_TRUE(changeState("state=\"nogame\"", user(1, "stat=\"nogame\" balance=\"5000\"")));
    EXPECT_EQ(model()->m_state, BVPokerStateNoGame);
    EXPECT_EQ(count(seatView(1).calls, "onPokerGameNoGame"), 1);

    ASSERT_TRUE(changeState("state=\"begin\"", user(1, "stat=\"game\"")));
    EXPECT_EQ(model()->m_state, BVPokerStateBegin);
    EXPECT_EQ(count(seatView(2).calls, "onPokerGameBegin"), 1);

    // Seat 1 has bet 100 and seat 2 has bet 200 and holds the button (current), while seat 3 is to
    // move (turn). Only my own deal has card ids; the others come as "0,0". The same nodes are
    // sent again for the later rounds, so the bets don't change there.
    const std::string three = user(1, "stat=\"game\" balance=\"4900\" bet=\"100\" allbet=\"100\"", "deal=\"1,14\"") +
                              user(2, "stat=\"game\" balance=\"4800\" bet=\"200\" allbet=\"200\" current=\"1\"",
                                   "deal=\"0,0\"") +
                              user(3, "stat=\"game\" balance=\"5000\" turn=\"1\"", "deal=\"0,0\"");
    ASSERT_TRUE(changeState(shop(1, "table_cards=\"\""), three));
    EXPECT_EQ(model()->m_round, 1);
    EXPECT_EQ(model()->m_bank, 600);
    EXPECT_EQ(my()->cards(), "1,14");
    EXPECT_EQ(my()->m_cardsDeal, "1,14");
    EXPECT_EQ(seat(2)->cards(), "0,0");
    EXPECT_TRUE(seat(2)->hasButton());
    // The index counts from 0 while seat ids count from 1, so seat 2 is index 1.
    EXPECT_EQ(model()->getIndexButtonPlace(), 1);
    EXPECT_EQ(model()->betMax(), 200);
    // The pot is the bank plus the bets lying in front of the seats, 900 here. The message's own
    // pot is also 900, so this line alone doesn't tell the two apart; the 64-bit test does.
    EXPECT_EQ(model()->pot(), 600 + 100 + 200);
    EXPECT_GE(count(view().calls, "cleanChipsAnimated"), 1); // round 1 takes the chips off

    for (int32_t round : {2, 3, 4}) {
        const std::string cards = round == 2 ? "5,6,7" : (round == 3 ? "5,6,7,8" : "5,6,7,8,9");
        ASSERT_TRUE(changeState(shop(round, "table_cards=\"" + cards + "\""), three));
        EXPECT_EQ(model()->m_round, round);
        EXPECT_EQ(model()->m_tableCards, cards);
    }
    // One call for each of the rounds 1 to 4; the begin and no-game changes add none.
    EXPECT_EQ(count(seatView(3).calls, "onPokerGameShop"), 4);

    // A split pot: seats 1 and 2 share priority 1, seat 3 is second.
    ASSERT_TRUE(changeState("state=\"finish\" bank=\"1500\" pot=\"1500\" table_cards=\"5,6,7,8,9\"",
                            user(1, "stat=\"game\" win=\"700\" allbet=\"500\"", "deal=\"1,14\" combs=\"9\" priority=\"1\"") +
                                user(2, "stat=\"game\" win=\"700\" allbet=\"500\"",
                                     "deal=\"2,15\" combs=\"9\" priority=\"1\"") +
                                user(3, "stat=\"allin\" win=\"100\" allbet=\"500\"",
                                     "deal=\"3,16\" combs=\"8\" priority=\"2\"")));
    EXPECT_EQ(model()->m_state, BVPokerStateFinish);
    EXPECT_EQ(model()->m_round, 4); // the finish keeps the round
    // Seat 3 counts as a winner too, although it stands second and gets back 100 of the 500 it put
    // in. The three wins, 700 + 700 + 100, make up the bank of 1500.
    for (int32_t pid : {1, 2, 3}) {
        EXPECT_EQ(seat(pid)->placeState(), BVPokerPlaceStateWin) << pid;
    }
    EXPECT_EQ(seat(1)->winReason(), BVPokerFinishNormal);
    // The finish nodes carry no bet, so the sum uses whatever the seats hold now instead of fixed
    // numbers.
    EXPECT_EQ(model()->pot(), 1500 + model()->pokerPlaces()[0]->bet() + model()->pokerPlaces()[1]->bet() +
                                  model()->pokerPlaces()[2]->bet());
    EXPECT_EQ(count(seatView(1).calls, "onPokerGameFinish"), 1);

    // No seat nodes come with this change, so the seats keep their amounts and the zero pot can
    // only come from the state.
    ASSERT_TRUE(changeState("state=\"nogame\"", ""));
    EXPECT_EQ(model()->pot(), 0); // outside Shop, Replace and Finish, whatever the seats still show
}

// A new hand's begin clears the last one: its round, bank and pot are gone, so
// nothing that asks for the running round (the chance to win, the seats' first-round checks)
// reads the finished hand's.
TEST_F(PokerTable, ABeginClearsTheLastHandsRoundAndMoney)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState(shop(4, "table_cards=\"5,6,7,8,9\""), user(1, "stat=\"game\" bet=\"100\"", "deal=\"1,14\"")));
    ASSERT_TRUE(changeState("state=\"finish\" bank=\"900\" pot=\"900\" table_cards=\"5,6,7,8,9\"",
                            user(1, "stat=\"game\" win=\"900\" allbet=\"300\"", "deal=\"1,14\"")));
    // The finished hand must still hold round 4 here, or the zeros after the begin would prove
    // nothing.
    ASSERT_EQ(model()->m_round, 4);
    // The begin names no round, bank or pot, so the zeros below come from clearing and not from
    // the message.
    ASSERT_TRUE(changeState("state=\"begin\"", user(1, "stat=\"game\"")));
    EXPECT_EQ(model()->m_state, BVPokerStateBegin);
    EXPECT_EQ(model()->m_round, 0);
    EXPECT_EQ(model()->m_bank, 0);
    EXPECT_EQ(model()->pot(), 0);
    // A clear while a hand runs keeps it.
    ASSERT_TRUE(changeState(shop(2, "table_cards=\"5,6,7\""), user(1, "stat=\"game\"")));
    // The state is shop now, so this call must leave round 2 and the bank of 600 as they are.
    model()->clear();
    EXPECT_EQ(model()->m_round, 2);
    EXPECT_EQ(model()->m_bank, 600);
}

TEST_F(PokerTable, AFoldToOneWinsBecauseAllFolded)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState(shop(1), user(1, "stat=\"fold\"") + user(2, "stat=\"game\"") + user(3, "stat=\"fold\"")));
    // True already during the betting, as soon as one seat is left that hasn't folded; no finish
    // is needed.
    EXPECT_TRUE(model()->winBecauseAllFold());
    ASSERT_TRUE(changeState("state=\"finish\" bank=\"300\" pot=\"300\"",
                            user(1, "stat=\"fold\"") + user(2, "stat=\"game\" win=\"300\" allbet=\"200\"") +
                                user(3, "stat=\"fold\"")));
    EXPECT_EQ(seat(2)->placeState(), BVPokerPlaceStateWin);
    // The reason separates a win by folds from one at a showdown, which the three-seat hand above
    // reports as normal. A seat that didn't win has none.
    EXPECT_EQ(seat(2)->winReason(), BVPokerFinishAllFold);
    EXPECT_EQ(seat(1)->winReason(), BVPokerFinishNone);
}

TEST_F(PokerTable, WinnersComeInPriorityOrderKeepingSeatOrderAmongEqualOnes)
{
    ASSERT_TRUE(sit());
    struct Case {
        std::vector<int32_t> priorities; // seats 1, 2, 3, all winners
        std::vector<int32_t> order;      // seat ids expected
    };
    // With priorities 2, 1, 1 the seats 2 and 3 come first in seat order, then seat 1. Three equal
    // ones stay in seat order. A 0 means no priority and sorts last: with 0, 1, 2 seat 1 reads as
    // 3 and follows seats 2 and 3.
    for (const Case& k : std::vector<Case>{{{2, 1, 1}, {2, 3, 1}}, {{1, 1, 1}, {1, 2, 3}}, {{0, 1, 2}, {2, 3, 1}}}) {
        for (int32_t pid : {1, 2, 3}) {
            // State and priority are set straight on the seats, so the sorting is tested without a
            // finish message.
            seat(pid)->placeStateSet(BVPokerPlaceStateWin);
            seat(pid)->prioritySet(k.priorities[pid - 1]);
        }
        seat(4)->prioritySet(0); // an empty seat without priority
        std::vector<int32_t> got;
        for (auto* w : model()->winnersByPriority())
            got.push_back(w->pokerId());
        EXPECT_EQ(got, k.order);
        // Without priority: the highest winner priority + 1, winners and losers alike.
        const int32_t highest = *std::max_element(k.priorities.begin(), k.priorities.end());
        EXPECT_EQ(seat(4)->priority(), highest + 1);
    }
    // The priorities are still set, but a folded seat is no winner, so the list must be empty.
    for (int32_t pid : {1, 2, 3})
        seat(pid)->placeStateSet(BVPokerPlaceStateFold);
    EXPECT_TRUE(model()->winnersByPriority().empty());
}

TEST_F(PokerTable, SeatAmountsAreRead64Bit)
{
    ASSERT_TRUE(sit());
    // Every amount here is above 2147483647, the largest signed 32-bit value, so a narrower read
    // anywhere on the way would change it.
    ASSERT_TRUE(changeState("state=\"shop\" round=\"2\" bank=\"5000000000\" pot=\"10000000000\"",
                            user(1, "stat=\"game\" balance=\"3000000000\" bet=\"2500000000\" allbet=\"2500000000\"")));
    EXPECT_EQ(my()->gameBalance(), 3000000000LL);
    EXPECT_EQ(my()->bet(), 2500000000LL);
    EXPECT_EQ(my()->betAll(), 2500000000LL);
    EXPECT_EQ(model()->m_bank, 5000000000LL);
    // 5000000000 in the bank plus my bet of 2500000000. The message says 10000000000, which shows
    // that the pot is computed and not taken from it.
    EXPECT_EQ(model()->pot(), 7500000000LL);
}

TEST_F(PokerTable, BetPrevOnlyOnAHigherBet)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState(shop(2), user(2, "stat=\"game\" bet=\"200\"")));
    ASSERT_TRUE(changeState(shop(2), user(2, "stat=\"game\" bet=\"500\"")));
    // The raise from 200 to 500 keeps the old bet as the previous one.
    EXPECT_EQ(seat(2)->betPrev(), 200);
    EXPECT_EQ(seat(2)->bet(), 500);
    ASSERT_TRUE(changeState(shop(3), user(2, "stat=\"game\" bet=\"100\""))); // a new betting round
    // The bet falls from 500 to 100, so the previous one stays 200 and doesn't become 500.
    EXPECT_EQ(seat(2)->betPrev(), 200);
    EXPECT_EQ(seat(2)->bet(), 100);
}

TEST_F(PokerTable, AHighCardFromTheBestFiveAndBadCardIdsSkipped)
{
    ASSERT_TRUE(sit());
    struct Case {
        const char* stat;
        const char* cards;
        int32_t combination;
        const char* bc;
    };
    // With combs 0 and five good cards, a seat still in gets a high-card combination and the card
    // that makes it, 52. A folded seat gets neither. Combination 9 and its cards are taken as
    // sent. A bad card among the five or an unknown combination gives 0 and no cards.
    for (const Case& k : std::vector<Case>{
             {"game", "deal=\"1,16\" combs=\"0\" b5=\"1,16,31,47,52\"", 21, "52"},
             {"fold", "deal=\"1,16\" combs=\"0\" b5=\"1,16,31,47,52\"", 0, ""},
             {"game", "deal=\"1,16\" combs=\"9\" b5=\"1,16,31,47,52\" bc=\"1,14\"", 9, "1,14"},
             {"game", "deal=\"1,16\" combs=\"0\" b5=\"1,16,31,47,60\"", 0, ""},  // 60 is no card
             {"game", "deal=\"1,16\" combs=\"0\" b5=\"1,x,31\"", 0, ""},         // not a number
             {"game", "deal=\"1,16\" combs=\"42\"", 0, ""},                     // no such combination
         }) {
        // Every row goes to the same seat, so each must also replace what the row before left
        // there: after 9 with "1,14", the row with card 60 has to bring back 0 and an empty text.
        ASSERT_TRUE(changeState(shop(2), user(2, std::string("stat=\"") + k.stat + "\"", k.cards)));
        EXPECT_EQ(seat(2)->combination(), k.combination) << k.cards;
        EXPECT_EQ(seat(2)->bc(), k.bc) << k.cards;
    }
}

TEST_F(PokerTable, BadStateAndStatWordsAreLoggedAndChangeOnlyTheSeats)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState(shop(2), user(2, "stat=\"game\" bet=\"100\"")));
    // State words are matched with their case, so "Shop" isn't "shop". The unknown stat leaves the
    // seat's state alone, while the bet in the same node is still read.
    ASSERT_TRUE(changeState("state=\"Shop\" round=\"3\"", user(2, "stat=\"sleeping\" bet=\"300\"")));
    EXPECT_EQ(model()->m_state, BVPokerStateNone);
    EXPECT_EQ(model()->m_round, 2); // a state that is none of the words stores no round
    EXPECT_EQ(seat(2)->placeState(), BVPokerPlaceStateGame);
    EXPECT_EQ(seat(2)->bet(), 300);
    EXPECT_NE(client.log().find("unknown hand state"), std::string::npos);
    EXPECT_NE(client.log().find("unknown stat"), std::string::npos);
}

TEST_F(PokerTable, SeatNodesNamingNoSeatAreSkipped)
{
    ASSERT_TRUE(sit());
    // Three nodes lead to no seat: one has no place, one has place id 0 and one has place id 99.
    // The good node for seat 2 comes after them, so skipping one must not stop the reading of the
    // rest.
    ASSERT_TRUE(push("/change_state", "<users><user id=\"78\"/><user id=\"79\" places=\"3\"><place id=\"0\"><game "
                                      "stat=\"game\" bet=\"5\"/></place></user><user id=\"80\"><place id=\"99\"/></user>" +
                                          user(2, "stat=\"game\" bet=\"300\"") +
                                          "</users><game><pokers state=\"shop\" round=\"2\"/></game>"));
    EXPECT_EQ(seat(2)->bet(), 300);
    // The node with places="3" names place 0 inside, and its bet of 5 must not land on seat 3.
    EXPECT_EQ(seat(3)->bet(), 0);
    // A change without its poker node is logged; the seats still follow.
    ASSERT_TRUE(push("/change_state", "<users>" + user(2, "stat=\"game\" bet=\"400\"") + "</users><game/>"));
    EXPECT_EQ(model()->m_state, BVPokerStateNone);
    EXPECT_NE(client.log().find("change_state without game.pokers"), std::string::npos);
}

// A seated player's name comes with its seat's user node, so that its badge is named from the
// first state change on, before its profile arrives; the profile's name, once known, stands.
// A name that is no line for a badge, or a node that names another user, is logged and not taken.
TEST_F(PokerTable, ASeatsUserNodeNamesItsPlayerUntilTheProfileDoes)
{
    ASSERT_TRUE(sit());
    auto person = seat(2) && seat(2)->m_user ? seat(2)->m_user->m_user : nullptr;
    ASSERT_TRUE(person);
    struct Case {
        const char* what;
        std::optional<std::string> known; // the name the client knows before
        std::string node;                 // the user node's attributes
        std::optional<std::string> shown;
        const char* logged;
    };
    const std::string id = "id=\"" + std::to_string(uidOf(2)) + "\" places=\"2\"";
    // One character over the limit of 64 that the log line names.
    const std::string longName(65, 'x');
    // The name is sent percent-encoded, so "Lena%20K" shows as "Lena K". An empty known name
    // counts as none and is filled, while "Vera" stands. In the last two rows the name is refused,
    // so the player stays unnamed and a log line says why.
    for (const auto& k : {Case{"a name", std::nullopt, id + " nick=\"Lena%20K\"", "Lena K", nullptr},
                          Case{"an empty one known", std::string(), id + " nick=\"Lena\"", "Lena", nullptr},
                          Case{"the profile's stands", std::string("Vera"), id + " nick=\"Lena\"", "Vera", nullptr},
                          Case{"none sent", std::nullopt, id, std::nullopt, nullptr},
                          Case{"too long", std::nullopt, id + " nick=\"" + longName + "\"", std::nullopt, "longer than 64"},
                          Case{"another user", std::nullopt, "id=\"4242\" places=\"2\" nick=\"Lena\"", std::nullopt,
                               "names another user"}}) {
        // The known name is set anew for each row, so a name taken in one row can't decide the
        // next.
        person->setNick(k.known);
        const std::string node = "<user " + k.node + "><place id=\"2\"><game stat=\"game\"/></place></user>";
        ASSERT_TRUE(changeState("state=\"begin\"", node)) << k.what;
        EXPECT_EQ(person->nick(), k.shown) << k.what;
        // A null text means the row expects no particular log line.
        if (k.logged) {
            EXPECT_NE(client.log().find(k.logged), std::string::npos) << k.what;
        }
    }
    // An offer's user node names too.
    person->setNick(std::nullopt);
    // This message takes another path than the state change, so the naming has to work there as
    // well.
    ASSERT_TRUE(push("/turn_offer", "<users><user " + id + " nick=\"Oleg\"><place id=\"2\"><game stat=\"game\"/><turn "
                                    "actions=\"fold\"/></place></user></users>"));
    EXPECT_EQ(person->nick(), std::optional<std::string>("Oleg"));
}

TEST_F(PokerTable, AFinishCountsEachSeatsResult)
{
    ASSERT_TRUE(sit());
    auto stat = [&](int32_t pid) { return seat(pid)->m_user->m_user->stat(BVAPoker::kGameId); };
    ASSERT_TRUE(seat(2)->m_user && seat(2)->m_user->m_user);
    // The counters may already hold results, so the test remembers them and checks only the
    // difference.
    const int32_t draws = stat(2)->m_draw, wins = stat(3)->m_win, loses = stat(1)->m_lose;
    ASSERT_TRUE(changeState(shop(4), user(2, "stat=\"game\"")));
    // A win has been neither sent nor settled yet; counting at a shop change would add the same
    // hand several times.
    EXPECT_EQ(stat(2)->m_draw, draws); // only a finish counts
    // The result compares the win with what the seat put in over the hand: 300 for 300 is a draw,
    // 600 for 300 a win and 0 for 300 a loss.
    ASSERT_TRUE(changeState("state=\"finish\" bank=\"900\" pot=\"900\"",
                            user(1, "stat=\"game\" win=\"0\" allbet=\"300\"") +
                                user(2, "stat=\"game\" win=\"300\" allbet=\"300\"") +
                                user(3, "stat=\"game\" win=\"600\" allbet=\"300\"")));
    EXPECT_EQ(stat(2)->m_draw, draws + 1);
    EXPECT_EQ(stat(3)->m_win, wins + 1);
    EXPECT_EQ(stat(1)->m_lose, loses + 1);
    EXPECT_DOUBLE_EQ(stat(3)->m_rate, 1500.5);
}

TEST_F(PokerTable, MyHoleCardsNeverReachTheStateChangeLogLines)
{
    ASSERT_TRUE(sit());
    // My cards 33 and 48 are not among the table cards, so finding "33,48" in the log can only
    // mean that my hand was written there.
    ASSERT_TRUE(changeState(shop(1, "table_cards=\"\""),
                            user(1, "stat=\"game\" bet=\"100\"", "deal=\"33,48\"") +
                                user(2, "stat=\"game\" bet=\"200\"", "deal=\"0,0\"")));
    ASSERT_EQ(my()->cards(), "33,48");
    // The best five carries my two cards side by side at its end, so it would show them even with
    // the deal hidden.
    ASSERT_TRUE(changeState("state=\"finish\" bank=\"300\" pot=\"300\" table_cards=\"5,6,7,8,9\"",
                            user(1, "stat=\"game\" win=\"300\" allbet=\"100\"", "deal=\"33,48\" b5=\"5,6,7,33,48\"") +
                                user(2, "stat=\"game\" allbet=\"200\"", "deal=\"1,2\"")));
    client.settle();
    // The controller's state-change lines, each to the next entry's stamp.
    const std::string log = client.log();
    std::string lines;
    int32_t count = 0;
    // Cuts each entry from its first word to the next line that opens with a bracket. For the last
    // entry the search finds no end, and substr then takes the rest of the log. Searching on from
    // at + 1 keeps the loop moving.
    for (auto at = log.find("onChangeStateModel data="); at != std::string::npos;
         at = log.find("onChangeStateModel data=", at + 1), ++count)
        lines += log.substr(at, log.find("\n[", at) - at) + "\n";
    // One entry is expected for each of the two changes. Without this check, the tests for absent
    // cards would pass on an empty text.
    EXPECT_GE(count, 2);
    // The lines are there, with the table cards; the deals and the best five that holds mine hidden.
    EXPECT_NE(lines.find("table_cards=\"5,6,7,8,9\""), std::string::npos);
    EXPECT_NE(lines.find("deal=\"hidden\""), std::string::npos);
    EXPECT_EQ(lines.find("33,48"), std::string::npos) << "my hole cards are in the log: " << lines;
    // The other seat's cards are hidden too, even though the showdown opened them to me.
    EXPECT_EQ(lines.find("deal=\"1,2\""), std::string::npos) << lines;
    // Nor in any other line: the session's trace of the packs read masks them as well.
    EXPECT_NE(log.find("read: "), std::string::npos) << "the pack trace is on";
    // The same search over the whole log, so a card line written by any other part of the client
    // counts as well.
    EXPECT_EQ(log.find("33,48"), std::string::npos) << "my hole cards are in the log";
    EXPECT_EQ(log.find("deal=\"1,2\""), std::string::npos);
}

// A context message as the table sends it to a client that enters a running hand.
std::shared_ptr<BVMPokerContext> context(const std::string& pokers, const std::string& users)
{
    // The seats and the poker node sit under msg and data, and the context is handed to the model
    // directly without going through the table's message path.
    return std::make_shared<BVMPokerContext>(
        nullptr, Common::BVData::bvDataFromString("<msg><data><users>" + users + "</users><game><pokers " + pokers +
                                                  "/></game></data></msg>"));
}

TEST_F(PokerTable, AShopRoundOneContextLaysThreeFaceDownFlopCards)
{
    ASSERT_TRUE(sit());
    // Forgets the calls made while sitting down, so the checks below see only what the context
    // caused.
    view().calls.clear();
    model()->onContext(context("state=\"shop\" round=\"1\" bank=\"300\" pot=\"600\" count_cards=\"46\" table_cards=\"\"",
                               user(1, "stat=\"game\" bet=\"100\"", "deal=\"1,2\"") + user(2, "stat=\"game\" turn=\"1\"")));
    EXPECT_EQ(model()->m_state, BVPokerStateShop);
    EXPECT_EQ(model()->m_bank, 300);
    ASSERT_TRUE(model()->m_field);
    // No table cards were sent in round 1, yet three pieces lie on the field. Their id 0 marks
    // them as face down.
    ASSERT_EQ(model()->m_field->pieceCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(model()->m_field->pieceAt(i)->id(), 0);
    }
    // 46 cards were reported and three of them now lie on the field, which leaves 43.
    EXPECT_EQ(model()->m_deck->pieceCount(), 43);
    EXPECT_EQ(my()->bet(), 100);
    EXPECT_NE(std::find(view().calls.begin(), view().calls.end(), "placeChipsOnFieldWithDelay 300"), view().calls.end());
    // The cards go to the places as the last step, after the chips have been laid.
    EXPECT_EQ(view().calls.back(), "getCardsFromDeckToPlaces");
}

TEST_F(PokerTable, ANoGameOrBeginContextFillsTheWholeDeck)
{
    ASSERT_TRUE(sit());
    for (const char* state : {"nogame", "begin"}) {
        // Emptied before each state, so the 52 is built anew and isn't left over from the pass
        // before.
        model()->m_deck->clean();
        // Neither state has a hand in play, so the count of 10 and the three table cards in the
        // message must have no effect.
        model()->onContext(context(std::string("state=\"") + state + "\" count_cards=\"10\" table_cards=\"1,2,3\"", ""));
        EXPECT_EQ(model()->m_deck->pieceCount(), 52) << state;
        EXPECT_EQ(model()->m_field->pieceCount(), 0) << state;
    }
}

TEST_F(PokerTable, ContextTableCardsAndDeckCountAreChecked)
{
    ASSERT_TRUE(sit());
    model()->onContext(context("state=\"shop\" round=\"3\" count_cards=\"60\" table_cards=\"5,99,7,x,8\"", ""));
    EXPECT_EQ(model()->m_field->pieceCount(), 3); // 99 and x skipped
    // An impossible count isn't trimmed to 52: the deck stays empty and the number is logged.
    EXPECT_EQ(model()->m_deck->pieceCount(), 0);  // 60 is more than a deck
    EXPECT_NE(client.log().find("count_cards 60"), std::string::npos);
}

TEST_F(PokerTable, AFinishContextSendsTheFinishEventOnce)
{
    ASSERT_TRUE(sit());
    int32_t finishes = 0;
    auto listener = std::make_shared<Common::BVObject>("listener");
    // The lambda holds a reference to the local counter, and the listener is kept in a local
    // pointer so that it lives until the events have been delivered.
    listener->eventSign(BVAPoker::eventAnimFinish, Common::BVAction::fn([&](const Common::BVEventPtr&) { ++finishes; }));
    model()->onContext(context("state=\"finish\" bank=\"900\" pot=\"900\" count_cards=\"43\" table_cards=\"1,2,3,4,5\"",
                               user(2, "stat=\"game\" win=\"900\" allbet=\"300\"")));
    client.settle();
    // Entering at a finished hand must announce the finish just once; a second event would run
    // whatever listens to it twice.
    EXPECT_EQ(finishes, 1);
    // The context alone makes the seat a winner, from its win of 900, without a state change
    // before it.
    EXPECT_EQ(seat(2)->placeState(), BVPokerPlaceStateWin);
    EXPECT_EQ(model()->m_field->pieceCount(), 5);
}

} // namespace
} // namespace BV::Test::Poker
