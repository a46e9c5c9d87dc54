/*
 * Runs a client's network work on one io thread that starts with the first post(). httpAdmit(),
 * httpReleased() and drain() keep a queue per host and begin exchanges as places come free; they
 * take no lock on that table, so they belong on the io thread. The mutex guards the thread handle
 * and the connection list, and orders post() against shutdown(). shutdown() sets the stop flag
 * first, then ends the connections from a handler on the io thread and lets the context run dry.
 */
#include "platform/net/BVNetService.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "platform/net/detail/BVNetServiceImpl.h"

#include <boost/asio/post.hpp>

#include <algorithm>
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
    // Ruling out SSL 2 and 3 and TLS 1.0 and 1.1 leaves TLS 1.2 and later.
    tls.set_options(boost::asio::ssl::context::default_workarounds | boost::asio::ssl::context::no_sslv2 |
                        boost::asio::ssl::context::no_sslv3 | boost::asio::ssl::context::no_tlsv1 |
                        boost::asio::ssl::context::no_tlsv1_1,
                    ec);
    tls.set_verify_mode(boost::asio::ssl::verify_peer | boost::asio::ssl::verify_fail_if_no_peer_cert, ec);
    // The three trust sources add up. A source that fails does not stop the next one, and
    // trustError keeps only the text of the last failure.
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
    // An exception from a handler leaves ioc.run(), and the loop enters it again so that the
    // remaining handlers still run. A normal return means the context is out of work, which
    // m_guard prevents until shutdown() resets it.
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
        // The stop test and the thread start share one lock, so two first callers cannot start two
        // threads and none starts once shutdown() has set stopped.
        std::lock_guard<std::mutex> lock(mutex);
        if (stopped)
            return false;
        if (!m_thread.joinable()) {
            // Without this work guard run() would return whenever the queue was empty, and the
            // thread would end with it.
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
    // Expired entries are swept only at a threshold, which then becomes twice the number of
    // survivors and at least 64: 100 live ones put the next sweep at 200. This keeps the average
    // cost of adding a connection constant.
    if (m_conns.size() >= m_sweepAt) {
        std::erase_if(m_conns, [](const std::weak_ptr<BVNetConn>& w) { return w.expired(); });
        m_sweepAt = std::max<size_t>(64, 2 * m_conns.size());
    }
    m_conns.push_back(conn);
}

void BVNetServiceImpl::httpAdmit(const std::string& host, std::shared_ptr<BVNetQueued> call)
{
    if (stopped) {
        ++m_lateDropped; // posted before the shutdown began, run after
        return;
    }
    m_hosts[host].waiting.push_back(std::move(call));
    ++httpWaiting;
    drain(host);
}

void BVNetServiceImpl::httpReleased(const std::string& host)
{
    auto it = m_hosts.find(host);
    // A release that arrives after the stop or finds no open place is ignored, which keeps the
    // counts from going below zero.
    if (stopped || it == m_hosts.end() || it->second.open == 0)
        return;
    --it->second.open;
    --httpOpen;
    drain(host);
}

