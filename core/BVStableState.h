#pragma once
// BVStableState: a stable state of the named-state machine: complete after a number of
// steps, with an entry action that runs only on the step that enters it. The action's
// receiver is held weakly: once it is gone or destroyed, the action calls nothing.

#include "core/BVObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Common {

class BVStableState : public BVObject {
public:
    BVStableState(std::string name, BVCallbackPtr action, int32_t steps);

    void clear() { m_step = 0; }
    bool isOver() const { return m_step >= m_desiredNumberOfSteps; }
    bool doStep();
    // Runs the action with p, or with the action's own data when p is null; suppressed
    // once more than one step has been counted.
    bool doAction(const BVObjectPtr& p);

    std::string m_name;
    BVCallbackPtr m_action;
    int32_t m_step = 0;
    int32_t m_desiredNumberOfSteps = 1;
};

using BVStableStatePtr = std::shared_ptr<BVStableState>;

} // namespace BV::Common
