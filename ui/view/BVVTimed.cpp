/*
 * Keyed delayed calls built on bus schedules: after() stores the function and schedules the key's
 * event, and fire() runs the function when that event arrives.
 */
#include "ui/view/BVVTimed.h"

#include "core/BVHandler.h"
#include "core/BVEvent.h"

#include <cmath>

namespace BV::Views {

namespace {
int64_t ms(double seconds)
{
    return static_cast<int64_t>(std::llround(seconds * 1000.0));
}
} // namespace

void BVVTimed::after(const std::string& key, double seconds, std::function<void()> fn, int64_t count,
                            double period)
{
    const std::string name = uniqueEvent(key);
    eventUnschedule(name);
    m_calls[key] = std::move(fn);
    m_left[key] = count;
    if (!m_signed[key]) {
        // One handler per key is signed and reused by later calls; the token is tested before the
        // view is touched.
        auto token = this->token();
        m_signed[key] = eventSign(name, Common::BVAction::fn([token, this, key](const Common::BVEventPtr&) {
            if (!token.expired())
                fire(key);
        }));
    }
    eventSchedule(name, count, ms(period), ms(seconds));
}

void BVVTimed::fire(const std::string& key)
{
    auto it = m_calls.find(key);
    if (it == m_calls.end())
        return;
    // Run a copy, because the entry may be erased below or replaced by the function itself.
    auto fn = it->second;
    auto& left = m_left[key];
    // A count of 0 never reaches the decrement, so it repeats until cancelled.
    if (left > 0 && --left == 0)
        m_calls.erase(it);
    fn();
}

void BVVTimed::cancel(const std::string& key)
{
    eventUnschedule(uniqueEvent(key));
    m_calls.erase(key);
    m_left.erase(key);
}

void BVVTimed::cancelAll()
{
    for (auto it = m_calls.begin(); it != m_calls.end();) {
        eventUnschedule(uniqueEvent(it->first));
        it = m_calls.erase(it);
    }
    m_left.clear();
}

} // namespace BV::Views
