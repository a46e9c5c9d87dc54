// The reading, writing and pinging members of the TLS WebSocket connection, built apart from
// the rest of it (BVNetWebSocketTls.cpp) so that neither unit is a long compile.
#include "platform/net/detail/BVNetWsConn.h"

namespace BV::Platform::detail {

template void BVNetWsConn<TlsStream>::readNext();
template void BVNetWsConn<TlsStream>::writeNext();
template void BVNetWsConn<TlsStream>::armPing();

} // namespace BV::Platform::detail
