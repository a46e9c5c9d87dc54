/*
 * Caps a thread's log entries through a thread-local pointer to its outermost budget, which take()
 * charges and whose destructor reports the rest.
 */
#include "core/BVLogBudget.h"

#include "core/BVCommon.h"

namespace BV::Common {

namespace {

thread_local BVLogBudget* t_budget = nullptr;

} // namespace

BVLogBudget::BVLogBudget(std::string what, int32_t lines) : m_what(std::move(what)), m_left(lines)
{
    if (t_budget)
        return;
    m_active = true;
    t_budget = this;
}

BVLogBudget::~BVLogBudget()
{
    if (!m_active)
        return;
    // Cleared before the closing entry is written, so that the entry is not held to the spent
    // budget.
    t_budget = nullptr;
    if (m_leftOut > 0)
        BVCommon::log(m_what, std::to_string(m_leftOut) + " more log lines of this message left out");
}

bool BVLogBudget::take()
{
    BVLogBudget* b = t_budget;
    if (!b)
        return true;
    if (b->m_left > 0) {
        --b->m_left;
        return true;
    }
    ++b->m_leftOut;
    return false;
}

} // namespace BV::Common
