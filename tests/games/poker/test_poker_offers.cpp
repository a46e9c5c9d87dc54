// Offers to my seat: the action bits and which form of the offer reaches my seat view at each
// bet type, the answers my seat gives on its own (game_new, continue, the pre-selected action,
// rebuys), and the moves of the seats as their views show them.
#include "tests/games/poker/BVPokerFixture.h"

namespace BV::Test::Poker {
namespace {

// One offer and what it must show. The rows give only the calls that differ; runOffers adds
// disableAllButtons in front and turnOfferShow 1 and togglesHide behind.
struct OfferCase {
    const char* actions;
    const char* amounts;
    std::vector<std::string> shown; // my seat view's calls after the offer, "disableAllButtons" first
};

// Sends each offer in round 2 and compares the full list of calls in order, so an extra, missing
// or misplaced button fails the row too.
void runOffers(PokerTable& t, const std::vector<OfferCase>& cases)
{
    ASSERT_TRUE(t.changeState("state=\"shop\" round=\"2\" bank=\"600\" pot=\"600\"", t.user(1, "stat=\"game\"")));
    for (const auto& k : cases) {
        // Empties the record of the seat view, otherwise calls from the state change or the
        // previous row would be compared as well.
        t.seatView(1).take();
        ASSERT_TRUE(t.offer(k.actions, k.amounts)) << k.actions;
        auto shown = t.seatView(1).take();
        std::vector<std::string> expected{"disableAllButtons"};
        expected.insert(expected.end(), k.shown.begin(), k.shown.end());
        expected.push_back("turnOfferShow 1");
        expected.push_back("togglesHide");
        EXPECT_EQ(shown, expected) << k.actions;
    }
}

// One set of amounts for the three bet types, so the tests show which of them each type uses: the
// min and max values give the ranges, and the lists give the limit table its second entries, 400
// and 800.
const char* kAmounts = "min_bet=\"200\" max_bet=\"5000\" bet=\"200,400\" raise=\"400,800\" max_raise=\"4000\" call=\"300\"";

TEST_F(PokerTable, OffersAtANoLimitTable)
{
    ASSERT_TRUE(sit());
    // 28 is 16 + 8 + 4, so the three names together set three bits. The names are matched by case,
    // and a name that is not known gives 0.
    EXPECT_EQ(BVAPoker::binaryAction("check") | BVAPoker::binaryAction("bet") | BVAPoker::binaryAction("fold"), 28);
    EXPECT_EQ(BVAPoker::binaryAction("Check"), 0);
    // The buttons come in a fixed order, not in that of the offer: "check,bet,fold" still shows
    // fold first. Fold with all_in and no call takes the forms fold2 and allIn2. The unknown
    // "dance" is skipped while the rest of the offer is shown.
    runOffers(*this, {
                         {"check,bet,fold", kAmounts, {"fold", "check", "betMinMax 200 5000"}},
                         {"fold,check", kAmounts, {"fold", "check"}},
                         {"fold,all_in", kAmounts, {"fold2", "allIn2"}},
                         {"fold,call", kAmounts, {"fold", "call 300"}},
                         // call + 2 x chip price 100
                         {"fold,call,raise,all_in", kAmounts, {"fold", "allIn", "call 300", "raiseMinMax 500 4000"}},
                         {"fold,call,raise,dance", kAmounts, {"fold", "call 300", "raiseMinMax 500 4000"}},
                         {"in_wait,out_wait", "", {"inWait", "outWait"}},
                     });
    EXPECT_NE(client.log().find("unknown action \"dance\""), std::string::npos);
}

// The bet type 1 is the limit table, which the test confirms through isLimitPoker before it checks
// any button.
struct PokerLimitTable : PokerTable {
    PokerLimitTable() : PokerTable(1) {}
};

TEST_F(PokerLimitTable, OffersAtALimitTableUseTheLists)
{
    ASSERT_TRUE(sit());
    EXPECT_TRUE(model()->isLimitPoker());
    // At a limit table a bet or raise needs its list. With only min_bet, or only call, the button
    // is left out although the action was offered, and the others still appear.
    runOffers(*this, {
                         {"check,bet,fold", kAmounts, {"fold", "check", "betList 400"}},
                         {"check,bet,fold", "min_bet=\"200\"", {"fold", "check"}}, // no list, no bet button
                         {"fold,call,raise", kAmounts, {"fold", "call 300", "raiseList 800"}},
                         {"fold,call,raise", "call=\"300\"", {"fold", "call 300"}},
                     });
}

// The bet type 2 is the pot limit table.
struct PokerPotLimitTable : PokerTable {
    PokerPotLimitTable() : PokerTable(2) {}
};

TEST_F(PokerPotLimitTable, OffersAtAPotLimitTableUseTheMaximumRaise)
{
    ASSERT_TRUE(sit());
    // The raise range is the same as at the table without a limit: 300 to call plus two chips of
    // 100 gives 500, and max_raise gives the upper end of 4000.
    runOffers(*this, {{"fold,call,raise", kAmounts, {"fold", "call 300", "raiseMinMax 500 4000"}},
                      {"check,bet,fold", kAmounts, {"fold", "check", "betMinMax 200 5000"}}});
}

TEST_F(PokerTable, AnswersMySeatGivesAtOnce)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState("state=\"shop\" round=\"2\"", user(1, "stat=\"game\"")));
    // Fold is offered too, but game_new is answered without waiting for a choice.
    ASSERT_TRUE(offer("game_new,fold"));
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), "<turn action=\"game_new\" place=\"1\"/>");

    // Continue after my add_coins answers at once and shows no buttons.
    my()->actionSet(BVPokerActionSetCoins);
    seatView(1).take();
    ASSERT_TRUE(offer("continue,fold"));
    ASSERT_TRUE(sent(2));
    EXPECT_EQ(lastTurn(), "<turn action=\"continue\" place=\"1\"/>");
    EXPECT_EQ(seatView(1).take(), (std::vector<std::string>{"disableAllButtons", "turnOfferShow 1", "togglesHide"}));

    // Continue otherwise shows the buttons even with an action pre-selected.
    my()->actionSet(BVPokerActionCheck);
    autoturner().autoFoldSelect();
    ASSERT_TRUE(offer("continue,fold"));
    EXPECT_EQ(turns().size(), 2u);
    EXPECT_TRUE(autoturner().m_autoTurnSelected);
}

