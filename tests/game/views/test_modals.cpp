// The timed game modal base, the table view's modal rules (create, reuse or skip; the limit; the
// menu's buttons) and the questions' answers, time-outs and back keys.
#include "tests/game/views/BVGameViewFixture.h"

#include "game/views/BVVGameMenu.h"
#include "game/views/BVVGameMessage.h"
#include "game/views/BVVGameResult.h"
#include "game/views/BVVGameVote.h"

#include "game/framework/BVMGameResult.h"
#include "game/framework/BVMGameRoundResult.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game;

// Seats four players at a table of four before a test body runs, so each test starts with no empty
// seat. The tests open modals through the view and then ask the manager by class name what is
// open, so the view's rules and the manager's list are checked against each other.
struct ModalTest : BVGameViewFixture {
    ModalTest() { seats(4, 4); }
    // Creates a modal from the template and casts it to T. The result is null when the created
    // modal is of another type, so assert it before touching its fields.
    template <class T>
    std::shared_ptr<T> open(const Platform::BVTemplatePtr& tmpl)
    {
        return std::dynamic_pointer_cast<T>(view->modalCreate(tmpl, true));
    }
    bool isOpen(const char* className) const { return mgr->isModal(className); }
    // Gives the same empty string for a modal without a timer label and for one whose label is
    // blank, so a check against "" holds for either.
    std::string timerText(const std::shared_ptr<BVVGameModal>& m) const
    {
        return m->timerLabel ? m->timerLabel->text() : std::string();
    }
};

// Counts the time-outs and the countdown ticks.
class CountingMessage : public BVVGameMessage {
public:
    int timeouts = 0, ticks = 0;
    void onTimer() override { ++timeouts; }
    void onTimer(int64_t, int64_t) override { ++ticks; }
};

TEST_F(ModalTest, ShowAfterTheDelayCountDownAndTimeOutOnce)
{
    auto m = open<BVVGameMessage>(view->modalGameMessageTemplate);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isWillShow()); // nothing planned yet
    m->showModal(0.1, 10);
    // A delayed show leaves the modal hidden when the call returns. Delay and period are in
    // seconds, while run() takes milliseconds.
    EXPECT_FALSE(m->isShowModal());
    run(100);
    run(100);
    ASSERT_TRUE(m->isShowModal());
    EXPECT_EQ(timerText(m), "0:09"); // 100 ms into the 10 s: whole seconds left, rounded down
    // By now 200 ms have passed since the request and about 100 ms since the show. Another 9800 ms
    // makes 10.0 s from the request but 9.9 s from the show, so the message must still be up; the
    // 200 ms after that carry it past its 10 s.
    run(9800);
    EXPECT_TRUE(m->isShowModal()) << "10 s after the show, not after the request";
    run(200);
    EXPECT_FALSE(isOpen("BVVGameMessage"));
    EXPECT_FALSE(m->isShowModal());
}

TEST_F(ModalTest, PlansThatNeverShowOrNeverHide)
{
    struct Case {
        double delay, period; // period < 0: none planned
        bool shownAfter1s, shownAfter12s;
    };
    // Without a planned hide the message is still up at 12 s. A period of 0 is a real plan: it
    // hides at once, so nothing is seen even at 1 s. With 0.1 and 10 the hide falls at 10.1 s,
    // between the two looks.
    for (auto c : std::initializer_list<Case>{{0.2, -1, true, true}, {0.2, 0, false, false}, {0.1, 10, true, false}}) {
        auto m = open<BVVGameMessage>(view->modalGameMessageTemplate);
        ASSERT_TRUE(m);
        // The negative period is a mark in this table and is never passed on; leaving the argument
        // out is what plans no hide.
        if (c.period < 0)
            m->showModal(c.delay);
        else
            m->showModal(c.delay, c.period);
        run(1000);
        EXPECT_EQ(m->isShowModal(), c.shownAfter1s) << c.delay << "/" << c.period;
        if (c.period < 0) {
            EXPECT_EQ(timerText(m), "") << "no countdown without a planned hide";
        }
        run(11000);
        EXPECT_EQ(m->isShowModal(), c.shownAfter12s) << c.delay << "/" << c.period;
        // The message of the first case never hides by itself, so it must be closed before the
        // next case opens the same template.
        view->modalHideAll();
        probe.step();
    }
}

