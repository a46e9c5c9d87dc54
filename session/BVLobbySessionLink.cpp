/*
 * Gives lobby code a per-client way to reach the session without owning it. install() wraps a link
 * in a ServerSlot and stores it in the current runtime, and current() reads it back from there.
 * The Impl methods lock the weak session pointer anew for each call and forward to the session.
 */
#include "session/BVLobbySessionLink.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "platform/device/BVUrlOpener.h"
#include "platform/net/BVUrl.h"
#include "session/BVSession.h"

namespace BV::Modules {

namespace {

struct ServerSlot {
    std::shared_ptr<BVLobbySessionLink> server;
};

} // namespace

std::shared_ptr<BVLobbySessionLink> BVLobbySessionLink::current()
{
    // No slot exists until install() has run, so callers must expect null.
    auto s = Common::BVRuntime::current().slot<ServerSlot>();
    return s ? s->server : nullptr;
}

void BVLobbySessionLink::install(std::shared_ptr<BVLobbySessionLink> server)
{
    auto slot = std::make_shared<ServerSlot>();
    slot->server = std::move(server);
    // A new slot replaces the old one whole; code still holding the former link keeps it alive
    // through its shared_ptr.
    Common::BVRuntime::current().slotSet<ServerSlot>(slot);
}

void BVLobbySessionLink::openUrl(const std::string& url)
{
    // Through the client's one opener, which refuses what is not https (or the store).
    if (!Platform::BVUrlOpener::open(url))
        Common::BVCommon::log("BVLobbySessionLink", "address not opened: " + Platform::BVUrl::forLog(url));
}

bool BVLobbySessionLinkImpl::sendServer(const std::string& path, const Common::BVDataPtr& data,
                                      const Common::BVObjectPtr& receiver, const Common::BVAction& method)
{
    // The local shared_ptr keeps the session alive until the call returns.
    auto s = m_session.lock();
    return s && s->sendServer(path, data, receiver, method);
}

int64_t BVLobbySessionLinkImpl::balance() const
{
    auto s = m_session.lock();
    return s ? s->balance() : 0;
}

int32_t BVLobbySessionLinkImpl::userId() const
{
    auto s = m_session.lock();
    return s ? s->id() : 0;
}

bool BVLobbySessionLinkImpl::shutdown()
{
    auto s = m_session.lock();
    return s && s->shutdown();
}

std::optional<std::string> BVLobbySessionLinkImpl::infoUrlParam() const
{
    auto s = m_session.lock();
    return s ? s->infoUrlParam() : std::nullopt;
}

} // namespace BV::Modules
