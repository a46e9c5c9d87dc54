#include "app/BVGameCenter.h"

namespace BV::Modules {

bool BVGameCenter::isAuthError() const
{
    // The host presents itself as an Android device, where the answer is the last
    // attempt's outcome; there is no editor build and no other platform here.
    return m_wasError;
}

bool BVGameCenter::initGameCenter()
{
    logMsg("initGameCenter...");
    if (isAuthError()) {
        logMsg("initGameCenter failed");
        eventSend(eventGameCenterAuth, self(), 1);
        return false;
    }
    if (m_skip) {
        logMsg("initGameCenter skip");
        m_skip = false;
        eventSend(eventGameCenterAuth, self(), 1);
        return false;
    }
    if (m_timer)
        return true;
    m_wasError = false;
    m_timer = true;
    // No game-services platform: the attempt ends at once as a disconnection.
    OnPlayerDisconnected();
    logMsg("initGameCenter ok");
    return true;
}

void BVGameCenter::sleep()
{
    m_wasError = false;
    m_timer = false;
    m_isSleep = true;
}

void BVGameCenter::wake()
{
    initGameCenter();
}

void BVGameCenter::OnPlayerConnected()
{
    m_wasError = false;
    m_isSleep = false;
    m_timer = false;
    logMsg("Game Center connected");
    eventSend(eventGameCenterAuth, self(), 0);
}

void BVGameCenter::OnPlayerDisconnected()
{
    m_wasError = true;
    m_isSleep = false;
    m_timer = false;
    logMsg("Game Center disconnected");
    eventSend(eventGameCenterAuth, self(), 1);
}

void BVGameCenter::onGameEvent(int32_t result, const std::string& eventName, const std::string& data)
{
    logMsg(eventName + "-----------" + data);
}

} // namespace BV::Modules
