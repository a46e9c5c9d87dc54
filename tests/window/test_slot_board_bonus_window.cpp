// A person at the server-family machine in the window, with the mouse only, plays each of its
// board bonuses the local service offers on a spin: the race game (the die thrown until the
// finish), the treasure picks (a pick declined, the next collected), the box bonus and the
// treasure boxes (boxes opened until the service ends it). Spin until the bonus opens, every
// press by mouse to its end, then the machine takes Spin again and spins.

#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVVSlotBonusBoxWd.h"
#include "game/slots/server/games/BVVSlotBonusRace.h"
#include "game/slots/server/games/BVVSlotBonusTreasure.h"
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
using Slot::Bonus::BVVSlotBonusTreasure;
using Slot::Bonus::BVVSlotBonusTreasuryfind;
using Slot::Bonus::BVVSlotBonusWD;
using Slot::Slots::BVWSlot;
using Button = std::shared_ptr<Game::Slots::BVGameButton>;

struct BoardBonus {
    const char* name;
    const char* id;
    const char* device;
    std::string won; // the win the bonus shows at its end
};

bool pressable(const Button& b)
{
    return b && b->isEnable() && b->node() && b->node()->activeInHierarchy();
}

Platform::BVNodePtr firstPressable(const std::vector<Button>& buttons, size_t count)
{
    for (size_t i = 0; i < count && i < buttons.size(); ++i)
        if (pressable(buttons[i]))
            return buttons[i]->node();
    return nullptr;
}

std::string textOf(const Platform::BVNodePtr& n)
{
    auto l = n ? Slot::Bonus::Board::textIn(n) : nullptr;
    return l ? l->text() : "";
}

struct SlotBoardBonusWindow : ::testing::TestWithParam<BoardBonus> {};

