#include "core/BVStableState.h"

#include "core/BVCallback.h"

namespace BV::Common {

BVStableState::BVStableState(std::string name, BVCallbackPtr action, int32_t steps)
    : BVObject("BVStableState"), m_name(std::move(name)), m_action(std::move(action)),
      m_desiredNumberOfSteps(steps)
{
}

bool BVStableState::doStep()
{
    if (isOver())
        return false;
    ++m_step;
    return true;
}

bool BVStableState::doAction(const BVObjectPtr& p)
{
    if (m_step > 1)
        return false;
    if (!m_action)
        return true;
    return p ? m_action->execute(p) : m_action->execute();
}

} // namespace BV::Common