TEST_F(PokerTable, AutoCheckRunsWhenCheckIsOfferedAndIsDroppedWhenNot)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState("state=\"shop\" round=\"2\"", user(1, "stat=\"game\"")));
    // The selection comes before the offer, because it is the arrival of the offer that plays it.
    autoturner().autoCheckSelect();
    seatView(1).take();
    ASSERT_TRUE(offer("check,bet,fold", kAmounts));
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), "<turn action=\"check\" place=\"1\"/>");
    EXPECT_FALSE(autoturner().m_autoTurnSelected);
    auto shown = seatView(1).take();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "disableAllButtons"), 2); // the offer's and the answer's

    // The answer used up the first selection, so it is made again. This offer has no check, so
    // nothing is sent, the selection is cleared and the call button is shown for a choice by hand.
    autoturner().autoCheckSelect();
    ASSERT_TRUE(offer("fold,call,raise", kAmounts));
    EXPECT_EQ(turns().size(), 1u);
    EXPECT_EQ(autoturner().m_autoTurn, BVMPokerAutoturner::AUTO_NONE);
    EXPECT_FALSE(autoturner().m_autoTurnSelected);
    shown = seatView(1).take();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "call 300"), shown.end());
}

TEST_F(PokerTable, Rebuys)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState("state=\"nogame\"", user(1, "stat=\"nogame\" balance=\"0\"")));
    // The outcome follows from the account, the coins left at the seat and the automatic rebuy
    // setting. A row expects at most one of a record, the bank, the modal or the button.
    struct Case {
        int64_t account, seatBalance;
        bool autoRebuy;
        std::string turn;       // the record sent, "" none
        std::string shownOrBank; // "bank", "rebuy" (the modal queued), "button", ""
    };
    // With the automatic rebuy on, an account of 250 is put in whole as coins="250", a large one
    // sends no amount, and 50 opens the bank. With it off, 100 at the seat queues the modal and
    // 400 gives only the button, or nothing when the account also holds just 400.
    const std::vector<Case> cases{
        {250, 0, true, "<turn action=\"add_coins\" place=\"1\" coins=\"250\"/>", ""},
        {1000000, 0, true, "<turn action=\"add_coins\" place=\"1\"/>", ""},
        {50, 20, true, "", "bank"},
        {1000000, 100, false, "", "rebuy"},
        {1000000, 400, false, "", "button"},
        {400, 400, false, "", ""},
    };
    for (const auto& k : cases) {
        host->m_balance = k.account;
        view().autoRebuy = k.autoRebuy;
        view().calls.clear();
        seatView(1).take();
        const size_t before = turns().size();
        // The window counts bank openings over the whole test, so each row looks at the
        // difference.
        const int32_t banks = window->banks;
        ASSERT_TRUE(offer("add_coins", "", "stat=\"nogame\" balance=\"" + std::to_string(k.seatBalance) + "\""));
        // The modal goes through the view's queue, so the queue has to be stepped before the calls
        // are counted.
        for (int i = 0; i < 3; ++i)
            view().queue->update(0.016);
        if (!k.turn.empty()) {
            ASSERT_TRUE(sent(before + 1)) << k.account;
            EXPECT_EQ(lastTurn(), k.turn) << k.account;
        } else {
            ASSERT_TRUE(client.settle());
            EXPECT_EQ(turns().size(), before) << k.account;
        }
        // All three outcomes are checked in every row, so a row also fails when a second one shows
        // up beside the expected one.
        EXPECT_EQ(window->banks - banks, k.shownOrBank == "bank" ? 1 : 0) << k.account;
        EXPECT_EQ(std::count(view().calls.begin(), view().calls.end(), "showModalRebuy"), k.shownOrBank == "rebuy" ? 1 : 0)
            << k.account;
        auto shown = seatView(1).take();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "setCoinsButton"), k.shownOrBank == "button" ? 1 : 0)
            << k.account;
    }
}

