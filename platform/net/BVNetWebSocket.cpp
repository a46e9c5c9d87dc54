/*
 * Checks a WebSocket address, launches the TLS or plain connection for it and wraps the result in
 * a handle. open() answers a refusal with null and a reason; after that the methods only forward
 * to the shared implementation, and destroying the handle closes the connection.
 */
#include "platform/net/BVNetWebSocket.h"

#include "platform/net/BVNetService.h"
#include "platform/net/detail/BVNetWebSocketImpl.h"

namespace BV::Platform {

std::shared_ptr<BVNetWebSocket> BVNetWebSocket::open(const std::shared_ptr<BVNetService>& service,
                                                     const std::string& url, Handlers handlers, std::string* error)
{
    auto refuse = [error](const std::string& why) -> std::shared_ptr<BVNetWebSocket> {
        if (error)
            *error = why;
        return nullptr;
    };
    if (!service)
        return refuse("no network service");
    std::string why;
    auto parsed = BVUrl::checked(url, &why);
    if (!parsed)
        return refuse(why);
    // BVUrl::checked() accepts http and https too, so they are turned away here.
    if (!parsed->isWebSocket())
        return refuse("url scheme is not ws or wss");
    auto impl = parsed->isTls() ? detail::launchTlsWebSocket(service->impl(), *parsed, std::move(handlers))
                                : detail::launchPlainWebSocket(service->impl(), *parsed, std::move(handlers));
    if (!impl)
        return refuse("network service is shut down");
    return std::make_shared<BVNetWebSocket>(std::move(impl));
}

BVNetWebSocket::~BVNetWebSocket()
{
    // 1000 is the WebSocket code for a normal closure. Only the destructor tolerates a null
    // m_impl; the other methods need a real one.
    if (m_impl)
        m_impl->close(1000);
}

bool BVNetWebSocket::send(std::string bytes)
{
    return m_impl->send(std::move(bytes));
}

void BVNetWebSocket::close(int32_t code)
{
    m_impl->close(code);
}

void BVNetWebSocket::abort()
{
    m_impl->abort();
}

bool BVNetWebSocket::isOpen() const
{
    return m_impl->open && !m_impl->ended;
}

} // namespace BV::Platform
