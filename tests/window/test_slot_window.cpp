// A person at a slot machine's table in the window, with the mouse only: the slots edition's
// seat opens the kit machine with the machine's name and the balance, and a click on its Leave
// drops the table and goes back to where the seat was taken (the lobby).

#include "game/slots/kit/BVWSlotKitMachine.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

TEST(SlotWindow, TheKitMachineShowsItsTableAndItsLeaveGoesBack)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    int frames = 0, waitUntil = 0, step = 0;
    std::string title, balance, backTo;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 3 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<Game::Slots::BVWSlotKitMachine>(false);
        switch (step) {
        case 0: // the machine is up: its words, then Leave
            if (machine && machine->m_title && !machine->m_title->text().empty()) {
                title = machine->m_title->text();
                balance = machine->m_txtBalance ? machine->m_txtBalance->text() : "";
                shootWindow(*window, "slot-kit-machine-window");
                if (!r.player.mouse.click(findNamed(machine->node(), "Leave")))
                    r.player.failure = "the machine's Leave takes no click";
                step = 1;
                waitUntil = frames + 10;
            } else if (frames > 3000) {
                r.player.failure = "no machine at the slot table";
                step = 3;
            }
            break;
        case 1: // out of the table
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                backTo = Host::BVScreenShots::topScreen();
                step = 2;
                waitUntil = frames + 120;
            } else if (frames > waitUntil + 900) {
                r.player.failure = "Leave kept the table";
                step = 3;
            }
            break;
        case 2: // a moment in the lobby: the leave reaches the service before the run ends
            r.player.done = true;
            step = 3;
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 120;
    ASSERT_TRUE(r.run("slots_m3xmas")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_EQ(title, "Christmas");
    EXPECT_FALSE(balance.empty());
    EXPECT_EQ(backTo, "BVSLobby");
    // Leave frees the seat at the service, as every table's way out does.
    EXPECT_TRUE(r.service.waitFor("left, seat freed", 10)) << r.service.text;
}

} // namespace
} // namespace BV::Test

#endif
