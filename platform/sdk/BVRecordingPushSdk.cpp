#include "platform/sdk/BVRecordingPushSdk.h"

namespace BV::Platform {

void BVRecordingPushSdk::start(std::function<void(bool, const std::string&)> done)
{
    m_calls.push_back("start");
    m_pendingStart = std::move(done);
}

void BVRecordingPushSdk::setOnToken(std::function<void(const std::string&)> handler)
{
    m_calls.push_back("setOnToken");
    m_onToken = std::move(handler);
}

void BVRecordingPushSdk::setOnMessage(std::function<void(const std::string&)> handler)
{
    m_calls.push_back("setOnMessage");
    m_onMessage = std::move(handler);
}

bool BVRecordingPushSdk::completeStart(bool available, const std::string& state)
{
    if (!m_pendingStart)
        return false;
    auto done = std::move(m_pendingStart);
    m_pendingStart = nullptr;
    done(available, state);
    return true;
}

void BVRecordingPushSdk::deliverToken(const std::string& token)
{
    if (m_onToken)
        m_onToken(token);
}

void BVRecordingPushSdk::deliverMessage(const std::string& from)
{
    if (m_onMessage)
        m_onMessage(from);
}

} // namespace BV::Platform
