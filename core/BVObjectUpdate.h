#pragma once
// BVObjectUpdate: a BVObject with the timer model. The owner calls update() as often as it
// likes; onUpdate(now) runs only while started, not stopped and not paused, after the
// initial delay and at most once per period, with no catching up. Times are ms of this
// client's clock (BVCommon::now). Main thread only.

#include "core/BVObject.h"

#include <cstdint>
#include <memory>

namespace BV::Common {

class BVObjectUpdate : public BVObject {
public:
    explicit BVObjectUpdate(const char* className = "BVObjectUpdate") : BVObject(className) {}

    // ---- Life cycle
    using BVObject::create;
    bool create() override;
    bool onCreate() override { return true; }
    void destroy() override;
    void onDestroy() override {}

    // ---- Timer
    bool start(int64_t period) { return start(period, 0); }
    bool start(int64_t period, int64_t delay);
    void stop();
    void pause();
    virtual void resume();
    bool isRun() const { return m_timeStart >= 1 && m_timeStop <= 0 && m_timePause < 1; }
    bool isPause() const { return m_timeStart >= 1 && m_timeStop <= 0 && m_timePause > 0; }
    virtual void update();

    virtual bool onStart() { return true; }
    virtual void onStop() {}
    virtual void onPause() {}
    virtual void onResume() {}
    virtual void onUpdate(int64_t now) {}

    int64_t timeCreate() const { return m_timeCreate; }
    int64_t timeDestroy() const { return m_timeDestroy; }
    int64_t timeDelay() const { return m_timeDelay; }
    int64_t timePeriod() const { return m_timePeriod; }
    int64_t timeStart() const { return m_timeStart; }
    int64_t timeStop() const { return m_timeStop; }
    int64_t timePause() const { return m_timePause; }
    int64_t timeLast() const { return m_timeLast; }
    int64_t timeLastPeriod() const { return m_timeLastPeriod; }

protected:
    int64_t m_timeCreate = 0;
    int64_t m_timeDestroy = 0;
    int64_t m_timeDelay = 0;
    int64_t m_timePeriod = 0;
    int64_t m_timeStart = 0;
    int64_t m_timeStop = 0;
    int64_t m_timePause = 0;
    int64_t m_timeLast = 0;
    int64_t m_timeLastPeriod = 0;
};

// BVTimer adds nothing to the timer model; offered for owners that want a bare timer.
class BVTimer : public BVObjectUpdate {
public:
    BVTimer() : BVObjectUpdate("BVTimer") {}
};

} // namespace BV::Common
