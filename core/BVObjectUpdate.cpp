#include "core/BVObjectUpdate.h"

#include "core/BVCommon.h"

namespace BV::Common {

bool BVObjectUpdate::create()
{
    bool ok = BVObject::create(true, false);
    if (ok) {
        m_timeCreate = BVCommon::now();
        m_timeDestroy = 0;
    }
    return ok;
}

void BVObjectUpdate::destroy()
{
    BVObject::destroy();
    m_timeDestroy = BVCommon::now();
}

bool BVObjectUpdate::start(int64_t period, int64_t delay)
{
    int64_t now = BVCommon::now();
    m_timeStart = now;
    m_timeStop = 0;
    m_timePause = 0;
    m_timeLast = now;
    m_timeDelay = delay;
    m_timePeriod = period;
    return onStart();
}

void BVObjectUpdate::stop()
{
    m_timePause = 0;
    m_timeStop = BVCommon::now();
    onStop();
}

void BVObjectUpdate::pause()
{
    if (m_timeStart < 1 || m_timeStop > 0 || m_timePause > 0)
        return;
    m_timePause = BVCommon::now();
    onPause();
}

void BVObjectUpdate::resume()
{
    if (m_timeStart < 1 || m_timeStop > 0 || m_timePause <= 0)
        return;
    onResume();
    m_timePause = 0;
}

void BVObjectUpdate::update()
{
    int64_t now = BVCommon::now();
    if (m_timeStart < 1 || m_timeStop > 0 || m_timePause > 0 || now < m_timeStart + m_timeDelay)
        return;
    if (m_timeLast > 0 && now < m_timeLast + m_timePeriod)
        return;
    m_timeLastPeriod = now - m_timeLast;
    onUpdate(now);
    m_timeLast = now;
}

} // namespace BV::Common
