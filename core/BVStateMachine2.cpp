#include "core/BVStateMachine2.h"
#include "core/BVStateMachine2Script.h"

#include "core/BVError.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace BV::Common {

namespace {

// Numbers the machines of the process, so generated event and timer names never clash.
std::atomic<int32_t> g_stateMachineId{0};

// A condition timer or the path timer ran out.
constexpr int64_t kErrorTimeout = BVError::errorStateMachineTimeout;

} // namespace

BVStateMachine2::BVStateMachine2(std::string name)
    : BVObject("BVStateMachine2"), m_name(std::move(name)), m_number(++g_stateMachineId)
{
    reset();
}

BVStateMachine2::~BVStateMachine2()
{
    // The bus would skip our handlers and our schedules once we are gone; removing them
    // keeps its tables clean.
    disarmAll();
}

// ---- Lookups and names

BVStatePtr BVStateMachine2::findState(const std::string& name) const
{
    for (const auto& s : m_statesLibrary)
        if (s->m_name == name)
            return s;
    return nullptr;
}

BVConditionPtr BVStateMachine2::findCondition(const std::string& name) const
{
    for (const auto& c : m_conditionsLibrary)
        if (c->m_name == name)
            return c;
    return nullptr;
}

BVPathPtr BVStateMachine2::findPath(const std::string& name) const
{
    for (const auto& p : m_pathsLibrary)
        if (p->m_name == name)
            return p;
    return nullptr;
}

BVConditionPtr BVStateMachine2::runCopy(const std::string& condition) const
{
    if (!m_stateDefault || !m_pathCurrent || !findCondition(condition))
        return nullptr;
    for (const auto& step : m_conditionsPathCurrent)
        for (const auto& c : step)
            if (c->m_name == condition)
                return c;
    return nullptr;
}

bool BVStateMachine2::isRunCopy(const BVConditionPtr& copy) const
{
    if (!copy)
        return false;
    for (const auto& step : m_conditionsPathCurrent)
        for (const auto& c : step)
            if (c == copy)
                return true;
    return false;
}

std::string BVStateMachine2::generated(const std::string& name, const char* suffix) const
{
    return m_name + "_" + std::to_string(m_number) + "_" + name + suffix;
}

BVStateMachine2::Name BVStateMachine2::eventName(const Name& given, const std::string& name,
                                                 const char* suffix) const
{
    if (!given)
        return std::nullopt;
    if (given->empty())
        return generated(name, suffix);
    return given;
}

// ---- States

bool BVStateMachine2::stateDefault(const std::string& defaultState)
{
    if (findState(defaultState))
        return false;
    auto s = std::make_shared<BVState>(defaultState);
    m_statesLibrary.push_back(s);
    m_stateDefault = s;
    m_stateCurrent = s;
    m_historyStatePrev = defaultState;
    return true;
}

BVStateMachine2::Name BVStateMachine2::stateDefault() const
{
    if (!m_stateDefault)
        return std::nullopt;
    return m_stateDefault->m_name;
}

bool BVStateMachine2::stateNew(const std::string& state)
{
    if (!m_stateDefault || findState(state))
        return false;
    m_statesLibrary.push_back(std::make_shared<BVState>(state));
    return true;
}

bool BVStateMachine2::stateExist(const std::string& state) const
{
    return findState(state) != nullptr;
}

bool BVStateMachine2::stateContext(const std::string& state, const BVObjectPtr& context)
{
    auto s = m_stateDefault ? findState(state) : nullptr;
    if (!s)
        return false;
    s->m_context = context;
    return true;
}

BVObjectPtr BVStateMachine2::stateContext(const std::string& state) const
{
    auto s = m_stateDefault ? findState(state) : nullptr;
    return s ? s->m_context : nullptr;
}

BVStateMachine2::Names BVStateMachine2::statePaths(const std::string& state) const
{
    auto s = m_stateDefault ? findState(state) : nullptr;
    if (!s)
        return std::nullopt;
    std::vector<std::string> names;
    for (const auto& p : m_pathsLibrary)
        if (p->stateTo(s))
            names.push_back(p->m_name);
    return names;
}

// ---- Conditions