TEST_P(SlotBoardBonusWindow, PlayedByMouseToItsEndAndTheMachineComesBack)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto& k = GetParam();
    KeptTableRun r;
    r.edition = "slots";
    r.serviceOptions = {"--slot-bonus-id", k.id, "--slot-match3-spin", "0"};
    r.device = k.device;
    const std::string shot = std::string("slot-board-") + k.name;
    const std::string game = k.id;
    int frames = 0, waitUntil = 0, step = 0, spins = 0, presses = 0;
    bool overShot = false, finished = false;
    std::string won;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 99 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<BVWSlot>(false);
        if (!machine)
            return;
        auto mnode = machine->node();
        auto race = game == "7" ? mnode->componentInChildren<BVVSlotBonusRacegame>(true) : nullptr;
        auto picks = game == "8" ? mnode->componentInChildren<BVVSlotBonusTreasuryfind>(true) : nullptr;
        auto boxes = game == "3" ? mnode->componentInChildren<BVVSlotBonusTreasure>(true) : nullptr;
        auto wd = game == "21" ? mnode->componentInChildren<BVVSlotBonusWD>(true) : nullptr;
        const bool open = (race && race->isOpen()) || (picks && picks->isOpen()) || (boxes && boxes->isOpen()) ||
                          (wd && wd->isOpen());
        const auto fail = [&](const std::string& why) {
            r.player.failure = why;
            step = 99;
        };
        // The press the bonus offers now, if any.
        const auto next = [&]() -> Platform::BVNodePtr {
            if (race)
                return race->m_btnShown && !race->m_track.m_isMove && pressable(race->m_btn) ? race->m_btn->node()
                                                                                             : nullptr;
            if (picks) {
                if (pressable(picks->m_btnCollect) && pressable(picks->m_btnDecline))
                    return presses == 1 ? picks->m_btnDecline->node() : picks->m_btnCollect->node();
                return firstPressable(picks->m_buttons, static_cast<size_t>(picks->cells()));
            }
            if (boxes)
                return firstPressable(boxes->m_boxes, boxes->m_boxes.size());
            return wd ? firstPressable(wd->m_boxes, wd->m_boxes.size()) : nullptr;
        };
        // The end panel with the win, once it shows.
        const auto over = [&]() -> std::string {
            if (race && race->m_gameoverShown)
                return race->m_gameoverText;
            if (picks && picks->m_gameover && picks->m_gameover->activeInHierarchy())
                return textOf(picks->m_gameover);
            if (boxes && boxes->m_winPopup && boxes->m_winPopup->activeInHierarchy())
                return textOf(boxes->m_winPopup);
            if (wd && wd->m_winPopup && wd->m_winPopup->activeInHierarchy())
                return textOf(wd->m_winPopup);
            return "";
        };
        switch (step) {
        case 0: // Spin until the service's bonus opens over the machine
            if (open) {
                step = 1;
                waitUntil = frames + 40;
            } else if (machine->m_btnSpin && machine->m_btnSpin->isEnable() && machine->m_modelSlot &&
                       machine->m_modelSlot->isActionBet() && !machine->isSpinOrStopping()) {
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    return fail("Spin takes no click");
                ++spins;
                waitUntil = frames + 30;
            } else if (frames > 20000) {
                fail("no bonus " + game + " after " + std::to_string(spins) + " spins");
            }
            break;
        case 1: // each press it offers, by mouse, until it is over
            if (!open) {
                step = 2;
                break;
            }
            if (auto text = over(); !text.empty() && !overShot) {
                overShot = true;
                won = text;
                shootWindow(*window, shot + "-over");
            }
            if (auto n = next()) {
                if (presses == 0)
                    shootWindow(*window, shot + "-open");
                if (!r.player.mouse.click(n))
                    return fail("press " + std::to_string(presses + 1) + " (" + n->name() + ") takes no click");
                ++presses;
                if (presses == 2)
                    shootWindow(*window, shot + "-play");
                waitUntil = frames + 30;
            } else if (frames > 28000) {
                fail("bonus " + game + " never ended after " + std::to_string(presses) + " presses");
            }
            break;
        case 2: // the bonus is gone and the machine takes Spin again
            if (!open && machine->isSpinOrStopping()) {
                // The host's road pressed Spin first: the machine spins again all the same.
                shootWindow(*window, shot + "-back");
                step = 4;
            } else if (pressable(machine->m_btnSpin) && machine->m_modelSlot->isActionBet() && !open) {
                shootWindow(*window, shot + "-back");
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    return fail("Spin takes no click after the bonus");
                step = 3;
                waitUntil = frames + 5;
            } else if (frames > 30000) {
                fail("the machine never came back after the bonus");
            }
            break;
        case 3: // that spin goes to the service and its reels come to rest
            if (machine->isSpinOrStopping()) {
                step = 4;
            } else if (frames > 32000) {
                fail("Spin after the bonus started no spin");
            }
            break;
        case 4:
            if (!machine->isSpinOrStopping()) {
                finished = true;
                r.player.done = true;
                step = 99;
            } else if (frames > 36000) {
                fail("the spin after the bonus never stopped");
            }
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 240;
    ASSERT_TRUE(r.run("slots_kingocean")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    ASSERT_TRUE(finished) << "the run ended at step " << step << " after " << presses << " presses";
    EXPECT_GE(presses, 3);
    EXPECT_NE(won.find(k.won), std::string::npos) << "the end showed \"" << won << "\"";
}

// The service's answers (tests/service): throws 3, 4, 2, 1, 6 to the finish at ten a cell's
// number; picks winning 200 then 500; boxes of 150 and 300 points; boxes of 100, 0 and 150.
const BoardBonus kBonuses[] = {
    {"Race", "7", "phone-portrait", "450"},
    {"RaceSideways", "7", "phone-landscape", "450"},
    {"TreasurePicks", "8", "phone-portrait", "500"},
    {"TreasurePicksSideways", "8", "phone-landscape", "500"},
    {"BoxBonus", "21", "phone-portrait", "250"},
    {"TreasureBoxes", "3", "phone-portrait", "450"},
};

INSTANTIATE_TEST_SUITE_P(Bonuses, SlotBoardBonusWindow, ::testing::ValuesIn(kBonuses),
                         [](const ::testing::TestParamInfo<BoardBonus>& i) { return std::string(i.param.name); });

} // namespace
} // namespace BV::Test

#endif
