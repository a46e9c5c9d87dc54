/*
 * Keeps a lobby server in a slot of the current runtime and implements one that forwards to a
 * session. install() fills the slot and current() reads it back. The forwarding server holds its
 * session weakly, so its calls lock it first and return a neutral value once it is gone.
 */
#include "lobby/rooms/BVLobbyServer.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "platform/net/BVUrl.h"
#include "session/BVSession.h"

namespace BV::Lobby {

namespace {

struct ServerSlot {
    std::shared_ptr<BVLobbyServer> server;
};

} // namespace

// Null when no slot is set or install() was given null, so callers must check.
std::shared_ptr<BVLobbyServer> BVLobbyServer::current()
{
    auto s = Common::BVRuntime::current().slot<ServerSlot>();
    return s ? s->server : nullptr;
}

void BVLobbyServer::install(std::shared_ptr<BVLobbyServer> server)
{
    auto slot = std::make_shared<ServerSlot>();
    slot->server = std::move(server);
    Common::BVRuntime::current().slotSet<ServerSlot>(slot);
}

void BVLobbyServer::openUrl(const std::string& url)
{
    Common::BVCommon::log("BVLobbyServer", "no browser for " + Platform::BVUrl::forLog(url));
}

bool BVLobbySessionServer::sendServer(const std::string& path, const Common::BVDataPtr& data,
                                      const Common::BVObjectPtr& receiver, const Common::BVAction& method)
{
    // The local shared pointer keeps the session alive until the call returns.
    auto s = m_session.lock();
    return s && s->sendServer(path, data, receiver, method);
}

// A result of 0 can mean a lost session as well as a zero balance.
int64_t BVLobbySessionServer::balance() const
{
    auto s = m_session.lock();
    return s ? s->balance() : 0;
}

int32_t BVLobbySessionServer::userId() const
{
    auto s = m_session.lock();
    return s ? s->id() : 0;
}

bool BVLobbySessionServer::shutdown()
{
    auto s = m_session.lock();
    return s && s->shutdown();
}

std::optional<std::string> BVLobbySessionServer::infoUrlParam() const
{
    auto s = m_session.lock();
    return s ? s->infoUrlParam() : std::nullopt;
}

} // namespace BV::Lobby
