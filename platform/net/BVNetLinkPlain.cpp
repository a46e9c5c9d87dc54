// The plain TCP form of the connect sequence, built once for the HTTP and WebSocket clients.
#include "platform/net/detail/BVNetLink.h"

namespace BV::Platform::detail {

template class BVNetLink<PlainStream>;

} // namespace BV::Platform::detail
