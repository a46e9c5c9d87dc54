#pragma once
// Inside of BVNetWebSocket, for the platform's network .cpp files only. The connection is a
// template over the stream; its plain and TLS forms are built in units of their own
// (BVNetWebSocketPlain.cpp, BVNetWebSocketTls.cpp), the two longest compiles of the client.

#include "platform/net/BVNetWebSocket.h"
#include "platform/net/BVUrl.h"

#include <atomic>
#include <memory>

namespace BV::Platform {

struct BVNetWebSocket::Impl {
    virtual ~Impl() = default;
    virtual bool send(std::string bytes) = 0;
    virtual void close(int32_t code) = 0;
    virtual void abort() = 0;
    std::atomic<bool> open{false};
    std::atomic<bool> ended{false};
    std::atomic<bool> detached{false};
};

namespace detail {

struct BVNetServiceImpl;

// Start a connection on the io thread; null once the service is shut down.
std::shared_ptr<BVNetWebSocket::Impl> launchPlainWebSocket(const std::shared_ptr<BVNetServiceImpl>& service,
                                                           BVUrl url, BVNetWebSocket::Handlers handlers);
std::shared_ptr<BVNetWebSocket::Impl> launchTlsWebSocket(const std::shared_ptr<BVNetServiceImpl>& service, BVUrl url,
                                                         BVNetWebSocket::Handlers handlers);

} // namespace detail
} // namespace BV::Platform
