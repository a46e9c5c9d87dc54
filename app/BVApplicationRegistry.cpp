/*
 * Finds a client's slot by the address of its runtime, in one process-wide map behind one mutex.
 * The lock covers only the lookup, so the returned pointer or reference is used unlocked and is
 * valid until release drops that slot.
 */
#include "app/BVApplicationRegistry.h"

#include "core/BVRuntime.h"

#include <map>
#include <mutex>

namespace BV::Modules {

namespace {
std::mutex& tableLock()
{
    static std::mutex lock;
    return lock;
}

// unique_ptr keeps each slot at one address while the map grows.
std::map<const Common::BVRuntime*, std::unique_ptr<BVApplicationRegistry::Slot>>& table()
{
    static std::map<const Common::BVRuntime*, std::unique_ptr<BVApplicationRegistry::Slot>> slots;
    return slots;
}
} // namespace

BVApplicationRegistry::Slot& BVApplicationRegistry::current()
{
    const Common::BVRuntime* key = &Common::BVRuntime::current();
    std::lock_guard lock(tableLock());
    // The index operator inserts a null pointer for a new key, which is filled below while the
    // lock is still held.
    auto& slot = table()[key];
    if (!slot)
        slot = std::make_unique<Slot>();
    return *slot;
}

BVApplicationRegistry::Slot* BVApplicationRegistry::peek()
{
    return find(&Common::BVRuntime::current());
}

BVApplicationRegistry::Slot* BVApplicationRegistry::find(const Common::BVRuntime* runtime)
{
    std::lock_guard lock(tableLock());
    auto it = table().find(runtime);
    return it == table().end() ? nullptr : it->second.get();
}

void BVApplicationRegistry::release()
{
    release(&Common::BVRuntime::current());
}

void BVApplicationRegistry::release(const Common::BVRuntime* key)
{
    // Declared outside the locked block, so the slot is destroyed after the mutex is released.
    std::unique_ptr<Slot> dropped;
    {
        std::lock_guard lock(tableLock());
        auto it = table().find(key);
        // Theme names and image path parts do not count in empty(), so they are lost with the
        // slot.
        if (it == table().end() || !it->second->empty())
            return;
        dropped = std::move(it->second);
        table().erase(it);
    }
}

size_t BVApplicationRegistry::count()
{
    std::lock_guard lock(tableLock());
    return table().size();
}

} // namespace BV::Modules