TEST_F(ModalTest, AHideWithADelayIsATimeOutAndAHideNowIsNot)
{
    auto vote = open<BVVGameVoteExit>(view->modalGameVoteExitTemplate);
    ASSERT_TRUE(vote);
    vote->showModal();
    ASSERT_TRUE(vote->isShowModal());
    // The half second is counted as a time-out period, so when it ends the question also gives its
    // time-out answer; 600 ms is just past it.
    vote->hideModal(0.5);
    run(600);
    EXPECT_FALSE(vote->isShowModal());
    // The exit question's time-out is its cancel: stay (decline), never leave.
    EXPECT_EQ(count("adapter.gameDrop"), 0u);
    // This question is chosen because its time-out leaves the game, so a hide that wrongly ran the
    // time-out would show up as a drop in the trace.
    auto begin = open<BVVGameVoteBegin>(view->modalGameVoteBeginTemplate);
    begin->showModal();
    begin->hideModal();
    run(200);
    EXPECT_EQ(count("adapter.gameDrop"), 0u) << "a hide now runs no time-out";
}

TEST_F(ModalTest, EachQuestionResolvesItsTimeOutAndBackKeyAsItsKindSays)
{
    enterAs(BVAGame::playerType, 1);
    struct Case {
        // A pointer to the view's template member, so the table names templates without holding
        // them; it is resolved on the current view in the loop.
        Platform::BVTemplatePtr BVVGame::*tmpl;
        const char* timeout;   // the trace entry the time-out leaves ("" none)
        bool backCloses;       // the back key closes the question
        const char* back;      // the trace entry the back key leaves
    };
    const Case cases[] = {
        {&BVVGame::modalGameVoteBeginTemplate, "adapter.gameDrop", false, ""},
        {&BVVGame::modalGameVoteRoundTemplate, "ctrl.gameRoundAccept", false, ""},
        {&BVVGame::modalGameVoteDrawTemplate, "", true, ""},
        {&BVVGame::modalGameVoteDrawAcceptTemplate, "ctrl.gameVotingDecline", false, ""},
        {&BVVGame::modalGameVoteExitTemplate, "", true, ""},
        {&BVVGame::modalGameVoteSurrenderTemplate, "", true, ""},
    };
    for (const auto& c : cases) {
        trace.clear();
        auto vote = open<BVVGameVote>((*view).*(c.tmpl));
        ASSERT_TRUE(vote);
        vote->showModal(0.1, 10);
        // 100 ms of delay and 10 s of showing end at 10.1 s, which leaves 200 ms to spare.
        run(10300);
        EXPECT_FALSE(vote->isShowModal()) << vote->className();
        if (*c.timeout) {
            EXPECT_EQ(count(c.timeout), 1u) << vote->className();
        }
        // The sum over the three possible answers catches a question that sends another one's
        // answer beside its own, which the single count above would miss.
        EXPECT_EQ(count("adapter.gameDrop") + count("ctrl.gameRoundAccept") + count("ctrl.gameVotingDecline"),
                  *c.timeout ? 1u : 0u)
            << vote->className();
        // The first question has timed out, so the back key is tried on one opened anew and shown
        // without a planned hide.
        auto again = open<BVVGameVote>((*view).*(c.tmpl));
        again->showModal();
        again->onHardBackButtonPress();
        EXPECT_EQ(!again->isShowModal(), c.backCloses) << again->className();
        view->modalHideAll();
        probe.step();
    }
}

TEST_F(ModalTest, TheHeaderIsNameSpaceBetThenHeaderText)
{
    auto vote = open<BVVGameVoteBegin>(view->modalGameVoteBeginTemplate);
    vote->showModal();
    probe.step();
    // No text table here: the localized parts are empty, the bet text stays.
    EXPECT_EQ(vote->m_headerCaption, " " + model->m_convention->betToString());
}

TEST_F(ModalTest, TheGameMenuTogglesAndKeepsToTheModalLimit)
{
    enterAs(BVAGame::playerType, 1);
    auto menu = view->modalGameMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isShowModal());
    // The closing call still returns the menu it closed, so a non-null result doesn't mean that
    // the menu is open.
    EXPECT_EQ(view->modalGameMenu(), menu);
    EXPECT_FALSE(isOpen("BVVGameMenu")) << "asked again while shown, it closes";
    auto message = view->modalGameMessage("text", "title", 0);
    ASSERT_TRUE(message);
    EXPECT_FALSE(view->modalGameMenu()) << "another modal is open";
    // One message is open. The normal limit refuses the menu beside it, while this mode leaves
    // room for the menu and one other.
    view->isChatPanel = true;
    EXPECT_TRUE(view->modalGameMenu()) << "the chat panel mode allows one other";
    view->modalHideAll();
    EXPECT_EQ(mgr->modalCount(), 0);
}

