/*
 * Logs each call by name and answers from plain fields. A sign-in is either answered inside
 * authenticate() or parked until completeAuthenticate() supplies the result.
 */
#include "platform/sdk/BVRecordingGameServicesSdk.h"

namespace BV::Platform {

bool BVRecordingGameServicesSdk::isAvailable()
{
    m_calls.push_back("isAvailable");
    return m_available;
}

void BVRecordingGameServicesSdk::authenticate(std::function<void(bool)> done)
{
    m_calls.push_back("authenticate");
    if (m_answerAtOnce) {
        if (done)
            done(m_available && m_result);
        return;
    }
    m_pending = std::move(done);
}

std::string BVRecordingGameServicesSdk::playerId()
{
    m_calls.push_back("playerId");
    return m_available && m_result ? m_playerId : std::string();
}

bool BVRecordingGameServicesSdk::completeAuthenticate(bool ok)
{
    if (!m_pending)
        return false;
    auto done = std::move(m_pending);
    // Emptied before the call below, so a handler that signs in again can park a new one.
    m_pending = nullptr;
    m_result = ok;
    done(m_available && ok);
    return true;
}

} // namespace BV::Platform
