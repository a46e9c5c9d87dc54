#pragma once
// BVNetService: one client's network service. It owns one io context and one io thread
// (started on first use, joined by shutdown), the TLS trust store and the limits. Every
// HTTP call and WebSocket of the client runs on that thread, which activates the client's
// runtime so that logs go to the right client. Completions and frames are delivered on
// the io thread; callers hand them over to their main thread themselves. HTTP exchanges to
// one host are bounded (BVNetSettings::maxHttpPerHost): the rest wait in turn, in order.

#include "platform/net/BVNetSettings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Common {
class BVRuntime;
}

namespace BV::Platform {

namespace detail {
struct BVNetServiceImpl;
}

class BVNetService {
public:
    // runtime may be null (no client context on the io thread).
    static std::shared_ptr<BVNetService> create(BV::Common::BVRuntime* runtime, BVNetSettings settings = {});
    ~BVNetService();
    BVNetService(const BVNetService&) = delete;
    BVNetService& operator=(const BVNetService&) = delete;

    // Ends every connection at once (no completion or frame is delivered after it returns),
    // drops the HTTP exchanges still waiting for a place, and joins the io thread; its cost
    // is linear in the connections. Later requests fail. Safe to call twice; not from the io thread.
    void shutdown();
    bool isShutdown() const;

    const BVNetSettings& settings() const;
    // Empty when the trust store loaded; otherwise why not (TLS connections then fail).
    std::string trustError() const;

    // The service of a client runtime, made with default settings on first use; it ends with
    // the runtime at the latest. release() lets it go (it shuts down once no one holds it).
    static std::shared_ptr<BVNetService> of(BV::Common::BVRuntime& runtime);
    static void install(BV::Common::BVRuntime& runtime, std::shared_ptr<BVNetService> service);
    static void release(BV::Common::BVRuntime& runtime);

    // ---- Diagnostics (tests)
    // HTTP completions delivered so far, each counted once its handler has returned on the
    // io thread: whatever the handler handed over is then on its way, so a test can tell
    // "the late answer came and was dropped" from "it has not come yet".
    uint64_t httpDelivered() const;
    // Waits until httpDelivered() reaches count; false after timeoutMs of real time.
    bool waitHttpDelivered(uint64_t count, int64_t timeoutMs) const;
    // HTTP exchanges open and waiting for a place now, and the most open at once so far.
    struct HttpLoad {
        size_t open = 0, waiting = 0, peak = 0;
    };
    HttpLoad httpLoad() const;
    // What the last shutdown ended: the connections it closed and the exchanges that were
    // still waiting in turn.
    struct Stopped {
        size_t closed = 0, dropped = 0;
    };
    Stopped lastShutdown() const;

    const std::shared_ptr<detail::BVNetServiceImpl>& impl() const { return m_impl; }

private:
    explicit BVNetService(std::shared_ptr<detail::BVNetServiceImpl> impl);
    std::shared_ptr<detail::BVNetServiceImpl> m_impl;
};

} // namespace BV::Platform
