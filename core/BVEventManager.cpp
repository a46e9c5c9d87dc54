/*
 * Delivers named events to subscribed callbacks, at once or on the next update, and fires named
 * schedules. Each name maps to a shared list; a send keeps the list it found and walks it, so
 * handlers may sign and unsign meanwhile. Delayed events and callbacks share one queue, which
 * onUpdate drains before it looks at the schedules. A schedule sits both in a map, for lookup by
 * name, and in a vector, for firing order, and the two must change together. Event and schedule
 * point at each other, so whoever drops a schedule must also reset the event's m_info.
 */
#include "core/BVEventManager.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVEventSchedule.h"
#include "core/BVRuntime.h"

#include <algorithm>

namespace BV::Common {

namespace {
bool isNull(const std::weak_ptr<BVObject>& w)
{
    return sameObject(w, std::weak_ptr<BVObject>{});
}
} // namespace

// The first bus takes the runtime's slot. A later one keeps m_runtime null, so isSingle() is false
// and its teardown leaves the slot alone.
BVEventManager::BVEventManager() : BVObjectUpdate("BVEventManager")
{
    auto& rt = BVRuntime::current();
    if (rt.manager()) {
        logErr("event manager already exists");
        return;
    }
    rt.setManager(this);
    m_runtime = &rt;
}

BVEventManager::~BVEventManager()
{
    // Clears the slot only while it still names this bus, so another bus registered since then
    // stays in place.
    if (m_runtime && m_runtime->manager() == this)
        m_runtime->setManager(nullptr);
    // Break event <-> schedule cycles that a bus destroyed without destroy() still holds.
    for (auto& s : m_scheduleOrder)
        if (s->m_event)
            s->m_event->m_info.reset();
}

BVEventManager* BVEventManager::manager()
{
    return BVRuntime::current().manager();
}

void BVEventManager::onDestroy()
{
    {
        // The cycles are broken before the tables are cleared, because the loop finds the
        // schedules through m_scheduleOrder. A send in progress holds its own list and still
        // finishes it.
        std::lock_guard lock(m_mutex);
        for (auto& s : m_scheduleOrder)
            if (s->m_event)
                s->m_event->m_info.reset();
        m_scheduleOrder.clear();
        m_schedule.clear();
        m_eventOrder.clear();
        m_event.clear();
    }
    if (m_runtime && m_runtime->manager() == this)
        m_runtime->setManager(nullptr);
    BVObjectUpdate::onDestroy();
}

// ---- Subscriptions

BVEventManager::List& BVEventManager::listToChange(ListPtr& slot)
{
    // Call with m_mutex held. A use count above 1 means a send is walking this list, so the change
    // goes to a copy and the send's iterators stay valid. A subscriber added during a send is
    // therefore first reached by the next one, and one removed is still visited by the current
    // one.
    if (!slot)
        slot = std::make_shared<List>();
    else if (slot.use_count() > 1)
        slot = std::make_shared<List>(*slot);
    return *slot;
}

bool BVEventManager::eventSign(const BVObjectPtr& receiver, const std::string& name, const BVAction& action)
{
    std::lock_guard lock(m_mutex);
    // For a new name this makes a null slot, which listToChange fills before the lock is released.
    // Signing the same receiver and action twice keeps one entry and still returns true.
    auto& slot = m_event[name];
    if (slot)
        for (auto& cb : *slot)
            if (cb->sameReceiver(receiver) && cb->m_action == action)
                return true;
    listToChange(slot).push_back(BVCallback::bvCallback(receiver, action));
    return true;
}

bool BVEventManager::eventUnsign(const std::weak_ptr<BVObject>& receiver, const std::string& name,
                                 const BVAction& action)
{
    std::lock_guard lock(m_mutex);
    auto it = m_event.find(name);
    if (it == m_event.end())
        return false;
    const auto& held = *it->second;
    auto pos = std::find_if(held.begin(), held.end(),
                            [&](const BVCallbackPtr& cb) { return cb->sameReceiver(receiver) && cb->m_action == action; });
    if (pos == held.end())
        return false;
    // The position is kept as an index because listToChange may swap in a copy, where an iterator
    // into the old list would not be valid.
    const auto index = pos - held.begin();
    auto& list = listToChange(it->second);
    list.erase(list.begin() + index);
    // Dropping the name with its last subscriber lets later sends return null without building an
    // event.
    if (list.empty())
        m_event.erase(it);
    return true;
}

int64_t BVEventManager::eventUnsignAll(const std::weak_ptr<BVObject>& receiver)
{
    std::lock_guard lock(m_mutex);
    int64_t removed = 0;
    auto mine = [&](const BVCallbackPtr& cb) { return cb->sameReceiver(receiver); };
    for (auto it = m_event.begin(); it != m_event.end();) {
        // Looks before changing, so that a list a send holds is not copied when this receiver has
        // nothing in it.
        if (std::none_of(it->second->begin(), it->second->end(), mine)) {
            ++it;
            continue;
        }
        auto& list = listToChange(it->second);
        auto before = list.size();
        std::erase_if(list, mine);
        removed += static_cast<int64_t>(before - list.size());
        it = list.empty() ? m_event.erase(it) : std::next(it);
    }
    return removed;
}

bool BVEventManager::eventIsSign(const std::weak_ptr<BVObject>& receiver, const std::string& name)
{
    std::lock_guard lock(m_mutex);
    auto it = m_event.find(name);
    if (it == m_event.end())
        return false;
    return std::any_of(it->second->begin(), it->second->end(),
                       [&](const BVCallbackPtr& cb) { return cb->sameReceiver(receiver); });
}

bool BVEventManager::eventIsSign(const std::weak_ptr<BVObject>& receiver, const std::string& name,
                                 const BVAction& action)
{
    std::lock_guard lock(m_mutex);
    auto it = m_event.find(name);
    if (it == m_event.end())
        return false;
    return std::any_of(it->second->begin(), it->second->end(), [&](const BVCallbackPtr& cb) {
        return cb->sameReceiver(receiver) && cb->m_action == action;
    });
}

int64_t BVEventManager::eventSignCount(const std::string& name)
{
    std::lock_guard lock(m_mutex);
    auto it = m_event.find(name);
    return it == m_event.end() ? 0 : static_cast<int64_t>(it->second->size());
}

void BVEventManager::eventUnsignName(const std::string& name)
{
    std::lock_guard lock(m_mutex);
    // Drops only the map's reference: a send already walking this list goes on to its end.
    m_event.erase(name);
}

bool BVEventManager::eventSign(const std::string& name, bool s, const BVCallbackPtr& cb)
{
    if (!cb)
        return false;
    std::lock_guard lock(m_mutex);
    // Matches by receiver and action, not by pointer, so an equal callback built separately is
    // found both when signing and when unsigning.
    auto same = [&](const BVCallbackPtr& other) {
        return other->sameReceiver(cb->m_receiver) && other->m_action == cb->m_action;
    };
    if (s) {
        auto& slot = m_event[name];
        if (!slot || std::none_of(slot->begin(), slot->end(), same))
            listToChange(slot).push_back(cb);
        return true;
    }
    auto it = m_event.find(name);
    if (it == m_event.end())
        return false;
    auto pos = std::find_if(it->second->begin(), it->second->end(), same);
    if (pos != it->second->end()) {
        const auto index = pos - it->second->begin();
        auto& list = listToChange(it->second);
        list.erase(list.begin() + index);
    }
    return true;
}

// ---- Sending

BVEventPtr BVEventManager::eventSend(const BVObjectPtr& sender, const std::string& name, const BVObjectPtr& data,
                                     int64_t error)
{
    ListPtr held;
    {
        // Nobody listens: no event to make (a send without subscribers returns none).
        std::lock_guard lock(m_mutex);
        auto it = m_event.find(name);
        if (it == m_event.end())
            return nullptr;
        // This extra reference is what tells listToChange to copy, so the list can be walked after
        // the lock is released.
        held = it->second;
    }
    // The list found is the one delivered to: one lookup of the name per send.
    auto e = BVEvent::bvEvent(name, error, sender, data);
    for (auto& cb : *held)
        cb->executeEvent(e);
    return e;
}

BVEventPtr BVEventManager::eventSend(const BVEventPtr& e)
{
    if (!e)
        return nullptr;
    // The flag chooses queue or delivery. It must be down when onUpdate sends the event again, or
    // the event would go back into the queue. Queuing does not check for subscribers.
    if (e->m_delay) {
        e->m_delay = false;
        std::lock_guard lock(m_mutex);
        m_eventOrder.emplace_back(e);
        return e;
    }
    ListPtr held;
    {
        std::lock_guard lock(m_mutex);
        // For a delayed event this lookup runs at the drain, so it reaches those signed then, not
        // those signed when it was queued.
        auto it = m_event.find(e->m_name);
        if (it == m_event.end())
            return nullptr;
        held = it->second;
    }
    for (auto& cb : *held)
        cb->executeEvent(e);
    return e;
}

BVEventPtr BVEventManager::eventDelay(const BVObjectPtr& sender, const std::string& name, const BVObjectPtr& data,
                                      int64_t error)
{
    auto e = BVEvent::bvEvent(name, error, sender, data);
    e->m_delay = true;
    return eventSend(e);
}

BVCallbackPtr BVEventManager::callbackDelay(const BVObjectPtr& sender, const BVAction& action, const BVObjectPtr& data)
{
    if (!action)
        return nullptr;
    // A member handler runs on its own object, which the sender names; it is held weakly.
    auto cb = action.needsReceiver() ? BVCallback::bvCallback(sender, action, data)
                                     : BVCallback::bvCallback(action, data);
    return callbackDelay(cb);
}

BVCallbackPtr BVEventManager::callbackDelay(const BVCallbackPtr& callback)
{
    if (!callback)
        return nullptr;
    // Callbacks go into the same queue as delayed events, so the two kinds run in the order they
    // were queued.
    std::lock_guard lock(m_mutex);
    m_eventOrder.emplace_back(callback);
    return callback;
}

BVCallbackPtr BVEventManager::callbackSend(const BVObjectPtr& sender, const BVAction& action, const BVObjectPtr& data)
{
    if (!action)
        return nullptr;
    auto cb = action.needsReceiver() ? BVCallback::bvCallback(sender, action, data)
                                     : BVCallback::bvCallback(action, data);
    // Runs on the caller's stack before returning, and this method takes no lock around it.
    cb->call();
    return cb;
}

// ---- Schedules

std::weak_ptr<BVObject> BVEventManager::ownerOf(const std::weak_ptr<BVObject>& sender)
{
    // A schedule without a sender belongs to the bus itself, so a later call without a sender
    // matches it. This needs the bus to be owned by a shared_ptr, since weak_from_this is empty
    // otherwise.
    if (!isNull(sender))
        return sender;
    return weak_from_this();
}

BVEventSchedulePtr BVEventManager::eventSchedule(const BVObjectPtr& sender, const std::optional<std::string>& name,
                                                 int64_t count, int64_t period, int64_t delay,
                                                 const BVObjectPtr& data)
{
    std::lock_guard lock(m_mutex);
    // An unnamed schedule gets a counted key: count 7 gives "shedule7". A bus that did not get the
    // slot has no m_runtime and counts on the current runtime.
    std::string key = name ? *name : "shedule" + std::to_string(m_runtime ? m_runtime->nextScheduleCount()
                                                                           : BVRuntime::current().nextScheduleCount());
    auto owner = ownerOf(sender);
    auto it = m_schedule.find(key);
    if (it == m_schedule.end()) {
        // The key is also the event's name: subscribers sign under it, and onUpdate uses it to
        // find the map entry again.
        auto e = BVEvent::bvEvent(key, 0, owner.lock(), data);
        auto s = BVEventSchedule::bvEventSchedule(e, count, period, delay);
        m_schedule.emplace(key, s);
        m_scheduleOrder.push_back(s);
        return s;
    }
    auto& s = it->second;
    // Only the owner may set up a taken name again, in place and with its count back at 0. Anyone
    // else gets null and the running schedule is untouched.
    if (!sameObject(s->m_event->m_sender, owner))
        return nullptr;
    s->m_countAll = count;
    s->m_count = 0;
    s->m_period = period;
    s->m_build = BVCommon::now();
    s->m_delay = delay;
    s->m_event->m_data = data;
    s->m_event->m_info = s;
    return s;
}

BVEventSchedulePtr BVEventManager::removeSchedule(const std::string& name)
{
    // Call with m_mutex held. The local pointer keeps the schedule alive while both tables let go
    // of it. The caller resets m_info, since onUpdate must do that only after the last send.
    auto it = m_schedule.find(name);
    if (it == m_schedule.end())
        return nullptr;
    auto s = it->second;
    m_schedule.erase(it);
    std::erase(m_scheduleOrder, s);
    return s;
}

bool BVEventManager::eventUnschedule(const std::weak_ptr<BVObject>& sender, const std::string& name)
{
    std::lock_guard lock(m_mutex);
    auto it = m_schedule.find(name);
    // An unknown name counts as success; false means that the schedule belongs to another owner.
    if (it == m_schedule.end())
        return true;
    if (!sameObject(it->second->m_event->m_sender, ownerOf(sender)))
        return false;
    if (auto s = removeSchedule(name))
        s->m_event->m_info.reset();
    return true;
}

int64_t BVEventManager::eventUnscheduleAll(const std::weak_ptr<BVObject>& sender)
{
    std::lock_guard lock(m_mutex);
    // Unlike eventUnschedule, a null sender does not stand for the bus here and removes nothing.
    if (isNull(sender))
        return 0;
    // Names are gathered first because removeSchedule erases from m_schedule, which would break a
    // loop running over it.
    std::vector<std::string> names;
    for (auto& [name, s] : m_schedule)
        if (sameObject(s->m_event->m_sender, sender))
            names.push_back(name);
    for (auto& name : names)
        if (auto s = removeSchedule(name))
            s->m_event->m_info.reset();
    return static_cast<int64_t>(names.size());
}

BVEventSchedulePtr BVEventManager::schedule(const std::string& name)
{
    std::lock_guard lock(m_mutex);
    auto it = m_schedule.find(name);
    return it == m_schedule.end() ? nullptr : it->second;
}

bool BVEventManager::eventScheduled(const std::string& name)
{
    return schedule(name) != nullptr;
}

int64_t BVEventManager::eventScheduleCount(const std::string& name)
{
    // Counts the subscribers of the schedule's event, not its firings.
    auto s = schedule(name);
    return s ? eventSignCount(s->m_event->m_name) : 0;
}

size_t BVEventManager::delayedCount()
{
    std::lock_guard lock(m_mutex);
    return m_eventOrder.size();
}

size_t BVEventManager::scheduleTotal()
{
    std::lock_guard lock(m_mutex);
    return m_schedule.size();
}

// ---- Update: drain, then the schedule pass

void BVEventManager::onUpdate(int64_t now)
{
    std::unique_lock lock(m_mutex);
    // Most frames have nothing queued: an empty deque still costs an allocation.
    if (!m_eventOrder.empty()) {
        std::deque<Item> drained;
        // Whatever the handlers queue while this batch runs lands in the fresh queue and waits for
        // the next update, so a handler that queues itself again cannot keep this loop going.
        drained.swap(m_eventOrder);
        // Released so that other threads can queue while the handlers run.
        lock.unlock();
        for (auto& item : drained) {
            if (auto* e = std::get_if<BVEventPtr>(&item)) {
                (*e)->m_delay = false;
                eventSend(*e);
            } else {
                std::get<BVCallbackPtr>(item)->call();
            }
        }
    }
    // The lock is held from here to the end, so sends and handlers that use the bus enter it again
    // on this thread.
    if (!lock.owns_lock())
        lock.lock();
    // Most frames fire no schedule: the list is copied (a handler may change it) only when one is due.
    if (std::none_of(m_scheduleOrder.begin(), m_scheduleOrder.end(),
                     [now](const auto& s) { return now >= s->dueTime(); }))
        return;
    auto order = m_scheduleOrder;
    for (auto& s : order) {
        if (now < s->dueTime())
            continue;
        // A handler earlier in this pass may have removed this schedule or put a new one under its
        // name; comparing pointers catches both.
        auto it = m_schedule.find(s->m_event->m_name);
        if (it == m_schedule.end() || it->second != s)
            continue;
        if (s->m_countAll >= 1 && s->m_count >= s->m_countAll)
            continue;
        // A schedule whose owner is gone fires no more.
        if (s->m_event->m_sender.expired()) {
            removeSchedule(s->m_event->m_name);
            s->m_event->m_info.reset();
            continue;
        }
        if (s->m_count < 1)
            s->m_first = now;
        // The next due time counts from this firing, not from the planned time. With build 1000,
        // delay 500 and period 200, the first is due at 1500; if the update comes at 1530, the
        // next is due at 1730. Missed periods are not made up.
        s->m_last = now;
        s->m_count += 1;
        // With m_countAll 3 the third firing is the last; with 0 none is. The last one leaves the
        // tables before its send, so its handler can schedule the same name afresh.
        bool last = s->m_countAll >= 1 && s->m_count >= s->m_countAll;
        if (last)
            removeSchedule(s->m_event->m_name);
        eventSend(s->m_event);
        // The fired-out schedule is gone from the tables (a handler may have made a new one
        // of the same name): break its event <-> schedule cycle.
        if (last)
            s->m_event->m_info.reset();
    }
}

} // namespace BV::Common
