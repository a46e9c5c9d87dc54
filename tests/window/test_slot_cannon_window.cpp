// A person at the server-family machine in the window, with the mouse only, plays the cannon
// bonus the local service grants on the first spin: Spin, then for each of the four shots the
// mouse goes over a ship (the cannon turns towards it) and clicks it; the shots land, the bonus
// closes and the machine takes Spin again; Leave goes back to the lobby.

#include "game/slots/server/games/BVVSlotBonusTreasury.h"
#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"
#include "tests/window/BVWindowSlotServer.h"

#include <cmath>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Slot::Bonus::BVVSlotBonusTreasuryQuest;
using Slot::Slots::BVWSlot;

struct SlotCannonWindow : ::testing::TestWithParam<const char*> {};

TEST_P(SlotCannonWindow, FourShotsAimedAndFiredByMouseAndTheMachineComesBack)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    SlotServerByMouse m("cannon", GetParam(), {"--slot-bonus-id", "13"});
    const std::string& shot = m.shot;
    int spins = 0, shots = 0, hovers = 0;
    const std::vector<int32_t> ships{2, 1, 3, 4};
    std::vector<int32_t> aimed; // the cannon's direction after the mouse went over each ship
    int64_t balanceIn = -1; // the user's balance (hundredths) as the bonus opened
    const bool ran = m.run([&](Platform::BVScene&, Platform::BVWindow& window, BVWSlot* machine) {
        auto cannon = machine ? machine->node()->componentInChildren<BVVSlotBonusTreasuryQuest>(true) : nullptr;
        auto ship = [&]() {
            return cannon->m_buttons[static_cast<size_t>(ships[static_cast<size_t>(shots)] - 1)];
        };
        switch (m.step) {
        case 0: // Spin until the bonus opens and its first attempt is offered
            if (cannon && cannon->isShow() && ship()->isEnable() && cannon->m_isResolveGunRotate &&
                cannon->m_infoText->text() == "Attempt 1 of 4") {
                shootWindow(window, shot + "-open");
                if (auto host = Game::IBVGameHost::current())
                    balanceIn = host->balance();
                m.step = 1;
                m.waitUntil = m.frames + 10;
            } else if (machine && machine->m_btnSpin && machine->m_btnSpin->isEnable() && machine->m_modelSlot &&
                       machine->m_modelSlot->isActionBet() && !machine->isSpinOrStopping() &&
                       !(cannon && cannon->isShow())) {
                if (!m.r.player.mouse.click(machine->m_btnSpin->node()))
                    m.fail("Spin takes no click");
                ++spins;
                m.waitUntil = m.frames + 30;
            } else if (m.frames > 20000) {
                m.fail("no cannon bonus after " + std::to_string(spins) + " spins");
            }
            break;
        case 1: // the mouse over the ship: the cannon follows
            // Moved there on a few frames: the display may move the pointer to where it really
            // stands when another window on it closes.
            if (!m.r.player.mouse.hover(ship()->node()))
                return m.fail("ship " + std::to_string(ships[static_cast<size_t>(shots)]) + " is not on the screen");
            if (++hovers == 3) {
                hovers = 0;
                m.step = 2;
            }
            m.waitUntil = m.frames + (m.step == 2 ? 5 : 2);
            break;
        case 2: // fire
            aimed.push_back(cannon->m_mousePos);
            if (shots == 0)
                shootWindow(window, shot + "-aim");
            if (m.click(ship(), "the ship", 3))
                m.waitUntil = m.frames + 10;
            break;
        case 3: // the shot is shown; the ships open again (or, after the last, stay closed)
            if (shots == 0 && cannon->m_ball->node()->activeSelf() && aimed.size() == 1 && m.frames % 7 == 0)
                shootWindow(window, shot + "-flight");
            if (static_cast<int32_t>(cannon->m_historyPos.size()) == shots + 1 &&
                (shots + 1 == static_cast<int32_t>(ships.size()) ? cannon->m_gameover->activeSelf()
                                                                : cannon->m_isResolveGunRotate)) {
                ++shots;
                if (shots == static_cast<int32_t>(ships.size())) {
                    shootWindow(window, shot + "-over");
                    m.step = 4;
                } else {
                    m.step = 1;
                }
                m.waitUntil = m.frames + 10;
            } else if (m.frames > 40000) {
                m.fail("shot " + std::to_string(shots + 1) + " never landed");
            }
            break;
        case 4: // the bonus closes and the machine offers Spin again
            m.back(machine, window, !cannon->isShow(), 60000, "the machine never came back after the bonus");
            break;
        }
    });
    ASSERT_TRUE(ran) << m.r.service.text;
    ASSERT_TRUE(m.r.player.failure.empty()) << m.r.player.failure << "\n" << m.r.service.text;
    EXPECT_EQ(shots, 4);
    EXPECT_EQ(m.backTo, "BVSLobby");
    // Ships 1 and 2 stand left of the cannon (directions above 6, 12 the leftmost), ships 3 and
    // 4 right of it: the cannon turned that way, further for the outer ship.
    // The inner ships may stand within the middle drawing's 5 degrees.
    ASSERT_EQ(aimed.size(), 4u);
    EXPECT_GE(aimed[0], 6);
    EXPECT_GE(aimed[1], aimed[0]);
    EXPECT_GT(aimed[1], 6);
    EXPECT_LE(aimed[2], 6);
    EXPECT_LE(aimed[3], aimed[2]);
    EXPECT_LT(aimed[3], 6);
    // The hits' 300 and 150 come with the machine's own offer after the bonus.
    ASSERT_GE(balanceIn, 0);
    EXPECT_EQ(m.balanceAfter - balanceIn, 450 * 100);
    EXPECT_EQ(m.r.service.text.find("violation"), std::string::npos) << m.r.service.text;
}

INSTANTIATE_TEST_SUITE_P(Devices, SlotCannonWindow, ::testing::Values("phone-portrait", "phone-landscape"),
                         profileTestName);

} // namespace
} // namespace BV::Test

#endif
