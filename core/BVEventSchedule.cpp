#include "core/BVEventSchedule.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"

namespace BV::Common {

BVEventSchedulePtr BVEventSchedule::bvEventSchedule(const BVEventPtr& event, int64_t count, int64_t period,
                                                    int64_t delay)
{
    auto s = std::make_shared<BVEventSchedule>(Tag{});
    s->m_event = event;
    // The event points back at its schedule; the bus breaks that cycle when it drops the schedule.
    if (event && !event->m_info)
        event->m_info = s;
    s->m_countAll = count;
    s->m_period = period;
    s->m_build = BVCommon::now();
    s->m_delay = delay;
    return s;
}

} // namespace BV::Common
