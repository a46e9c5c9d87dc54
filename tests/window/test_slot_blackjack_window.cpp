// A person at the script machine in the window, with the mouse only, playing the blackjack
// bonus: the local service grants it on the first paid spin; the hand is dealt over the
// machine, Deal and then Stand are clicked, the table settles the hand and the machine spins
// again; then Leave goes back to the lobby.

#include "game/slots/BVMSlotModel.h"
#include "game/slots/BVWSlot.h"
#include "game/slots/bonus/BVVSlotBonusBlackjack.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Game::Slots::BVVSlotBonusBlackjack;

TEST(SlotBlackjackWindow, AHandIsWonOrLostByMouseAndSettled)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    r.serviceOptions = {"--slot-bonus-every", "1", "--slot-bonus-id", "30"};
    int frames = 0, waitUntil = 0, step = 0;
    std::string backTo;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 6 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<Game::Slots::BVWSlot>(false);
        auto b = machine ? machine->node()->componentInChildren<BVVSlotBonusBlackjack>(true) : nullptr;
        auto fail = [&](const std::string& why) {
            r.player.failure = why;
            step = 6;
        };
        switch (step) {
        case 0: // the machine is up and the script has told its state: Spin
            if (machine && b && machine->m_btnSpin && machine->m_btnSpin->isInteractable() &&
                machine->m_modelSlot && machine->m_modelSlot->isInfoReceived()) {
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    fail("Spin takes no click");
                step = 1;
            } else if (frames > 3000)
                fail("no script machine ready at the slot table");
            break;
        case 1: // the hand is dealt: Deal
            if (b->isShow() && b->isButtonOn(b->m_btnGame) && b->m_handPlayer.size() == 2) {
                shootWindow(*window, "slot-blackjack-dealt");
                if (!r.player.mouse.click(b->m_btnGame->node()))
                    fail("Deal takes no click");
                step = 2;
            } else if (frames > 6000)
                fail("no blackjack opened");
            break;
        case 2: // the player's turn: Stand
            if (b->isButtonOn(b->m_btnStop)) {
                shootWindow(*window, "slot-blackjack-turn");
                if (!r.player.mouse.click(b->m_btnStop->node()))
                    fail("Stand takes no click");
                step = 3;
            } else if (frames > 9000)
                fail("no player's turn");
            break;
        case 3: // the hand settled: the machine can spin again
            if (!b->isShow() && machine->m_btnSpin->isInteractable()) {
                shootWindow(*window, "slot-blackjack-after");
                if (!r.player.mouse.click(findNamed(machine->node(), "Leave")))
                    fail("the machine's Leave takes no click");
                step = 5;
                waitUntil = frames + 10;
            } else if (frames > 15000)
                fail("the bonus never ended");
            break;
        case 5: // out of the table
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                backTo = Host::BVScreenShots::topScreen();
                r.player.done = true;
                step = 6;
            } else if (frames > waitUntil + 900)
                fail("Leave kept the table");
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 240;
    ASSERT_TRUE(r.run("slots_paradise")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(backTo, "BVSLobby");
    // "service: PATH settled LOG 0 WIN bonus30": the table settled the hand.
    ASSERT_TRUE(r.service.waitFor(" bonus30", 5)) << r.service.text;
    EXPECT_EQ(r.service.text.find("slot violation"), std::string::npos) << r.service.text;
}

} // namespace
} // namespace BV::Test

#endif