bool BVStateMachine2::addCondition(const std::string& condition, const Name& event, std::optional<int64_t> timeout,
                                   const BVObjectPtr& receiver, const BVAction& method)
{
    if (findCondition(condition))
        return false;
    auto c = std::make_shared<BVCondition>(condition);
    c->m_event = eventName(event, condition, "");
    if (timeout) {
        c->m_timeOut = *timeout;
        c->m_timeOutSource = BVConditionTimeoutSourceConstructor;
    } else {
        c->m_timeOut = m_timeOut;
        c->m_timeOutSource = BVConditionTimeoutSourceDefault;
    }
    c->m_timers = std::make_shared<const BVCondition::Timers>(
        BVCondition::Timers{generated(condition, "_condition_timeout"), generated(condition, "_condition_delay1"),
                            generated(condition, "_condition_delay2")});
    m_conditionsLibrary.push_back(c);
    if (receiver && method && c->m_event)
        if (auto* bus = BVEventManager::manager())
            bus->eventSign(receiver, *c->m_event, method);
    return true;
}

bool BVStateMachine2::conditionNew(const std::string& condition, const Name& eventName, int64_t timeout)
{
    return addCondition(condition, eventName, timeout, nullptr, {});
}

bool BVStateMachine2::conditionNew(const std::string& condition, const Name& eventName)
{
    return addCondition(condition, eventName, std::nullopt, nullptr, {});
}

bool BVStateMachine2::conditionNew(const std::string& condition, int64_t timeout)
{
    return addCondition(condition, std::string(), timeout, nullptr, {});
}

bool BVStateMachine2::conditionNew(const std::string& condition)
{
    return addCondition(condition, std::string(), std::nullopt, nullptr, {});
}

bool BVStateMachine2::conditionNew(const std::string& condition, const Name& eventName, const BVObjectPtr& receiver,
                                   const BVAction& method, int64_t timeout)
{
    return addCondition(condition, eventName, timeout, receiver, method);
}

bool BVStateMachine2::conditionNew(const std::string& condition, const Name& eventName, const BVObjectPtr& receiver,
                                   const BVAction& method)
{
    return addCondition(condition, eventName, std::nullopt, receiver, method);
}

bool BVStateMachine2::conditionNew(const std::string& condition, const BVObjectPtr& receiver, const BVAction& method,
                                   int64_t timeout)
{
    return addCondition(condition, std::string(), timeout, receiver, method);
}

bool BVStateMachine2::conditionNew(const std::string& condition, const BVObjectPtr& receiver, const BVAction& method)
{
    return addCondition(condition, std::string(), std::nullopt, receiver, method);
}

bool BVStateMachine2::conditionExist(const std::string& condition) const
{
    return findCondition(condition) != nullptr;
}

BVStateMachine2::Name BVStateMachine2::conditionEvent(const std::string& condition) const
{
    auto c = findCondition(condition);
    return c ? c->m_event : std::nullopt;
}

bool BVStateMachine2::conditionContext(const std::string& condition, const BVObjectPtr& context)
{
    auto c = findCondition(condition);
    if (!c)
        return false;
    c->m_context = context;
    return true;
}

BVObjectPtr BVStateMachine2::conditionContext(const std::string& condition) const
{
    auto c = findCondition(condition);
    return c ? c->m_context : nullptr;
}

// ---- Paths

BVPathPtr BVStateMachine2::addPath(const std::string& path, const Name& conditions, const Name& eventBegin,
                                   const Name& eventEnd, std::optional<int64_t> timeout)
{
    if (!m_stateDefault || findPath(path))
        return nullptr;
    std::vector<std::vector<BVConditionPtr>> steps;
    int64_t sum = 0;
    if (conditions && !parseScript(path, *conditions, steps, sum))
        return nullptr;
    auto p = std::make_shared<BVPath>(path);
    p->m_eventBegin = eventName(eventBegin, path, "_begin");
    p->m_eventEnd = eventName(eventEnd, path, "_end");
    p->m_conditionsLibrary = std::move(steps);
    if (timeout) {
        p->m_timeOut = *timeout;
        p->m_timeOutSource = BVPathTimeoutSourceConstructor;
    } else if (conditions) {
        p->m_timeOut = sum;
        p->m_timeOutSource = BVPathTimeoutSourceConstructor;
    } else {
        p->m_timeOut = m_timeOut;
        p->m_timeOutSource = BVPathTimeoutSourceDefault;
    }
    p->m_timerName = generated(path, "_path_timeout");
    m_pathsLibrary.push_back(p);
    return p;
}

