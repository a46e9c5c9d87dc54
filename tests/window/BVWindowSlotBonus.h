#pragma once
// A person at the script machine in the window, with the mouse only, playing a bonus the local
// service grants on the first paid spin: Spin once the machine is up and its script has told its
// state; then the bonus's own steps one after another; once the bonus is over and the machine can
// spin again, the shot "slot-NAME-after" and Leave; then out of the table.
//
// Include after BVWindowMouse.h and BVWindowLeave.h.

#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/script/BVWSlot.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {

template <class Bonus>
class SlotBonusByMouse {
public:
    // What a step sees on its frame.
    struct Turn {
        Game::Slots::BVWSlot& machine;
        Bonus& bonus;
        Platform::BVWindow& window;
        Mouse& mouse;
        const int frames; // since the run began
        int& waitUntil;   // no step looks before this frame
        std::string failure;
        // Clicks `n`; a click it does not take fails the run with `why`.
        void click(const Platform::BVNodePtr& n, const std::string& why)
        {
            if (!mouse.click(n))
                failure = why;
        }
    };
    struct Step {
        Step(std::function<bool(Turn&)> act, int lastFrame = 0, std::string late = {})
            : act(std::move(act)), lastFrame(lastFrame), late(std::move(late))
        {
        }
        std::function<bool(Turn&)> act; // true once the step is done
        int lastFrame = 0;              // past this frame the run fails with `late`; 0: never
        std::string late;
    };

    KeptTableRun r;
    std::vector<Step> steps;
    std::string backTo; // the top screen after the table

    // `name` names the shots, `options` are the service's beside the bonus on every spin, and
    // the bonus is to be over by frame `endBy`.
    SlotBonusByMouse(std::string name, std::vector<std::string> options, int endBy)
        : m_name(std::move(name)), m_endBy(endBy)
    {
        r.edition = "slots";
        r.serviceOptions = {"--slot-bonus-every", "1"};
        r.serviceOptions.insert(r.serviceOptions.end(), options.begin(), options.end());
    }
    SlotBonusByMouse(const SlotBonusByMouse&) = delete;
    SlotBonusByMouse& operator=(const SlotBonusByMouse&) = delete;

    // The run at the slot table; false when it could not start.
    bool run()
    {
        r.before = [this](Platform::BVScene& scene, Platform::BVWindow* window) { frame(scene, window); };
        r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
        r.seconds = 240;
        return r.run("slots_paradise");
    }

private:
    std::string m_name;
    int m_endBy = 0;
    int m_frames = 0, m_waitUntil = 0;
    size_t m_step = 0;
    bool m_over = false;

    void fail(const std::string& why)
    {
        r.player.failure = why;
        m_over = true;
    }

    void frame(Platform::BVScene& scene, Platform::BVWindow* window)
    {
        ++m_frames;
        if (!window || m_over || m_frames < m_waitUntil)
            return;
        if (m_step > steps.size() + 1) { // Leave was clicked: out of the table
            if (Host::BVScreenShots::topScreen() != "BVSGame") {
                backTo = Host::BVScreenShots::topScreen();
                r.player.done = true;
                m_over = true;
            } else if (m_frames > m_waitUntil + 900)
                fail("Leave kept the table");
            return;
        }
        auto machine = scene.root()->componentInChildren<Game::Slots::BVWSlot>(false);
        auto bonus = machine ? machine->node()->componentInChildren<Bonus>(true) : nullptr;
        if (m_step == 0) {
            if (machine && bonus && machine->m_btnSpin && machine->m_btnSpin->isInteractable() &&
                machine->m_modelSlot && machine->m_modelSlot->isInfoReceived()) {
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    fail("Spin takes no click");
                m_step = 1;
            } else if (m_frames > 3000)
                fail("no script machine ready at the slot table");
            return;
        }
        if (!machine || !bonus) {
            fail("the machine or its bonus went away");
            return;
        }
        if (m_step <= steps.size()) {
            const auto& s = steps[m_step - 1];
            Turn t{*machine, *bonus, *window, r.player.mouse, m_frames, m_waitUntil, {}};
            if (s.act(t))
                ++m_step;
            else if (s.lastFrame > 0 && m_frames > s.lastFrame)
                t.failure = s.late;
            if (!t.failure.empty())
                fail(t.failure);
            return;
        }
        // The bonus over and the machine able to spin again: Leave.
        if (!bonus->isShow() && machine->m_btnSpin->isInteractable()) {
            shootWindow(*window, "slot-" + m_name + "-after");
            if (!r.player.mouse.click(findNamed(machine->node(), "Leave")))
                fail("the machine's Leave takes no click");
            ++m_step;
            m_waitUntil = m_frames + 10;
        } else if (m_frames > m_endBy)
            fail("the bonus never ended");
    }
};

} // namespace BV::Test

#endif
