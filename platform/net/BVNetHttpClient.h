#pragma once
// BVNetHttpClient: one HTTP exchange of the platform (GET or POST over http:// to loopback
// or https:// anywhere, one connection per exchange, no redirects, no retries, no cache).
// send() checks the request and starts it; the completion then runs exactly once on the
// io thread: with the response, or with none and the reason. abort() ends it early; the
// completion still runs once (aborted) unless the service is shutting down.

#include "platform/net/BVNetError.h"
#include "platform/net/BVNetHttpRequest.h"
#include "platform/net/BVNetHttpResponse.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Platform {

class BVNetService;

class BVNetHttpClient {
public:
    using Completion =
        std::function<void(std::shared_ptr<BVNetHttpResponse> response, BVNetError error, const std::string& text)>;

    // Null when the request is refused before connecting (bad or plain remote URL, bad
    // method or header, service shut down); *error then says why and no completion runs.
    static std::shared_ptr<BVNetHttpClient> send(const std::shared_ptr<BVNetService>& service,
                                                 BVNetHttpRequest request, Completion completion,
                                                 std::string* error = nullptr);

    // Any thread.
    void abort();
    bool isDone() const;

    struct Impl;
    explicit BVNetHttpClient(std::shared_ptr<Impl> impl) : m_impl(std::move(impl)) {}

private:
    std::shared_ptr<Impl> m_impl;
};

} // namespace BV::Platform
