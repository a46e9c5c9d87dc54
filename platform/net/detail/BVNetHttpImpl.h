#pragma once
// Inside of BVNetHttpClient, for the platform's network .cpp files only. The exchange is a
// template over the stream; its plain and TLS forms are built in units of their own
// (BVNetHttpPlain.cpp, BVNetHttpTls.cpp) so that neither is a long compile.

#include "platform/net/BVNetHttpClient.h"
#include "platform/net/BVUrl.h"

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <memory>

namespace BV::Platform {

struct BVNetHttpClient::Impl {
    virtual ~Impl() = default;
    virtual void abort() = 0;
    std::atomic<bool> done{false};
};

namespace detail {

struct BVNetServiceImpl;
using BVNetHttpMessage = boost::beast::http::request<boost::beast::http::string_body>;

// Start an exchange on the io thread; null once the service is shut down.
std::shared_ptr<BVNetHttpClient::Impl> launchPlainHttp(const std::shared_ptr<BVNetServiceImpl>& service, BVUrl url,
                                                       BVNetHttpMessage req, const BVNetHttpRequest& options,
                                                       BVNetHttpClient::Completion completion);
std::shared_ptr<BVNetHttpClient::Impl> launchTlsHttp(const std::shared_ptr<BVNetServiceImpl>& service, BVUrl url,
                                                     BVNetHttpMessage req, const BVNetHttpRequest& options,
                                                     BVNetHttpClient::Completion completion);

} // namespace detail
} // namespace BV::Platform