TEST_F(PokerTable, ResetCoinsOutsideShopWithTheMaximumLimitToggle)
{
    ASSERT_TRUE(sit());
    // This toggle is what the percent="300" in the record below goes with.
    view().maxLimit = true;
    ASSERT_TRUE(changeState("state=\"shop\" round=\"2\"", user(1, "stat=\"game\"")));
    ASSERT_TRUE(offer("reset_coins,fold"));
    auto shown = seatView(1).take();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "fold2"), shown.end()); // during Shop: the buttons
    // The hand has to end first: the same action that showed buttons during Shop is answered
    // automatically in NoGame.
    ASSERT_TRUE(changeState("state=\"nogame\"", user(1, "stat=\"nogame\"")));
    ASSERT_TRUE(offer("reset_coins", "", "stat=\"nogame\""));
    // The answer is queued, so the queue needs a step before the record can go out.
    view().queue->update(0.016);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), "<turn action=\"reset_coins\" place=\"1\" percent=\"300\"/>");
    EXPECT_FALSE(view().queue->isIdle()); // the 1000 ms pause after it
}

TEST_F(PokerTable, MovesAreShownByTheMoversSeatView)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState("state=\"shop\" round=\"2\"", user(1, "stat=\"game\"") + user(2, "stat=\"game\"") +
                                                           user(3, "stat=\"outgame\" time=\"30\"")));
    // The time attribute is in seconds and the seat keeps milliseconds: 30 becomes 30000.
    EXPECT_EQ(seat(3)->m_currentWaitTime, 30000);
    seatView(1).take();
    seatView(2).take();
    // Starting count of the probability requests. A raise must leave it as it is, and a fold of
    // another seat must add one.
    const int32_t probs = game->m_probRequests;
    ASSERT_TRUE(move(2, "raise", 600));
    EXPECT_EQ(seatView(2).take(), std::vector<std::string>{"raise 600"});
    // The move of another seat brings my toggles back, while the raise itself is shown only by the
    // mover's view.
    EXPECT_EQ(seatView(1).take(), std::vector<std::string>{"togglesShow"});
    EXPECT_EQ(game->m_probRequests, probs);
    ASSERT_TRUE(move(2, "fold", 0, "stat=\"fold\""));
    EXPECT_EQ(seatView(2).take(), std::vector<std::string>{"fold"});
    EXPECT_EQ(seat(2)->placeState(), BVPokerPlaceStateFold);
    EXPECT_EQ(game->m_probRequests, probs + 1); // another seat's fold asks for a new probability

    ASSERT_TRUE(offer("fold,check"));
    ASSERT_TRUE(move(1, "fold", 0, "stat=\"fold\""));
    EXPECT_EQ(game->m_probRequests, probs + 1); // mine does not
    auto mine = seatView(1).take();
    // The calls of the offer are still in the list, so only the last one is compared.
    EXPECT_EQ(mine.back(), "fold");

    // An out_wait of a seat out of the game puts it back to NoGame before its view shows it.
    ASSERT_TRUE(move(3, "out_wait", 0, "balance=\"100\""));
    EXPECT_EQ(seat(3)->placeState(), BVPokerPlaceStateNoGame);
    EXPECT_EQ(seatView(3).take().back(), "outWait");
    ASSERT_TRUE(move(2, "add_coins", 0, "balance=\"100\"")); // others' rebuys show nothing
    EXPECT_TRUE(seatView(2).take().empty());
}

