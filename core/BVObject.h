#pragma once
// BVObject: the base of every non-view object: class name, unique id and name, the
// create/destroy life cycle, and thin helpers over this client's event bus and log.
//
// Objects are held by std::shared_ptr (make them with std::make_shared); the bus keeps
// receivers and owners weakly, so an object that is gone is never called. destroy() is
// the life-cycle step: it removes the object's subscriptions and schedules. Use on the
// client's main thread; only construction (the id counter) is safe on any thread.

#include "core/BVHandler.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace BV::Common {

class BVCallback;
class BVEventSchedule;
class BVEventManager;
using BVCallbackPtr = std::shared_ptr<BVCallback>;
using BVEventSchedulePtr = std::shared_ptr<BVEventSchedule>;

// Identity of two objects by their shared ownership, valid after either is gone.
bool sameObject(const std::weak_ptr<BVObject>& a, const std::weak_ptr<BVObject>& b);

class BVObject : public std::enable_shared_from_this<BVObject> {
public:
    explicit BVObject(const char* className = "BVObject");
    virtual ~BVObject() = default;
    BVObject(const BVObject&) = delete;
    BVObject& operator=(const BVObject&) = delete;

    const std::string& className() const { return m_className; }
    int32_t uniqueId() const { return m_uniqueId; }
    const std::string& uniqueName() const { return m_uniqueName; }
    static int32_t useNextId();
    // Test seam: the next id drawn is value + 1 (with the wrap rule applied).
    static void setNextIdForTest(int32_t value);

    // ---- Life cycle
    virtual bool create();
    virtual bool create(bool createEnable, bool recreateEnble);
    virtual bool onCreate() { return true; }
    virtual void destroy();
    virtual void onDestroy() {}
    bool isCreate() const { return m_create; }
    bool isDestroy() const { return m_destroy; }

    std::string localizable(const std::string& name) const;
    std::string localizable(const std::string& name, const std::string& empty) const;
    std::string uniqueEvent(const std::string& name) const;

    // ---- Event helpers (over this client's bus; without a bus they return the fixed result)
    template <class T>
    bool eventSign(const std::string& name, void (T::*action)(const BVEventPtr&))
    {
        return eventSign(name, BVAction::of(action));
    }
    template <class T>
    bool eventUnsign(const std::string& name, void (T::*action)(const BVEventPtr&))
    {
        return eventUnsign(name, BVAction::of(action));
    }
    template <class T>
    BVCallbackPtr callbackDelay(void (T::*action)(const BVEventPtr&), const BVObjectPtr& data)
    {
        return callbackDelay(BVAction::of(action), data);
    }
    template <class T>
    BVCallbackPtr callbackSend(void (T::*action)(const BVEventPtr&), const BVObjectPtr& data)
    {
        return callbackSend(BVAction::of(action), data);
    }
    bool eventSign(const std::string& name, const BVAction& action);
    bool eventUnsign(const std::string& name, const BVAction& action);
    bool eventUnsignAll();
    bool eventIsSign(const std::string& name);
    BVEventPtr eventSend(const std::string& name, const BVObjectPtr& data = nullptr, int64_t error = 0);
    BVEventPtr eventDelay(const std::string& name, const BVObjectPtr& data = nullptr, int64_t error = 0);
    BVCallbackPtr callbackDelay(const BVAction& action, const BVObjectPtr& data);
    BVCallbackPtr callbackSend(const BVAction& action, const BVObjectPtr& data);
    BVEventSchedulePtr eventSchedule(const std::optional<std::string>& name, int64_t count, int64_t period,
                                     int64_t delay, const BVObjectPtr& data = nullptr);
    bool eventUnschedule(const std::string& name);
    bool eventUnscheduleAll();
    bool eventIsSchedule(const std::string& name);
    BVEventSchedulePtr eventScheduleGlobal(const std::string& name, int64_t count, int64_t period,
                                           int64_t delay, const BVObjectPtr& data = nullptr);
    bool eventUnscheduleGlobal(const std::string& name);

    // ---- Log helpers
    void logMsg(const std::string& log) const;
    void logMsg(const std::string& log, const std::string& color) const;
    void logWrn(const std::string& log) const;
    void logWrn(const std::string& log, const std::string& color) const;
    void logErr(const std::string& log) const;
    void logErr(const std::string& log, const std::string& color) const;

protected:
    // A shared pointer to this object, or null when it is not held by one.
    BVObjectPtr self() { return weak_from_this().lock(); }

private:
    std::string m_className;
    int32_t m_uniqueId;
    std::string m_uniqueName;
    bool m_create = false;
    bool m_destroy = false;
};

} // namespace BV::Common
