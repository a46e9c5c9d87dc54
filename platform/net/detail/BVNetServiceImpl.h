#pragma once
// Inside of BVNetService, for the platform's network .cpp files only (Boost.Asio, OpenSSL).

#include "platform/net/BVNetError.h"
#include "platform/net/BVNetSettings.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace BV::Common {
class BVRuntime;
}

namespace BV::Platform::detail {

// A live connection the service can end at shutdown (called on the io thread).
class BVNetConn {
public:
    virtual ~BVNetConn() = default;
    virtual void shutdownNow() = 0;
};

// An HTTP exchange that waits for a connection of its host (called on the io thread).
class BVNetQueued {
public:
    virtual ~BVNetQueued() = default;
    // Starts the exchange; false when it ended while it waited (aborted), so it takes no place.
    virtual bool begin() = 0;
};

struct BVNetServiceImpl : std::enable_shared_from_this<BVNetServiceImpl> {
    BVNetServiceImpl(BV::Common::BVRuntime* runtime, BVNetSettings settings);
    ~BVNetServiceImpl();

    // Runs fn on the io thread, starting it on first use; false once shut down.
    bool post(std::function<void()> fn);
    void track(const std::shared_ptr<BVNetConn>& conn);
    // io thread: an exchange with host starts at once while fewer than the limit are open to
    // it, else waits in turn; httpReleased gives its place to the next one.
    void httpAdmit(const std::string& host, std::shared_ptr<BVNetQueued> call);
    void httpReleased(const std::string& host);
    void shutdown();
    // Counts one delivered HTTP completion; called on the io thread after it returned.
    void httpDelivered();
    bool onIoThread() const { return std::this_thread::get_id() == m_threadId; }
    // Logs under the service's name on the calling thread's runtime.
    static void log(const std::string& text, const char* color = nullptr);

    BV::Common::BVRuntime* runtime = nullptr;
    BVNetSettings settings;
    boost::asio::io_context ioc{1};
    boost::asio::ssl::context tls{boost::asio::ssl::context::tls_client};
    std::string trustError;

    mutable std::mutex mutex;
    std::atomic<bool> stopped{false};

    mutable std::mutex deliveredMutex;
    mutable std::condition_variable deliveredCv;
    uint64_t delivered = 0;

    // HTTP exchanges open and waiting (written on the io thread), the most ever open at once,
    // and what the last shutdown closed and dropped from the queues.
    std::atomic<size_t> httpOpen{0}, httpWaiting{0}, httpPeak{0};
    std::atomic<size_t> stopClosed{0}, stopDropped{0};

private:
    void run();
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> m_guard;
    std::thread m_thread;
    std::thread::id m_threadId;
    void drain(const std::string& host);

    // Gone connections are swept out once the list has doubled since the last sweep, so that
    // tracking costs the same however many are open.
    std::vector<std::weak_ptr<BVNetConn>> m_conns;
    size_t m_sweepAt = 64;

    struct HostQueue {
        size_t open = 0;
        std::deque<std::shared_ptr<BVNetQueued>> waiting;
    };
    std::unordered_map<std::string, HostQueue> m_hosts; // io thread only
    bool m_draining = false;
    size_t m_lateDropped = 0;
    std::vector<std::string> m_drainNext;
};

} // namespace BV::Platform::detail
