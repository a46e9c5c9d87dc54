// A person at the server-family machine in the window, with the mouse only, playing the colour
// roulette: the local service offers it on the first paid spin; the lights flash and are
// stopped, the wheel slides in and is spun, the wheel rests on the server's sector, Collect
// ends the bonus and the machine is back with the balance the service settled; then Leave.

#include "game/framework/IBVGameHost.h"
#include "game/slots/BVSlotWidgets.h"
#include "game/slots/server/games/BVVSlotBonusColorRoulette.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Slot::Bonus::BVVSlotBonusRGB;
using Slot::Slots::BVWSlot;

struct SlotColorRouletteWindow : ::testing::TestWithParam<const char*> {};

TEST_P(SlotColorRouletteWindow, TheBonusIsPlayedByMouseToItsEndAndTheMachineComesBack)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    r.device = GetParam();
    r.serviceOptions = {"--slot-bonus-id", "17"};
    const std::string shot = std::string("slot-rgb-") + GetParam();
    int frames = 0, waitUntil = 0, step = 0;
    std::string backTo, win;
    int64_t bet = -1, balanceAfter = -1;
    float rest = -1.0f;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 99 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<BVWSlot>(false);
        auto g = scene.root()->componentInChildren<BVVSlotBonusRGB>(true);
        auto fail = [&](const std::string& why) {
            r.player.failure = why;
            step = 99;
        };
        auto click = [&](const std::shared_ptr<Game::Slots::BVGameButton>& b, const std::string& what, int next) {
            if (!r.player.mouse.click(b ? b->node() : nullptr))
                fail(what + " takes no click");
            else
                step = next;
        };
        switch (step) {
        case 0: // the machine is up and offers a bet: Spin
            if (machine && machine->m_modelSlot && machine->m_spins > 0) {
                bet = machine->m_modelSlot->betCurrent(); // the host's road pressed Spin first
                step = 1;
            } else if (machine && machine->m_btnSpin && machine->m_btnSpin->isEnable() && machine->m_modelSlot &&
                       machine->m_modelSlot->isActionBet()) {
                bet = machine->m_modelSlot->betCurrent();
                click(machine->m_btnSpin, "Spin", 1);
            } else if (frames > 3000) {
                fail("no server machine ready at the slot table");
            }
            break;
        case 1: // the bonus open, the lights flashing: Stop
            if (g && g->isShow() && g->m_btnStop && g->m_lightsShown) {
                shootWindow(*window, shot + "-ready");
                click(g->m_stopButton, "Stop", 2);
            } else if (frames > 9000) {
                fail("the colour roulette never offered Stop");
            }
            break;
        case 2: // the wheel in its place: Spin
            if (g->m_btnSpin && g->m_wheelShown) {
                click(g->m_spinButton, "the bonus's Spin", 3);
            } else if (frames > 12000) {
                fail("the wheel never came in");
            }
            break;
        case 3: // turning with the server's result
            if (g->m_rules.isSpin() && !g->m_win.empty()) {
                shootWindow(*window, shot + "-spinning");
                step = 4;
            } else if (g->m_btnCollect) {
                step = 4;
            } else if (frames > 15000) {
                fail("the wheel never turned to a result");
            }
            break;
        case 4: // at rest on the result: Collect
            if (g->m_btnCollect && g->m_collectButton->node()->activeInHierarchy()) {
                shootWindow(*window, shot + "-result");
                rest = g->m_rules.angle;
                win = g->m_win;
                click(g->m_collectButton, "Collect", 5);
            } else if (frames > 18000) {
                fail("the wheel never came to rest");
            }
            break;
        case 5: // the machine back to its spins
            if (!g->isOpen() && !g->isShow() && machine && machine->m_btnSpin->isEnable() &&
                machine->m_modelSlot->isActionBet()) {
                shootWindow(*window, shot + "-back");
                if (auto host = Game::IBVGameHost::current())
                    balanceAfter = host->balance();
                step = 6;
                waitUntil = frames + 30;
            } else if (frames > 21000) {
                fail("the machine never came back from the bonus");
            }
            break;
        case 6:
            if (!r.player.mouse.click(machine ? machine->m_btnLeave->node() : nullptr))
                fail("the machine's Leave takes no click");
            else {
                step = 7;
                waitUntil = frames + 10;
            }
            break;
        case 7: // out of the table
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                backTo = Host::BVScreenShots::topScreen();
                r.player.done = true;
                step = 99;
            } else if (frames > waitUntil + 900) {
                fail("Leave kept the table");
            }
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 300;
    ASSERT_TRUE(r.run("slots_kingocean")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(backTo, "BVSLobby");
    // The service's colour 1 with value 9: sector 10.
    EXPECT_FLOAT_EQ(rest, 300.0f);
    ASSERT_FALSE(win.empty());
    ASSERT_GT(bet, 0);
    // The spin's bet paid, the bonus's win settled.
    EXPECT_EQ(balanceAfter, BVPackPeer::kBalance - 100 * bet + 100 * std::stoll(win));
}

INSTANTIATE_TEST_SUITE_P(Devices, SlotColorRouletteWindow, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);

} // namespace
} // namespace BV::Test

#endif
