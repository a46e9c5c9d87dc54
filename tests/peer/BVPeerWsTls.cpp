// The peer's WebSocket session over TLS, built apart from its HTTP session (BVPeerServeTls.cpp)
// and from its reading and writing (BVPeerWsTlsIo.cpp) so that no unit is a long compile.
#include "tests/peer/BVPeerSessions.h"

namespace BV::Test::detail {

template void WsSession<TlsStream>::start(http::request<http::string_body> req, const std::string& path);
template void WsSession<TlsStream>::send(std::string bytes, bool binary);
template void WsSession<TlsStream>::close(int32_t code, std::string reason);
template void WsSession<TlsStream>::drop();
template void WsSession<TlsStream>::kill();
template void WsSession<TlsStream>::doClose(const websocket::close_reason& cr);
template void WsSession<TlsStream>::ended(const boost::system::error_code& ec);

} // namespace BV::Test::detail
