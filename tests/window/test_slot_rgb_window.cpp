// A person at the server-family machine in the window, with the mouse only, playing the colour
// roulette: the local service offers it on the first paid spin; the lights flash and are
// stopped, the wheel slides in and is spun, the wheel rests on the server's sector, Collect
// ends the bonus and the machine is back with the balance the service settled; then Leave.

#include "game/slots/server/games/BVVSlotBonusColorRoulette.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"
#include "tests/window/BVWindowSlotServer.h"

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
    SlotServerByMouse m("rgb", GetParam(), {"--slot-bonus-id", "17"});
    const std::string& shot = m.shot;
    std::string win;
    int64_t bet = -1;
    float rest = -1.0f;
    const bool ran = m.run([&](Platform::BVScene& scene, Platform::BVWindow& window, BVWSlot* machine) {
        auto g = scene.root()->componentInChildren<BVVSlotBonusRGB>(true);
        switch (m.step) {
        case 0: // the machine is up and offers a bet: Spin
            m.spin(machine, bet, 1);
            break;
        case 1: // the bonus open, the lights flashing: Stop
            if (g && g->isShow() && g->m_btnStop && g->m_lightsShown) {
                shootWindow(window, shot + "-ready");
                m.click(g->m_stopButton, "Stop", 2);
            } else if (m.frames > 9000) {
                m.fail("the colour roulette never offered Stop");
            }
            break;
        case 2: // the wheel in its place: Spin
            if (g->m_btnSpin && g->m_wheelShown) {
                m.click(g->m_spinButton, "the bonus's Spin", 3);
            } else if (m.frames > 12000) {
                m.fail("the wheel never came in");
            }
            break;
        case 3: // turning with the server's result
            if (g->m_rules.isSpin() && !g->m_win.empty()) {
                shootWindow(window, shot + "-spinning");
                m.step = 4;
            } else if (g->m_btnCollect) {
                m.step = 4;
            } else if (m.frames > 15000) {
                m.fail("the wheel never turned to a result");
            }
            break;
        case 4: // at rest on the result: Collect
            if (g->m_btnCollect && g->m_collectButton->node()->activeInHierarchy()) {
                shootWindow(window, shot + "-result");
                rest = g->m_rules.angle;
                win = g->m_win;
                m.click(g->m_collectButton, "Collect", 5);
            } else if (m.frames > 18000) {
                m.fail("the wheel never came to rest");
            }
            break;
        case 5: // the machine back to its spins
            m.back(machine, window, !g->isOpen() && !g->isShow(), 21000, "the machine never came back from the bonus");
            break;
        }
    });
    ASSERT_TRUE(ran) << m.r.service.text;
    ASSERT_TRUE(m.r.player.failure.empty()) << m.r.player.failure << "\n" << m.r.service.text;
    EXPECT_EQ(m.backTo, "BVSLobby");
    // The service's colour 1 with value 9: sector 10.
    EXPECT_FLOAT_EQ(rest, 300.0f);
    ASSERT_FALSE(win.empty());
    ASSERT_GT(bet, 0);
    // The spin's bet paid, the bonus's win settled.
    EXPECT_EQ(m.balanceAfter, BVPackPeer::kBalance - 100 * bet + 100 * std::stoll(win));
}

INSTANTIATE_TEST_SUITE_P(Devices, SlotColorRouletteWindow, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);

} // namespace
} // namespace BV::Test

#endif
