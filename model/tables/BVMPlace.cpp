/*
 * Keeps the user and the clock state of one seat. Remaining times are held in milliseconds so that
 * short ticks add up, while the setters scale up from whole seconds and the getters divide down to
 * them. The three clears nest: clear empties the seat through clearAllTimers, which ends in
 * clearCurrentTimers.
 */
#include "model/tables/BVMPlace.h"

#include "model/users/BVMUser.h"

namespace BV::Models {

namespace {

int64_t reduced(int64_t rest, int64_t delta)
{
    // With 300 ms left, a tick of 800 leaves -500, which is kept and still reads as 0 seconds; a
    // tick of 1500 gives -1200 and is stored as 0.
    const int64_t left = rest - delta;
    return left <= -1000 ? 0 : left;
}

int32_t seconds(int64_t ms)
{
    return static_cast<int32_t>(ms / 1000);
}

} // namespace

BVMPlace::BVMPlace() : BVMObject("BVMPlace") {}

BVMPlace::BVMPlace(int32_t pid) : BVMObject("BVMPlace", pid) {}

BVMPlace::BVMPlace(int32_t pid, BVMUserPtr user) : BVMObject("BVMPlace", pid), m_user(std::move(user)) {}

BVMPlace::BVMPlace(const BVMPlace& p)
    : BVMObject("BVMPlace", p.id()), m_user(p.m_user), m_running(p.m_running), m_turnTime(p.m_turnTime),
      m_gameTime(p.m_gameTime), _m_currentTurnTime(p._m_currentTurnTime / 1000 * 1000),
      _m_currentGameTime(p._m_currentGameTime / 1000 * 1000)
{
}

int32_t BVMPlace::currentTurnTime() const
{
    return seconds(_m_currentTurnTime);
}

void BVMPlace::setCurrentTurnTime(int32_t value)
{
    // Widened before the multiplication, since more than 2147483 seconds times 1000 would overflow
    // 32 bits.
    _m_currentTurnTime = int64_t(value) * 1000;
}

int32_t BVMPlace::currentGameTime() const
{
    return seconds(_m_currentGameTime);
}

void BVMPlace::setCurrentGameTime(int32_t value)
{
    _m_currentGameTime = int64_t(value) * 1000;
}

void BVMPlace::clear()
{
    m_user = nullptr;
    clearAllTimers();
    m_userData = nullptr;
    m_placeData = nullptr;
}

void BVMPlace::clearAllTimers()
{
    m_turnTime = 0;
    m_gameTime = 0;
    clearCurrentTimers();
}

void BVMPlace::clearCurrentTimers()
{
    // The clock stops along with losing its remaining times; setting up new times does not start
    // it again, so m_running must be set separately.
    m_running = false;
    _m_currentTurnTime = 0;
    _m_currentGameTime = 0;
}

void BVMPlace::setUpTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime)
{
    m_turnTime = turnTime;
    m_gameTime = gameTime;
    setUpCurrentTurnTimerAndGameTimer(turnTime, gameTime);
}

void BVMPlace::setUpCurrentTurnTimerAndGameTimer(int32_t turnTime, int32_t gameTime)
{
    setCurrentTurnTime(turnTime);
    setCurrentGameTime(gameTime);
}

void BVMPlace::reduceCurrentTurnTimer(int64_t delta)
{
    _m_currentTurnTime = reduced(_m_currentTurnTime, delta);
}

void BVMPlace::reduceCurrentGameTimer(int64_t delta)
{
    _m_currentGameTime = reduced(_m_currentGameTime, delta);
}

bool BVMPlace::isMyPlace() const
{
    return m_user && m_user->isMe();
}

} // namespace BV::Models
