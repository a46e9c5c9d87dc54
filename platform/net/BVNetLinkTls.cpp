// The TLS form of the connect sequence, built once for the HTTP and WebSocket clients.
#include "platform/net/detail/BVNetLink.h"

namespace BV::Platform::detail {

template class BVNetLink<TlsStream>;

} // namespace BV::Platform::detail
