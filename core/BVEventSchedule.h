#pragma once
// BVEventSchedule: a named schedule of the bus: fires its event after a delay, then every
// period, a given number of times (below 1: endlessly), at most once per bus update.

#include "core/BVObject.h"

#include <cstdint>

namespace BV::Common {

class BVEventSchedule : public BVObject {
    struct Tag {};

public:
    explicit BVEventSchedule(Tag) : BVObject("BVEventSchedule") {}

    static BVEventSchedulePtr bvEventSchedule(const BVEventPtr& event, int64_t count, int64_t period, int64_t delay);

    int64_t dueTime() const { return m_last >= 1 ? m_last + m_period : m_build + m_delay; }

    BVEventPtr m_event;
    int64_t m_countAll = 0;
    int64_t m_count = 0;
    int64_t m_period = 0;
    int64_t m_first = 0;
    int64_t m_last = 0;
    int64_t m_build = 0;
    int64_t m_delay = 0;
};

} // namespace BV::Common