TEST_F(ModalTest, TheMenuButtonsFollowTheRightsAndHideTheMenuFirst)
{
    enterAs(BVAGame::playerType, 1);
    // The rule and the offer flag are both switched on here, so the right to act is the one
    // condition of the draw button that changes between the cases.
    BVVGameRules::current().isDrawAvailableGame = [](const std::string&) { return true; };
    view->m_drawAvailable = true;
    struct Case {
        bool canAct;
        bool draw, surrender;
    };
    for (auto c : std::initializer_list<Case>{{false, false, false}, {true, true, false}}) {
        view->m_canPerformActions = c.canAct;
        auto menu = std::dynamic_pointer_cast<BVVGameMenu>(view->modalGameMenu());
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->DrawButton->interactable(), c.draw);
        EXPECT_EQ(menu->SurrenderButton->interactable(), c.surrender);
        EXPECT_TRUE(menu->WatchButton->interactable()) << "the model has my seat";
        // The handler is called directly, past the button's disabled state. It must therefore
        // check the right to act itself: the menu closes in both cases, but the question opens
        // only in the second.
        menu->onButtonSurrenderTouch();
        EXPECT_FALSE(isOpen("BVVGameMenu"));
        EXPECT_EQ(isOpen("BVVGameVoteSurrender"), c.canAct);
        view->modalHideAll();
    }
    // The right to act is still on from the last case. The menu is asked for again before each
    // press because the item pressed before has closed it.
    auto menu = std::dynamic_pointer_cast<BVVGameMenu>(view->modalGameMenu());
    menu->onButtonTableInfoTouch();
    EXPECT_EQ(count("window.goToTableInfo"), 1u);
    menu = std::dynamic_pointer_cast<BVVGameMenu>(view->modalGameMenu());
    menu->onButtonWatchTouch();
    EXPECT_EQ(count("adapter.gameWatcherEnter"), 1u);
}

TEST_F(ModalTest, ANewGameOfferReusesAShownResultForAPlayerAndLeavesItForAWatcher)
{
    struct Case {
        int32_t joinType;
        bool voteOpens;
    };
    for (auto c : std::initializer_list<Case>{{BVAGame::playerType, false}, {BVAGame::watcherType, false}}) {
        // Seat 0 stands for no seat, which is what a watcher has.
        enterAs(c.joinType, c.joinType == BVAGame::playerType ? 1 : 0);
        auto record = std::make_shared<BVMGameResult>();
        record->add(model->m_places[0]->m_user->m_user, 1250, 1510, 1500, "win", "");
        view->gameEnd(record);
        run(200);
        auto result = std::dynamic_pointer_cast<BVVGameResult>(view->modalFind(view->modalGameResultTemplate));
        ASSERT_TRUE(result);
        // Kept so that the watcher's case can show the result was left untouched, whatever value
        // it started with.
        bool offerBefore = result->m_offer;
        // With a result on screen the player's offer is put into that result instead of a second
        // modal on top of it, so the question stays closed in both cases.
        view->gameBeginOffer();
        EXPECT_EQ(isOpen("BVVGameVoteBegin"), c.voteOpens);
        EXPECT_EQ(result->m_offer, c.joinType == BVAGame::playerType ? true : offerBefore);
        view->modalHideAll();
        probe.step();
    }
    // Without a result on screen a player gets the question and a watcher nothing.
    enterAs(BVAGame::watcherType, 0);
    view->gameBeginOffer();
    EXPECT_FALSE(isOpen("BVVGameVoteBegin"));
    enterAs(BVAGame::playerType, 1);
    view->gameBeginOffer();
    EXPECT_TRUE(isOpen("BVVGameVoteBegin"));
}

TEST_F(ModalTest, HideAllClosesMenuMessageAndQuestionTogether)
{
    enterAs(BVAGame::playerType, 1);
    // The draw question is refused without the right to act, and the count below would then be 2.
    view->m_canPerformActions = true;
    view->isChatPanel = true; // room for the menu beside another
    view->modalGameMessage("m", "t", 0);
    // The menu has to come second: it accepts one other modal in this mode, and the message is
    // that one. The draw question then opens as a third, so the menu's limit does not hold it
    // back.
    view->modalGameMenu();
    view->modalVotingDraw();
    EXPECT_EQ(mgr->modalCount(), 3);
    view->modalHideAll();
    EXPECT_EQ(mgr->modalCount(), 0);
}

TEST_F(ModalTest, QuestionsNeedTheRightToActButExitAlwaysOpens)
{
    enterAs(BVAGame::playerType, 1);
    view->m_canPerformActions = false;
    EXPECT_FALSE(view->modalVotingDraw());
    EXPECT_FALSE(view->modalVotingSurrender());
    EXPECT_FALSE(view->modalVotingDrawAccept());
    EXPECT_TRUE(view->modalVotingExit());
    // exit() asks only while I can act; else it leaves at once.
    view->modalHideAll();
    // The count of drops runs on through the rest of the test: this exit makes it 1, and the later
    // one must leave it at 1 because it asks first.
    view->exit();
    EXPECT_EQ(count("adapter.gameDrop"), 1u);
    view->m_canPerformActions = true;
    view->exit();
    EXPECT_TRUE(isOpen("BVVGameVoteExit"));
    EXPECT_EQ(count("adapter.gameDrop"), 1u);
}

