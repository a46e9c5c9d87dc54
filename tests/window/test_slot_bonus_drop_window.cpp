// A bonus left by a table drop, in the window with the mouse only: at the server-family machine
// on a handheld (which runs the client at 30 frames a second), Spin until the race opens, the die
// thrown once by mouse; under the second throw the local service drops the client's connection
// and holds the step. The client reconnects and finds the machine again; the race the table kept
// is offered again and thrown by mouse to its end, then the machine spins. The machine the drop
// retired gave the client its own frame rate back: the machine made after it finds that rate.

#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVVSlotBonusRace.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "host/BVScreenShots.h"
#include "platform/engine/BVEngineTime.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include <memory>
#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Slot::Bonus::BVVSlotBonusRacegame;
using Slot::Slots::BVWSlot;

bool pressable(const std::shared_ptr<Game::Slots::BVGameButton>& b)
{
    return b && b->isEnable() && b->node() && b->node()->activeInHierarchy();
}

int32_t frameRate()
{
    auto t = Platform::BVEngineTime::current();
    return t ? t->targetFrameRate() : -3;
}

TEST(SlotBonusDropWindow, ARaceLeftByATableDropIsPlayedOutAfterTheReconnectAndTheMachineSpins)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    r.serviceOptions = {"--slot-bonus-id", "7", "--slot-match3-spin", "0", "--slot-drop-at-board-step", "2"};
    r.device = "phone-portrait";
    enum Step { spinToRace, firstThrow, secondThrow, dropped, keptRace, spinAgain, spun, over };
    Step step = spinToRace;
    int frames = 0, waitUntil = 0, since = 0, throwsAfter = 0;
    int32_t rateBefore = -2, rateAtMachine = -2, rateFoundAfter = -2;
    std::weak_ptr<BVWSlot> first;
    std::string roadAfterDrop;
    bool raceAfter = false;
    int32_t chipAtResume = 0, spinsAtEnd = 0;
    std::string attemptsAtResume;
    const auto fail = [&](const std::string& why) {
        if (r.player.failure.empty())
            r.player.failure = why + " (step " + std::to_string(step) + ", " + Host::BVScreenShots::topScreen() + ")";
        step = over;
    };
    const auto go = [&](Step next, int pause) {
        step = next;
        since = frames;
        waitUntil = frames + pause;
    };
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == over || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<BVWSlot>(false);
        if (frames - since > 60 * 90) {
            shootWindow(*window, "slot-bonus-drop-stuck");
            std::string at = machine ? "the machine's Spin " : "no machine";
            if (machine)
                at += std::string(machine->m_btnSpin && machine->m_btnSpin->isEnable() ? "enabled" : "disabled") +
                      (machine->m_modelSlot && machine->m_modelSlot->isActionBet() ? ", a bet offered" : ", no bet offered") +
                      (machine->isSpinOrStopping() ? ", spinning" : "");
            return fail("a step waited 90 s: " + at);
        }
        if (rateBefore == -2 && !machine)
            rateBefore = frameRate();
        auto race = machine ? machine->node()->componentInChildren<BVVSlotBonusRacegame>(true) : nullptr;
        const bool open = race && race->isOpen();
        const bool dieOffered = open && race->m_btnShown && !race->m_track.m_isMove && pressable(race->m_btn);
        const bool idle = machine && machine->m_btnSpin && machine->m_btnSpin->isEnable() && machine->m_modelSlot &&
                          machine->m_modelSlot->isActionBet() && !machine->isSpinOrStopping();
        switch (step) {
        case spinToRace:
            if (dieOffered) {
                first = machine;
                rateAtMachine = frameRate();
                go(firstThrow, 0);
            } else if (!open && idle) {
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    return fail("Spin takes no click");
                waitUntil = frames + 30;
            }
            break;
        case firstThrow: // one throw answered, then the one the table drops under
        case secondThrow:
            if (dieOffered) {
                if (!r.player.mouse.click(race->m_btn->node()))
                    return fail("the die takes no click");
                go(step == firstThrow ? secondThrow : dropped, 30);
                if (step == dropped)
                    shootWindow(*window, "slot-bonus-drop-thrown");
            }
            break;
        case dropped: // the drop retires the machine; the client comes back to a new one
            if (machine && machine.get() != first.lock().get() && machine->isCreate()) {
                rateFoundAfter = machine->m_startTargetFrameRate;
                roadAfterDrop = first.expired() ? "a new machine" : "a new machine beside the old";
                shootWindow(*window, "slot-bonus-drop-back");
                go(keptRace, 0);
            }
            break;
        case keptRace: // the race the table kept, thrown to its end
            if (dieOffered) {
                if (!raceAfter) {
                    chipAtResume = race->m_track.m_chipCurrent;
                    attemptsAtResume = race->m_txtAttempts;
                    shootWindow(*window, "slot-bonus-drop-kept");
                }
                raceAfter = true;
                if (!r.player.mouse.click(race->m_btn->node()))
                    return fail("the kept race's die takes no click");
                ++throwsAfter;
                waitUntil = frames + 30;
            } else if (raceAfter && !open && idle) {
                spinsAtEnd = machine->m_spins;
                go(spinAgain, 0);
            }
            break;
        case spinAgain:
            // (The host's own road at the table may press Spin first: either spin counts.)
            if (machine && machine->m_spins > spinsAtEnd) {
                go(spun, 0);
            } else if (idle) {
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    return fail("Spin takes no click after the race");
                go(spun, 0);
            }
            break;
        case spun:
            if (machine && machine->m_spins > spinsAtEnd) {
                shootWindow(*window, "slot-bonus-drop-spun");
                r.player.done = true;
                step = over;
            }
            break;
        case over:
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 280;
    ASSERT_TRUE(r.run("slots_kingocean")) << r.service.text;
    EXPECT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(step, over) << "the road ended before the spin after the kept race";
    EXPECT_EQ(rateAtMachine, 30) << "the handheld machine's own rate";
    EXPECT_NE(rateBefore, 30);
    EXPECT_EQ(rateFoundAfter, rateBefore) << "the machine the drop retired left the client at its rate ("
                                          << roadAfterDrop << ")";
    EXPECT_TRUE(raceAfter) << "the race the table kept was not offered again";
    // The table answered one throw (3) before the drop and kept the race there.
    EXPECT_EQ(chipAtResume, 4) << "the kept race's chip";
    EXPECT_EQ(attemptsAtResume, "4") << "the kept race's throws left";
    EXPECT_EQ(throwsAfter, 4) << "the kept race's throws, to its end";
    EXPECT_EQ(r.service.text.find("violation"), std::string::npos) << r.service.text;
}

} // namespace
} // namespace BV::Test

#endif
