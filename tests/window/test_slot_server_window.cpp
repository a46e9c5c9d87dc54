// A person at the server-family machine in the window, with the mouse only: Spin, the five
// reels come to rest on the window the local service dealt and the balance it settled; then
// Leave goes back to the lobby. (The host's road may press Spin too: the first spin counts.)

#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/server/machine/BVVSlotReel.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"

#include <map>
#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Slot::Slots::BVVSlotReel;
using Slot::Slots::BVWSlot;

// "bet 1:4,2:7,..." of the service's first "dealt" line as the pictures each reel shows, reel
// by reel and top row first (the service counts cells from the bottom row).
std::string dealtByReel(const std::string& text, size_t nth = 0, bool pictures = true)
{
    auto at = text.find(" dealt bet ");
    for (size_t k = 0; k < nth && at != std::string::npos; ++k)
        at = text.find(" dealt bet ", at + 1);
    if (at == std::string::npos)
        return "";
    const auto from = at + std::string(" dealt bet ").size();
    const std::string cells = text.substr(from, text.find('\n', from) - from);
    std::map<int, std::string> byCell;
    for (size_t i = 0; i < cells.size();) {
        size_t comma = cells.find(',', i);
        if (comma == std::string::npos)
            comma = cells.size();
        const std::string pair = cells.substr(i, comma - i);
        const auto colon = pair.find(':');
        if (colon != std::string::npos)
            byCell[std::stoi(pair.substr(0, colon))] = pair.substr(colon + 1);
        i = comma + 1;
    }
    std::string out;
    for (int reel = 1; reel <= 5; ++reel)
        for (int row = 0; row < 3; ++row)
            out += pictures ? "slot_symbol_" + byCell[reel + 5 * (2 - row)] + ","
                            : (out.empty() ? "" : ",") + byCell[reel + 5 * (2 - row)];
    return out;
}

struct SlotServerWindow : ::testing::TestWithParam<const char*> {};