void BVStateMachine2::signPath(const BVPathPtr& path, const BVObjectPtr& receiverBegin, const BVAction& methodBegin,
                               const BVObjectPtr& receiverEnd, const BVAction& methodEnd)
{
    auto* bus = BVEventManager::manager();
    if (!bus || !path)
        return;
    if (path->m_eventBegin && receiverBegin && methodBegin)
        bus->eventSign(receiverBegin, *path->m_eventBegin, methodBegin);
    if (path->m_eventEnd && receiverEnd && methodEnd)
        bus->eventSign(receiverEnd, *path->m_eventEnd, methodEnd);
}

bool BVStateMachine2::pathNew(const std::string& path, const Name& conditions, const Name& eventBegin,
                              const Name& eventEnd, int64_t timeout)
{
    return addPath(path, conditions, eventBegin, eventEnd, timeout) != nullptr;
}

bool BVStateMachine2::pathNew(const std::string& path, const Name& conditions, const Name& eventBegin,
                              const Name& eventEnd)
{
    return addPath(path, conditions, eventBegin, eventEnd, std::nullopt) != nullptr;
}

bool BVStateMachine2::pathNew(const std::string& path, const Name& conditions, int64_t timeout)
{
    return addPath(path, conditions, std::string(), std::string(), timeout) != nullptr;
}

bool BVStateMachine2::pathNew(const std::string& path, const Name& conditions)
{
    return addPath(path, conditions, std::string(), std::string(), std::nullopt) != nullptr;
}

bool BVStateMachine2::pathNew(const std::string& path, const Name& conditions, const Name& eventBegin,
                              const Name& eventEnd, const BVObjectPtr& receiverBegin, const BVAction& methodBegin,
                              const BVObjectPtr& receiverEnd, const BVAction& methodEnd, int64_t timeout)
{
    auto p = addPath(path, conditions, eventBegin, eventEnd, timeout);
    signPath(p, receiverBegin, methodBegin, receiverEnd, methodEnd);
    return p != nullptr;
}

bool BVStateMachine2::pathNew(const std::string& path, const Name& conditions, const Name& eventBegin,
                              const Name& eventEnd, const BVObjectPtr& receiverBegin, const BVAction& methodBegin,
                              const BVObjectPtr& receiverEnd, const BVAction& methodEnd)
{
    auto p = addPath(path, conditions, eventBegin, eventEnd, std::nullopt);
    signPath(p, receiverBegin, methodBegin, receiverEnd, methodEnd);
    return p != nullptr;
}

bool BVStateMachine2::pathNew(const std::string& path, const Name& conditions, const BVObjectPtr& receiverBegin,
                              const BVAction& methodBegin, const BVObjectPtr& receiverEnd, const BVAction& methodEnd,
                              int64_t timeout)
{
    auto p = addPath(path, conditions, std::string(), std::string(), timeout);
    signPath(p, receiverBegin, methodBegin, receiverEnd, methodEnd);
    return p != nullptr;
}

bool BVStateMachine2::pathNew(const std::string& path, const Name& conditions, const BVObjectPtr& receiverBegin,
                              const BVAction& methodBegin, const BVObjectPtr& receiverEnd, const BVAction& methodEnd)
{
    auto p = addPath(path, conditions, std::string(), std::string(), std::nullopt);
    signPath(p, receiverBegin, methodBegin, receiverEnd, methodEnd);
    return p != nullptr;
}

bool BVStateMachine2::pathAdd(const std::string& path, const std::string& state1, const std::string& state2)
{
    if (!m_stateDefault)
        return false;
    auto p = findPath(path);
    auto from = findState(state1);
    auto to = findState(state2);
    if (!p || !from || !to || p->stateTo(from))
        return false;
    p->m_statesLibrary.emplace_back(from, to);
    return true;
}

bool BVStateMachine2::pathExist(const std::string& path) const
{
    return findPath(path) != nullptr;
}

BVStateMachine2::Name BVStateMachine2::pathEventBegin(const std::string& path) const
{
    auto p = m_stateDefault ? findPath(path) : nullptr;
    return p ? p->m_eventBegin : std::nullopt;
}

BVStateMachine2::Name BVStateMachine2::pathEventEnd(const std::string& path) const
{
    auto p = m_stateDefault ? findPath(path) : nullptr;
    return p ? p->m_eventEnd : std::nullopt;
}

