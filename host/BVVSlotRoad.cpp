#include "host/BVVSlotRoad.h"

#include "game/slots/BVMSlotModel.h"
#include "game/slots/BVVSlotReel.h"
#include "game/slots/BVWSlot.h"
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
    if (!idle || machine->m_reelStopCount < machine->m_modelSlot->reelCount())
        return {};
    std::string window;
    for (const auto& reel : machine->m_reels)
        if (reel)
            for (int32_t s : reel->shown())
                window += (window.empty() ? "" : ",") + std::to_string(s);
    ++m_done;
    m_pressed = false;
    m_wait = 60; // a second between spins, as a person looks
    print("slot: spin " + std::to_string(m_done) + " window " + window + " win " +
          std::to_string(machine->m_modelSlot->win()) + " balance " +
          (machine->m_txtBalance ? machine->m_txtBalance->text() : std::string()));
    return "BVSGame-spin-" + std::to_string(m_done) + ".png";
}

} // namespace BV::Host
