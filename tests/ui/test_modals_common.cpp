// The common modals: wait captions, the question window's one- and two-button forms and its
// presses, the exit confirmations and the message window, pressed through the probe.

#include "tests/ui/BVModalsFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace BV;
using namespace BV::Views;

namespace {

// Adds a small table of localized texts and a call log to the shared fixture. The log holds window
// answers and session callbacks together, so their order can be checked.
struct CommonModals : Test::BVModalsFixture {
    std::map<std::string, std::string> texts{{"wait.SessionOpen", "Connecting"},
                                             {"wait.SessionOpenDescription", "Please wait"},
                                             {"quick.ModalExitTitle", "Leave?"}};
    std::vector<std::string> calls;

    CommonModals()
    {
        // A key missing from the table gives the caller's fallback, or an empty text without one.
        // The table is read at each call.
        runtime.setLocalize([this](const std::string& key, const std::optional<std::string>& fallback) {
            auto it = texts.find(key);
            return it != texts.end() ? it->second : fallback.value_or("");
        });
        // Stores how many modals are open at the moment of the callback, which shows whether a
        // window ends the session before or after it closes.
        mgr->onSessionShutdown = [this] { calls.push_back("shutdown:" + std::to_string(mgr->modalCount())); };
        mgr->onDisableBackButton = [this] { calls.push_back("disableBack"); };
    }
    std::string text(const std::string& path) { return probe.read("ModalPlace/" + path).text; }
    // Opens a question window with both handlers logging the window's id, so that with several
    // open the log tells whose handler ran.
    std::shared_ptr<BVVModalYesNo> question(const std::string& yes, const std::string& no, bool unique = true)
    {
        auto q = mgr->modalShow<BVVModalYesNo>(nullptr, unique);
        q->setLabes("Title", yes, no, "Descr");
        // The handler is stored in the window itself, so it captures a raw pointer; a shared one
        // would make the window keep itself alive.
        q->onYesPressDelegate = [this, q = q.get()] { calls.push_back("yes" + std::to_string(q->uniqueId())); };
        q->onNoPressDeledate = [this, q = q.get()] { calls.push_back("no" + std::to_string(q->uniqueId())); };
        // Lets a frame pass before the labels are read or pressed.
        probe.step();
        return q;
    }
};

} // namespace

TEST_F(CommonModals, WaitCaptionShowsTheKeysTextOrTheKeyItself)
{
    mgr->modalWaitShow("wait.SessionOpen");
    probe.step();
    EXPECT_EQ(text("BVVWait/Caption"), "Connecting");
    // The description comes from the caption's key with "Description" added: "wait.SessionOpen"
    // leads to "wait.SessionOpenDescription".
    EXPECT_EQ(text("BVVWait/Description"), "Please wait");
    auto w = std::dynamic_pointer_cast<BVVModalWait>(mgr->waits()[0]);
    // An unknown key is shown as it is, while the description becomes empty instead of keeping the
    // earlier one.
    w->setCaption("wait.Unknown");
    EXPECT_EQ(w->caption(), "wait.Unknown");
    EXPECT_EQ(text("BVVWait/Description"), "");
    w->setCaption("wait.SessionOpen");
    w->setCaption(""); // empties the caption, keeps the description
    EXPECT_EQ(w->caption(), "");
    EXPECT_EQ(text("BVVWait/Description"), "Please wait");
    w->setIcon(nullptr);
    // No icon reads back as an empty sprite name.
    EXPECT_EQ(probe.read("ModalPlace/BVVWait/Icon").sprite, "");
    auto sprite = std::make_shared<Platform::BVSprite>();
    sprite->name = "spinner";
    w->setIcon(sprite);
    EXPECT_EQ(probe.read("ModalPlace/BVVWait/Icon").sprite, "spinner");
}

TEST_F(CommonModals, AWaitWithoutATextContextShowsAnEmptyCaption)
{
    // One wait gets no context and the other an object that is not a text; both must open with an
    // empty caption and not fail.
    mgr->modalWaitShow(Common::BVObjectPtr());
    mgr->modalWaitLargeShow(std::make_shared<Common::BVObject>("NotText"));
    probe.step();
    for (auto& w : mgr->waits())
        EXPECT_EQ(std::dynamic_pointer_cast<BVVModalWait>(w)->caption(), "");
}

TEST_F(CommonModals, EqualYesAndNoTextsLeaveOneButtonThatCallsTheNoHandler)
{
    // Equal texts are the sign for a one-button window: Yes is hidden, and No carries the text and
    // the answer.
    auto q = question("ok", "ok");
    EXPECT_FALSE(probe.read("ModalPlace/BVVModalYesNo/Yes").activeSelf);
    EXPECT_EQ(text("BVVModalYesNo/No"), "ok");
    EXPECT_EQ(text("BVVModalYesNo/Title"), "Title");
    EXPECT_EQ(text("BVVModalYesNo/Descr"), "Descr");
    // A hidden button refuses the press, so the log stays empty until No is pressed.
    EXPECT_FALSE(probe.press("ModalPlace/BVVModalYesNo/Yes"));
    ASSERT_TRUE(probe.press("ModalPlace/BVVModalYesNo/No"));
    EXPECT_EQ(calls, std::vector<std::string>{"no" + std::to_string(q->uniqueId())});
    EXPECT_EQ(mgr->modalCount(), 0);
    EXPECT_FALSE(mgr->isBackButtonLock());
}

