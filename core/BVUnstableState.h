#pragma once
// BVUnstableState: a set of stable states and the state the machine passes into once
// exactly that set is current and every member is complete.

#include "core/BVObject.h"
#include "core/BVStableState.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace BV::Common {

class BVUnstableState : public BVObject {
public:
    BVUnstableState(std::vector<BVStableStatePtr> states, BVStableStatePtr passing)
        : BVObject("BVUnstableState"), m_states(std::move(states)), m_passing(std::move(passing))
    {
    }

    bool contains(const BVStableStatePtr& state) const
    {
        return std::find(m_states.begin(), m_states.end(), state) != m_states.end();
    }

    std::vector<BVStableStatePtr> m_states;
    BVStableStatePtr m_passing;
};

using BVUnstableStatePtr = std::shared_ptr<BVUnstableState>;

} // namespace BV::Common
