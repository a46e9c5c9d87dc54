#pragma once
// BVEventManager: the client's single event bus: subscriptions per event name, a delayed
// queue drained on the next update, and named schedules.
//
// Thread rules: subscriptions, sends, schedules and update belong to the main thread.
// Other threads (networking) may only queue: eventDelay and callbackDelay, called on a bus
// pointer they were handed. One re-entrant lock guards the tables; handlers run outside it,
// except during the schedule pass. Receivers and owners are held weakly: a receiver that is
// gone or destroyed is skipped. Destroying the bus empties it and clears the client's slot.

#include "core/BVObjectUpdate.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace BV::Common {

class BVEventManager : public BVObjectUpdate {
public:
    BVEventManager();
    ~BVEventManager() override;

    // The single bus of the calling thread's client, or null.
    static BVEventManager* manager();

    // ---- Life cycle
    void onDestroy() override;
    void onUpdate(int64_t now) override;

    // ---- Subscriptions
    bool eventSign(const BVObjectPtr& receiver, const std::string& name, const BVAction& action);
    bool eventUnsign(const std::weak_ptr<BVObject>& receiver, const std::string& name, const BVAction& action);
    int64_t eventUnsignAll(const std::weak_ptr<BVObject>& receiver);
    bool eventIsSign(const std::weak_ptr<BVObject>& receiver, const std::string& name);
    bool eventIsSign(const std::weak_ptr<BVObject>& receiver, const std::string& name, const BVAction& action);
    int64_t eventSignCount(const std::string& name);
    void eventUnsignName(const std::string& name);
    bool eventSign(const std::string& name, bool s, const BVCallbackPtr& cb);

    // ---- Sending
    BVEventPtr eventSend(const BVObjectPtr& sender, const std::string& name, const BVObjectPtr& data = nullptr,
                         int64_t error = 0);
    BVEventPtr eventSend(const BVEventPtr& e);
    // Safe from any thread.
    BVEventPtr eventDelay(const BVObjectPtr& sender, const std::string& name, const BVObjectPtr& data = nullptr,
                          int64_t error = 0);
    // Safe from any thread. The receiver is kept weakly and skipped once gone.
    BVCallbackPtr callbackDelay(const BVObjectPtr& sender, const BVAction& action, const BVObjectPtr& data);
    BVCallbackPtr callbackDelay(const BVCallbackPtr& callback);
    BVCallbackPtr callbackSend(const BVObjectPtr& sender, const BVAction& action, const BVObjectPtr& data);

    // ---- Schedules
    BVEventSchedulePtr eventSchedule(const BVObjectPtr& sender, const std::optional<std::string>& name, int64_t count,
                                     int64_t period, int64_t delay, const BVObjectPtr& data = nullptr);
    bool eventUnschedule(const std::weak_ptr<BVObject>& sender, const std::string& name);
    int64_t eventUnscheduleAll(const std::weak_ptr<BVObject>& sender);
    BVEventSchedulePtr schedule(const std::string& name);
    bool eventScheduled(const std::string& name);
    int64_t eventScheduleCount(const std::string& name);

    // False when another bus was already registered for this client at construction.
    bool isSingle() const { return m_runtime != nullptr; }

    // Introspection for tests and diagnostics.
    size_t delayedCount();
    size_t scheduleTotal();

private:
    using Item = std::variant<BVEventPtr, BVCallbackPtr>;
    // A name's subscribers. A send holds the list it started with while its handlers sign and
    // unsign: a change to a list that a send holds makes a new one (no copy per event).
    using List = std::vector<BVCallbackPtr>;
    using ListPtr = std::shared_ptr<List>;
    // The list of `name` ready to change, made when missing.
    List& listToChange(ListPtr& slot);
    void deliver(const BVEventPtr& e);
    std::weak_ptr<BVObject> ownerOf(const std::weak_ptr<BVObject>& sender);
    BVEventSchedulePtr removeSchedule(const std::string& name);

    std::recursive_mutex m_mutex;
    std::unordered_map<std::string, ListPtr> m_event;
    std::deque<Item> m_eventOrder;
    std::unordered_map<std::string, BVEventSchedulePtr> m_schedule;
    std::vector<BVEventSchedulePtr> m_scheduleOrder;
    class BVRuntime* m_runtime = nullptr;
};

} // namespace BV::Common
