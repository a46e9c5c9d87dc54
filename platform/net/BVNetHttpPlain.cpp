// The plain TCP form of the HTTP exchange, in a unit of its own (see BVNetHttpImpl.h).
#include "platform/net/detail/BVNetHttpCall.h"

namespace BV::Platform::detail {

std::shared_ptr<BVNetHttpClient::Impl> launchPlainHttp(const std::shared_ptr<BVNetServiceImpl>& service, BVUrl url,
                                                       BVNetHttpMessage req, const BVNetHttpRequest& options,
                                                       BVNetHttpClient::Completion completion)
{
    return launchHttp<PlainStream>(service, std::move(url), std::move(req), options, std::move(completion));
}

} // namespace BV::Platform::detail
