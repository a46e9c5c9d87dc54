// A person at the script machine in the window, with the mouse only: Spin, the five reels stop
// on the window the local service dealt and settled, the balance shows the service's; Spin
// again until a win is presented line by line and its pay line stays drawn over the reels, its
// cells animating; then Leave goes back to the lobby.

#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "platform/scene/BVLineRenderer.h"
#include "game/slots/script/BVVSlotReel.h"
#include "game/slots/kit/views/BVVSlotAnimCell.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/script/BVWSlot.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include <algorithm>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

TEST(SlotScriptWindow, ASpinByMouseStopsOnTheSettledWindowAndLeaveGoesBack)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    int frames = 0, waitUntil = 0, step = 0;
    std::string shownWindow, balance, backTo, winInfo;
    // The pay lines drawn in the win's passive phase, and how many of their points lie on the reels.
    int linesDrawn = 0, pointsOnReels = 0, pointsDrawn = 0, hoverLines = 0;
    int spins = 0, spinSeen = 0;
    // The winning cells in the passive phase: how many, how many animate (their own animation or
    // their lead's), how many other cells animate, and the largest pulse a little later.
    int winCells = 0, winCellsAnimating = 0, otherCellsAnimating = 0, winSpin = -1;
    float pulseTop = 0.0f;
    std::vector<int32_t> winCellList;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 4 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<Game::Slots::BVWSlot>(false);
        if ((step == 2 || step == 5) && machine && winSpin >= 0 && machine->m_spins != winSpin) {
            // The road spun again while we looked (on a loaded machine its presses land between
            // ours at other frames): look at the next win from the start.
            linesDrawn = pointsOnReels = pointsDrawn = 0;
            winCells = winCellsAnimating = otherCellsAnimating = 0;
            winCellList.clear();
            winInfo.clear();
            pulseTop = 0.0f;
            winSpin = -1;
            step = 1;
        }
        switch (step) {
        case 0: // the machine is up and the script has told its state: Spin
            if (machine && machine->m_btnSpin && machine->m_btnSpin->isInteractable() && machine->m_modelSlot &&
                machine->m_modelSlot->isInfoReceived()) {
                shootWindow(*window, "slot-script-machine-window");
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    r.player.failure = "Spin takes no click";
                step = 1;
            } else if (frames > 3000) {
                r.player.failure = "no script machine ready at the slot table";
                step = 4;
            }
            break;
        case 1: // the reels stopped; then each spin's presentation reaches its passive phase
            if (machine && shownWindow.empty() && machine->m_reelStopCount == 5 &&
                machine->m_btnSpin->isInteractable()) {
                for (const auto& reel : machine->m_reels)
                    for (int32_t s : reel->shown())
                        shownWindow += std::to_string(s) + ",";
                balance = machine->m_txtBalance ? machine->m_txtBalance->text() : "";
                shootWindow(*window, "slot-script-machine-stopped");
            }
            // The host's road may press Spin too: each spin is looked at once, in its passive phase.
            if (machine && machine->m_reelStopCount == 5 && machine->m_spins != spinSeen && machine->m_state &&
                machine->m_state->isAnimPassive() && machine->m_txtInfo && !shownWindow.empty()) {
                spinSeen = machine->m_spins;
                ++spins;
                const std::string info = machine->m_txtInfo->text();
                if (machine->win() > 0 && info.find("points won.") != std::string::npos) {
                    winInfo = info;
                    if (machine->m_lines && machine->m_lines->m_parentPassive) {
                        auto reels = findNamed(machine->node(), "Reels");
                        const auto box = reels ? reels->worldRect() : Platform::BVRect{};
                        for (const auto& c : machine->m_lines->m_parentPassive->children())
                            if (auto line = c->component<Platform::BVLineRenderer>();
                                line && line->isActiveAndEnabled()) {
                                ++linesDrawn;
                                for (const auto& p : line->worldPositions()) {
                                    ++pointsDrawn;
                                    pointsOnReels += p.x >= box.x - 0.5f && p.x <= box.x + box.width + 0.5f &&
                                                     p.y >= box.y - 0.5f && p.y <= box.y + box.height + 0.5f;
                                }
                            }
                    }
                    winSpin = machine->m_spins;
                    const auto result = machine->m_modelSlot ? machine->m_modelSlot->result() : nullptr;
                    std::vector<bool> inWin(machine->m_animators.size() + 1, false);
                    for (int32_t i = 0; result && i < result->combinationCount(); ++i)
                        for (int32_t cell : result->combination(i)->cells)
                            if (cell >= 1 && cell < static_cast<int32_t>(inWin.size()))
                                inWin[static_cast<size_t>(cell)] = true;
                    for (size_t p = 1; p < inWin.size(); ++p) {
                        const auto& a = machine->m_animators[p - 1];
                        const auto repeat = a ? a->node()->component<Game::Slots::BVVSlotAnimRepeat>() : nullptr;
                        const bool animating = a && a->node()->activeSelf() &&
                                               (a->getInteger("id") > 0 || (repeat && repeat->m_isDonor));
                        if (inWin[p]) {
                            ++winCells;
                            winCellsAnimating += animating;
                            winCellList.push_back(static_cast<int32_t>(p));
                        } else
                            otherCellsAnimating += animating;
                    }
                    shootWindow(*window, "slot-script-machine-win");
                    step = 2;
                    waitUntil = frames + 30;
                } else if (spins >= 25) {
                    step = 2; // no win in 25 spins: the check below says so
                    waitUntil = frames + 30;
                } else if (machine->m_btnSpin->isInteractable()) {
                    if (!r.player.mouse.click(machine->m_btnSpin->node()))
                        r.player.failure = "Spin takes no click again";
                }
            } else if (frames > 6000 + spins * 400) {
                r.player.failure = "the reels never stopped";
                step = 4;
            }
            break;
        case 2: // the pointer over a line's cap draws that line
            if (machine->m_spins == winSpin) {
                for (int32_t p : winCellList)
                    if (const auto& a = machine->m_animators[static_cast<size_t>(p - 1)])
                        pulseTop = std::max(pulseTop, a->node()->transform().localScale().x);
                shootWindow(*window, "slot-script-machine-win-cells");
            }
            if (machine->m_lines && machine->m_lines->m_parentCaps &&
                !machine->m_lines->m_parentCaps->children().empty() &&
                r.player.mouse.hover(machine->m_lines->m_parentCaps->children().front())) {
                step = 5;
                waitUntil = frames + 10;
                break;
            }
            step = 5;
            break;
        case 5:
            if (machine->m_lines && machine->m_lines->m_parentNormal)
                hoverLines = static_cast<int>(machine->m_lines->m_parentNormal->children().size());
            if (!r.player.mouse.click(findNamed(machine->node(), "Leave")))
                r.player.failure = "the machine's Leave takes no click";
            step = 3;
            waitUntil = frames + 10;
            break;
        case 3: // out of the table
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                backTo = Host::BVScreenShots::topScreen();
                step = 9;
                waitUntil = frames + 120;
            } else if (frames > waitUntil + 900) {
                r.player.failure = "Leave kept the table";
                step = 4;
            }
            break;
        case 9: // a moment in the lobby: the leave reaches the service before the run ends
            r.player.done = true;
            step = 4;
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 240;
    ASSERT_TRUE(r.run("slots_paradise")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(backTo, "BVSLobby");
    EXPECT_TRUE(r.service.waitFor("left, seat freed", 10)) << r.service.text;
    // The service printed "service: PATH settled LOG BET WIN WINDOW"; the reels show that window
    // reel by reel (the service writes it row by row).
    ASSERT_TRUE(r.service.waitFor("settled ", 5)) << r.service.text;
    const auto at = r.service.text.find(" settled ");
    std::string line = r.service.text.substr(at, r.service.text.find('\n', at) - at);
    std::vector<std::string> words;
    for (size_t from = 0; from < line.size();) {
        size_t sp = line.find(' ', from);
        if (sp == std::string::npos)
            sp = line.size();
        if (sp > from)
            words.push_back(line.substr(from, sp - from));
        from = sp + 1;
    }
    ASSERT_EQ(words.size(), 5u) << line;
    std::vector<std::string> cells;
    for (size_t from = 0; from <= words[4].size();) {
        size_t c = words[4].find(',', from);
        if (c == std::string::npos)
            c = words[4].size();
        cells.push_back(words[4].substr(from, c - from));
        from = c + 1;
    }
    ASSERT_EQ(cells.size(), 15u);
    std::string byReel;
    for (int reel = 0; reel < 5; ++reel)
        for (int row = 0; row < 3; ++row)
            byReel += cells[static_cast<size_t>(row * 5 + reel)] + ",";
    EXPECT_EQ(shownWindow, byReel);
    EXPECT_EQ(r.service.text.find("slot violation"), std::string::npos) << r.service.text;
    EXPECT_FALSE(balance.empty());
    // Spun until a win: the presentation wrote its running total.
    EXPECT_FALSE(winInfo.empty()) << "no win presented in " << spins << " spins";
    EXPECT_GE(linesDrawn, 1) << "the win's pay line is drawn";
    EXPECT_GT(pointsDrawn, 0);
    EXPECT_EQ(pointsOnReels, pointsDrawn) << "the line runs over the reels";
    EXPECT_EQ(hoverLines, 1) << "the pointer over a cap draws its line";
    EXPECT_GT(winCells, 0);
    EXPECT_EQ(winCellsAnimating, winCells) << "every winning cell animates";
    EXPECT_EQ(otherCellsAnimating, 0) << "no other cell animates";
    EXPECT_GT(pulseTop, 1.0f) << "the winning cells pulse";
}

} // namespace
} // namespace BV::Test

#endif
