// A person at the script machine in the window opens its pay table with the mouse, reads the
// pays of each symbol, closes it again, and leaves.

#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/views/BVVSlotPayTable.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/script/BVWSlot.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

// Drives one slot machine through a step counter that advances inside a callback run with the
// scene and window. Each step clicks one control, then sets a frame before which the callback does
// nothing, so the next step reads the screen after the click has had time to act. What the steps
// see is kept in local strings, and these are compared only after the run has ended without a
// recorded failure. Step 5 is the resting state, reached on success and on a timeout alike.
TEST(SlotPayTableWindow, ThePayButtonOpensTheTableAndItsCloseButtonShutsIt)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    int frames = 0, waitUntil = 0, step = 0;
    std::string bellPays, opened, closed;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        // Frames are counted even while there is no window, so the limits below also run down
        // during start-up.
        if (!window || step == 5 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<Game::Slots::BVWSlot>(false);
        // The cast gives null when the machine's table is of another type, and the steps below
        // then record "shut".
        auto table = machine ? std::dynamic_pointer_cast<Game::Slots::BVVSlotPayTable>(machine->m_payTable) : nullptr;
        switch (step) {
        case 0: // the machine is up, its script has answered and the host's road has spun: Pays
            if (machine && machine->m_btnInfo && machine->m_btnInfo->isInteractable() && machine->m_modelSlot &&
                machine->m_modelSlot->isInfoReceived() && machine->m_spins >= 3 && !machine->isSpinOrStopping() &&
                machine->m_btnSpin && machine->m_btnSpin->isInteractable() && machine->m_state &&
                machine->m_state->isAnimPassive()) {
                if (!r.player.mouse.click(machine->m_btnInfo->node()))
                    r.player.failure = "Pays takes no click";
                step = 1;
                waitUntil = frames + 10;
            } else if (frames > 6000) {
                r.player.failure = "no script machine ready at the slot table";
                step = 5;
            }
            break;
        case 1: // open: looked at, then closed by its own button
            opened = table && table->node()->activeInHierarchy() ? "open" : "shut";
            // The size check guards index 3; if the text is missing, bellPays stays empty and the
            // comparison at the end fails.
            if (table && table->m_txtPays.size() > 3 && table->m_txtPays[3])
                bellPays = table->m_txtPays[3]->text();
            shootWindow(*window, "slot-script-machine-paytable");
            if (!r.player.mouse.click(findNamed(machine->node(), "Close")))
                r.player.failure = "the pay table's Close takes no click";
            step = 2;
            waitUntil = frames + 10;
            break;
        case 2:
            closed = table && table->node()->activeInHierarchy() ? "open" : "shut";
            if (!r.player.mouse.click(findNamed(machine->node(), "Leave")))
                r.player.failure = "the machine's Leave takes no click";
            step = 3;
            waitUntil = frames + 10;
            break;
        case 3:
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                r.player.done = true;
                step = 5;
            } else if (frames > waitUntil + 900) {
                // The limit counts from the end of the pause: with Leave clicked at frame 500,
                // waitUntil is 510 and the failure comes at frame 1411.
                r.player.failure = "Leave kept the table";
                step = 5;
            }
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 120;
    ASSERT_TRUE(r.run("slots_paradise")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(opened, "open");
    // One pay per line, each ended by a line break, the last one too.
    EXPECT_EQ(bellPays, "200\n50\n20\n");
    EXPECT_EQ(closed, "shut");
}

} // namespace
} // namespace BV::Test

#endif