void BVNetServiceImpl::drain(const std::string& host)
{
    // An exchange that fails as it begins releases its place from inside begin(): that host is
    // drained again by the outer loop, not by a call deeper down the stack. Nothing of the
    // table is held across begin(), which may reach httpAdmit or httpReleased.
    m_drainNext.push_back(host);
    if (m_draining)
        return;
    m_draining = true;
    const size_t limit = settings.maxHttpPerHost;
    while (!m_drainNext.empty() && !stopped) {
        const std::string at = std::move(m_drainNext.back());
        m_drainNext.pop_back();
        for (;;) {
            auto it = m_hosts.find(at);
            if (it == m_hosts.end())
                break;
            auto& q = it->second;
            // With a limit of 6 and 8 exchanges for one host, 6 begin and 2 wait; a release lowers
            // open to 5 and lets the next one start. The entry of an idle host is erased, so the
            // table does not keep growing with the hosts used.
            if (q.waiting.empty() || (limit != 0 && q.open >= limit) || stopped) {
                if (q.open == 0 && q.waiting.empty())
                    m_hosts.erase(it);
                break;
            }
            auto next = std::move(q.waiting.front());
            q.waiting.pop_front();
            --httpWaiting;
            ++q.open;
            const size_t open = ++httpOpen;
            // A failed swap reloads peak, so the loop ends once open is stored or a value at least
            // as high is already there.
            for (size_t peak = httpPeak; open > peak && !httpPeak.compare_exchange_weak(peak, open);)
                ;
            // The place is given back here when begin() returns false, so that exchange must not
            // call httpReleased() as well. The entry is looked up again because begin() may have
            // changed the table.
            if (!next->begin()) {
                if (auto again = m_hosts.find(at); again != m_hosts.end() && again->second.open > 0)
                    --again->second.open;
                --httpOpen;
            }
        }
    }
    m_drainNext.clear();
    m_draining = false;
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
            // Moved out so that join() runs after the lock is released: the handler posted below
            // takes the same mutex, and joining under it would deadlock.
            thread = std::move(m_thread);
        }
    }
    // No thread was started, so there is nothing to end and nothing that would run the handler.
    if (!onItself && !thread.joinable())
        return;
    // End every connection on the io thread, then let the context run dry.
    boost::asio::post(ioc, [this] {
        std::vector<std::weak_ptr<BVNetConn>> conns;
        {
            std::lock_guard<std::mutex> lock(mutex);
            conns.swap(m_conns);
        }
        size_t closed = 0, dropped = m_lateDropped;
        for (auto& w : conns)
            if (auto c = w.lock()) {
                c->shutdownNow();
                ++closed;
            }
        // The waiting exchanges never opened: they go without a word, as the open ones do.
        for (auto& [host, q] : m_hosts)
            dropped += q.waiting.size();
        m_hosts.clear();
        httpWaiting = 0;
        httpOpen = 0;
        stopClosed = closed;
        stopDropped = dropped;
        // With the guard gone, ioc.run() returns once the remaining handlers are done, and the
        // thread ends.
        m_guard.reset();
    });
    if (!onItself)
        thread.join();
}

void BVNetServiceImpl::httpDelivered()
{
    {
        // Waiters test the count under this mutex, so raising it under the same lock keeps a
        // wake-up from being missed.
        std::lock_guard<std::mutex> lock(deliveredMutex);
        ++delivered;
    }
    deliveredCv.notify_all();
}

} // namespace detail

BVNetService::BVNetService(std::shared_ptr<detail::BVNetServiceImpl> impl) : m_impl(std::move(impl)) {}

BVNetService::~BVNetService()
{
    // The io thread holds its own shared_ptr to the implementation, so dropping m_impl alone would
    // leave the thread running; the stop must be asked for.
    m_impl->shutdown();
}

std::shared_ptr<BVNetService> BVNetService::create(BV::Common::BVRuntime* runtime, BVNetSettings settings)
{
    // post() calls shared_from_this(), which needs the implementation to be owned by a shared_ptr.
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
    // A zero or negative limit tests the count without waiting. The predicate also covers a count
    // reached before the call.
    return m_impl->deliveredCv.wait_for(lock, std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0),
                                        [&] { return m_impl->delivered >= count; });
}

BVNetService::HttpLoad BVNetService::httpLoad() const
{
    // These are three separate reads, so while exchanges start and end the numbers may belong to
    // slightly different moments.
    return {m_impl->httpOpen.load(), m_impl->httpWaiting.load(), m_impl->httpPeak.load()};
}

BVNetService::Stopped BVNetService::lastShutdown() const
{
    return {m_impl->stopClosed.load(), m_impl->stopDropped.load()};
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
    // The old service is let go at the closing brace; if this was its last holder, its destructor
    // shuts it down right there.
    auto old = runtime.slotSet<BVNetService>(nullptr);
}

} // namespace BV::Platform
