/*
 * Remembers the engine's time settings at the first take and puts them back on giveBack; further
 * takes in between return the stored values, not the current ones.
 */
#include "game/views/BVVLobbyTiming.h"

#include "platform/engine/BVEngineTime.h"

namespace BV::Game {

const BVVLobbyTiming::Timing& BVVLobbyTiming::take()
{
    if (!m_taken) {
        auto time = Platform::BVEngineTime::current();
        m_lobby.timeScale = time->timeScale();
        m_lobby.fixedDeltaTime = time->fixedDeltaTime();
        m_lobby.targetFrameRate = time->targetFrameRate();
        m_taken = true;
    }
    return m_lobby;
}

void BVVLobbyTiming::giveBack()
{
    if (!m_taken)
        return;
    auto time = Platform::BVEngineTime::current();
    // Otherwise the clock stays as it is now; the frame rate returns either way.
    if (m_keep == Keep::FrameRateAndClock) {
        time->setTimeScale(m_lobby.timeScale);
        time->setFixedDeltaTime(m_lobby.fixedDeltaTime);
    }
    time->setTargetFrameRate(m_lobby.targetFrameRate);
    m_taken = false;
}

} // namespace BV::Game
