/*
 * Plays spins as a cycle spread over frames: press when idle, wait until the machine is idle again
 * with its reels stopped, report, pause. A server-family machine is looked for first and handed to
 * stepServer, which runs the same cycle on the same counters; otherwise the script machine is
 * played in step itself. Nothing blocks: a call that finds its condition unmet returns an empty
 * name, and the next call asks again.
 */
#include "host/BVVSlotRoad.h"

#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/script/BVVSlotReel.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/script/BVWSlot.h"
#include "game/slots/server/machine/BVVSlotReel.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/scene/BVGraphics.h"

namespace BV::Host {

std::string BVVSlotRoad::step(const Platform::BVNodePtr& root, const Print& print)
{
    if (done() || !root)
        return {};
    if (m_wait > 0) {
        --m_wait;
        return {};
    }
    if (auto server = root->componentInChildren<Slot::Slots::BVWSlot>(false))
        return stepServer(*server, print);
    auto machine = root->componentInChildren<Game::Slots::BVWSlot>(false);
    if (!machine || !machine->m_btnSpin || !machine->m_modelSlot || !machine->m_modelSlot->isInfoReceived())
        return {};
    const bool idle = machine->m_btnSpin->isInteractable() && !machine->isSpinOrStopping();
    if (!m_pressed) {
        if (!idle)
            return {};
        machine->m_btnSpin->press();
        m_pressed = true;
        return {};
    }
    // Idle alone does not end the spin: with 5 reels and a stop count of 4 the window is not read
    // yet.
    if (!idle || machine->m_reelStopCount < machine->m_modelSlot->reelCount())
        return {};
    std::string window;
    // The symbols are joined without a mark between reels: reels showing 1,2,3 and 4,5,6 give
    // "1,2,3,4,5,6".
    for (const auto& reel : machine->m_reels)
        if (reel)
            for (int32_t s : reel->shown())
                window += (window.empty() ? "" : ",") + std::to_string(s);
    // Raised before the name is built, so pictures start at 1; with 3 spins asked, the third makes
    // done() true.
    ++m_done;
    m_pressed = false;
    m_wait = 60; // a second between spins, as a person looks
    print("slot: spin " + std::to_string(m_done) + " window " + window + " win " +
          std::to_string(machine->m_modelSlot->win()) + " balance " +
          (machine->m_txtBalance ? machine->m_txtBalance->text() : std::string()));
    return "BVSGame-spin-" + std::to_string(m_done) + ".png";
}

// The same at a server-family machine: its window read from the reels' result columns.
std::string BVVSlotRoad::stepServer(Slot::Slots::BVWSlot& machine, const Print& print)
{
    auto button = machine.m_btnSpin ? machine.m_btnSpin->m_btn : nullptr;
    if (!button || !machine.m_modelSlot || !machine.m_modelSlot->isInit())
        return {};
    // Stricter than for a script machine: the button must also be visible and the model must be at
    // its bet action.
    const bool idle = button->isInteractable() && machine.m_btnSpin->node()->activeInHierarchy() &&
                      machine.m_modelSlot->isActionBet() && !machine.isSpinOrStopping();
    if (!m_pressed) {
        if (!idle)
            return {};
        button->press();
        m_pressed = true;
        return {};
    }
    if (!idle || machine.m_reelStopCount < machine.m_modelSlot->reelCount())
        return {};
    std::string window;
    // Rows count from 1 up to and including count(). A reel of another type, or one without a
    // motion, adds nothing to the window.
    for (const auto& v : machine.m_reels)
        if (auto reel = std::dynamic_pointer_cast<Slot::Slots::BVVSlotReel>(v))
            for (int32_t row = 1; reel->motion() && row <= reel->motion()->count(); ++row)
                window += (window.empty() ? "" : ",") + std::to_string(reel->symbol(row));
    ++m_done;
    m_pressed = false;
    m_wait = 60;
    // The spin's own result: the model's win already belongs to the next offer when Spin is back.
    const auto result = machine.m_modelSlot->result();
    print("slot: spin " + std::to_string(m_done) + " window " + window + " win " +
          std::to_string(result ? result->win() : machine.m_modelSlot->win()) + " balance " +
          (machine.m_txtBalance ? machine.m_txtBalance->text() : std::string()));
    return "BVSGame-spin-" + std::to_string(m_done) + ".png";
}

} // namespace BV::Host
