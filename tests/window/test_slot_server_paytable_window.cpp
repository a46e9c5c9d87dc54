// A person at the server-family machine in the window opens its pay table with the mouse, reads
// a symbol's pays beside its picture, turns the pages round with Next and back with Back,
// closes it, and leaves.

#include "game/slots/server/machine/BVVSlotPayTableServer.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Slot::Slots::BVVSlotPayTableThreePages;
using Slot::Slots::BVWSlot;

struct SlotServerPayTableWindow : ::testing::TestWithParam<const char*> {};

TEST_P(SlotServerPayTableWindow, PaysOpensTheTableItsPagesTurnByMouseAndCloseShutsIt)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    r.device = GetParam();
    const std::string shot = std::string("slot-server-paytable-") + GetParam();
    int frames = 0, waitUntil = 0, step = 0;
    std::string parrot, pages, closed;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 20 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<BVWSlot>(false);
        auto table = machine ? std::dynamic_pointer_cast<BVVSlotPayTableThreePages>(machine->m_paytable) : nullptr;
        auto press = [&](const std::string& name) {
            if (!r.player.mouse.click(findNamed(machine->node(), name)))
                r.player.failure = "the pay table's " + name + " takes no click";
            waitUntil = frames + 10;
        };
        auto page = [&] {
            for (const auto& [n, p] : {std::pair{1, table->m_page1}, {2, table->m_page2}, {3, table->m_page3}})
                if (p->activeInHierarchy())
                    return std::to_string(n);
            return std::string("-");
        };
        switch (step) {
        case 0: // the host's road has spun its three spins and the machine is idle: Pays
            if (machine && table && machine->m_spins >= 3 && machine->m_reelStopCount == 5 &&
                !machine->isSpinOrStopping() && machine->m_btnSpin->isEnable() && machine->m_btnInfo &&
                machine->m_btnInfo->m_btn->isInteractable()) {
                if (!r.player.mouse.click(machine->m_btnInfo->node()))
                    r.player.failure = "Pays takes no click";
                step = 1;
                waitUntil = frames + 10;
            } else if (frames > 9000) {
                r.player.failure = "no server machine idle after the road's spins";
                step = 20;
            }
            break;
        case 1: // open on page one: the parrot's pays beside its picture
            if (!table->node()->activeInHierarchy()) {
                r.player.failure = "Pays did not open the pay table";
                step = 20;
                break;
            }
            pages = page();
            parrot = table->m_txtPays[3]->text();
            shootWindow(*window, shot + "-1");
            press("Next");
            step = 2;
            break;
        case 2:
        case 3: // Next turns to pages two and three
            pages += page();
            shootWindow(*window, shot + "-" + page());
            press("Next");
            ++step;
            break;
        case 4: // and round to page one; Back from there wraps to page three
            pages += page();
            press("Prev");
            step = 11;
            break;
        case 11:
            pages += page();
            press("Close");
            step = 12;
            break;
        case 12:
            closed = table->node()->activeInHierarchy() ? "open" : "shut";
            shootWindow(*window, shot + "-closed");
            press("Leave");
            step = 13;
            break;
        case 13:
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                r.player.done = true;
                step = 20;
            } else if (frames > waitUntil + 900) {
                r.player.failure = "Leave kept the table";
                step = 20;
            }
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 240;
    ASSERT_TRUE(r.run("slots_kingocean")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(parrot, "400\n100\n25\n");
    // Opened on 1; Next: 2, 3, 1; Back: 3.
    EXPECT_EQ(pages, "12313");
    EXPECT_EQ(closed, "shut");
}

INSTANTIATE_TEST_SUITE_P(Devices, SlotServerPayTableWindow, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);

} // namespace
} // namespace BV::Test

#endif