TEST_F(CommonModals, APressClosesEveryQuestionWindowAndRunsOnlyThePressedOnesHandler)
{
    auto a = question("Yes", "No", false);
    auto b = question("Yes", "No", false);
    EXPECT_TRUE(probe.read("ModalPlace/BVVModalYesNo/Yes").activeSelf);
    // Called directly because both windows have the same name in the scene, and a path could not
    // say which one is meant.
    b->onYesPress();
    EXPECT_EQ(calls, std::vector<std::string>{"yes" + std::to_string(b->uniqueId())});
    // The press closes all windows of this kind, so a goes as well, without either of its handlers
    // being run.
    EXPECT_TRUE(a->isRetire() && b->isRetire());
    EXPECT_EQ(mgr->modalCount(), 0);
}

TEST_F(CommonModals, AHandlerMayOpenANewQuestionAtOnce)
{
    auto q = question("Yes", "No");
    // The new window is asked for as unique. If the old one were still on the list, the show would
    // hand it back, so closing has to come before the handler.
    q->onYesPressDelegate = [this] { mgr->modalShow<BVVModalYesNo>(nullptr, true)->setLabes("Next", "A", "B", ""); };
    ASSERT_TRUE(probe.press("ModalPlace/BVVModalYesNo/Yes"));
    ASSERT_EQ(mgr->modalCount(), 1);
    EXPECT_NE(mgr->modalGet(0), q);
    EXPECT_TRUE(mgr->isBackButtonLock());
    probe.step();
    EXPECT_EQ(text("BVVModalYesNo/Title"), "Next");
    // Empty handlers just close.
    auto next = std::dynamic_pointer_cast<BVVModalYesNo>(mgr->modalGet(0));
    // No handlers were set on this window, so the press has nothing to call.
    next->onNoPress();
    EXPECT_EQ(mgr->modalCount(), 0);
}

TEST_F(CommonModals, ExitConfirmationTextsAndPresses)
{
    auto e = mgr->modalShow<BVVModalExit>(nullptr, true);
    probe.step();
    EXPECT_EQ(text("BVVModalExit/Title"), "Leave?");
    // The table has no entry with these words, so unlike the title they do not come from it.
    EXPECT_EQ(text("BVVModalExit/Yes"), "Yes");
    EXPECT_EQ(text("BVVModalExit/No"), "No");
    // The back key reaches it and answers no: the question closes, the session stays; the
    // second half of the double press that opened it leaves it open.
    EXPECT_EQ(mgr->hardBackButtonPress(true), BVVModalManager::BackKey::Modal);
    probe.step();
    EXPECT_EQ(mgr->modalCount(), 1);
    EXPECT_EQ(mgr->hardBackButtonPress(false), BVVModalManager::BackKey::Modal);
    probe.step();
    EXPECT_EQ(mgr->modalCount(), 0);
    EXPECT_TRUE(calls.empty());
    // The earlier window is closed, so even a unique show makes a new one.
    mgr->modalShow<BVVModalExit>(nullptr, true);
    probe.step();
    ASSERT_TRUE(probe.press("ModalPlace/BVVModalExit/No"));
    EXPECT_EQ(mgr->modalCount(), 0);
    EXPECT_TRUE(calls.empty());

    mgr->modalShow<BVVModalExit>(nullptr, true);
    probe.step();
    ASSERT_TRUE(probe.press("ModalPlace/BVVModalExit/Yes"));
    // The session ends while the window is still open, hence the count of 1; the back button is
    // disabled next. The window is gone once the press returns.
    EXPECT_EQ(calls, (std::vector<std::string>{"shutdown:1", "disableBack"}));
    EXPECT_EQ(mgr->modalCount(), 0);
    EXPECT_FALSE(mgr->isBackButtonLock());
}

TEST_F(CommonModals, MessageWindowSetsItsTextsAndCloses)
{
    auto n = mgr->modalShow<BVVModalNews>(nullptr, true);
    n->setLabes("News", "Body", "Fine");
    probe.step();
    EXPECT_EQ(text("BVVModalNews/Title"), "News");
    EXPECT_EQ(text("BVVModalNews/Descr"), "Body");
    // The third text given to setLabes is not read back; the button is found by its node name.
    ASSERT_TRUE(probe.press("ModalPlace/BVVModalNews/Ok"));
    EXPECT_EQ(mgr->modalCount(), 0);
}

TEST_F(CommonModals, EditionExitGameClosesOnNoCloseAndBackAndEndsTheSessionAfterClosingOnYes)
{
    auto g = mgr->modalShow<BVVExitGame>(nullptr, true);
    g->setTitleCaption("Quit?");
    g->setButtonYesCaption("Sure"); // no such label in this template: skipped
    probe.step();
    EXPECT_EQ(text("BVVExitGame/Title"), "Quit?");
    // A single back press counts as a refusal: the window closes and no session callback runs.
    EXPECT_EQ(mgr->hardBackButtonPress(false), BVVModalManager::BackKey::Modal);
    EXPECT_EQ(mgr->modalCount(), 0);
    EXPECT_TRUE(calls.empty());

    // Each button closes the window, so it is opened anew for every round.
    for (const char* button : {"No", "Close"}) {
        mgr->modalShow<BVVExitGame>(nullptr, true);
        probe.step();
        ASSERT_TRUE(probe.press(std::string("ModalPlace/BVVExitGame/") + button));
        EXPECT_EQ(mgr->modalCount(), 0) << button;
    }
    EXPECT_TRUE(calls.empty());

    mgr->modalShow<BVVExitGame>(nullptr, true);
    probe.step();
    ASSERT_TRUE(probe.press("ModalPlace/BVVExitGame/Yes"));
    // The count is 0 here, where BVVModalExit gives 1: this window closes first and ends the
    // session afterwards.
    EXPECT_EQ(calls, (std::vector<std::string>{"shutdown:0", "disableBack"}));
}
