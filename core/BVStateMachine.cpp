#include "core/BVStateMachine.h"

#include "core/BVCallback.h"

#include <algorithm>

namespace BV::Common {

// ---- Definition

BVStableStatePtr BVStateMachine::addStableStateToLibrary(const std::string& name, const BVCallbackPtr& action,
                                                         int32_t steps)
{
    auto it = m_stableStates.find(name);
    if (it != m_stableStates.end())
        return it->second;
    auto state = std::make_shared<BVStableState>(name, action, steps);
    m_stableStates.emplace(name, state);
    return state;
}

BVStableStatePtr BVStateMachine::addStableStateToLibrary(const std::string& name)
{
    return addStableStateToLibrary(name, nullptr, 1);
}

BVStableStatePtr BVStateMachine::addStableStateToLibrary(const std::string& name, int32_t steps)
{
    return addStableStateToLibrary(name, nullptr, steps);
}

BVStableStatePtr BVStateMachine::addStableStateToLibrary(const std::string& name, const BVCallbackPtr& action)
{
    return addStableStateToLibrary(name, action, 1);
}

BVUnstableStatePtr BVStateMachine::addUnstableStateToLibrary(const std::vector<BVStableStatePtr>& states,
                                                             const BVStableStatePtr& passing)
{
    auto state = std::make_shared<BVUnstableState>(states, passing);
    m_unstableStates.push_back(state);
    return state;
}

void BVStateMachine::clear()
{
    m_stableStates.clear();
    m_unstableStates.clear();
    m_currentUnstableStates.clear();
    m_currentStates.clear();
}

void BVStateMachine::restartMachine()
{
    for (auto& [name, state] : m_stableStates)
        state->clear();
    m_currentUnstableStates.clear();
    m_currentStates.clear();
}

// ---- Movement

BVStableStatePtr BVStateMachine::lookup(const std::string& name) const
{
    auto it = m_stableStates.find(name);
    return it == m_stableStates.end() ? nullptr : it->second;
}

void BVStateMachine::enter(const BVStableStatePtr& state)
{
    m_currentStates.assign(1, state);
    m_currentUnstableStates.clear();
    for (const auto& u : m_unstableStates)
        if (u->contains(state))
            m_currentUnstableStates.push_back(u);
    state->doStep();
}

BVStableStatePtr BVStateMachine::metaStableCheck(const BVStableStatePtr& state)
{
    if (m_currentUnstableStates.size() != 1)
        return state;
    auto u = m_currentUnstableStates.front();
    if (!u->m_passing || m_currentStates.size() != u->m_states.size())
        return state;
    for (const auto& s : m_currentStates)
        if (!u->contains(s))
            return state;
    for (const auto& s : m_currentStates)
        if (!s->isOver())
            return s;
    for (const auto& s : m_currentStates)
        s->clear();
    enter(u->m_passing);
    return u->m_passing;
}

bool BVStateMachine::startState(const std::string& name)
{
    auto state = lookup(name);
    if (!state)
        return false;
    enter(state);
    return true;
}

bool BVStateMachine::goTo(const std::string& name, const BVObjectPtr& p, bool action)
{
    auto state = lookup(name);
    if (m_currentStates.empty() || !state)
        return false;
    for (const auto& s : m_currentStates)
        s->clear();
    enter(state);
    if (action)
        state->doAction(p);
    return true;
}

bool BVStateMachine::goToState(const std::string& name, const BVObjectPtr& p)
{
    return goTo(name, p, true);
}

bool BVStateMachine::goToStateWithoutAction(const std::string& name, const BVObjectPtr& p)
{
    return goTo(name, p, false);
}

bool BVStateMachine::add(const std::string& name, const BVObjectPtr& p, bool action)
{
    auto state = lookup(name);
    if (m_currentStates.empty() || !state || state->isOver())
        return false;
    bool hadCandidates = !m_currentUnstableStates.empty();
    m_currentStates.push_back(state);
    std::erase_if(m_currentUnstableStates, [&](const BVUnstableStatePtr& u) { return !u->contains(state); });
    BVStableStatePtr yielded;
    if (!hadCandidates) {
        state->doStep();
        yielded = state;
    } else if (m_currentUnstableStates.empty()) {
        // The state stays in the current set, yet nothing is yielded.
        return false;
    } else {
        state->doStep();
        yielded = metaStableCheck(state);
    }
    if (action && yielded)
        yielded->doAction(p);
    return yielded != nullptr;
}

bool BVStateMachine::addState(const std::string& name, const BVObjectPtr& p)
{
    return add(name, p, true);
}

bool BVStateMachine::addStateWithoutAction(const std::string& name, const BVObjectPtr& p)
{
    return add(name, p, false);
}

bool BVStateMachine::delState(const std::string& name, const BVObjectPtr&)
{
    auto state = lookup(name);
    if (m_currentStates.empty() || !state || !state->isOver())
        return false;
    auto it = std::find(m_currentStates.begin(), m_currentStates.end(), state);
    if (it == m_currentStates.end())
        return false;
    state->clear();
    m_currentStates.erase(it);
    m_currentUnstableStates.clear();
    for (const auto& u : m_unstableStates) {
        bool all = std::all_of(m_currentStates.begin(), m_currentStates.end(),
                               [&](const BVStableStatePtr& s) { return u->contains(s); });
        if (all)
            m_currentUnstableStates.push_back(u);
    }
    return true;
}

bool BVStateMachine::doStepForState(const std::string& name, const BVObjectPtr& p)
{
    auto state = lookup(name);
    if (m_currentStates.empty() || !state || state->isOver())
        return false;
    state->doStep();
    if (state->isOver() && !m_currentUnstableStates.empty())
        if (auto yielded = metaStableCheck(state))
            yielded->doAction(p);
    return true;
}

bool BVStateMachine::checkState(const std::string& name) const
{
    auto state = lookup(name);
    return state && !m_currentStates.empty() && m_currentStates.front() == state;
}

bool BVStateMachine::findState(const std::string& name) const
{
    auto state = lookup(name);
    return state && std::find(m_currentStates.begin(), m_currentStates.end(), state) != m_currentStates.end();
}

void BVStateMachine::print() const
{
    std::string text = "print " + m_name + " = ";
    for (size_t i = 0; i < m_currentStates.size(); ++i) {
        const auto& s = m_currentStates[i];
        if (i > 0)
            text += ";";
        text += s->m_name;
        if (s->m_desiredNumberOfSteps > 1)
            text += ":" + std::to_string(s->m_step) + "/" + std::to_string(s->m_desiredNumberOfSteps);
    }
    logMsg(text);
}

} // namespace BV::Common
