// The plain TCP form of the WebSocket connection. Each form builds in a unit of its own:
// together they were the client's longest compile.
#include "platform/net/detail/BVNetWsConn.h"

namespace BV::Platform::detail {

std::shared_ptr<BVNetWebSocket::Impl> launchPlainWebSocket(const std::shared_ptr<BVNetServiceImpl>& service, BVUrl url,
                                                           BVNetWebSocket::Handlers handlers)
{
    return launchWebSocket<PlainStream>(service, std::move(url), std::move(handlers));
}

} // namespace BV::Platform::detail