TEST_F(ModalTest, AnOwnDrawOfferWaitsAndADecliningVoteEndsTheWait)
{
    enterAs(BVAGame::playerType, 1);
    // Sending my own offer comes first, since it decides how the next drawOffer is taken: as the
    // echo of mine, which shows the wait, and not as a question to me.
    view->gameVotingDraw();
    EXPECT_EQ(count("ctrl.gameDraw"), 1u);
    view->drawOffer(true);
    EXPECT_TRUE(mgr->isModalWaitShow());
    // Index 1 is seat 2, another player; one declining vote is enough to end the wait.
    view->drawVote(model->m_places[1], false);
    EXPECT_FALSE(mgr->isModalWaitShow());
    // Another player's offer: the answer opens, a declining vote closes it.
    view->m_canPerformActions = true;
    // The same call as above now opens the answer, because the declined offer no longer counts as
    // mine.
    view->drawOffer(true);
    run(200);
    EXPECT_TRUE(isOpen("BVVGameVoteDrawAccept"));
    view->drawVote(model->m_places[1], false);
    EXPECT_FALSE(isOpen("BVVGameVoteDrawAccept"));
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

TEST_F(ModalTest, VotesWithNothingOpenAreDropped)
{
    enterAs(Game::BVAGame::playerType, 1);
    // Seat 9 doesn't exist at a table of four, and no vote is open either, so each call below has
    // nothing to act on and must return without opening a modal or a wait.
    auto stranger = std::make_shared<Game::BVMGamePlace>(9, std::make_shared<Models::BVMPlace>(9), nullptr);
    view->drawVote(stranger, false);
    view->draw(true);
    view->gameBeginVote(stranger, true);
    view->votingAccept("draw", stranger);
    view->votingFailed("no_such_vote");
    EXPECT_EQ(mgr->modalCount(), 0);
    EXPECT_FALSE(mgr->isModalWaitShow());
    // Other trace entries are let through; what must not happen is leaving the game.
    EXPECT_TRUE(trace.empty() || count("adapter.gameDrop") == 0u);
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

TEST_F(ModalTest, WhatEachMenuItemDoes)
{
    enterAs(Game::BVAGame::playerType, 1);
    struct Case {
        // A pointer to the handler, so one loop can press every item in turn.
        void (Game::BVVGameMenu::*press)();
        bool canAct;
        const char* traced;    // the trace entry it leaves, "" none
        const char* opensModal; // the modal it opens, "" none
    };
    using M = Game::BVVGameMenu;
    // Exit stands here twice because the right to act decides its path: without it the game is
    // left at once, with it the exit question opens.
    const Case cases[] = {
        {&M::onButtonTableInfoTouch, false, "window.goToTableInfo", ""},
        {&M::onButtonProfileTouch, false, "window.goToProfile", ""},
        {&M::onButtonOptionsTouch, false, "window.goToBetterTable", ""},
        {&M::onButtonHelpTouch, false, "window.goToInfo", ""},
        {&M::onButtonSurrenderTouch, true, "", "BVVGameVoteSurrender"},
        {&M::onButtonDrawTouch, true, "", "BVVGameVoteDraw"},
        {&M::onButtonWatchTouch, false, "adapter.gameWatcherEnter", ""},
        {&M::onButtonExitTouch, false, "adapter.gameDrop", ""},
        {&M::onButtonExitTouch, true, "", "BVVGameVoteExit"},
        {&M::onCloseTouch, false, "", ""},
    };
    for (const auto& c : cases) {
        trace.clear();
        view->m_canPerformActions = c.canAct;
        auto menu = std::dynamic_pointer_cast<M>(view->modalGameMenu());
        ASSERT_TRUE(menu);
        ((*menu).*(c.press))();
        EXPECT_FALSE(isOpen("BVVGameMenu")) << "every item hides the menu first";
        if (*c.traced) {
            EXPECT_EQ(count(c.traced), 1u) << c.traced;
        }
        else {
            // An item without a trace entry of its own must neither open another window nor leave
            // the game; unrelated entries don't matter.
            EXPECT_TRUE(std::none_of(trace.begin(), trace.end(),
                                     [](const std::string& t) { return t.rfind("window.", 0) == 0 || t == "adapter.gameDrop"; }));
        }
        if (*c.opensModal) {
            EXPECT_TRUE(isOpen(c.opensModal)) << c.opensModal;
        }
        // An item may leave its question open, and an open modal would make the next
        // modalGameMenu() return null.
        view->modalHideAll();
        probe.step();
    }
}

} // namespace
} // namespace BV::Test
