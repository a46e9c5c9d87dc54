// A person at the script machine in the window, with the mouse only, playing the wheel bonus:
// the local service grants the wheel on the first paid spin; the bonus opens over the machine,
// its Spin is clicked, the wheel rests on the script's sector, the table settles the bonus and
// the machine spins again; then Leave goes back to the lobby.

#include "game/slots/BVMSlotModel.h"
#include "game/slots/BVVSlotState.h"
#include "game/slots/BVWSlot.h"
#include "game/slots/bonus/BVVSlotBonusWheel.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Game::Slots::BVVSlotBonusWheel;

TEST(SlotBonusWindow, TheWheelIsWonSpunByMouseAndSettled)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    r.serviceOptions = {"--slot-bonus-every", "1"};
    int frames = 0, waitUntil = 0, step = 0;
    std::string backTo;
    int32_t rested = -1;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 6 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<Game::Slots::BVWSlot>(false);
        auto wheel = machine ? machine->node()->componentInChildren<BVVSlotBonusWheel>(true) : nullptr;
        switch (step) {
        case 0: // the machine is up and the script has told its state: Spin
            if (machine && wheel && machine->m_btnSpin && machine->m_btnSpin->isInteractable() &&
                machine->m_modelSlot && machine->m_modelSlot->isInfoReceived()) {
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    r.player.failure = "Spin takes no click";
                step = 1;
            } else if (frames > 3000) {
                r.player.failure = "no script machine ready at the slot table";
                step = 6;
            }
            break;
        case 1: // the presentation hands over: the wheel over the machine, its Spin live
            if (wheel->isShow() && wheel->m_btnSpin->isInteractable()) {
                shootWindow(*window, "slot-wheel-open");
                if (!r.player.mouse.click(wheel->m_btnSpin->node()))
                    r.player.failure = "the wheel's Spin takes no click";
                step = 2;
            } else if (frames > 6000) {
                r.player.failure = "no bonus opened";
                step = 6;
            }
            break;
        case 2: // spinning, then at rest
            if (wheel->m_stateWheel == BVVSlotBonusWheel::StateWheel::Spin)
                step = 3;
            else if (frames > 9000) {
                r.player.failure = "the wheel never spun";
                step = 6;
            }
            break;
        case 3:
            if (wheel->m_stateWheel == BVVSlotBonusWheel::StateWheel::Wait) {
                rested = wheel->m_reelIndex;
                shootWindow(*window, "slot-wheel-rest");
                step = 4;
            }
            break;
        case 4: // 4 s later the bonus is over and the machine can spin again
            if (!wheel->isShow() && machine->m_btnSpin->isInteractable()) {
                shootWindow(*window, "slot-wheel-after");
                if (!r.player.mouse.click(findNamed(machine->node(), "Leave")))
                    r.player.failure = "the machine's Leave takes no click";
                step = 5;
                waitUntil = frames + 10;
            } else if (frames > 15000) {
                r.player.failure = "the bonus never ended";
                step = 6;
            }
            break;
        case 5: // out of the table
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                backTo = Host::BVScreenShots::topScreen();
                r.player.done = true;
                step = 6;
            } else if (frames > waitUntil + 900) {
                r.player.failure = "Leave kept the table";
                step = 6;
            }
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 240;
    ASSERT_TRUE(r.run("slots_paradise")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(backTo, "BVSLobby");
    EXPECT_GE(rested, 0);
    // "service: PATH settled LOG 0 WIN bonus23": the table settled the wheel.
    ASSERT_TRUE(r.service.waitFor(" bonus23", 5)) << r.service.text;
    EXPECT_EQ(r.service.text.find("slot violation"), std::string::npos) << r.service.text;
}

} // namespace
} // namespace BV::Test

#endif
