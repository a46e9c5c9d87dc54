// The match-3 window's round flow over the real exchange: opening, a whole multi-step round to
// its settlement, the next start by hand or by the auto switch, resuming an open round, the
// one-step game with a bet change in the middle, and the messages of a stopped or broken script.
#include "tests/games/match3/window/BVMatch3WindowFixture.h"

namespace BV::Test::Match3Window {
namespace {

// The fixture is itself the client, so a test body uses open(), press() or controller directly.
// GoogleTest makes a new object for each test, and the tests with a table of cases build further
// clients beside this one.
struct Match3WindowRound : ::testing::Test, Match3WindowClient {};

TEST_F(Match3WindowRound, OpeningSendsInitAndShowsTheBets)
{
    // The init request is out before open() runs: building the client is enough to send it, and
    // open() then brings the reply.
    EXPECT_EQ(controller->requests(), "init");
    EXPECT_EQ(field->count("initField"), 1);
    open();
    // 1,000,000 hundredths, every bet open: the highest costing at most 15 % is 1000.
    EXPECT_EQ(controller->coinId(), 3);
    // Bets are counted from 1 in the controller and in the node names, so coinId 3 is the toggle
    // Bet3.
    EXPECT_TRUE(betToggle(3)->isOn());
    for (auto [i, label] : std::vector<std::pair<int32_t, std::string>>{{1, "50"}, {2, "200"}, {3, "1k"},
                                                                         {4, "5k"}, {5, "50k"}})
        EXPECT_EQ(text("SafeArea/Bets/Bet" + std::to_string(i)), label) << i;
    // In this game a round wins from 100 points, and the bet is 100 times the price of a point:
    // bet 3 has the price 10, so the line asks for 100 × 10 = 1,000.
    EXPECT_EQ(text("SafeArea/Points"), "Win 1,000 or more points");
    EXPECT_EQ(text("SafeArea/Info/WinBox/PointWin"), "1,000");
    // The first offer's rating of the game (321.5) is the current one.
    EXPECT_EQ(text("SafeArea/Info/RatingBox/Rating"), " 322");
    // Money is kept in hundredths and shown in whole units: 1,000,000 reads as 10,000.
    EXPECT_EQ(text("SafeArea/Top/BalanceBox/Balance"), "10,000");
    // Auto is off: the player starts.
    EXPECT_TRUE(window->m_buttonStart->interactable());
    EXPECT_EQ(controller->records(), "");
    // One ping goes out per 45 s, with no round running.
    seconds(45);
    EXPECT_EQ(controller->pings, 1);
    seconds(45);
    EXPECT_EQ(controller->pings, 2);
}

TEST_F(Match3WindowRound, AWholeRoundIsPlayedFinishedAndSettled)
{
    open();
    press("SafeArea/Controls/Start");
    EXPECT_EQ(controller->records(), "start");
    // The button locks as soon as the start record leaves, before the server has answered, so a
    // second press finds it disabled.
    EXPECT_FALSE(window->m_buttonStart->interactable());
    // The old board drops at the press and does not wait for the reply that brings the new one.
    EXPECT_EQ(field->count("fallDownAll"), 1);
    answerStart();
    EXPECT_TRUE(MState::isWait());
    EXPECT_EQ(controller->requests(), "init,start");
    EXPECT_EQ(text("SafeArea/Info/StepsBox/Steps"), "5");
    // seen is the log of event names from the bus; the end of the start must have been announced
    // before the first move is played.
    ASSERT_NE(std::find(seen.begin(), seen.end(), BVEM::eStartEnd), seen.end());
    for (int32_t move = 1; move <= 5; ++move) {
        ASSERT_TRUE(playMove()) << "move " << move;
        // The counter shows the moves left out of five: 4 after the first move, 0 after the last.
        EXPECT_EQ(text("SafeArea/Info/StepsBox/Steps"), std::to_string(5 - move));
    }
    EXPECT_EQ(controller->requests(), "init,start,step,step,step,step,step");
    // The window's own total and the engine's score are kept apart and must agree once the last
    // step is done.
    EXPECT_EQ(window->scores(), window->model()->score());
    EXPECT_TRUE(MState::isNoGame());
    // After the last move the finish request is held back: nothing at 1.2 s, sent by 1.4 s. Other
    // tests wait 1.4 s for the same reason.
    seconds(1.2);
    EXPECT_EQ(controller->requests().find("finish"), std::string::npos);
    seconds(0.2);
    ASSERT_EQ(controller->requests(), "init,start,step,step,step,step,step,finish");
    const int32_t score = window->model()->score();
    // A score below the winning 100 points is sent as 0, so 99 goes as "0" and 100 as "100". The
    // test takes either branch, as the score comes from the moves that were played.
    EXPECT_EQ(controller->requestAttr("finish", "score"), score < 100 ? "0" : std::to_string(score));
    // Settlement has two halves: the script's reply to the finish request brings the finish
    // record, and the result of that record then frees the start button.
    controller->scriptFinish("<data><rating rating=\"510\" rating_max=\"100000\"/></data>");
    EXPECT_EQ(controller->records(), "start,finish");
    // The new balance is put in before the result is delivered, because the settlement makes the
    // window show it: 1,005,000 hundredths read as 10,050.
    controller->m_balance = 1000000 + 5000;
    controller->turnResult("finish");
    frames(2);
    EXPECT_TRUE(window->m_buttonStart->interactable());
    EXPECT_EQ(text("SafeArea/Info/RatingBox/Rating"), " 510");
    // The balance text may wait for a win clip, so it is read after a pause and not together with
    // the rating.
    seconds(0.6);
    EXPECT_EQ(text("SafeArea/Top/BalanceBox/Balance"), "10,050");
    // Not started by hand: the start button blinks after 4 s; a start stops it.
    seconds(5);
    EXPECT_TRUE(window->pending("animButtonStartStep"));
    press("SafeArea/Controls/Start");
    EXPECT_FALSE(window->pending("animButtonStartStep"));
    EXPECT_EQ(controller->records(), "start,finish,start");
}

// The default bet is the highest open one that costs at most 15 % of the balance. With 10,000
// hundredths the limit is 1,500, below the cheapest bet of 5,000, and the choice falls back to the
// first. A coin_id that is in the list beats both the money and the rating: 3 is taken with a
// rating of 0. A coin_id of 4 in a list of two ends at 2.
TEST_F(Match3WindowRound, TheDefaultBetAndABetListThatDoesNotFitTheToggles)
{
    struct Case {
        const char* name;
        int64_t balance;
        const char* ratingMax;
        std::string info;
        int32_t coinId;
        int32_t shown; // toggles on the screen
    };
    const std::string bets = "bets=\"5000,20000,100000,500000,5000000\"";
    for (const Case& c : std::vector<Case>{
             {"all open", 1000000, "100000", bets, 3, 5},
             {"two open", 1000000, "25000", bets, 2, 5},
             {"little money", 10000, "100000", bets, 1, 5},
             {"coin_id 3", 10000, "0", bets + " coin_id=\"3\"", 3, 5},
             {"coin_id beyond the list", 1000000, "100000", "bets=\"5000,20000\" coin_id=\"4\"", 2, 2},
             {"a short list", 100000000, "100000", "bets=\"5000,20000,100000\"", 3, 3},
             {"a list longer than the toggles", 1000000, "100000",
              "bets=\"5000,20000,100000,500000,5000000,9000000\"", 3, 5},
         }) {
        // Each row needs a client of its own, since the balance has to be in place when the init
        // reply is handled and the bet is chosen.
        Match3WindowClient client("slots_m3goldbag", c.balance);
        client.controller->scriptInit("<data><rating rating_max=\"" + std::string(c.ratingMax) +
                                      "\"/><info " + c.info + "/></data>");
        client.frames(1);
        EXPECT_EQ(client.controller->coinId(), c.coinId) << c.name;
        EXPECT_TRUE(client.betToggle(c.coinId)->isOn()) << c.name;
        // Toggles without a bet are hidden, and a sixth bet gets no toggle: the lists of two,
        // three and six bets show 2, 3 and 5.
        int32_t shown = 0;
        for (int32_t i = 1; i <= 5; ++i)
            shown += client.betToggle(i)->node()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shown) << c.name;
        // Choosing the default bet turns a toggle on from code; that must not be taken for a
        // player's choice and start a round.
        EXPECT_EQ(client.controller->records(), "") << c.name;
    }
}

TEST_F(Match3WindowRound, WithAutoTheNextRoundStartsTwoSecondsAfterTheSettlement)
{
    open();
    window->m_checkAuto->setIsOn(true);
    frames(1);
    EXPECT_EQ(controller->records(), "start"); // switching auto on starts at once
    answerStart();
    // playMove() returns false when no move can be played, which ends the loop with the round
    // complete.
    while (playMove()) {
    }
    seconds(1.4);
    controller->scriptFinish("<data/>");
    controller->turnResult("finish");
    frames(2);
    EXPECT_EQ(controller->records(), "start,finish");
    // The two checks bracket the two seconds: no new start 1.9 s after the settlement, and one 0.2
    // s later.
    seconds(1.9);
    EXPECT_EQ(controller->records(), "start,finish");
    seconds(0.2);
    EXPECT_EQ(controller->records(), "start,finish,start");
}

TEST_F(Match3WindowRound, AnEqualBoardStaysAndTooLittleMoneySendsNothing)
{
    open();
    press("SafeArea/Controls/Start");
    answerStart();
    const std::string before = window->model()->board().toString();
    // The same board again (a repeated start reply): the field keeps its board.
    controller->scriptStart("<data><info board=\"" + boardText() + "\" cached_colors=\"12341234\"/></data>");
    frames(1);
    EXPECT_EQ(window->model()->board().toString(), before);

    controller->m_balance = 1000; // 10 game money: no bet is covered
    // The round above is still open, so the state is set back to no game by hand before the next
    // start is tried.
    MState::nogameSet();
    window->gameStart();
    frames(1);
    // Still the one record of the first press: the refusal comes before anything is sent.
    EXPECT_EQ(controller->records(), "start");
    EXPECT_EQ(popupText(), "Not enough money for this bet");
    seconds(3.6);
    EXPECT_EQ(popupText(), "");
}

// The third argument builds the window without the auto switch. Such a window counts as being on
// auto, so the first round starts when the init reply arrives, with no press.
struct Match3WindowNoAuto : ::testing::Test, Match3WindowClient {
    Match3WindowNoAuto() : Match3WindowClient("slots_m3goldbag", 1000000, false) {}
};

TEST_F(Match3WindowNoAuto, AWindowWithoutTheSwitchStartsByItself)
{
    EXPECT_TRUE(window->isAuto());
    open();
    EXPECT_EQ(controller->records(), "start");
}

TEST_F(Match3WindowRound, ResumedRoundsGoOnOrEndAtOnce)
{
    struct Case {
        const char* name;
        int32_t step;
        int32_t score;
        const char* actions;
        std::string steps, line;
        bool finishes;
    };
    // Steps left are 5 minus the step in the reply. The score is paid at price 10: 150 points give
    // the line of 1,500 won, while 40 points are only 400, under the 1,000 needed, and leave the
    // threshold line. With step 5 nothing is left to play and the round finishes by itself.
    for (const Case& c : std::vector<Case>{
             {"two moves played", 2, 150, "finish", "3", "1,500 points won", false},
             {"below the threshold", 1, 40, "finish,start", "4", "Win 1,000 or more points", false},
             {"no move left", 5, 150, "finish", "0", "1,500 points won", true},
         }) {
        Match3WindowClient client;
        client.controller->scriptInit(
            "<data><rating rating_max=\"100000\"/><info bets=\"5000,20000,100000,500000,5000000\" state=\"game\" "
            "log_id=\"77\" steps=\"1:0,0,1,0\" board=\"" +
            boardText() + "\" cached_colors=\"1234\" variants=\"0,1\" step=\"" + std::to_string(c.step) +
            "\" score=\"" + std::to_string(c.score) + "\"/></data>");
        client.controller->offer(c.actions, 200000); // bet 2000 hundredths × 100: price 10
        client.frames(2);
        EXPECT_EQ(client.controller->coinId(), 3) << c.name;
        EXPECT_TRUE(client.betToggle(3)->isOn()) << c.name;
        EXPECT_EQ(client.text("SafeArea/Info/StepsBox/Steps"), c.steps) << c.name;
        EXPECT_EQ(client.window->scores(), c.score) << c.name;
        EXPECT_EQ(client.text("SafeArea/Points"), c.line) << c.name;
        // A resumed round was paid for earlier, so no second start record may go out.
        EXPECT_EQ(client.controller->records(), "") << c.name;
        client.seconds(1.4);
        // 1.4 s is past the delay of the finish request, so a round with moves left is shown to
        // stay open and not merely to be late.
        EXPECT_EQ(client.controller->requests(), c.finishes ? "init,finish" : "init") << c.name;
        if (c.finishes) {
            EXPECT_EQ(client.controller->requestAttr("finish", "score"), "150") << c.name;
        }
    }
}

TEST_F(Match3WindowRound, ScriptMessagesShowAndAStopLeavesFourSecondsLater)
{
    struct Case {
        const char* name;
        std::string reply;
        std::string popup;
    };
    for (const Case& c : std::vector<Case>{
             {"error root", "<error id=\"5\"/>", "Script error id=5"},
             {"no info", "<data/>", "Script data is invalid"},
             {"board too small", "<data><info board=\"1,2;3,4\" cached_colors=\"1\"/></data>", "Script data is invalid"},
         }) {
        Match3WindowClient client;
        client.open();
        client.press("SafeArea/Controls/Start");
        client.controller->turnResult("start");
        client.controller->scriptStart(c.reply);
        client.frames(1);
        EXPECT_EQ(client.popupText(), c.popup) << c.name;
        // After a broken reply the window neither waits for a move nor offers a start, and this
        // stays so while the message is up.
        EXPECT_FALSE(MState::isWait()) << c.name;
        EXPECT_FALSE(client.window->m_buttonStart->interactable()) << c.name;
        client.seconds(3.6);
        EXPECT_EQ(client.popupText(), "") << c.name;
    }

    // The fixture's own client is opened here for the first time; the loop used separate ones. The
    // reply holds two languages and the English text is shown.
    open("is_stop=\"1\" stop_text_en=\"The game is closed\" stop_text_ru=\"Игра закрыта\"");
    EXPECT_EQ(popupText(), "The game is closed");
    // The exit comes between 3.9 s and 4.1 s, which leaves time to read the message.
    seconds(3.9);
    EXPECT_EQ(controller->exits, 0);
    seconds(0.2);
    EXPECT_EQ(controller->exits, 1);
    EXPECT_TRUE(controller->left); // no round was running: the table is left at once
}

TEST_F(Match3WindowRound, LeavingDuringARoundWaitsForTheSettlement)
{
    open();
    press("SafeArea/Controls/Start");
    answerStart();
    ASSERT_TRUE(playMove());
    press("SafeArea/Top/Exit");
    // The wish to leave is counted at once, but the table is held: first the escape request must
    // be answered, which brings the finish record, and then that record needs its result.
    EXPECT_EQ(controller->exits, 1);
    EXPECT_FALSE(controller->left);
    EXPECT_EQ(controller->requestAttr("escape", "escape"), "1");
    EXPECT_EQ(controller->requestAttr("escape", "score"), "0");
    controller->scriptEscape();
    EXPECT_EQ(controller->records(), "start,finish");
    EXPECT_FALSE(controller->left);
    controller->turnResult("finish");
    EXPECT_TRUE(controller->left);
}

TEST_F(Match3WindowRound, AWindowThatGoesIsNeverCalledAgain)
{
    open();
    press("SafeArea/Controls/Start");
    answerStart();
    root->destroy();
    frames(1);
    // Destroying the window clears the field once and takes its engine away from the controller,
    // so nothing is left pointing at it.
    EXPECT_EQ(field->count("clear"), 1);
    EXPECT_EQ(controller->model(), nullptr);
    // The controller no longer holds the window's engine; late replies reach nobody.
    controller->scriptStart("<data><info board=\"" + boardText() + "\" cached_colors=\"1\"/></data>");
    controller->scriptInit("<data><info bets=\"5000\"/></data>");
    bus->eventSend(controller, BVEM::eServerFinishEnd);
    // Longer than the 45 s ping period: the timer must have gone with the window.
    seconds(50);
    EXPECT_EQ(controller->pings, 0);
    EXPECT_EQ(controller->records(), "start");
    // The pointer is kept up to here so that the late replies arrive while the destroyed node's
    // object still exists.
    root.reset();
}

TEST_F(Match3WindowRound, LockedBetsShowTheirThreshold)
{
    open("", "10"); // a best rating below the second bet's threshold
    const int32_t threshold3 = controller->ratingBet(3);
    ASSERT_GT(threshold3, 10);
    EXPECT_TRUE(betToggle(1)->isOn());
    EXPECT_TRUE(betToggle(1)->interactable());
    // The thresholds of bets 2 to 5 lie above the rating of 10, so each of them is disabled and
    // shows its lock.
    for (int32_t i = 2; i <= 5; ++i) {
        EXPECT_FALSE(betToggle(i)->interactable()) << i;
        EXPECT_TRUE(root->find("SafeArea/Bets/Bet" + std::to_string(i) + "/BetLock" + std::to_string(i))->activeSelf())
            << i;
    }
    EXPECT_FALSE(root->find("SafeArea/Bets/Bet1/BetLock1")->activeSelf());
    press("SafeArea/Bets/Bet3/BetLock3");
    EXPECT_EQ(popupText(), "This bet opens at the rating " + std::to_string(threshold3));
}

TEST_F(Match3WindowRound, ABetChangedDuringARoundTakesEffectAtTheSettlement)
{
    open();
    press("SafeArea/Controls/Start");
    answerStart();
    // The choice is only noted during a round: coinId stays 3 for the score and the settlement,
    // and the notice gives way to the usual line after about two seconds.
    betToggle(2)->setIsOn(true);
    frames(1);
    EXPECT_EQ(text("SafeArea/Points"), "The next bet will be 200");
    EXPECT_EQ(controller->coinId(), 3);
    seconds(2.1);
    EXPECT_EQ(text("SafeArea/Points"), "Win 1,000 or more points");
    while (playMove()) {
    }
    seconds(1.4);
    controller->scriptFinish("<data/>");
    controller->turnResult("finish");
    frames(2);
    EXPECT_EQ(controller->coinId(), 2);
    // The winning sum follows the new bet: 100 points at price 2.
    EXPECT_EQ(text("SafeArea/Info/WinBox/PointWin"), "200");
}

struct Match3WindowOneStep : ::testing::Test, Match3WindowClient {
    Match3WindowOneStep() : Match3WindowClient("slots_m3dragon") {}
};

// In this game a move sends a round request in place of a step. Its finish attribute says whether
// the game goes on (0) or ends (1), and a noted bet change turns it to 1 on the next move.
TEST_F(Match3WindowOneStep, EveryMoveIsARoundAndABetChangeRestartsAfterTheSettlement)
{
    open();
    EXPECT_EQ(text("SafeArea/Points"), "Welcome!");
    press("SafeArea/Controls/Start");
    EXPECT_EQ(controller->records(), "start");
    EXPECT_EQ(field->count("fallDownAll"), 0); // the board stays in the one-step game
    answerStart();
    ASSERT_TRUE(playMove());
    EXPECT_EQ(controller->requests(), "init,start,round");
    EXPECT_EQ(controller->requestAttr("round", "finish"), "0");
    controller->scriptRound("<data><info cached_colors=\"4321\" variants=\"1\"/></data>");
    frames(2);
    EXPECT_TRUE(MState::isWait());
    // Each answered round gives one move again, so the counter returns to 1.
    EXPECT_EQ(text("SafeArea/Info/StepsBox/Steps"), "1");

    // A bet change in the middle: the next move's round request ends the game.
    betToggle(2)->setIsOn(true);
    frames(1);
    EXPECT_EQ(text("SafeArea/Points"), "The next bet will be 200");
    seconds(2.1);
    EXPECT_EQ(text("SafeArea/Points"), "Bet: 1,000 Next bet: 200");
    ASSERT_TRUE(playMove());
    EXPECT_EQ(controller->requestAttr("round", "finish"), "1");
    controller->scriptRound("<data><info finish=\"1\"/></data>");
    EXPECT_EQ(controller->records(), "start,finish");
    // The start is offered before the result is delivered, as the window starts the next round
    // from that settlement without a press.
    controller->offer("start");
    controller->turnResult("finish");
    frames(2);
    seconds(1.3);
    EXPECT_EQ(controller->coinId(), 2);
    EXPECT_EQ(controller->records(), "start,finish,start");
}

// With no round to wait for, the new bet is taken at once and the choice itself acts as the start.
TEST_F(Match3WindowOneStep, ABetChosenBeforeTheFirstRoundStartsOne)
{
    open();
    betToggle(2)->setIsOn(true);
    frames(1);
    EXPECT_EQ(controller->coinId(), 2);
    EXPECT_EQ(controller->records(), "start");
}

} // namespace
} // namespace BV::Test::Match3Window
