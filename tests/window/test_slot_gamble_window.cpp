// A person at the server-family machine in the window, with the mouse only: Spin on a spin the
// local service makes win, Gamble, Red in the colour gamble, Take after a won step (a lost one
// ends by itself), the machine given back with the balance the service settled; then Leave.

#include "game/framework/IBVGameHost.h"
#include "game/slots/BVSlotWidgets.h"
#include "game/slots/server/games/BVVSlotGambleCardColor.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Slot::Gamble::BVVSlotGambleCardColor;
using Slot::Slots::BVWSlot;

struct SlotGambleWindow : ::testing::TestWithParam<const char*> {};

TEST_P(SlotGambleWindow, AWinIsGambledByMouseAndTheMachineComesBack)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    r.device = GetParam();
    // Every paid spin wins a line and the win offers a gamble, the colour one first.
    r.serviceOptions = {"--slot-win-every", "1", "--slot-gamble-every", "1"};
    const std::string shot = std::string("slot-gamble-") + GetParam();
    int frames = 0, waitUntil = 0, step = 0, clicks = 0;
    std::string backTo;
    int64_t bet = -1, balanceAfter = -1, gambleWin = -1, spinWin = -1;
    bool tookWin = false;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 99 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<BVWSlot>(false);
        auto gamble = scene.root()->componentInChildren<BVVSlotGambleCardColor>(true);
        auto fail = [&](const std::string& why) {
            r.player.failure = why;
            step = 99;
        };
        switch (step) {
        case 0: // the machine is up and offers a bet: Spin
            if (machine && machine->m_modelSlot && machine->m_spins > 0) {
                bet = machine->m_modelSlot->betCurrent(); // the host's road pressed Spin first
                step = 1;
            } else if (machine && machine->m_btnSpin && machine->m_btnSpin->isEnable() && machine->m_modelSlot &&
                       machine->m_modelSlot->isActionBet()) {
                bet = machine->m_modelSlot->betCurrent();
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    fail("Spin takes no click");
                else
                    step = 1;
            } else if (frames > 3000) {
                fail("no server machine ready at the slot table");
            }
            break;
        case 1: // the win shown, the gamble offered: Gamble
            if (machine && machine->m_btnGamble && machine->m_btnGamble->isEnable() && !machine->isSpinOrStopping()) {
                shootWindow(*window, shot + "-won");
                spinWin = machine->m_modelSlot->win();
                if (!r.player.mouse.click(machine->m_btnGamble->node()))
                    fail("Gamble takes no click");
                else
                    step = 2;
            } else if (frames > 9000) {
                fail("the win never offered the gamble");
            }
            break;
        case 2: // the colour gamble dealt: Red
            if (gamble && gamble->isShow() && gamble->m_red->isEnable()) {
                shootWindow(*window, shot + "-choose");
                if (!r.player.mouse.click(gamble->m_red->node()))
                    fail("Red takes no click");
                else {
                    ++clicks;
                    step = 3;
                }
            } else if (frames > 12000) {
                fail("the colour gamble never opened");
            }
            break;
        case 3: // won: Take once the next step is offered; lost: the gamble ends by itself
            if (gamble && gamble->isOpen() && gamble->m_take->isEnable()) {
                shootWindow(*window, shot + "-won-step");
                gambleWin = gamble->m_lastWin;
                if (!r.player.mouse.click(gamble->m_take->node()))
                    fail("Take takes no click");
                tookWin = true;
                step = 4;
            } else if (gamble && !gamble->isOpen()) {
                gambleWin = 0;
                step = 4;
            } else if (frames > 15000) {
                fail("the gamble step never settled");
            }
            break;
        case 4: // the machine back to its spins
            if (gamble && !gamble->isOpen() && machine && machine->m_btnSpin->isEnable() &&
                machine->m_modelSlot->isActionBet()) {
                shootWindow(*window, shot + "-back");
                if (auto host = Game::IBVGameHost::current())
                    balanceAfter = host->balance();
                step = 5;
                waitUntil = frames + 30;
            } else if (frames > 18000) {
                fail("the machine never came back from the gamble");
            }
            break;
        case 5:
            if (!r.player.mouse.click(machine ? machine->m_btnLeave->node() : nullptr))
                fail("the machine's Leave takes no click");
            else {
                step = 6;
                waitUntil = frames + 10;
            }
            break;
        case 6: // out of the table
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                backTo = Host::BVScreenShots::topScreen();
                step = 7;
                waitUntil = frames + 120;
            } else if (frames > waitUntil + 900) {
                fail("Leave kept the table");
            }
            break;
        case 7:
            r.player.done = true;
            step = 99;
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 300;
    ASSERT_TRUE(r.run("slots_kingocean")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(backTo, "BVSLobby");
    EXPECT_EQ(clicks, 1);
    // The spin's win staked: a take keeps the doubled stake, a loss gives the win back.
    ASSERT_GT(bet, 0);
    ASSERT_GT(spinWin, 0);
    ASSERT_GE(gambleWin, 0);
    if (tookWin)
        EXPECT_EQ(gambleWin, 2 * spinWin);
    EXPECT_EQ(balanceAfter, BVPackPeer::kBalance - 100 * bet + 100 * gambleWin);
}

INSTANTIATE_TEST_SUITE_P(Devices, SlotGambleWindow, ::testing::Values("phone-portrait"), profileTestName);

} // namespace
} // namespace BV::Test

#endif
