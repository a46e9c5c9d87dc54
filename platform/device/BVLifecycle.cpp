/*
 * Tells the live listeners of each change between paused and running, and forgets those that have
 * died.
 */
#include "platform/device/BVLifecycle.h"

#include <algorithm>

namespace BV::Platform {

void BVLifecycle::removeListener(const BVPauseListener* listener)
{
    std::erase_if(m_listeners, [listener](const std::weak_ptr<BVPauseListener>& w) {
        auto l = w.lock();
        return !l || l.get() == listener;
    });
}

void BVLifecycle::notify(bool paused)
{
    if (m_paused == paused)
        return;
    m_paused = paused;
    // The loop walks a copy, so a listener may add or remove listeners during its call.
    auto listeners = m_listeners;
    for (auto& w : listeners)
        if (auto l = w.lock())
            l->onApplicationPause(paused);
    std::erase_if(m_listeners, [](const std::weak_ptr<BVPauseListener>& w) { return w.expired(); });
}

} // namespace BV::Platform
