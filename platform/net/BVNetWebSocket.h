#pragma once
// BVNetWebSocket: one WebSocket connection of the platform (ws:// to loopback, wss://
// anywhere), binary messages, a keep-alive ping every pingPeriodMs, no retries. A peer that
// sends nothing at all, not even a pong, for idleTimeoutMs is dropped with a time-out.
// The handlers run on the io thread, in order: onOpen once, then messages, then exactly one
// of onClose (the peer closed with a code) or onError (connect failure, drop, time-out,
// limit). After close() or abort() no handler starts any more; one already running may
// still finish.

#include "platform/net/BVNetError.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BV::Platform {

class BVNetService;

class BVNetWebSocket {
public:
    struct Handlers {
        std::function<void()> onOpen;
        std::function<void(std::string bytes, bool binary)> onMessage;
        std::function<void(int32_t code, const std::string& reason)> onClose;
        std::function<void(BVNetError error, const std::string& text)> onError;
    };

    // Null when refused before connecting (bad or plain remote URL, service shut down);
    // *error then says why and no handler runs.
    static std::shared_ptr<BVNetWebSocket> open(const std::shared_ptr<BVNetService>& service, const std::string& url,
                                                Handlers handlers, std::string* error = nullptr);
    ~BVNetWebSocket(); // close()

    // Any thread. Queues one binary message; false once closed or failed.
    bool send(std::string bytes);
    // Any thread. Detaches the handlers, sends a close frame with the code and ends the connection.
    void close(int32_t code = 1000);
    // Any thread. Detaches the handlers and drops the connection without a close frame.
    void abort();
    bool isOpen() const;

    struct Impl;
    explicit BVNetWebSocket(std::shared_ptr<Impl> impl) : m_impl(std::move(impl)) {}

private:
    std::shared_ptr<Impl> m_impl;
};

} // namespace BV::Platform