// Each of my moves reaches the table as its record, a bet and a raise with their coins.
TEST_F(PokerTable, MyMovesSendTheirRecordsWithTheirAmounts)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState("state=\"shop\" round=\"2\" bank=\"600\" pot=\"600\"", user(1, "stat=\"game\"")));
    struct Case {
        const char* what;
        std::function<void(BVMPokerPlaceMy&)> move;
        const char* record;
    };
    // The two moves with an amount must send it unchanged. 5000000000 is above 4294967295, the
    // largest unsigned 32-bit value, so a narrower type anywhere on the way would change the
    // record.
    const std::vector<Case> cases{
        {"fold", [](BVMPokerPlaceMy& m) { m.turnFold(); }, "<turn action=\"fold\" place=\"1\"/>"},
        {"check", [](BVMPokerPlaceMy& m) { m.turnCheck(); }, "<turn action=\"check\" place=\"1\"/>"},
        {"call", [](BVMPokerPlaceMy& m) { m.turnCall(); }, "<turn action=\"call\" place=\"1\"/>"},
        {"bet", [](BVMPokerPlaceMy& m) { m.turnBet(700); }, "<turn action=\"bet\" place=\"1\" coins=\"700\"/>"},
        {"raise", [](BVMPokerPlaceMy& m) { m.turnRaise(1300); },
         "<turn action=\"raise\" place=\"1\" coins=\"1300\"/>"},
        {"a raise beyond 32 bits", [](BVMPokerPlaceMy& m) { m.turnRaise(5'000'000'000); },
         "<turn action=\"raise\" place=\"1\" coins=\"5000000000\"/>"},
        {"all in", [](BVMPokerPlaceMy& m) { m.turnAllIn(); }, "<turn action=\"all_in\" place=\"1\"/>"},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        // Each move answers an offer of its own, since the one before was used up by the previous
        // move.
        ASSERT_TRUE(offer("fold,check,call,bet,raise,all_in", kAmounts)) << cases[k].what;
        cases[k].move(*my());
        ASSERT_TRUE(sent(k + 1)) << cases[k].what;
        EXPECT_EQ(lastTurn(), cases[k].record) << cases[k].what;
    }
}

TEST_F(PokerTable, MyMovesOutsideTheHandAreDropped)
{
    ASSERT_TRUE(sit());
    ASSERT_TRUE(changeState("state=\"shop\" round=\"2\"", user(1, "stat=\"fold\"")));
    // My seat has folded, yet it can still be offered in_wait, so the moves below differ in kind
    // and not in whether an offer is open.
    ASSERT_TRUE(offer("in_wait", "", "stat=\"fold\""));
    my()->turnFold();
    my()->turnBet(200);
    // The allowed move goes last. If the fold or the bet had been sent, it would stand ahead of
    // in_wait in the list, which is compared as a whole.
    my()->turnInWait();
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(turns(), std::vector<std::string>{"<turn action=\"in_wait\" place=\"1\"/>"});
}

} // namespace
} // namespace BV::Test::Poker
