#pragma once
// BVRuntime holds what the design makes "static" or "single" for one client: its clock,
// its log archive and switches, its event bus slot and the bus's schedule-name counter.
//
// Each thread has a current runtime (a default one until a client activates its own with
// BVRuntime::Scope). A client's engine thread and its networking thread activate the same
// runtime, so two or more clients can run in one process without touching each other.
// The log state carries its own lock; the clock is safe to read from any thread; every
// other member belongs to the client's main thread.

#include "core/BVClock.h"
#include "core/BVNumberFormat.h"
#include "core/BVResources.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Common {

class BVEventManager;

struct BVLogState {
    std::mutex lock;                 // guards archive
    std::deque<std::string> archive; // entry texts, oldest first
    int32_t max = 800;               // below 1: no limit
    std::atomic<bool> enabled{true}; // the application's logging switch
    std::atomic<bool> console{false};
    std::atomic<bool> screen{false};
    std::string screenText = "\n";
    // Console sink; the host points it at stdout. Called under no lock of ours.
    std::function<void(const std::string&)> consoleSink;
    // On-screen debug view; null until a view installs it. Called under no lock of ours.
    std::function<void(const std::string&)> screenSink;
    // Deferred-output queue; absent unless the host creates it, then logFlush writes it out.
    std::mutex queueLock;
    std::unique_ptr<std::deque<std::string>> queue;
    // Secret values masked in every entry (session key, sid, hsh, passwords, device code),
    // longest first; serials tell the oldest when the registry is full.
    std::mutex secretsLock;
    std::vector<std::string> secrets;
    std::vector<uint64_t> secretSerials;
    uint64_t secretSerial = 0;
};

class BVRuntime {
public:
    BVRuntime();
    explicit BVRuntime(std::shared_ptr<BVClock> clock);
    ~BVRuntime();
    BVRuntime(const BVRuntime&) = delete;
    BVRuntime& operator=(const BVRuntime&) = delete;

    // The runtime active on the calling thread.
    static BVRuntime& current();

    // Makes a runtime current on this thread for the scope's life.
    class Scope {
    public:
        explicit Scope(BVRuntime& runtime);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        BVRuntime* m_previous;
    };

    int64_t now() const { return m_clock->now(); }
    const std::shared_ptr<BVClock>& clock() const { return m_clock; }
    void setClock(std::shared_ptr<BVClock> clock) { m_clock = std::move(clock); }

    BVLogState& log() { return m_log; }

    // The single event bus of this client, or null.
    BVEventManager* manager() const { return m_manager; }
    void setManager(BVEventManager* manager) { m_manager = manager; }
    int64_t nextScheduleCount() { return ++m_sheduleCount; }

    // Localized text lookup, installed by the localizer; null fallback means "no fallback".
    using Localize = std::function<std::string(const std::string& key, const std::optional<std::string>& fallback)>;
    const Localize& localize() const { return m_localize; }
    void setLocalize(Localize fn) { m_localize = std::move(fn); }

    // Shipped text resources (platform layer); null until installed.
    const std::shared_ptr<BVResourceFolder>& resources() const { return m_resources; }
    void setResources(std::shared_ptr<BVResourceFolder> folder) { m_resources = std::move(folder); }

    // The device's number format; invariant until the platform installs the locale's.
    const BVNumberFormat& numberFormat() const { return m_numberFormat; }
    void setNumberFormat(BVNumberFormat format) { m_numberFormat = std::move(format); }

    // Client-wide state of the areas above core (such as the network service), one object per
    // type. It ends with the runtime, before everything else the runtime holds, so a runtime
    // made later at the same address never inherits it. Safe from any thread.
    template <class T>
    std::shared_ptr<T> slot() const
    {
        std::lock_guard lock(m_slotsLock);
        for (const auto& [key, value] : m_slots)
            if (key == slotKey<T>())
                return std::static_pointer_cast<T>(value);
        return nullptr;
    }
    // Puts `value` in the type's place (none empties it); the previous object comes back, so
    // that the caller ends it outside the lock.
    template <class T>
    std::shared_ptr<T> slotSet(std::shared_ptr<T> value)
    {
        std::lock_guard lock(m_slotsLock);
        for (auto& [key, held] : m_slots)
            if (key == slotKey<T>()) {
                auto previous = std::static_pointer_cast<T>(std::move(held));
                held = std::move(value);
                return previous;
            }
        if (value)
            m_slots.emplace_back(slotKey<T>(), std::move(value));
        return nullptr;
    }
    // The type's object, made by `make` under the lock when there is none.
    template <class T, class Make>
    std::shared_ptr<T> slotOr(Make&& make)
    {
        std::lock_guard lock(m_slotsLock);
        for (auto& [key, held] : m_slots)
            if (key == slotKey<T>() && held)
                return std::static_pointer_cast<T>(held);
        std::shared_ptr<T> made = make();
        for (auto& [key, held] : m_slots)
            if (key == slotKey<T>()) {
                held = made;
                return made;
            }
        m_slots.emplace_back(slotKey<T>(), made);
        return made;
    }

private:
    template <class T>
    static const void* slotKey()
    {
        static const char key = 0;
        return &key;
    }

    std::shared_ptr<BVClock> m_clock;
    std::shared_ptr<BVResourceFolder> m_resources;
    BVNumberFormat m_numberFormat;
    BVLogState m_log;
    BVEventManager* m_manager = nullptr;
    int64_t m_sheduleCount = 0;
    Localize m_localize;
    mutable std::mutex m_slotsLock;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> m_slots;
};

} // namespace BV::Common