bool BVStateMachine2::pathContext(const std::string& path, const BVObjectPtr& context)
{
    auto p = findPath(path);
    if (!p)
        return false;
    p->m_context = context;
    return true;
}

BVObjectPtr BVStateMachine2::pathContext(const std::string& path) const
{
    auto p = findPath(path);
    return p ? p->m_context : nullptr;
}

BVStateMachine2::Names BVStateMachine2::pathConditions(const std::string& path) const
{
    auto p = findPath(path);
    if (!p)
        return std::nullopt;
    std::vector<std::string> names;
    for (const auto& step : p->m_conditionsLibrary)
        for (const auto& c : step)
            names.push_back(c->m_name);
    return names;
}

BVStateMachine2::Name BVStateMachine2::pathStateTo(const std::string& path, const std::string& stateFrom) const
{
    if (!m_stateDefault)
        return std::nullopt;
    auto p = findPath(path);
    auto from = findState(stateFrom);
    auto to = p && from ? p->stateTo(from) : nullptr;
    return to ? Name(to->m_name) : std::nullopt;
}

BVStateMachine2::Names BVStateMachine2::pathStatesFrom(const std::string& path, const std::string& stateTo) const
{
    if (!m_stateDefault)
        return std::nullopt;
    auto p = findPath(path);
    auto to = findState(stateTo);
    if (!p || !to)
        return std::nullopt;
    std::vector<std::string> names;
    for (const auto& [start, target] : p->m_statesLibrary)
        if (target == to)
            names.push_back(start->m_name);
    if (names.empty())
        return std::nullopt;
    return names;
}

BVStateMachine2::Name BVStateMachine2::pathName(const std::string& stateFrom, const std::string& stateTo) const
{
    auto from = findState(stateFrom);
    auto to = findState(stateTo);
    if (!from || !to)
        return std::nullopt;
    for (const auto& p : m_pathsLibrary)
        if (p->stateTo(from) == to)
            return p->m_name;
    return std::nullopt;
}

// ---- Defaults

bool BVStateMachine2::defaultTimeout(int64_t timeout)
{
    m_timeOut = timeout;
    for (auto& c : m_conditionsLibrary)
        if (c->m_timeOutSource == BVConditionTimeoutSourceDefault)
            c->m_timeOut = timeout;
    for (auto& p : m_pathsLibrary) {
        if (p->m_timeOutSource == BVPathTimeoutSourceDefault)
            p->m_timeOut = timeout;
        for (auto& step : p->m_conditionsLibrary)
            for (auto& c : step)
                if (c->m_timeOutSource == BVConditionTimeoutSourceDefault)
                    c->m_timeOut = timeout;
    }
    return true;
}

// ---- Timers

const BVAction& BVStateMachine2::handler(TimerKind kind)
{
    static const BVAction condition = BVAction::of(&BVStateMachine2::onConditionTimeout);
    static const BVAction wait = BVAction::of(&BVStateMachine2::onConditionWait);
    static const BVAction path = BVAction::of(&BVStateMachine2::onPathTimeout);
    switch (kind) {
    case TimerKind::condition:
        return condition;
    case TimerKind::wait:
        return wait;
    case TimerKind::path:
        break;
    }
    return path;
}

void BVStateMachine2::arm(const std::string& name, TimerKind kind, int64_t delay, const BVObjectPtr& data)
{
    if (!BVEventManager::manager())
        return;
    if (!eventSign(name, handler(kind)))
        return;
    if (!eventSchedule(name, 1, delay, delay, data)) {
        eventUnsign(name, handler(kind));
        logErr("timer '" + name + "' is held by another owner");
        return;
    }
    auto it = std::find_if(m_armed.begin(), m_armed.end(), [&](const Armed& a) { return a.name == name; });
    if (it == m_armed.end())
        m_armed.push_back({name, kind});
}

void BVStateMachine2::disarm(const std::string& name)
{
    auto it = std::find_if(m_armed.begin(), m_armed.end(), [&](const Armed& a) { return a.name == name; });
    if (it == m_armed.end())
        return;
    auto kind = it->kind;
    m_armed.erase(it);
    eventUnsign(name, handler(kind));
    eventUnschedule(name);
}

