// A person leaves a running Durak game through its leave question in the window, with the
// mouse and the back key only: Escape at the table while the game runs asks whether to leave,
// with a countdown; its Cancel keeps the person at the table, and the Yes of the next
// question leaves it, back to the room, and the local service frees the seat; the room's play
// then seats the person at a table again.

#include "game/views/BVVGame.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include "game/framework/BVAGame.h"

#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

std::string textOf(const std::shared_ptr<Platform::BVLabel>& l) { return l ? l->text() : std::string(); }

TEST(LeaveWindow, TheLeaveQuestionOfARunningGameStaysOnCancelLeavesOnYesAndTheRoomSeatsAgain)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    int frames = 0, waitUntil = 0, step = 0;
    std::string title, cancel, ok, firstCount, laterCount, backTo;
    bool rejoined = false;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 6 || frames < waitUntil)
            return;
        auto root = scene.root();
        auto view = root->componentInChildren<Game::BVVGame>(false);
        auto vote = root->componentInChildren<Game::BVVGameVoteExit>(false);
        switch (step) {
        case 0: // the game runs and I may act: the back key
            if (view && view->canPerformActions() && view->adapterHelper() && view->adapterHelper()->isGameRun()) {
                pressEscape(*window);
                step = 1;
                waitUntil = frames + 30;
            }
            break;
        case 1: // the question, its words and its countdown
            if (vote && shown(vote)) {
                title = textOf(vote->titleLabel);
                cancel = textOf(vote->buttonCancelLabel);
                ok = textOf(vote->buttonOkLabel);
                if (firstCount.empty()) {
                    firstCount = textOf(vote->timerLabel);
                    waitUntil = frames + 150;
                    break;
                }
                laterCount = textOf(vote->timerLabel);
                if (!r.player.mouse.click(findNamed(vote->node(), "Cancel")))
                    r.player.failure = "the leave question's Cancel takes no click";
                step = 2;
                waitUntil = frames + 60;
            }
            break;
        case 2: // still at the table, the question gone: the back key again
            if (vote && shown(vote)) {
                r.player.failure = "Cancel did not close the leave question";
                step = 6;
                break;
            }
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                r.player.failure = "Cancel left the table";
                step = 6;
                break;
            }
            pressEscape(*window);
            step = 3;
            waitUntil = frames + 30;
            break;
        case 3:
            if (vote && shown(vote)) {
                if (!r.player.mouse.click(findNamed(vote->node(), "Ok")))
                    r.player.failure = "the leave question's Yes takes no click";
                step = 4;
                waitUntil = frames + 30;
            }
            break;
        case 4: // out of the table, the leave sent with the next pack
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                backTo = Host::BVScreenShots::topScreen();
                step = 5;
                waitUntil = frames + 120;
            }
            break;
        case 5: // and back to a table through the room's play
            if (auto play = findNamed(root, "PlayQuickButton"); play && r.player.mouse.click(play)) {
                step = 7;
                waitUntil = frames + 30;
            } else if (frames > waitUntil + 600) {
                r.player.failure = "the room's play takes no click";
                step = 6;
            }
            break;
        case 7: // seated again
            if (view && view->placeMy() && Host::BVScreenShots::topScreen() == "BVSGame") {
                rejoined = true;
                r.player.done = true;
                step = 6;
            } else if (frames > waitUntil + 1800) {
                r.player.failure = "no seat at a table after the room's play";
                step = 6;
            }
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 200;
    ASSERT_TRUE(r.run("")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_EQ(title, "Leave the table? A game in progress counts as lost.");
    EXPECT_EQ(cancel, "Cancel");
    EXPECT_EQ(ok, "Yes");
    EXPECT_NE(firstCount, laterCount) << "the countdown stands still at " << firstCount;
    EXPECT_EQ(backTo, "BVSRoom");
    EXPECT_TRUE(r.service.waitFor("left, seat freed", 10)) << r.service.text;
    EXPECT_TRUE(rejoined);
}

} // namespace
} // namespace BV::Test

#endif
