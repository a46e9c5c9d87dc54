/*
 * Gives each object an id and a printable name, runs its create and destroy cycle, and forwards
 * event, schedule and log calls. The event helpers ask BVEventManager::manager() for the bus on
 * every call and answer with a fixed result when there is none, so objects work without a bus.
 * Ending an object through destroy() also takes its event registrations and schedules off the bus.
 */
#include "core/BVObject.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVEventManager.h"
#include "core/BVEventSchedule.h"
#include "core/BVRuntime.h"

#include <atomic>
#include <charconv>
#include <limits>

namespace BV::Common {

namespace {
// Shared by every object of every client: ids stay unique across the process, and
// events are made on networking threads too.
std::atomic<int32_t> s_idNext{0};
} // namespace

// Compares ownership and not addresses, so it still works after the object has ended. Two empty
// pointers count as the same.
bool sameObject(const std::weak_ptr<BVObject>& a, const std::weak_ptr<BVObject>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

BVObject::BVObject(const char* className) : m_className(className), m_uniqueId(useNextId())
{
    // Every node of every message is an object: the name is written once, without temporaries.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, m_uniqueId).ptr;
    const size_t count = static_cast<size_t>(end - digits);
    // Room for the class name, the digits and the two parentheses, as in BVMObject(7).
    m_uniqueName.reserve(m_className.size() + count + 2);
    m_uniqueName.append(m_className).append(1, '(').append(digits, count).append(1, ')');
}

int32_t BVObject::useNextId()
{
    // A compare-and-swap loop: if another thread took an id in between, the exchange fails,
    // current is reloaded and next is worked out again. A counter at 0 hands out 1.
    int32_t current = s_idNext.load();
    int32_t next;
    do {
        // Past the largest 32-bit value the counter goes on at 2, not at 1.
        next = current == std::numeric_limits<int32_t>::max() || current < 0 ? 2 : current + 1;
    } while (!s_idNext.compare_exchange_weak(current, next));
    return next;
}

void BVObject::setNextIdForTest(int32_t value)
{
    s_idNext.store(value);
}

bool BVObject::create()
{
    // Allows a first creation but not one after destroy(); that takes the other overload with its
    // second argument true.
    return create(true, false);
}

bool BVObject::create(bool createEnable, bool recreateEnble)
{
    if (m_create)
        return false;
    if (!m_destroy && !createEnable)
        return false;
    if (m_destroy && !recreateEnble)
        return false;
    // Set before onCreate(), so a nested create() from there returns false.
    m_create = true;
    m_destroy = false;
    if (!onCreate()) {
        // With m_create cleared again a later destroy() returns at once, so onDestroy() does not
        // run for an object whose onCreate() failed.
        m_create = false;
        return false;
    }
    return true;
}

void BVObject::destroy()
{
    if (!m_create || m_destroy)
        return;
    // Set before onDestroy(), so a nested destroy() returns at once. m_create stays true until the
    // end, which also refuses a create() made during the teardown.
    m_destroy = true;
    onDestroy();
    // Follows onDestroy(), so the override still runs with the object's registrations in place.
    eventUnsignAll();
    eventUnscheduleAll();
    m_create = false;
}

std::string BVObject::localizable(const std::string& name) const
{
    const auto& fn = BVRuntime::current().localize();
    // Without a localize function the name itself is shown; the overload below falls back to its
    // empty argument instead.
    return fn ? fn(name, std::nullopt) : name;
}

std::string BVObject::localizable(const std::string& name, const std::string& empty) const
{
    const auto& fn = BVRuntime::current().localize();
    return fn ? fn(name, empty) : empty;
}

std::string BVObject::uniqueEvent(const std::string& name) const
{
    // The id in the unique name keeps the event of one object apart from that of another of the
    // same class, as in /event/BVMObject(7)/done.
    return "/event/" + m_uniqueName + "/" + name;
}

// ---- Event helpers

bool BVObject::eventSign(const std::string& name, const BVAction& action)
{
    auto* bus = BVEventManager::manager();
    if (!bus)
        return false;
    // Registering needs a shared owner, so an object on the stack gets an error entry and false.
    auto me = self();
    if (!me) {
        logErr("eventSign " + name + ": receiver is not held by a shared pointer");
        return false;
    }
    return bus->eventSign(me, name, action);
}

bool BVObject::eventUnsign(const std::string& name, const BVAction& action)
{
    auto* bus = BVEventManager::manager();
    // Without a bus nothing can be registered, so the removal counts as done.
    return bus ? bus->eventUnsign(weak_from_this(), name, action) : true;
}

bool BVObject::eventUnsignAll()
{
    auto* bus = BVEventManager::manager();
    // With a bus, false means that there was nothing to remove, not that the call failed.
    return bus ? bus->eventUnsignAll(weak_from_this()) > 0 : true;
}

bool BVObject::eventIsSign(const std::string& name)
{
    auto* bus = BVEventManager::manager();
    return bus ? bus->eventIsSign(weak_from_this(), name) : false;
}

BVEventPtr BVObject::eventSend(const std::string& name, const BVObjectPtr& data, int64_t error)
{
    auto* bus = BVEventManager::manager();
    return bus ? bus->eventSend(self(), name, data, error) : nullptr;
}

BVEventPtr BVObject::eventDelay(const std::string& name, const BVObjectPtr& data, int64_t error)
{
    auto* bus = BVEventManager::manager();
    return bus ? bus->eventDelay(self(), name, data, error) : nullptr;
}

BVCallbackPtr BVObject::callbackDelay(const BVAction& action, const BVObjectPtr& data)
{
    auto* bus = BVEventManager::manager();
    return bus ? bus->callbackDelay(self(), action, data) : nullptr;
}

BVCallbackPtr BVObject::callbackSend(const BVAction& action, const BVObjectPtr& data)
{
    auto* bus = BVEventManager::manager();
    return bus ? bus->callbackSend(self(), action, data) : nullptr;
}

BVEventSchedulePtr BVObject::eventSchedule(const std::optional<std::string>& name, int64_t count, int64_t period,
                                           int64_t delay, const BVObjectPtr& data)
{
    auto* bus = BVEventManager::manager();
    if (!bus)
        return nullptr;
    auto me = self();
    if (!me) {
        logErr("eventSchedule: owner is not held by a shared pointer");
        return nullptr;
    }
    return bus->eventSchedule(me, name, count, period, delay, data);
}

bool BVObject::eventUnschedule(const std::string& name)
{
    auto* bus = BVEventManager::manager();
    return bus ? bus->eventUnschedule(weak_from_this(), name) : false;
}

bool BVObject::eventUnscheduleAll()
{
    auto* bus = BVEventManager::manager();
    // Unlike eventUnsignAll(), this gives false without a bus.
    return bus ? bus->eventUnscheduleAll(weak_from_this()) > 0 : false;
}

bool BVObject::eventIsSchedule(const std::string& name)
{
    auto* bus = BVEventManager::manager();
    // Asks by name alone and passes no owner, unlike eventUnschedule().
    return bus ? bus->eventScheduled(name) : false;
}

BVEventSchedulePtr BVObject::eventScheduleGlobal(const std::string& name, int64_t count, int64_t period,
                                                 int64_t delay, const BVObjectPtr& data)
{
    auto* bus = BVEventManager::manager();
    if (!bus)
        return nullptr;
    // A schedule already running under this name is returned as it is, and the count, period,
    // delay and data given here are ignored. To change them, unschedule the name first.
    if (auto existing = bus->schedule(name))
        return existing;
    return bus->eventSchedule(nullptr, name, count, period, delay, data);
}

bool BVObject::eventUnscheduleGlobal(const std::string& name)
{
    auto* bus = BVEventManager::manager();
    // No sender: the bus itself is the owner.
    return bus ? bus->eventUnschedule(std::weak_ptr<BVObject>{}, name) : false;
}

// ---- Log helpers

void BVObject::logMsg(const std::string& log) const
{
    // The unique name goes with each text, so entries from two objects of one class can be told
    // apart.
    BVCommon::logText(m_uniqueName, log, {});
}

void BVObject::logMsg(const std::string& log, const std::string& color) const
{
    BVCommon::logText(m_uniqueName, log, color);
}

void BVObject::logWrn(const std::string& log) const
{
    // Only the colour differs from a plain message; the overload below lets the caller choose it.
    BVCommon::logText(m_uniqueName, log, "yellow");
}

void BVObject::logWrn(const std::string& log, const std::string& color) const
{
    BVCommon::logText(m_uniqueName, log, color);
}

void BVObject::logErr(const std::string& log) const
{
    BVCommon::logText(m_uniqueName, log, "red");
}

void BVObject::logErr(const std::string& log, const std::string& color) const
{
    BVCommon::logText(m_uniqueName, log, color);
}

} // namespace BV::Common