void BVStateMachine2::disarmCondition(const BVConditionPtr& copy)
{
    if (m_armed.empty() || !copy->m_timers)
        return;
    disarm(copy->m_timers->timeout);
    disarm(copy->m_timers->delay1);
    disarm(copy->m_timers->delay2);
}

void BVStateMachine2::disarmAll()
{
    auto armed = std::move(m_armed);
    m_armed.clear();
    for (const auto& a : armed) {
        eventUnsign(a.name, handler(a.kind));
        eventUnschedule(a.name);
    }
}

void BVStateMachine2::spent(const BVEventPtr& e)
{
    disarm(e->m_name);
    // The one-shot schedule has fired its last; drop the event's link back to it, or a
    // schedule of the same name armed from this very handler (a retry's wait, a path
    // begun again from its end event) would leave the old pair holding each other.
    e->m_info.reset();
}

void BVStateMachine2::onConditionTimeout(const BVEventPtr& e)
{
    if (!e)
        return;
    spent(e);
    auto copy = std::dynamic_pointer_cast<BVCondition>(e->m_data);
    if (!isRunCopy(copy) ||
        (copy->m_status != BVConditionStatusRun && copy->m_status != BVConditionStatusWork))
        return;
    disarmCondition(copy);
    copy->m_status = BVConditionStatusTimeout;
    // The path's end carries only the code: this line tells which step it was.
    logErr("timeout " + std::to_string(kErrorTimeout) + ": condition '" + copy->m_name + "' of path '" +
           (m_pathCurrent ? m_pathCurrent->m_name : std::string()) + "' ran out of its " +
           std::to_string(copy->m_timeOut) + " ms (attempt " + std::to_string(copy->m_attemptsCurrent) + ")");
    failPath(kErrorTimeout, copy->m_name);
}

void BVStateMachine2::onConditionWait(const BVEventPtr& e)
{
    if (!e)
        return;
    spent(e);
    auto copy = std::dynamic_pointer_cast<BVCondition>(e->m_data);
    if (!isRunCopy(copy) || !copy->m_event)
        return;
    eventSend(*copy->m_event, copy->m_context);
}

void BVStateMachine2::onPathTimeout(const BVEventPtr& e)
{
    if (!e)
        return;
    spent(e);
    if (!m_pathCurrent || e->m_data != m_pathCurrent)
        return;
    logErr("timeout " + std::to_string(kErrorTimeout) + ": path '" + m_pathCurrent->m_name + "' ran out of its " +
           std::to_string(m_pathCurrent->m_timeOut) + " ms in condition '" + conditionCurrent().value_or("none") +
           "'");
    failPath(kErrorTimeout, std::nullopt);
}

// ---- Running

void BVStateMachine2::startRun(const BVPathPtr& path)
{
    ++m_runSerial;
    m_pathCurrent = path;
    m_conditionIndexCurrent = 0;
    m_conditionsPathCurrent.clear();
    m_conditionsPathCurrent.reserve(path->m_conditionsLibrary.size());
    for (const auto& step : path->m_conditionsLibrary) {
        std::vector<BVConditionPtr> copies;
        copies.reserve(step.size());
        for (const auto& c : step)
            copies.push_back(c->copy());
        m_conditionsPathCurrent.push_back(std::move(copies));
    }
    if (path->m_timeOut >= 0)
        arm(path->m_timerName, TimerKind::path, path->m_timeOut, path);
}

bool BVStateMachine2::beginRun(const BVPathPtr& path, const BVObjectPtr& context)
{
    auto target = path->stateTo(m_stateCurrent);
    path->m_context = context;
    m_historyStateFrom = m_stateCurrent->m_name;
    m_historyStateTo = target->m_name;
    m_historyStateFailed.reset();
    m_historyConditionFailed.reset();
    m_historyConditionError = 0;
    m_historyPathFailed.reset();
    startRun(path);
    if (path->m_eventBegin) {
        auto serial = m_runSerial;
        eventSend(*path->m_eventBegin, context);
        if (serial != m_runSerial)
            return true;
    }
    return stepProcedure(nullptr);
}

bool BVStateMachine2::stepAllDone(size_t index) const
{
    if (index >= m_conditionsPathCurrent.size())
        return false;
    const auto& step = m_conditionsPathCurrent[index];
    return std::all_of(step.begin(), step.end(),
                       [](const BVConditionPtr& c) { return c->m_status == BVConditionStatusDone; });
}

