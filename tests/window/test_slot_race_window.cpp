// A person at the server-family machine in the window, with the mouse only, plays the race bonus
// twice in a row: Spin until the race opens, the die thrown by mouse to the race's end, Spin
// again until the next race opens. Each race opens clean: the die offered, no throw, cell pay or
// win of the race before, the chip on the first cell; after the second the machine spins again.

#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVVSlotBonusRace.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/scene/BVControls.h"
#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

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

// What of an earlier race a fresh one still shows; empty when it opens clean.
std::string staleOf(const BVVSlotBonusRacegame& race)
{
    std::string out;
    if (!race.m_diceState.empty())
        out += "the die shows \"" + race.m_diceState + "\"; ";
    if (race.m_dieNode && race.m_dieNode->activeSelf())
        out += "a die stands before any throw; ";
    if (!race.m_score.empty())
        out += "a cell pay \"" + race.m_score + "\"; ";
    if (race.m_txtWin != Game::Slots::BVMSlotUtil::points(int64_t{0}, true))
        out += "the win reads \"" + race.m_txtWin + "\"; ";
    if (race.m_txtAttempts != std::to_string(race.m_attempts))
        out += "throws left \"" + race.m_txtAttempts + "\"; ";
    if (race.m_track.m_chipCurrent != 1)
        out += "the chip on cell " + std::to_string(race.m_track.m_chipCurrent) + "; ";
    if (race.m_gameoverShown)
        out += "the game-over panel; ";
    return out;
}

TEST(SlotRaceWindow, TwoRacesInARowEachOpensCleanWithItsDie)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    r.serviceOptions = {"--slot-bonus-id", "7", "--slot-match3-spin", "0"};
    r.device = "phone-portrait";
    int frames = 0, waitUntil = 0, step = 0, races = 0, presses = 0, spins = 0;
    std::vector<std::string> stale;
    bool finished = false;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 99 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<BVWSlot>(false);
        if (!machine)
            return;
        auto race = machine->node()->componentInChildren<BVVSlotBonusRacegame>(true);
        const bool open = race && race->isOpen();
        const auto fail = [&](const std::string& why) {
            r.player.failure = why;
            step = 99;
        };
        const bool idle = machine->m_btnSpin && machine->m_btnSpin->isEnable() && machine->m_modelSlot &&
                          machine->m_modelSlot->isActionBet() && !machine->isSpinOrStopping();
        switch (step) {
        case 0: // Spin until the race opens and offers its die
            if (open && pressable(race->m_btn) && race->m_btnShown) {
                ++races;
                stale.push_back(staleOf(*race));
                shootWindow(*window, "slot-race-open-" + std::to_string(races));
                step = 1;
            } else if (!open && idle) {
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    return fail("Spin takes no click");
                ++spins;
                waitUntil = frames + 30;
            } else if (frames > 40000) {
                fail("race " + std::to_string(races + 1) + " never opened with its die after " +
                     std::to_string(spins) + " spins");
            }
            break;
        case 1: // the die thrown by mouse whenever it is offered, to the race's end
            if (!open) {
                step = races < 2 ? 0 : 2;
                break;
            }
            if (race->m_btnShown && !race->m_track.m_isMove && pressable(race->m_btn)) {
                if (!r.player.mouse.click(race->m_btn->node()))
                    return fail("the die takes no click");
                ++presses;
                waitUntil = frames + 30;
            } else if (frames > 60000) {
                fail("race " + std::to_string(races) + " never ended");
            }
            break;
        case 2: // the machine spins again after the second race
            if (idle) {
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    return fail("Spin takes no click after the races");
                step = 3;
            } else if (frames > 64000) {
                fail("the machine never came back after the races");
            }
            break;
        case 3:
            if (machine->isSpinOrStopping()) {
                finished = true;
                r.player.done = true;
                step = 99;
            } else if (frames > 66000) {
                fail("Spin after the races started no spin");
            }
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 280;
    ASSERT_TRUE(r.run("slots_kingocean")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    ASSERT_TRUE(finished) << "the run ended at step " << step << " after " << races << " races";
    ASSERT_EQ(stale.size(), 2u);
    EXPECT_EQ(stale[0], "") << "the first race";
    EXPECT_EQ(stale[1], "") << "the second race";
    EXPECT_GE(presses, 4);
}

} // namespace
} // namespace BV::Test

#endif
