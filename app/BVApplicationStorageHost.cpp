/*
 * Answers the request cache from the live session, one call at a time. Every call that needs the
 * session locks the weak pointer first, so the session stays alive until that call returns; once
 * it is gone the answers fall back to zero, empty text or false. Sends go out through the session,
 * and when an answer event comes back the cache hands it here to get the request's two data parts.
 */
#include "app/BVApplicationStorageHost.h"

#include "app/BVLocalizator.h"
#include "core/BVEvent.h"
#include "session/BVSession.h"
#include "session/BVSessionRequest.h"

namespace BV::Modules {

BVApplicationStorageHost::BVApplicationStorageHost(std::weak_ptr<BVSession> session,
                                                   std::function<std::string()> projectId)
    : m_session(std::move(session)), m_projectId(std::move(projectId))
{
}

int32_t BVApplicationStorageHost::userId() const
{
    auto s = m_session.lock();
    return s ? s->id() : 0;
}

std::string BVApplicationStorageHost::sessionKey() const
{
    auto s = m_session.lock();
    return s ? s->key() : std::string();
}

std::string BVApplicationStorageHost::projectId() const
{
    // An empty std::function would throw when called, so a missing callback answers empty text.
    return m_projectId ? m_projectId() : std::string();
}

bool BVApplicationStorageHost::isLanguage(const std::string& code) const
{
    return BVLocalizator::isLanguage(code);
}

bool BVApplicationStorageHost::sendProxy(const std::string& path, const Common::BVDataPtr& data,
                                         const Common::BVObjectPtr& receiver, const Common::BVAction& handler)
{
    auto s = m_session.lock();
    // Without a session nothing is sent and this method does not call the handler; the false
    // result is the sign of that.
    return s && s->sendProxy(path, data, receiver, handler, true);
}

bool BVApplicationStorageHost::sendServer(const std::string& path, const Common::BVDataPtr& data,
                                          const Common::BVObjectPtr& receiver, const Common::BVAction& handler)
{
    auto s = m_session.lock();
    return s && s->sendServer(path, data, receiver, handler);
}

Common::BVDataPtr BVApplicationStorageHost::requestData(const Common::BVEventPtr& answer) const
{
    // Both a null event and a null result of dataAs end in null data, so callers must check.
    auto request = answer ? answer->dataAs<BVSessionRequest>() : nullptr;
    return request ? request->cmd() : nullptr;
}

Common::BVDataPtr BVApplicationStorageHost::answerData(const Common::BVEventPtr& answer) const
{
    auto request = answer ? answer->dataAs<BVSessionRequest>() : nullptr;
    return request ? request->msg() : nullptr;
}

void BVApplicationStorageHost::onRequestsCleared(std::function<void()> cleared)
{
    // With the session gone the callback is dropped and no listener is registered.
    if (auto s = m_session.lock())
        s->requestsClearedListen(std::move(cleared));
}

} // namespace BV::Modules
