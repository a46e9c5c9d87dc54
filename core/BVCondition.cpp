/*
 * Copies a condition field by field: a definition field left out of this list keeps its default in
 * the copy.
 */
#include "core/BVCondition.h"

namespace BV::Common {

BVConditionPtr BVCondition::copy() const
{
    auto c = std::make_shared<BVCondition>(m_name);
    c->m_event = m_event;
    c->m_attempts = m_attempts;
    c->m_timeOut = m_timeOut;
    c->m_timeOutSource = m_timeOutSource;
    c->m_delay1 = m_delay1;
    c->m_delay2 = m_delay2;
    c->m_timers = m_timers;
    return c;
}

} // namespace BV::Common