TEST_P(SlotServerWindow, ASpinByMouseRestsOnTheDealtWindowAndLeaveGoesBack)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    r.device = GetParam();
    const std::string shot = std::string("slot-server-machine-") + GetParam();
    int frames = 0, waitUntil = 0, step = 0;
    std::string shown, backTo;
    int64_t bet = -1, balanceAfter = -1;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 4 || frames < waitUntil)
            return;
        auto machine = scene.root()->componentInChildren<BVWSlot>(false);
        switch (step) {
        case 0: // the machine is up and the game server offered a bet: Spin
            if (machine && machine->m_modelSlot && machine->m_spins > 0) {
                bet = machine->m_modelSlot->betCurrent(); // the host's road pressed Spin first
                step = 1;
            } else if (machine && machine->m_btnSpin && machine->m_btnSpin->isEnable() && machine->m_modelSlot &&
                       machine->m_modelSlot->isActionBet()) {
                shootWindow(*window, shot + "-window");
                bet = machine->m_modelSlot->betCurrent();
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    r.player.failure = "Spin takes no click";
                step = 1;
            } else if (frames > 3000) {
                r.player.failure = "no server machine ready at the slot table";
                step = 4;
            }
            break;
        case 1: // every reel at rest and the machine idle again
            if (machine && machine->m_reelStopCount == 5 && !machine->isSpinOrStopping() &&
                machine->m_btnSpin->isEnable()) {
                for (const auto& v : machine->m_reels)
                    if (auto reel = std::dynamic_pointer_cast<BVVSlotReel>(v))
                        for (size_t row = 0; row < 3 && row < reel->m_slots.size(); ++row)
                            shown += reel->m_slots[row]->spriteName() + ",";
                shootWindow(*window, shot + "-stopped");
                if (auto host = Game::IBVGameHost::current())
                    balanceAfter = host->balance();
                step = 2;
                waitUntil = frames + 30;
            } else if (frames > 6000) {
                r.player.failure = "the reels never stopped";
                step = 4;
            }
            break;
        case 2:
            if (!r.player.mouse.click(machine ? machine->m_btnLeave->node() : nullptr))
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
    ASSERT_TRUE(r.run("slots_kingocean")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(backTo, "BVSLobby");
    EXPECT_TRUE(r.service.waitFor("left, seat freed", 10)) << r.service.text;
    ASSERT_TRUE(r.service.waitFor(" dealt bet ", 5)) << r.service.text;
    EXPECT_EQ(shown, dealtByReel(r.service.text)) << r.service.text;
    // The service took the losing spin's bet off the balance it keeps and told the client.
    ASSERT_GT(bet, 0);
    EXPECT_EQ(balanceAfter, BVPackPeer::kBalance - 100 * bet);
}

// A win by mouse: the service wins a line on every paid spin; Spin, the reels stop, the win's
// line is drawn over them, the presentation ends and Spin takes a click again.
TEST_P(SlotServerWindow, AWinByMouseDrawsItsLineAndSpinIsPressableAgain)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    KeptTableRun r;
    r.edition = "slots";
    r.device = GetParam();
    r.serviceOptions = {"--slot-win-every", "1"};
    const std::string shot = std::string("slot-server-win-") + GetParam();
    int frames = 0, step = 0, spinsBefore = 0;
    bool lineDrawn = false, passive = false;
    std::string activeLine;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step == 4)
            return;
        auto machine = scene.root()->componentInChildren<BVWSlot>(false);
        auto lines = machine ? std::dynamic_pointer_cast<Game::Slots::BVVSlotLines>(machine->m_lines) : nullptr;
        auto idle = [&] {
            return machine && machine->m_btnSpin && machine->m_btnSpin->isEnable() && machine->m_modelSlot &&
                   machine->m_modelSlot->isActionBet() && !machine->isSpinOrStopping();
        };
        switch (step) {
        case 0: // ready: Spin by mouse
            if (idle()) {
                spinsBefore = machine->m_spins;
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    r.player.failure = "Spin takes no click";
                step = 1;
            } else if (frames > 3000) {
                r.player.failure = "no server machine ready at the slot table";
                step = 4;
            }
            break;
        case 1: // the win's line over the reels
            if (lines && lines->m_parentActive && !lines->m_parentActive->isDestroyed() &&
                !lines->m_parentActive->children().empty()) {
                activeLine = lines->m_parentActive->children().front()->name();
                lineDrawn = true;
                shootWindow(*window, shot + "-line");
                step = 2;
            } else if (frames > 6000) {
                r.player.failure = "no line drawn for the win";
                step = 4;
            }
            break;
        case 2: // the presentation ends: the passive display and Spin again
            if (machine && machine->m_state && machine->m_state->m_state == Game::Slots::BVVSlotState::State::AnimPassive &&
                idle()) {
                passive = true;
                shootWindow(*window, shot + "-passive");
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    r.player.failure = "Spin takes no click after the win";
                step = 3;
            } else if (frames > 9000) {
                r.player.failure = "the presentation never ended";
                step = 4;
            }
            break;
        case 3: // the second spin went out
            if (machine && machine->m_spins >= spinsBefore + 2) {
                r.player.done = true;
                step = 4;
            } else if (frames > 12000) {
                r.player.failure = "the second Spin did nothing";
                step = 4;
            }
            break;
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 240;
    ASSERT_TRUE(r.run("slots_kingocean")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_TRUE(lineDrawn);
    EXPECT_TRUE(passive);
    EXPECT_EQ(activeLine.substr(activeLine.find('_')), "_glow");
}

INSTANTIATE_TEST_SUITE_P(Devices, SlotServerWindow, ::testing::Values("phone-portrait", "phone-landscape"),
                         profileTestName);

#if defined(BV_HOST_BIN)
// The run command at the server machine without a window: the road spins it three times and
// prints each window, which is the one the service dealt, and the balance it settled.
TEST(SlotServerRoad, TheRunSpinsTheServerMachineOnTheDealtWindows)
{
    BVTempDir data, keys;
    Child service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30",
                                  "--edition", "slots"},
                                 false);
    ASSERT_TRUE(service.waitFor("listening ", 30)) << service.text;
    Child host = Child::start({BV_HOST_BIN, "slots", "--data", data.path().string(), "--keys", keys.path().string(),
                               "--resources", std::string(BV_SOURCE_DIR) + "/resources", "--seat", "slots_kingocean"},
                              false);
    ASSERT_TRUE(host.waitFor("slot: spin 3 ", 120)) << host.text << service.text;
    ASSERT_TRUE(service.waitFor([](const std::string& t) { return !dealtByReel(t, 2).empty(); }, 10)) << service.text;
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        const std::string head = "slot: spin " + std::to_string(k + 1) + " window ";
        const auto at = host.text.find(head);
        ASSERT_NE(at, std::string::npos);
        const auto from = at + head.size();
        EXPECT_EQ(host.text.substr(from, host.text.find(' ', from) - from), dealtByReel(service.text, k, false));
    }
    // Three losing spins of 2 on each of 10 lines off 1 234.
    EXPECT_NE(host.text.find("slot: spin 3 window "), std::string::npos);
    EXPECT_NE(host.text.find(" balance 1 174"), std::string::npos) << host.text;
    host.stop();
    service.stop();
}
#endif

} // namespace
} // namespace BV::Test

#endif
