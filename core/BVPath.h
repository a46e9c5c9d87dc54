#pragma once
// BVPath: a path of a script state machine: transitions from start states to target
// states, the steps of its condition script, its begin and end events and its timer.

#include "core/BVCondition.h"
#include "core/BVObject.h"
#include "core/BVState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Common {

enum BVPathTimeoutSource : int32_t {
    BVPathTimeoutSourceDefault = 0,     // the machine default; follows later defaultTimeout calls
    BVPathTimeoutSourceConstructor = 1, // given to pathNew or computed from the script
};

class BVPath : public BVObject {
public:
    explicit BVPath(std::string name) : BVObject("BVPath"), m_name(std::move(name)) {}

    // The target from a start state, or null.
    BVStatePtr stateTo(const BVStatePtr& from) const;

    std::string m_name;
    // Start state -> target state, at most one target per start state, in the order added.
    std::vector<std::pair<BVStatePtr, BVStatePtr>> m_statesLibrary;
    std::optional<std::string> m_eventBegin; // none: no event
    std::optional<std::string> m_eventEnd;
    std::vector<std::vector<BVConditionPtr>> m_conditionsLibrary; // the steps, with the path's copies
    int64_t m_timeOut = -1;                                       // negative: no timer
    BVPathTimeoutSource m_timeOutSource = BVPathTimeoutSourceDefault;
    BVObjectPtr m_context;
    std::string m_timerName; // the path timer's schedule name
};

using BVPathPtr = std::shared_ptr<BVPath>;

} // namespace BV::Common
