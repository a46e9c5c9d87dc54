/*
 * Collects work under a lock and has the bus run it in batches. The first post() after a drain
 * queues one callback, later ones just append, and drain() takes the whole list and runs it
 * unlocked, so a work item may itself post or close.
 */
#include "core/BVMailbox.h"

#include "core/BVCallback.h"
#include "core/BVEventManager.h"

namespace BV::Common {

std::shared_ptr<BVMailbox> BVMailbox::make()
{
    auto box = std::make_shared<BVMailbox>(Tag{});
    if (auto* bus = BVEventManager::manager())
        box->m_bus = std::static_pointer_cast<BVEventManager>(bus->weak_from_this().lock());
    std::weak_ptr<BVMailbox> weak = box;
    // The mailbox owns this callback, so a strong capture would form a cycle and keep both alive.
    box->m_drain = BVCallback::bvCallback(BVAction::fn([weak](const BVEventPtr&) {
                                              if (auto self = weak.lock())
                                                  self->drain();
                                          }),
                                          nullptr);
    return box;
}

bool BVMailbox::post(Work work)
{
    std::shared_ptr<BVEventManager> bus;
    std::shared_ptr<BVCallback> drain;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_closed)
            return false;
        bus = m_bus.lock();
        if (!bus)
            return false;
        m_work.push_back(std::move(work));
        if (m_queued)
            return true;
        m_queued = true;
        drain = m_drain;
    }
    // Called after the lock is released, so no bus code runs while m_lock is held.
    bus->callbackDelay(drain);
    return true;
}

void BVMailbox::close()
{
    // Declared before the lock and so destroyed after it is released: destructors of captured
    // objects may call the mailbox without a deadlock.
    std::vector<Work> dropped;
    std::lock_guard<std::mutex> lock(m_lock);
    m_closed = true;
    dropped.swap(m_work);
}

bool BVMailbox::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return !m_closed && !m_bus.expired();
}

void BVMailbox::drain()
{
    std::vector<Work> work;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Cleared together with the swap, so work posted during this run queues a new drain.
        m_queued = false;
        if (m_closed)
            return;
        work.swap(m_work);
    }
    for (auto& w : work) {
        {
            // A work item may close the mailbox for the ones after it.
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_closed)
                return;
        }
        w();
    }
}

} // namespace BV::Common
