#include "platform/net/BVNetService.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "platform/net/detail/BVNetServiceImpl.h"

#include <boost/asio/post.hpp>

#include <chrono>
#include <map>

namespace BV::Platform {

const char* toText(BVNetError error)
{
    switch (error) {
    case BVNetError::none: return "none";
    case BVNetError::refused: return "refused";
    case BVNetError::resolve: return "resolve";
    case BVNetError::connect: return "connect";
    case BVNetError::proxy: return "proxy";
    case BVNetError::tls: return "tls";
    case BVNetError::timeout: return "timeout";
    case BVNetError::tooLarge: return "too large";
    case BVNetError::protocol: return "protocol";
    case BVNetError::closed: return "closed";
    case BVNetError::aborted: return "aborted";
    }
    return "unknown";
}

namespace detail {

BVNetServiceImpl::BVNetServiceImpl(BV::Common::BVRuntime* rt, BVNetSettings s) : runtime(rt), settings(std::move(s))
{
    boost::system::error_code ec;
    tls.set_options(boost::asio::ssl::context::default_workarounds | boost::asio::ssl::context::no_sslv2 |
                        boost::asio::ssl::context::no_sslv3 | boost::asio::ssl::context::no_tlsv1 |
                        boost::asio::ssl::context::no_tlsv1_1,
                    ec);
    tls.set_verify_mode(boost::asio::ssl::verify_peer | boost::asio::ssl::verify_fail_if_no_peer_cert, ec);
    if (settings.systemTrust) {
        tls.set_default_verify_paths(ec);
        if (ec)
            trustError = "system trust store: " + ec.message();
    }
    if (!settings.trustFile.empty()) {
        tls.load_verify_file(settings.trustFile, ec);
        if (ec)
            trustError = "trust file: " + ec.message();
    }
    if (!settings.trustPem.empty()) {
        tls.add_certificate_authority(boost::asio::buffer(settings.trustPem), ec);
        if (ec)
            trustError = "trust pem: " + ec.message();
    }
}

BVNetServiceImpl::~BVNetServiceImpl()
{
    shutdown();
}

void BVNetServiceImpl::log(const std::string& text, const char* color)
{
    if (color)
        BV::Common::BVCommon::log(std::string("BVNet"), text, std::string(color));
    else
        BV::Common::BVCommon::log(std::string("BVNet"), text);
}

void BVNetServiceImpl::run()
{
    std::optional<BV::Common::BVRuntime::Scope> scope;
    if (runtime)
        scope.emplace(*runtime);
    for (;;) {
        try {
            ioc.run();
            return;
        } catch (const std::exception& e) {
            log(std::string("io thread caught: ") + e.what(), "red");
        } catch (...) {
            log("io thread caught an unknown failure", "red");
        }
    }
}

bool BVNetServiceImpl::post(std::function<void()> fn)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopped)
            return false;
        if (!m_thread.joinable()) {
            m_guard.emplace(ioc.get_executor());
            // The thread holds the service: a last owner letting go inside a handler must not
            // destroy the context that runs it.
            m_thread = std::thread([this, self = shared_from_this()] { run(); });
            m_threadId = m_thread.get_id();
        }
    }
    boost::asio::post(ioc, std::move(fn));
    return true;
}

void BVNetServiceImpl::track(const std::shared_ptr<BVNetConn>& conn)
{
    std::lock_guard<std::mutex> lock(mutex);
    std::erase_if(m_conns, [](const std::weak_ptr<BVNetConn>& w) { return w.expired(); });
    m_conns.push_back(conn);
}

void BVNetServiceImpl::shutdown()
{
    std::thread thread;
    bool onItself = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopped && !m_thread.joinable())
            return;
        stopped = true;
        if (m_thread.joinable() && std::this_thread::get_id() == m_threadId) {
            // Asked from a handler: the thread cannot join itself; it ends once the context
            // has run dry, holding the service until then.
            m_thread.detach();
            onItself = true;
        } else {
            thread = std::move(m_thread);
        }
    }
    if (!onItself && !thread.joinable())
        return;
    // End every connection on the io thread, then let the context run dry.
    boost::asio::post(ioc, [this] {
        std::vector<std::weak_ptr<BVNetConn>> conns;
        {
            std::lock_guard<std::mutex> lock(mutex);
            conns.swap(m_conns);
        }
        for (auto& w : conns)
            if (auto c = w.lock())
                c->shutdownNow();
        m_guard.reset();
    });
    if (!onItself)
        thread.join();
}

void BVNetServiceImpl::httpDelivered()
{
    {
        std::lock_guard<std::mutex> lock(deliveredMutex);
        ++delivered;
    }
    deliveredCv.notify_all();
}

} // namespace detail

BVNetService::BVNetService(std::shared_ptr<detail::BVNetServiceImpl> impl) : m_impl(std::move(impl)) {}

BVNetService::~BVNetService()
{
    m_impl->shutdown();
}

std::shared_ptr<BVNetService> BVNetService::create(BV::Common::BVRuntime* runtime, BVNetSettings settings)
{
    auto impl = std::make_shared<detail::BVNetServiceImpl>(runtime, std::move(settings));
    return std::shared_ptr<BVNetService>(new BVNetService(std::move(impl)));
}

void BVNetService::shutdown()
{
    m_impl->shutdown();
}

bool BVNetService::isShutdown() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->stopped;
}

const BVNetSettings& BVNetService::settings() const
{
    return m_impl->settings;
}

std::string BVNetService::trustError() const
{
    return m_impl->trustError;
}

uint64_t BVNetService::httpDelivered() const
{
    std::lock_guard<std::mutex> lock(m_impl->deliveredMutex);
    return m_impl->delivered;
}

bool BVNetService::waitHttpDelivered(uint64_t count, int64_t timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_impl->deliveredMutex);
    return m_impl->deliveredCv.wait_for(lock, std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0),
                                        [&] { return m_impl->delivered >= count; });
}

std::shared_ptr<BVNetService> BVNetService::of(BV::Common::BVRuntime& runtime)
{
    return runtime.slotOr<BVNetService>([&] { return create(&runtime); });
}

void BVNetService::install(BV::Common::BVRuntime& runtime, std::shared_ptr<BVNetService> service)
{
    // The one replaced ends here, outside the runtime's lock.
    auto old = runtime.slotSet(std::move(service));
}

void BVNetService::release(BV::Common::BVRuntime& runtime)
{
    auto old = runtime.slotSet<BVNetService>(nullptr);
}

} // namespace BV::Platform
