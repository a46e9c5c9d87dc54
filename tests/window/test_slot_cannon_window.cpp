// A person at the server-family machine in the window, with the mouse only, plays the cannon
// bonus the local service grants on the first spin: Spin, then for each of the four shots the
// mouse goes over a ship (the cannon turns towards it) and clicks it; the shots land, the bonus
// closes and the machine takes Spin again; Leave goes back to the lobby.

#include "game/framework/IBVGameHost.h"
#include "game/slots/BVSlotWidgets.h"
#include "game/slots/server/games/BVVSlotBonusTreasury.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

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
    KeptTableRun r;
    r.edition = "slots";
    r.serviceOptions = {"--slot-bonus-id", "13"};
    r.device = GetParam();
    const std::string shot = std::string("slot-cannon-") + GetParam();
    int frames = 0, waitUntil = 0, step = 0, spins = 0, shots = 0;
    const std::vector<int32_t> ships{2, 1, 3, 4};
    std::vector<int32_t> aimed; // the cannon's direction after the mouse went over each ship
    int64_t balanceIn = -1, balanceOut = -1; // the user's balance (hundredths) as the bonus opened and after
    std::string backTo;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 99 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<BVWSlot>(false);
        auto cannon = machine ? machine->node()->componentInChildren<BVVSlotBonusTreasuryQuest>(true) : nullptr;
        const auto fail = [&](const std::string& why) {
            r.player.failure = why;
            step = 99;
        };
        auto ship = [&]() {
            return cannon->m_buttons[static_cast<size_t>(ships[static_cast<size_t>(shots)] - 1)];
        };
        switch (step) {
        case 0: // Spin until the bonus opens and its first attempt is offered
            if (cannon && cannon->isShow() && ship()->isEnable() && cannon->m_isResolveGunRotate &&
                cannon->m_infoText->text() == "Attempt 1 of 4") {
                shootWindow(*window, shot + "-open");
                if (auto host = Game::IBVGameHost::current())
                    balanceIn = host->balance();
                step = 1;
                waitUntil = frames + 10;
            } else if (machine && machine->m_btnSpin && machine->m_btnSpin->isEnable() && machine->m_modelSlot &&
                       machine->m_modelSlot->isActionBet() && !machine->isSpinOrStopping() &&
                       !(cannon && cannon->isShow())) {
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    fail("Spin takes no click");
                ++spins;
                waitUntil = frames + 30;
            } else if (frames > 20000) {
                fail("no cannon bonus after " + std::to_string(spins) + " spins");
            }
            break;
        case 1: // the mouse over the ship: the cannon follows
            if (!r.player.mouse.hover(ship()->node()))
                return fail("ship " + std::to_string(ships[static_cast<size_t>(shots)]) + " is not on the screen");
            step = 2;
            waitUntil = frames + 5;
            break;
        case 2: // fire
            aimed.push_back(cannon->m_mousePos);
            if (shots == 0)
                shootWindow(*window, shot + "-aim");
            if (!r.player.mouse.click(ship()->node()))
                return fail("the ship takes no click");
            step = 3;
            waitUntil = frames + 10;
            break;
        case 3: // the shot is shown; the ships open again (or, after the last, stay closed)
            if (shots == 0 && cannon->m_ball->node()->activeSelf() && aimed.size() == 1 && frames % 7 == 0)
                shootWindow(*window, shot + "-flight");
            if (static_cast<int32_t>(cannon->m_historyPos.size()) == shots + 1 &&
                (shots + 1 == static_cast<int32_t>(ships.size()) ? cannon->m_gameover->activeSelf()
                                                                : cannon->m_isResolveGunRotate)) {
                ++shots;
                if (shots == static_cast<int32_t>(ships.size())) {
                    shootWindow(*window, shot + "-over");
                    step = 4;
                } else {
                    step = 1;
                }
                waitUntil = frames + 10;
            } else if (frames > 40000) {
                fail("shot " + std::to_string(shots + 1) + " never landed");
            }
            break;
        case 4: // the bonus closes and the machine offers Spin again
            if (!cannon->isShow() && machine->m_btnSpin->isEnable() && machine->m_modelSlot->isActionBet()) {
                shootWindow(*window, shot + "-back");
                if (auto host = Game::IBVGameHost::current())
                    balanceOut = host->balance();
                step = 5;
                waitUntil = frames + 10;
            } else if (frames > 60000) {
                fail("the machine never came back after the bonus");
            }
            break;
        case 5:
            if (!r.player.mouse.click(machine->m_btnLeave->node()))
                return fail("the machine's Leave takes no click");
            step = 6;
            waitUntil = frames + 10;
            break;
        case 6:
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                backTo = Host::BVScreenShots::topScreen();
                r.player.done = true;
                step = 99;
            } else if (frames > 70000) {
                fail("Leave kept the table");
            }
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 300;
    ASSERT_TRUE(r.run("slots_kingocean")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(shots, 4);
    EXPECT_EQ(backTo, "BVSLobby");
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
    EXPECT_EQ(balanceOut - balanceIn, 450 * 100);
    EXPECT_EQ(r.service.text.find("violation"), std::string::npos) << r.service.text;
}

INSTANTIATE_TEST_SUITE_P(Devices, SlotCannonWindow, ::testing::Values("phone-portrait", "phone-landscape"),
                         profileTestName);

} // namespace
} // namespace BV::Test

#endif
