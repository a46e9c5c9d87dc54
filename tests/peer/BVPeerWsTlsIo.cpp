// The reading and writing of the peer's TLS WebSocket session (see BVPeerWsTls.cpp).
#include "tests/peer/BVPeerSessions.h"

namespace BV::Test::detail {

template void WsSession<TlsStream>::read();
template void WsSession<TlsStream>::writeNext();

} // namespace BV::Test::detail