bool BVStateMachine2::stepProcedure(const BVConditionPtr& reported)
{
    if (!m_pathCurrent)
        return true;
    if (m_conditionsPathCurrent.empty()) {
        endPath();
        return true;
    }
    size_t index = static_cast<size_t>(m_conditionIndexCurrent);
    size_t last = m_conditionsPathCurrent.size() - 1;
    if (index >= last && stepAllDone(last)) {
        endPath();
        return true;
    }
    if (index > last)
        return true;

    // A copy counts only when it is seen Done during this walk: a report made from inside
    // an event sent here advances the step through its own call, exactly once.
    auto serial = m_runSerial;
    auto copies = m_conditionsPathCurrent[index];
    bool allDone = true;
    bool reportedDone = false;
    for (const auto& c : copies) {
        if (c->m_status == BVConditionStatusNone) {
            allDone = false;
            c->m_context = m_pathCurrent->m_context;
            runCondition(c);
            // The owner ended, failed or replaced the run from inside its event.
            if (serial != m_runSerial)
                return true;
        } else if (c->m_status == BVConditionStatusDone) {
            if (c == reported)
                reportedDone = true;
        } else {
            allDone = false;
        }
    }
    if (reported && !reportedDone)
        return false;
    if (allDone) {
        m_conditionIndexCurrent = static_cast<int32_t>(index + 1);
        return stepProcedure(nullptr);
    }
    if (m_pathCurrent && stepAllDone(last))
        endPath();
    return true;
}

void BVStateMachine2::runCondition(const BVConditionPtr& copy)
{
    copy->m_status = BVConditionStatusRun;
    bool first = false;
    if (copy->m_attemptsCurrent == 0) {
        copy->m_attemptsCurrent = 1;
        first = true;
    }
    // Armed once per run: at the first attempt, or at the first rerun of a copy that a
    // resume put straight into Work.
    if (!copy->m_timerArmed && copy->m_timeOut >= 0) {
        copy->m_timerArmed = true;
        arm(copy->m_timers->timeout, TimerKind::condition, copy->m_timeOut, copy);
    }
    if (!copy->m_event)
        return;
    int64_t wait = first ? copy->m_delay1 : copy->m_delay2;
    if (wait < 1)
        eventSend(*copy->m_event, copy->m_context);
    else
        arm(first ? copy->m_timers->delay1 : copy->m_timers->delay2, TimerKind::wait, wait, copy);
}

void BVStateMachine2::dropRun()
{
    disarmAll();
    m_conditionsPathCurrent.clear();
    m_conditionIndexCurrent = 0;
    if (m_pathCurrent)
        m_pathCurrent->m_context = nullptr;
    m_pathCurrent = nullptr;
    ++m_runSerial;
}

void BVStateMachine2::endPath()
{
    auto path = m_pathCurrent;
    if (!path)
        return;
    auto target = path->stateTo(m_stateCurrent);
    m_historyStateFrom = m_stateCurrent->m_name;
    m_historyStateTo = target ? Name(target->m_name) : std::nullopt;
    m_historyStatePrev = m_stateCurrent->m_name;
    m_historyStateFailed.reset();
    m_historyConditionFailed.reset();
    m_historyConditionError = 0;
    m_historyPathPrev = path->m_name;
    m_historyPathFailed.reset();
    if (target)
        m_stateCurrent = target;
    auto context = path->m_context;
    dropRun();
    if (path->m_eventEnd)
        eventSend(*path->m_eventEnd, context, 0);
}

void BVStateMachine2::failPath(int64_t error, const Name& condition)
{
    auto path = m_pathCurrent;
    if (!path)
        return;
    auto target = path->stateTo(m_stateCurrent);
    m_historyStateFrom = m_stateCurrent->m_name;
    m_historyStateTo = target ? Name(target->m_name) : std::nullopt;
    m_historyStateFailed = m_stateCurrent->m_name;
    m_historyConditionFailed = condition;
    m_historyConditionError = error;
    m_historyPathPrev = path->m_name;
    m_historyPathFailed = path->m_name;
    auto context = path->m_context;
    dropRun();
    if (path->m_eventEnd)
        eventSend(*path->m_eventEnd, context, error);
}

