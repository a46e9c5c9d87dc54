// A person at the accumulator machine's table in the window, with the mouse only: the slots
// edition's seat opens the machine with its level strip filled from the script's record, spins
// are pressed until a won "current" combination raises the green counter and its flask, and a
// click on Leave goes back to the lobby.

#include "game/slots/script/BVVSlotFlasks.h"
#include "game/slots/script/BVWSlotElixir.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

TEST(SlotElixirWindow, SpinsByMouseFillTheFlasksFromTheScriptsRecord)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    int frames = 0, waitUntil = 0, step = 0, spins = 0;
    std::string firstCounter, lastCounter, backTo;
    float greenFill = 0.0f;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 4 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<Game::Slots::BVWSlotElixir>(false);
        auto counter = [&] { return machine && machine->m_txtGreenSteps ? machine->m_txtGreenSteps->text() : ""; };
        switch (step) {
        case 0: // the machine is up with the script's record on its strip
            if (machine && machine->m_modelSlot && machine->m_modelSlot->isInit() && !counter().empty()) {
                firstCounter = counter();
                shootWindow(*window, "slot-elixir-window");
                step = 1;
            } else if (frames > 3000) {
                r.player.failure = "no accumulator machine at the table";
                step = 4;
            }
            break;
        case 1: // spin by mouse while the machine waits, until the counter rises
            if (counter() != firstCounter) {
                lastCounter = counter();
                if (machine->m_bowlerSystem && machine->m_bowlerSystem->m_animatorGreenProgress)
                    greenFill = machine->m_bowlerSystem->m_animatorGreenProgress->normalizedTime();
                shootWindow(*window, "slot-elixir-window-filled");
                if (!r.player.mouse.click(findNamed(machine->node(), "Leave")))
                    r.player.failure = "the machine's Leave takes no click";
                step = 2;
                waitUntil = frames + 10;
            } else if (machine->m_btnSpin && machine->m_btnSpin->node()->activeInHierarchy() &&
                       machine->m_btnSpin->interactable() && machine->m_modelSlot->isStateScriptSpin()) {
                if (spins >= 40) {
                    r.player.failure = "forty spins and the counter stayed at " + counter();
                    step = 4;
                } else if (r.player.mouse.click(machine->m_btnSpin->node())) {
                    ++spins;
                    waitUntil = frames + 30;
                }
            } else if (frames > 60000) {
                r.player.failure = "the machine stopped taking spins";
                step = 4;
            }
            break;
        case 2: // out of the table
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                backTo = Host::BVScreenShots::topScreen();
                step = 3;
                waitUntil = frames + 120;
            } else if (frames > waitUntil + 900) {
                r.player.failure = "Leave kept the table";
                step = 4;
            }
            break;
        case 3:
            r.player.done = true;
            step = 4;
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 300;
    ASSERT_TRUE(r.run("slots_m3elixir")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_EQ(firstCounter, "0 / 5") << "the script's level record at the start";
    EXPECT_NE(lastCounter, firstCounter);
    EXPECT_GT(greenFill, 0.0f) << "the green flask filled";
    EXPECT_GT(spins, 0);
    EXPECT_EQ(backTo, "BVSLobby");
}

} // namespace
} // namespace BV::Test

#endif
