// Back from a server-family machine to the lobby in the window, by the device's back key only:
// on a handheld the machine runs the client at 30 frames a second, and leaving it with Escape
// (the table goes without the machine's own Leave) gives the client its own rate back.

#include "game/slots/server/machine/BVWSlot.h"
#include "platform/engine/BVEngineTime.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

TEST(SlotLobbyReturnWindow, EscapeFromTheServerMachineGivesBackTheFrameRate)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    r.seconds = 240;
    Leaver leaver;
    int frames = 0, step = 0, waitUntil = 0;
    int32_t before = -2, atMachine = -2, after = -2;
    auto rate = [] {
        auto t = Platform::BVEngineTime::current();
        return t ? t->targetFrameRate() : -3;
    };
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 3 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<Slot::Slots::BVWSlot>(false);
        switch (step) {
        case 0: // before the machine: the client's own rate
            if (before == -2)
                before = rate();
            if (machine && machine->isCreate() && machine->m_btnSpin) {
                atMachine = rate();
                shootWindow(*window, "slot-lobby-return-machine");
                step = 1;
                waitUntil = frames + 30;
            } else if (frames > 3000) {
                r.player.failure = "no server machine at the slot table";
                step = 3;
            }
            break;
        case 1: // out by Escape
            if (leaver.frame(scene, *window, r.player.mouse)) {
                if (!leaver.failure.empty())
                    r.player.failure = leaver.failure;
                after = rate();
                step = 3;
                r.player.done = true;
            }
            break;
        default:
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    ASSERT_TRUE(r.run("slots_kingocean")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_NE(leaver.backTo, "BVSGame");
    EXPECT_EQ(atMachine, 30) << "the handheld machine's own rate";
    EXPECT_NE(before, 30);
    EXPECT_EQ(after, before) << "the client's rate after the machine";
}

} // namespace
} // namespace BV::Test

#endif