bool BVStateMachine2::pathBegin(const std::string& path)
{
    return pathBegin(path, nullptr);
}

bool BVStateMachine2::pathBegin(const std::string& path, const BVObjectPtr& context)
{
    if (!m_stateDefault || m_pathCurrent || !m_stateCurrent)
        return false;
    auto p = findPath(path);
    if (!p || !p->stateTo(m_stateCurrent))
        return false;
    return beginRun(p, context);
}

bool BVStateMachine2::conditionWork(const std::string& condition)
{
    auto c = runCopy(condition);
    if (!c || c->m_status != BVConditionStatusRun)
        return false;
    c->m_status = BVConditionStatusWork;
    return true;
}

bool BVStateMachine2::conditionDone(const std::string& condition)
{
    auto c = runCopy(condition);
    if (!c || c->m_status != BVConditionStatusWork)
        return false;
    disarmCondition(c);
    c->m_status = BVConditionStatusDone;
    return stepProcedure(c);
}

bool BVStateMachine2::conditionFail(const std::string& condition, int32_t error)
{
    return conditionFail(condition, error, false);
}

bool BVStateMachine2::conditionFail(const std::string& condition, int32_t error, bool end)
{
    auto c = runCopy(condition);
    if (!c || c->m_status != BVConditionStatusWork)
        return false;
    if (c->m_attemptsCurrent < std::numeric_limits<int32_t>::max())
        c->m_attemptsCurrent += 1;
    if (!end && c->m_attemptsCurrent <= c->m_attempts) {
        // The condition timer keeps running from the first attempt.
        c->m_status = BVConditionStatusNone;
        stepProcedure(nullptr);
        return true;
    }
    disarmCondition(c);
    c->m_status = BVConditionStatusFail;
    failPath(error, c->m_name);
    return true;
}

bool BVStateMachine2::pathFail(int64_t error)
{
    if (!m_stateDefault || !m_pathCurrent)
        return false;
    failPath(error, std::nullopt);
    return true;
}

bool BVStateMachine2::pathFail(const std::string& path, int64_t error)
{
    if (!m_stateDefault || !m_pathCurrent)
        return false;
    auto p = findPath(path);
    if (!p || p != m_pathCurrent)
        return false;
    failPath(error, std::nullopt);
    return true;
}

// ---- Direct control

void BVStateMachine2::writeHistoryForced(const BVStatePtr& next)
{
    m_historyStateFrom = m_stateCurrent ? Name(m_stateCurrent->m_name) : std::nullopt;
    m_historyStateTo = next->m_name;
    m_historyStatePrev = m_historyStateFrom;
    m_historyStateFailed.reset();
    m_historyConditionFailed.reset();
    m_historyConditionError = 0;
    m_historyPathPrev.reset();
    m_historyPathFailed.reset();
}

bool BVStateMachine2::stateCurrent(const std::string& state)
{
    auto s = m_stateDefault ? findState(state) : nullptr;
    if (!s)
        return false;
    writeHistoryForced(s);
    m_stateCurrent = s;
    dropRun();
    return true;
}

bool BVStateMachine2::current(const std::string& state, const std::string& path, const Name& conditions)
{
    if (!m_stateDefault)
        return false;
    auto s = findState(state);
    auto p = findPath(path);
    if (!s || !p || !p->stateTo(s))
        return false;

    auto stepOf = [&](const std::string& name) -> int64_t {
        for (size_t i = 0; i < p->m_conditionsLibrary.size(); ++i)
            for (const auto& c : p->m_conditionsLibrary[i])
                if (c->m_name == name)
                    return static_cast<int64_t>(i);
        return -1;
    };
    std::vector<std::string> listed;
    int64_t stepIndex = -1;
    if (conditions && !conditions->empty()) {
        listed = scriptSplit(*conditions, ',');
        for (const auto& name : listed) {
            int64_t at = findCondition(name) ? stepOf(name) : -1;
            if (at < 0 || (stepIndex >= 0 && at != stepIndex))
                return false;
            stepIndex = at;
        }
    }

    auto keep = p->m_context;
    dropRun();
    p->m_context = keep;
    startRun(p);
    if (stepIndex >= 0) {
        auto index = static_cast<size_t>(stepIndex);
        for (size_t i = 0; i < index; ++i)
            for (auto& c : m_conditionsPathCurrent[i])
                c->m_status = BVConditionStatusDone;
        for (auto& c : m_conditionsPathCurrent[index]) {
            bool isListed = std::find(listed.begin(), listed.end(), c->m_name) != listed.end();
            c->m_status = isListed ? BVConditionStatusWork : BVConditionStatusDone;
        }
        m_conditionIndexCurrent = static_cast<int32_t>(index);
    }
    writeHistoryForced(s);
    m_stateCurrent = s;
    return stepProcedure(nullptr);
}

