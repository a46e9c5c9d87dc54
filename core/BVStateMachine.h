#pragma once
// BVStateMachine: the named-state machine of the game server adapters. Its situation is
// a set of current stable states; an unstable state names a set of stable states and a
// passing state, entered once exactly that set is current and complete. No timers, no
// events; actions run synchronously inside the operation that yields their state, and
// their receivers are held weakly. Main thread only.

#include "core/BVObject.h"
#include "core/BVStableState.h"
#include "core/BVUnstableState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace BV::Common {

class BVStateMachine : public BVObject {
public:
    explicit BVStateMachine(std::string name) : BVObject("BVStateMachine"), m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }

    // ---- Definition
    BVStableStatePtr addStableStateToLibrary(const std::string& name, const BVCallbackPtr& action, int32_t steps);
    BVStableStatePtr addStableStateToLibrary(const std::string& name);
    BVStableStatePtr addStableStateToLibrary(const std::string& name, int32_t steps);
    BVStableStatePtr addStableStateToLibrary(const std::string& name, const BVCallbackPtr& action);
    BVUnstableStatePtr addUnstableStateToLibrary(const std::vector<BVStableStatePtr>& states,
                                                 const BVStableStatePtr& passing);
    void clear();
    void restartMachine();

    // ---- Movement
    bool startState(const std::string& name);
    bool goToState(const std::string& name, const BVObjectPtr& p = nullptr);
    bool goToStateWithoutAction(const std::string& name, const BVObjectPtr& p = nullptr);
    bool addState(const std::string& name, const BVObjectPtr& p = nullptr);
    bool addStateWithoutAction(const std::string& name, const BVObjectPtr& p = nullptr);
    bool delState(const std::string& name, const BVObjectPtr& p = nullptr);
    bool doStepForState(const std::string& name, const BVObjectPtr& p = nullptr);
    bool checkState(const std::string& name) const;
    bool findState(const std::string& name) const;

    void print() const;

    // Read access for owners and tests.
    const std::vector<BVStableStatePtr>& currentStates() const { return m_currentStates; }
    const std::vector<BVUnstableStatePtr>& currentUnstableStates() const { return m_currentUnstableStates; }

private:
    BVStableStatePtr lookup(const std::string& name) const;
    void enter(const BVStableStatePtr& state);
    bool goTo(const std::string& name, const BVObjectPtr& p, bool action);
    bool add(const std::string& name, const BVObjectPtr& p, bool action);
    BVStableStatePtr metaStableCheck(const BVStableStatePtr& state);

    std::string m_name;
    std::unordered_map<std::string, BVStableStatePtr> m_stableStates;
    std::vector<BVUnstableStatePtr> m_unstableStates;
    std::vector<BVUnstableStatePtr> m_currentUnstableStates;
    std::vector<BVStableStatePtr> m_currentStates;
};

using BVStateMachinePtr = std::shared_ptr<BVStateMachine>;

} // namespace BV::Common
