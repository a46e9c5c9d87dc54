#pragma once
// A person at the server-family machine in the window, with the mouse only: the test's own steps
// on each frame the run looks at (from step 0), until one of them hands over with `back`: once
// the machine offers a bet again, the shot "slot-NAME-DEVICE-back" and the balance; then Leave
// and out of the table.
//
// Include after BVWindowMouse.h and BVWindowLeave.h.

#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/machine/BVWSlot.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {

class SlotServerByMouse {
public:
    using Machine = Slot::Slots::BVWSlot;
    using Frame = std::function<void(Platform::BVScene&, Platform::BVWindow&, Machine*)>;

    KeptTableRun r;
    const std::string shot; // the shots' prefix
    int frames = 0, waitUntil = 0, step = 0;
    std::string backTo;       // the top screen after the table
    int64_t balanceAfter = -1; // the host's balance once the machine is back
    int afterOut = 0;         // frames the run goes on after the table has gone

    SlotServerByMouse(const std::string& name, const char* device, std::vector<std::string> options)
        : shot("slot-" + name + "-" + device)
    {
        r.edition = "slots";
        r.device = device;
        r.serviceOptions = std::move(options);
    }
    SlotServerByMouse(const SlotServerByMouse&) = delete;
    SlotServerByMouse& operator=(const SlotServerByMouse&) = delete;

    // The run at the server machine's table with `frame` as the test's steps; false when it could
    // not start.
    bool run(Frame frame)
    {
        r.before = [this, frame = std::move(frame)](Platform::BVScene& scene, Platform::BVWindow* window) {
            ++frames;
            if (!window || step == kOver || frames < waitUntil)
                return;
            auto machine = scene.root()->componentInChildren<Machine>(false).get();
            if (step >= kLeave)
                leave(machine);
            else
                frame(scene, *window, machine);
        };
        r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
        r.seconds = 300;
        return r.run("slots_kingocean");
    }

    void fail(const std::string& why)
    {
        r.player.failure = why;
        step = kOver;
    }
    // Clicks `n` and goes on to step `next`; a click it does not take fails the run.
    bool click(const Platform::BVNodePtr& n, const std::string& what, int next)
    {
        if (!r.player.mouse.click(n)) {
            fail(what + " takes no click");
            return false;
        }
        step = next;
        return true;
    }
    bool click(const std::shared_ptr<Game::Slots::BVGameButton>& b, const std::string& what, int next)
    {
        return click(b ? b->node() : nullptr, what, next);
    }
    // The machine up and offering a bet: Spin (unless the host's road pressed it first), the bet
    // in `bet`, then step `next`.
    void spin(Machine* machine, int64_t& bet, int next)
    {
        if (machine && machine->m_modelSlot && machine->m_spins > 0) {
            bet = machine->m_modelSlot->betCurrent();
            step = next;
        } else if (machine && machine->m_btnSpin && machine->m_btnSpin->isEnable() && machine->m_modelSlot &&
                   machine->m_modelSlot->isActionBet()) {
            bet = machine->m_modelSlot->betCurrent();
            click(machine->m_btnSpin, "Spin", next);
        } else if (frames > 3000) {
            fail("no server machine ready at the slot table");
        }
    }
    // Once the test's game is `over` and the machine offers a bet again, the shot and the
    // balance, then Leave; past `lastFrame`, the run fails with `late`.
    void back(Machine* machine, Platform::BVWindow& window, bool over, int lastFrame, const std::string& late)
    {
        if (over && machine && machine->m_btnSpin->isEnable() && machine->m_modelSlot->isActionBet()) {
            shootWindow(window, shot + "-back");
            if (auto host = Game::IBVGameHost::current())
                balanceAfter = host->balance();
            step = kLeave;
            waitUntil = frames + 30;
        } else if (frames > lastFrame) {
            fail(late);
        }
    }

private:
    static constexpr int kLeave = 90, kOut = 91, kDone = 92, kOver = 99;

    void leave(Machine* machine)
    {
        switch (step) {
        case kLeave:
            if (click(machine ? machine->m_btnLeave : nullptr, "the machine's Leave", kOut))
                waitUntil = frames + 10;
            break;
        case kOut:
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                backTo = Host::BVScreenShots::topScreen();
                step = kDone;
                waitUntil = frames + afterOut;
            } else if (frames > waitUntil + 900) {
                fail("Leave kept the table");
            }
            break;
        default:
            r.player.done = true;
            step = kOver;
            break;
        }
    }
};

} // namespace BV::Test

#endif