void BVStateMachine2::clear()
{
    dropRun();
}

void BVStateMachine2::reset()
{
    dropRun();
    m_statesLibrary.clear();
    m_conditionsLibrary.clear();
    m_pathsLibrary.clear();
    m_timeOut = -1;
    m_stateDefault = nullptr;
    m_stateCurrent = nullptr;
    m_historyStateFrom.reset();
    m_historyStateTo.reset();
    m_historyStatePrev.reset();
    m_historyStateFailed.reset();
    m_historyConditionFailed.reset();
    m_historyConditionError = 0;
    m_historyPathPrev.reset();
    m_historyPathFailed.reset();
}

bool BVStateMachine2::pathBeginToDefault()
{
    if (!m_stateDefault || m_pathCurrent || !m_stateCurrent)
        return false;
    // A one-off path without steps or timer, known to no library.
    auto p = std::make_shared<BVPath>("ptDefault");
    p->m_statesLibrary.emplace_back(m_stateCurrent, m_stateDefault);
    p->m_eventBegin = generated(p->m_name, "_begin");
    p->m_eventEnd = generated(p->m_name, "_end");
    p->m_timeOut = -1;
    p->m_timeOutSource = BVPathTimeoutSourceConstructor;
    p->m_timerName = generated(p->m_name, "_path_timeout");
    return beginRun(p, nullptr);
}

void BVStateMachine2::print()
{
    auto text = [](const Name& n) { return n ? *n : std::string(); };
    auto truth = [](bool b) { return std::string(b ? "T" : "F"); };
    std::string out = "------------------------";
    auto line = [&](const std::string& s) { out += "\n" + s; };
    line("stateDefault = " + text(stateDefault()));
    line("stateCurrent = " + text(stateCurrent()));
    line("stateNext = " + text(stateNext()));
    if (auto cur = stateCurrent())
        line("stateIsDone = " + truth(stateIsDone(*cur)));
    line("historyStateFailed = " + text(historyStateFailed()));
    line("historyStateFrom = " + text(historyStateFrom()));
    line("historyStateTo = " + text(historyStateTo()));
    line("historyStatePrev = " + text(historyStatePrev()));
    for (const auto& c : m_conditionsLibrary)
        line("conditionIsRun = " + c->m_name + ", " + truth(conditionIsRun(c->m_name)));
    for (const auto& c : m_conditionsLibrary)
        line("conditionIsWork = " + c->m_name + ", " + truth(conditionIsWork(c->m_name)));
    for (const auto& c : m_conditionsLibrary)
        line("conditionIsDone = " + c->m_name + ", " + truth(conditionIsDone(c->m_name)));
    for (const auto& c : m_conditionsLibrary)
        line("conditionAttemptsCurrent = " + c->m_name + ", " + std::to_string(conditionAttemptsCurrent(c->m_name)));
    for (const auto& c : m_conditionsLibrary)
        line("conditionIsTimeout = " + c->m_name + ", " + truth(conditionIsTimeout(c->m_name)));
    line("historyConditionFailed = " + text(historyConditionFailed()));
    line("historyConditionError = " + std::to_string(historyConditionError()));
    line("historyConditionTimeout = " + text(historyConditionTimeout()));
    line("pathCurrent = " + text(pathCurrent()));
    if (auto cur = pathCurrent())
        line("pathIsRun = " + truth(pathIsRun(*cur)));
    line("historyPathPrev = " + text(historyPathPrev()));
    line("historyPathIsDone = " + truth(historyPathIsDone()));
    line("historyPathIsFailed = " + truth(historyPathIsFailed()));
    line("historyPathFailed = " + text(historyPathFailed()));
    line("historyPathIsTimeout = " + truth(historyPathIsTimeout()));
    line("historyPathError = " + std::to_string(historyPathError()));
    logMsg(out);
}

} // namespace BV::Common
