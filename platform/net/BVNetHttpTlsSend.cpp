// Sending the request of an HTTP exchange over TLS, built apart from the rest of it
// (BVNetHttpTls.cpp) so that neither unit is a long compile.
#include "platform/net/detail/BVNetHttpCall.h"

namespace BV::Platform::detail {

template void BVNetHttpCall<TlsStream>::onLinked();

} // namespace BV::Platform::detail
