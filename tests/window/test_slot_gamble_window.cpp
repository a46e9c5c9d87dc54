// A person at the server-family machine in the window, with the mouse only: Spin on a spin the
// local service makes win, Gamble, Red in the colour gamble, Take after a won step (a lost one
// ends by itself), the machine given back with the balance the service settled and every reel
// drawn; then Leave.

#include "core/BVRuntime.h"
#include "game/slots/server/games/BVVSlotGambleCardColor.h"
#include "game/slots/server/machine/BVVSlotReel.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"
#include "tests/window/BVWindowSlotServer.h"

#include <mutex>
#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Slot::Gamble::BVVSlotGambleCardColor;
using Slot::Slots::BVWSlot;

struct SlotGambleWindow : ::testing::TestWithParam<const char*> {};

TEST_P(SlotGambleWindow, AWinIsGambledByMouseAndTheMachineComesBack)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    }
    // Every paid spin wins a line and the win offers a gamble, the colour one first.
    SlotServerByMouse m("gamble", GetParam(), {"--slot-win-every", "1", "--slot-gamble-every", "1"});
    m.afterOut = 120;
    const std::string& shot = m.shot;
    int clicks = 0;
    int64_t bet = -1, gambleWin = -1, spinWin = -1;
    bool tookWin = false;
    // The cells each reel draws once the machine is back from the gamble.
    const auto drawn = [](BVWSlot* machine) {
        std::vector<int> out;
        for (const auto& v : machine ? machine->m_reels : std::vector<std::shared_ptr<Views::BVVObject>>{})
            if (auto reel = std::dynamic_pointer_cast<Slot::Slots::BVVSlotReel>(v)) {
                int n = 0;
                for (const auto& cell : reel->m_slots)
                    n += cell && cell->node() && cell->node()->activeInHierarchy() ? 1 : 0;
                out.push_back(n);
            }
        return out;
    };
    std::vector<int> drawnBack;
    // A turn the table refused on the way (a spin sent under the open gamble, say).
    bool refused = false;
    const auto refusedLogged = [] {
        auto& log = Common::BVRuntime::current().log();
        std::lock_guard<std::mutex> lock(log.lock);
        for (const auto& e : log.archive)
            if (e.find("ERROR in BVASlotTemplate::onTurnMake") != std::string::npos)
                return true;
        return false;
    };
    const bool ran = m.run([&](Platform::BVScene& scene, Platform::BVWindow& window, BVWSlot* machine) {
        auto gamble = scene.root()->componentInChildren<BVVSlotGambleCardColor>(true);
        switch (m.step) {
        case 0: // the machine is up and offers a bet: Spin
            m.spin(machine, bet, 1);
            break;
        case 1: // the win shown, the gamble offered: Gamble
            if (machine && machine->m_btnGamble && machine->m_btnGamble->isEnable() && !machine->isSpinOrStopping()) {
                shootWindow(window, shot + "-won");
                spinWin = machine->m_modelSlot->win();
                m.click(machine->m_btnGamble, "Gamble", 2);
            } else if (m.frames > 9000) {
                m.fail("the win never offered the gamble");
            }
            break;
        case 2: // the colour gamble dealt: Red
            if (gamble && gamble->isShow() && gamble->m_red->isEnable()) {
                shootWindow(window, shot + "-choose");
                if (m.click(gamble->m_red, "Red", 3))
                    ++clicks;
            } else if (m.frames > 12000) {
                m.fail("the colour gamble never opened");
            }
            break;
        case 3: // won: Take once the next step is offered; lost: the gamble ends by itself
            if (gamble && gamble->isOpen() && gamble->m_take->isEnable()) {
                shootWindow(window, shot + "-won-step");
                gambleWin = gamble->m_lastWin;
                tookWin = m.click(gamble->m_take, "Take", 4);
            } else if (gamble && !gamble->isOpen()) {
                gambleWin = 0;
                m.step = 4;
            } else if (m.frames > 15000) {
                m.fail("the gamble step never settled");
            }
            break;
        case 4: // the machine back to its spins, every reel drawn
            if (machine && !machine->isSpinOrStopping())
                drawnBack = drawn(machine);
            refused = refused || refusedLogged();
            m.back(machine, window, gamble && !gamble->isOpen(), 18000, "the machine never came back from the gamble");
            break;
        }
    });
    ASSERT_TRUE(ran) << m.r.service.text;
    ASSERT_TRUE(m.r.player.failure.empty()) << m.r.player.failure << "\n" << m.r.service.text;
    EXPECT_EQ(m.backTo, "BVSLobby");
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(refused) << "the table refused a turn of the gamble's road";
    // The spin's win staked: a take keeps the doubled stake, a loss gives the win back.
    ASSERT_GT(bet, 0);
    ASSERT_GT(spinWin, 0);
    ASSERT_GE(gambleWin, 0);
    if (tookWin) {
        EXPECT_EQ(gambleWin, 2 * spinWin);
    }
    EXPECT_EQ(m.balanceAfter, BVPackPeer::kBalance - 100 * bet + 100 * gambleWin);
    // The win's presentation cut short by the gamble leaves no cell blank behind it.
    // At rest every reel draws all its rows: as many as each other reel, three at least.
    ASSERT_EQ(drawnBack.size(), 5u);
    EXPECT_GE(drawnBack.front(), 3);
    EXPECT_EQ(drawnBack, std::vector<int>(5, drawnBack.front())) << "cells drawn per reel after the gamble";
}

INSTANTIATE_TEST_SUITE_P(Devices, SlotGambleWindow, ::testing::Values("phone-portrait"), profileTestName);

} // namespace
} // namespace BV::Test

#endif
