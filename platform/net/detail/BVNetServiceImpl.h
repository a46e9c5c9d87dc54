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
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

struct BVNetServiceImpl : std::enable_shared_from_this<BVNetServiceImpl> {
    BVNetServiceImpl(BV::Common::BVRuntime* runtime, BVNetSettings settings);
    ~BVNetServiceImpl();

    // Runs fn on the io thread, starting it on first use; false once shut down.
    bool post(std::function<void()> fn);
    void track(const std::shared_ptr<BVNetConn>& conn);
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

private:
    void run();
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> m_guard;
    std::thread m_thread;
    std::thread::id m_threadId;
    std::vector<std::weak_ptr<BVNetConn>> m_conns;
};

} // namespace BV::Platform::detail
