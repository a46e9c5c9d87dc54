#pragma once
// BVMPlace: one seat of a table: the seated user (the shared cached model), whether the seat's
// clock runs, the full turn and game times (whole seconds) and the remaining ones (held in
// milliseconds, read and written in seconds), and the last user and place nodes the server
// sent about it. The table owns its places; the game adapters run the clocks. Main thread.

#include "core/BVData.h"
#include "core/BVMObject.h"
#include "model/tables/BVTableTypes.h"
#include "model/users/BVModelTypes.h"

#include <cstdint>

namespace BV::Models {

class BVMPlace : public Common::BVMObject {
public:
    BVMPlace();
    explicit BVMPlace(int32_t pid);
    BVMPlace(int32_t pid, BVMUserPtr user);
    // Same id, user, running flag and full times; remaining times cut to whole seconds; no nodes.
    BVMPlace(const BVMPlace& p);
    BVMPlace& operator=(const BVMPlace&) = delete;

    // ---- Remaining times in whole seconds (toward zero: -999 .. 999 ms read 0)
    int32_t currentTurnTime() const;
    void setCurrentTurnTime(int32_t seconds);
    int32_t currentGameTime() const;
    void setCurrentGameTime(int32_t seconds);
    int64_t currentTurnTimeMs() const { return _m_currentTurnTime; }
    int64_t currentGameTimeMs() const { return _m_currentGameTime; }

    // ---- Clears
    void clear();
    void clearAllTimers();
    void clearCurrentTimers();

    // ---- Clocks
    void setUpTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime);
    void setUpCurrentTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime);
    // Minus delta ms; an overshoot under a second stays as a small negative rest, a larger one is 0.
    void reduceCurrentTurnTimer(int64_t delta);
    void reduceCurrentGameTimer(int64_t delta);

    bool isMyPlace() const;

    BVMUserPtr m_user;
    bool m_running = false;
    int32_t m_turnTime = 0;
    int32_t m_gameTime = 0;
    Common::BVDataPtr m_userData;
    Common::BVDataPtr m_placeData;

private:
    int64_t _m_currentTurnTime = 0;
    int64_t _m_currentGameTime = 0;
};

} // namespace BV::Models
