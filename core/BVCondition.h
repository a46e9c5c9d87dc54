#pragma once
// BVCondition: one piece of work of a script state machine that an owner object performs
// when the machine sends it the condition's event. The machine keeps three generations:
// the library condition, one copy per occurrence in a path script, and one run copy per
// path run, which carries the status and the attempts of that run.

#include "core/BVObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace BV::Common {

enum BVConditionStatus : int32_t {
    BVConditionStatusNone = 0,
    BVConditionStatusRun = 1,
    BVConditionStatusWork = 2,
    BVConditionStatusDone = 3,
    BVConditionStatusFail = -1,
    BVConditionStatusTimeout = -2,
};

enum BVConditionTimeoutSource : int32_t {
    BVConditionTimeoutSourceDefault = 0,     // the machine default; follows later defaultTimeout calls
    BVConditionTimeoutSourceConstructor = 1, // given to conditionNew
    BVConditionTimeoutSourcePathString = 2,  // set by a path script
};

class BVCondition;
using BVConditionPtr = std::shared_ptr<BVCondition>;

class BVCondition : public BVObject {
public:
    // Names of the condition's timers on the bus; made once per library condition and
    // shared by its copies.
    struct Timers {
        std::string timeout;
        std::string delay1;
        std::string delay2;
    };

    explicit BVCondition(std::string name) : BVObject("BVCondition"), m_name(std::move(name)) {}

    // A fresh copy with the definition fields (name, event, attempts, timer, waits) and
    // no status, attempts made or context.
    BVConditionPtr copy() const;

    std::string m_name;
    std::optional<std::string> m_event; // none: no event is sent
    BVConditionStatus m_status = BVConditionStatusNone;
    int32_t m_attempts = 1;
    int32_t m_attemptsCurrent = 0;
    int64_t m_timeOut = -1; // negative: no timer
    BVConditionTimeoutSource m_timeOutSource = BVConditionTimeoutSourceDefault;
    int64_t m_delay1 = 0;
    int64_t m_delay2 = 0;
    BVObjectPtr m_context;

    std::shared_ptr<const Timers> m_timers;
    bool m_timerArmed = false; // run copies: the condition timer was armed in this run
};

} // namespace BV::Common
