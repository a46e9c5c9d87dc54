// BVStateMachine2: what callers may ask of the running path, the current state and the
// last path's history.

#include "core/BVStateMachine2.h"

#include "core/BVCondition.h"
#include "core/BVError.h"

namespace BV::Common {

namespace {

// A condition timer or the path timer ran out.
constexpr int64_t kErrorTimeout = BVError::errorStateMachineTimeout;

} // namespace

// ---- Queries of the running path and the current state

BVStateMachine2::Name BVStateMachine2::stateCurrent() const
{
    if (!m_stateDefault || !m_stateCurrent)
        return std::nullopt;
    return m_stateCurrent->m_name;
}

bool BVStateMachine2::stateIsCurrent(const std::string& state) const
{
    auto s = m_stateDefault ? findState(state) : nullptr;
    return s && s == m_stateCurrent;
}

BVStateMachine2::Name BVStateMachine2::stateNext() const
{
    if (!m_stateDefault || !m_pathCurrent)
        return std::nullopt;
    auto to = m_pathCurrent->stateTo(m_stateCurrent);
    return to ? Name(to->m_name) : std::nullopt;
}

bool BVStateMachine2::stateIsNext(const std::string& state) const
{
    if (!m_stateDefault || !m_pathCurrent)
        return false;
    auto s = findState(state);
    return s && s == m_pathCurrent->stateTo(m_stateCurrent);
}

bool BVStateMachine2::stateIsDone(const std::string& state) const
{
    if (!m_stateDefault || !m_pathCurrent)
        return false;
    auto s = findState(state);
    return s && m_pathCurrent->stateTo(m_stateCurrent) == m_stateCurrent && s == m_stateCurrent;
}

BVStateMachine2::Name BVStateMachine2::pathCurrent() const
{
    if (!m_stateDefault || !m_pathCurrent)
        return std::nullopt;
    return m_pathCurrent->m_name;
}

bool BVStateMachine2::pathIsRun() const
{
    return m_stateDefault && m_pathCurrent;
}

bool BVStateMachine2::pathIsRun(const std::string& path) const
{
    if (!m_stateDefault || !m_pathCurrent)
        return false;
    auto p = findPath(path);
    return p && p == m_pathCurrent;
}

bool BVStateMachine2::conditionIsRun(const std::string& condition) const
{
    auto c = runCopy(condition);
    return c && c->m_status == BVConditionStatusRun;
}

bool BVStateMachine2::conditionIsWork(const std::string& condition) const
{
    auto c = runCopy(condition);
    return c && c->m_status == BVConditionStatusWork;
}

bool BVStateMachine2::conditionIsDone(const std::string& condition) const
{
    auto c = runCopy(condition);
    return c && c->m_status == BVConditionStatusDone;
}

bool BVStateMachine2::conditionIsTimeout(const std::string& condition) const
{
    auto c = runCopy(condition);
    return c && c->m_status == BVConditionStatusTimeout;
}

int32_t BVStateMachine2::conditionAttemptsCurrent(const std::string& condition) const
{
    auto c = runCopy(condition);
    return c ? c->m_attemptsCurrent : 0;
}

int32_t BVStateMachine2::conditionAttemptsLeft(const std::string& condition) const
{
    auto c = runCopy(condition);
    return c ? c->m_attempts - c->m_attemptsCurrent : 0;
}

BVStateMachine2::Name BVStateMachine2::conditionCurrent() const
{
    if (!m_stateDefault || !m_pathCurrent)
        return std::nullopt;
    auto index = static_cast<size_t>(m_conditionIndexCurrent);
    if (index >= m_conditionsPathCurrent.size())
        return std::nullopt;
    for (const auto& c : m_conditionsPathCurrent[index])
        if (c->m_status == BVConditionStatusRun || c->m_status == BVConditionStatusWork)
            return c->m_name;
    return std::nullopt;
}

bool BVStateMachine2::conditionIsRun() const
{
    return conditionCurrent().has_value();
}

// ---- History

namespace {
// History reads answer nothing before the machine has a default state.
BVStateMachine2::Name orNone(bool ready, const BVStateMachine2::Name& field)
{
    return ready ? field : std::nullopt;
}
} // namespace

BVStateMachine2::Name BVStateMachine2::historyStateFrom() const
{
    return orNone(m_stateDefault != nullptr, m_historyStateFrom);
}

BVStateMachine2::Name BVStateMachine2::historyStateTo() const
{
    return orNone(m_stateDefault != nullptr, m_historyStateTo);
}

BVStateMachine2::Name BVStateMachine2::historyStatePrev() const
{
    return orNone(m_stateDefault != nullptr, m_historyStatePrev);
}

BVStateMachine2::Name BVStateMachine2::historyStateFailed() const
{
    return orNone(m_stateDefault != nullptr, m_historyStateFailed);
}

BVStateMachine2::Name BVStateMachine2::historyConditionFailed() const
{
    return orNone(m_stateDefault != nullptr, m_historyConditionFailed);
}

BVStateMachine2::Name BVStateMachine2::historyPathPrev() const
{
    return orNone(m_stateDefault != nullptr, m_historyPathPrev);
}

BVStateMachine2::Name BVStateMachine2::historyPathFailed() const
{
    return orNone(m_stateDefault != nullptr, m_historyPathFailed);
}

int64_t BVStateMachine2::historyConditionError() const
{
    return m_stateDefault ? m_historyConditionError : 0;
}

int64_t BVStateMachine2::historyPathError() const
{
    return historyConditionError();
}

BVStateMachine2::Name BVStateMachine2::historyConditionTimeout() const
{
    if (!m_stateDefault || m_historyConditionError != kErrorTimeout)
        return std::nullopt;
    return m_historyConditionFailed;
}

bool BVStateMachine2::historyPathIsDone() const
{
    return m_stateDefault && !m_pathCurrent && !m_historyPathFailed;
}

bool BVStateMachine2::historyPathIsDone(const std::string& path) const
{
    if (!m_stateDefault || !findPath(path))
        return false;
    return m_historyPathFailed != path && m_historyPathPrev == path;
}

bool BVStateMachine2::historyPathIsFailed() const
{
    return m_stateDefault && m_historyPathFailed.has_value();
}

bool BVStateMachine2::historyPathIsTimeout() const
{
    return historyPathIsFailed() && m_historyConditionError == kErrorTimeout;
}

} // namespace BV::Common
