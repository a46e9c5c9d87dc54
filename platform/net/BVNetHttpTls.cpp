// The TLS form of the HTTP exchange, in a unit of its own (see BVNetHttpImpl.h).
#include "platform/net/detail/BVNetHttpCall.h"

namespace BV::Platform::detail {

// Reading the answer (its sending is in BVNetHttpTlsSend.cpp).
template void BVNetHttpCall<TlsStream>::readHeader();

std::shared_ptr<BVNetHttpClient::Impl> launchTlsHttp(const std::shared_ptr<BVNetServiceImpl>& service, BVUrl url,
                                                     BVNetHttpMessage req, const BVNetHttpRequest& options,
                                                     BVNetHttpClient::Completion completion)
{
    return launchHttp<TlsStream>(service, std::move(url), std::move(req), options, std::move(completion));
}

} // namespace BV::Platform::detail
