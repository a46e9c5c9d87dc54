#pragma once
// BVVSlotRoad: a few spins of a script or server-family machine played on screen as a person would, for the
// host's scripted road: it presses the machine's own Spin once the machine is idle, waits for
// the reels to rest, and prints one line per spin (the window reel by reel, the win, the shown
// balance). Main thread only.

#include "platform/scene/BVNode.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BV::Slot::Slots {
class BVWSlot;
}

namespace BV::Host {

class BVVSlotRoad {
public:
    using Print = std::function<void(const std::string&)>;
    explicit BVVSlotRoad(int32_t spins = 3) : m_spins(spins) {}
    // One step on the scene's current machine; returns the name of a picture to take now, if any.
    std::string step(const Platform::BVNodePtr& root, const Print& print);
    bool done() const { return m_done >= m_spins; }

private:
    std::string stepServer(Slot::Slots::BVWSlot& machine, const Print& print);
    int32_t m_spins;
    int32_t m_done = 0;
    bool m_pressed = false;
    int32_t m_wait = 0;
};

} // namespace BV::Host
