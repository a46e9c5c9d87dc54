/*
 * Runs an accept loop on its own io thread and gives each connection to a Greeter, which peeks at
 * the first byte: a CONNECT is recorded and answered here, other traffic goes on to the plain or
 * TLS session functions. Scripting calls and recorded results meet in Impl, whose mutex guards the
 * script, the records and the connection lists, while the waits sleep on its condition variable.
 * Links and held answers are fetched under the mutex and used after unlocking. Impl must be owned
 * by a shared_ptr before start(); stop() closes everything and joins the thread.
 */
#include "tests/peer/BVPeerImpl.h"
#include "tests/peer/BVPeerTraffic.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>

#include <atomic>
#include <strings.h>

namespace BV::Test {

namespace detail {

namespace {

bool sameName(const std::string& a, const std::string& b)
{
    // The length test is needed because strncasecmp looks at no more than a.size() characters:
    // without it, "Host" would match "Hostname".
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

std::string pathOf(const std::string& target)
{
    auto q = target.find('?');
    return q == std::string::npos ? target : target.substr(0, q);
}

} // namespace

BVPeer::Request toRequest(const http::request<http::string_body>& req)
{
    BVPeer::Request r;
    r.method = std::string(req.method_string());
    r.target = std::string(req.target());
    r.path = pathOf(r.target);
    for (const auto& f : req)
        r.headers.emplace_back(std::string(f.name_string()), std::string(f.value()));
    r.body = req.body();
    return r;
}

} // namespace detail

using namespace detail;

std::optional<std::string> BVPeer::Request::header(const std::string& name) const
{
    for (const auto& [n, v] : headers)
        if (sameName(n, name))
            return v;
    return std::nullopt;
}

size_t BVPeer::Request::headerCount(const std::string& name) const
{
    size_t n = 0;
    for (const auto& h : headers)
        if (sameName(h.first, name))
            ++n;
    return n;
}

namespace {

using Impl = BVPeer::Impl;
using Request = BVPeer::Request;
using Answer = BVPeer::Answer;
using Handler = BVPeer::Handler;
using WsHandler = BVPeer::WsHandler;
using WsConn = BVPeer::WsConn;

// Reads the first bytes of a connection: a CONNECT tunnel request, or the real traffic.
class Greeter : public PeerConn, public std::enable_shared_from_this<Greeter> {
public:
    Greeter(std::shared_ptr<Impl> peer, PlainStream stream) : m_peer(std::move(peer)), m_stream(std::move(stream)) {}

    void start()
    {
        // Tracked before the first wait, so that stop() can also close a connection whose client
        // never sends a byte.
        m_peer->track(shared_from_this());
        // message_peek leaves the byte in the socket, so the HTTP parser or TLS handshake that
        // follows still reads its input from the start.
        m_stream.socket().async_receive(asio::buffer(&m_first, 1), tcp::socket::message_peek,
                                        [self = shared_from_this()](const boost::system::error_code& ec, size_t n) {
                                            if (ec || n != 1)
                                                return;
                                            if (self->m_first == 'C')
                                                self->tunnel();
                                            else
                                                self->m_peer->greet(std::move(self->m_stream));
                                        });
    }

    // Closing aborts a pending operation, whose handler then gets an error and drops its
    // reference. Once the stream has been moved on, this no longer reaches the connection, so its
    // next owner has to be tracked itself.
    void kill() override
    {
        boost::system::error_code ec;
        m_stream.socket().close(ec);
    }

private:
    void tunnel()
    {
        m_parser.emplace();
        http::async_read_header(m_stream, m_buf, *m_parser,
                                [self = shared_from_this()](const boost::system::error_code& ec, size_t) {
                                    if (ec)
                                        return;
                                    auto req = self->m_parser->release();
                                    // Only the header has been read, so the recorded body is
                                    // empty. A CONNECT target is an authority such as "host:443";
                                    // with no '?' in it, the path is the same text.
                                    Request r = toRequest(req);
                                    int32_t status;
                                    {
                                        // Recording and reading the status under one lock means
                                        // that a test which has seen this CONNECT in requests()
                                        // can change connectStatus() without affecting its answer.
                                        std::lock_guard<std::mutex> lock(self->m_peer->mutex);
                                        self->m_peer->requests.push_back(r);
                                        status = self->m_peer->connectStatus;
                                    }
                                    self->m_peer->cv.notify_all();
                                    // A member, because async_write only refers to the bytes and
                                    // they must last until it completes. A status of 403 gives
                                    // "HTTP/1.1 403 Refused", after which the connection is
                                    // closed.
                                    self->m_answer = "HTTP/1.1 " + std::to_string(status) +
                                                     (status == 200 ? " Connection established" : " Refused") +
                                                     "\r\nContent-Length: 0\r\n\r\n";
                                    asio::async_write(self->m_stream, asio::buffer(self->m_answer),
                                                      [self, status](const boost::system::error_code& ec, size_t) {
                                                          if (ec || status != 200) {
                                                              self->kill();
                                                              return;
                                                          }
                                                          // The tunnel leads back to this peer.
                                                          auto next = std::make_shared<Greeter>(
                                                              self->m_peer, std::move(self->m_stream));
                                                          // Peeks again on the same socket, so the tunnel may
                                                          // carry TLS or plain HTTP. It also tracks the new
                                                          // Greeter, which makes the moved stream reachable
                                                          // for stop() again.
                                                          next->start();
                                                      });
                                });
    }

    std::shared_ptr<Impl> m_peer;
    PlainStream m_stream;
    char m_first = 0;
    beast::flat_buffer m_buf;
    std::optional<http::request_parser<http::string_body>> m_parser;
    std::string m_answer;
};

} // namespace

// The socket and certificate calls used here throw on failure, so a bad certificate or an occupied
// port surfaces from the BVPeer constructor. The thread is started last, so none is running when
// that happens.
void Impl::start()
{
    if (options.tls) {
        tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                        asio::ssl::context::no_sslv3);
        tls.use_certificate_chain(asio::buffer(options.cert.certPem));
        tls.use_private_key(asio::buffer(options.cert.keyPem), asio::ssl::context::pem);
    }
    tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), options.port);
    acceptor.open(ep.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(ep);
    acceptor.listen();
    // With options.port 0 the system picks the port in bind, so the number is known only now. It
    // is written before the io thread exists, and port() reads it without the mutex.
    port = acceptor.local_endpoint().port();
    guard.emplace(ioc.get_executor());
    accept();
    thread = std::thread([this] { ioc.run(); });
}

// Each successful accept arms the next, so one is pending at a time. Its handler owns Impl, while
// Impl owns the io_context that stores the handler; closing the acceptor in stop() completes the
// accept with an error and so breaks this cycle.
void Impl::accept()
{
    acceptor.async_accept([self = shared_from_this()](const boost::system::error_code& ec, tcp::socket socket) {
        if (ec)
            return;
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            self->accepts++;
        }
        self->cv.notify_all();
        auto g = std::make_shared<Greeter>(self, PlainStream(std::move(socket)));
        g->start();
        self->accept();
    });
}

void Impl::greet(PlainStream stream)
{
    if (options.tls)
        detail::serveTls(shared_from_this(), std::move(stream));
    else
        detail::servePlain(shared_from_this(), std::move(stream));
}

void Impl::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopped)
            return;
        stopped = true;
    }
    asio::post(ioc, [self = shared_from_this()] {
        boost::system::error_code ec;
        self->acceptor.close(ec);
        std::vector<std::weak_ptr<PeerConn>> conns;
        std::vector<Held> held;
        {
            // Swapped out here and used after unlocking, so that kill() and the destructors of
            // held closures run without the non-recursive mutex. Recorded requests and WebSocket
            // data stay in place and can still be read after stop().
            std::lock_guard<std::mutex> lock(self->mutex);
            conns.swap(self->conns);
            held.swap(self->held);
            self->wsLinks.clear();
            self->routes.clear();
            self->wsHandler = nullptr;
        }
        for (auto& w : conns)
            if (auto c = w.lock())
                c->kill();
        // Held answers are discarded unsent: their resume functions are destroyed without being
        // called.
        held.clear();
        // Without the guard, run() returns once the remaining handlers are done, which is what the
        // join below waits for.
        self->guard.reset();
    });
    if (thread.joinable())
        thread.join();
}

BVPeer::BVPeer() : BVPeer(Options{}) {}

BVPeer::BVPeer(Options options) : m_impl(std::make_shared<Impl>(std::move(options)))
{
    m_impl->start();
}

BVPeer::~BVPeer()
{
    stop();
}

void BVPeer::stop()
{
    m_impl->stop();
}

uint16_t BVPeer::port() const
{
    return m_impl->port;
}

std::string BVPeer::httpUrl(const std::string& path) const
{
    return std::string(m_impl->options.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port()) + path;
}

std::string BVPeer::wsUrl(const std::string& path) const
{
    return std::string(m_impl->options.tls ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(port()) + path;
}

void BVPeer::answer(const std::string& path, Answer answer)
{
    handle(path, [answer](const Request&) { return answer; });
}

void BVPeer::handle(const std::string& path, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->routes[path] = std::move(handler);
}

// Takes matching entries out under the lock, then posts them to the io thread. With "/a", "/b",
// "/a" held, release("/a") resumes two in their original order and leaves "/b"; answers held later
// need another call.
void BVPeer::release(const std::string& path)
{
    std::vector<Impl::Held> out;
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        auto& held = m_impl->held;
        for (auto it = held.begin(); it != held.end();) {
            if (path.empty() || it->path == path) {
                out.push_back(std::move(*it));
                it = held.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& h : out)
        asio::post(m_impl->ioc, std::move(h.resume));
}

size_t BVPeer::heldCount() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->held.size();
}

bool BVPeer::waitHeld(size_t count, int64_t timeoutMs) const
{
    // The predicate runs with the mutex held and must not lock it. It is tested again when cv is
    // signalled and at the timeout, so code that changes what a wait reads has to notify cv.
    return m_impl->waitFor(timeoutMs, [&] { return m_impl->held.size() >= count; });
}

std::vector<BVPeer::Request> BVPeer::requests() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->requests;
}

bool BVPeer::waitRequests(size_t count, int64_t timeoutMs) const
{
    // Counts all records kept so far, not new ones: with two recorded, waitRequests(2) returns at
    // once and waiting for another takes waitRequests(3).
    return m_impl->waitFor(timeoutMs, [&] { return m_impl->requests.size() >= count; });
}

void BVPeer::connectStatus(int32_t status)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Read when a CONNECT arrives, so a change counts for later tunnels only. No wait predicate
    // reads the script settings, so their setters do not signal cv.
    m_impl->connectStatus = status;
}

void BVPeer::wsHandler(WsHandler handler)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->wsHandler = std::move(handler);
}

void BVPeer::record(bool keep)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->record = keep;
}

void BVPeer::wsRefuse(bool refuse)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->wsRefused = refuse;
}

void BVPeer::wsDeaf(bool deaf)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->wsDeaf = deaf;
}

void BVPeer::wsEcho(bool echo)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->echo = echo;
}

size_t BVPeer::wsCount() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->ws.size();
}

bool BVPeer::waitWsCount(size_t count, int64_t timeoutMs) const
{
    return m_impl->waitFor(timeoutMs, [&] { return m_impl->ws.size() >= count; });
}

BVPeer::WsConn BVPeer::ws(size_t conn) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return conn < m_impl->ws.size() ? m_impl->ws[conn] : WsConn{};
}

bool BVPeer::waitWsMessages(size_t conn, size_t count, int64_t timeoutMs) const
{
    // The index is tested first, so a wait may begin before the connection exists and simply goes
    // on until it does.
    return m_impl->waitFor(timeoutMs, [&] { return conn < m_impl->ws.size() && m_impl->ws[conn].messages.size() >= count; });
}

bool BVPeer::waitWsPings(size_t conn, int32_t count, int64_t timeoutMs) const
{
    return m_impl->waitFor(timeoutMs, [&] { return conn < m_impl->ws.size() && m_impl->ws[conn].pings >= count; });
}

bool BVPeer::waitWsEnded(size_t conn, int64_t timeoutMs) const
{
    return m_impl->waitFor(timeoutMs, [&] { return conn < m_impl->ws.size() && m_impl->ws[conn].ended; });
}

namespace {
// Gives null for an index out of range, a link already destroyed and, since stop() clears wsLinks,
// after a stop. The returned shared_ptr keeps the link alive while the caller uses it without the
// mutex.
std::shared_ptr<PeerWs> linkOf(Impl& impl, size_t conn)
{
    std::lock_guard<std::mutex> lock(impl.mutex);
    return conn < impl.wsLinks.size() ? impl.wsLinks[conn].lock() : nullptr;
}
} // namespace

bool BVPeer::wsSend(size_t conn, std::string bytes, bool binary)
{
    auto link = linkOf(*m_impl, conn);
    if (!link)
        return false;
    link->send(std::move(bytes), binary);
    // True says that a link was found, not that the client has received anything; wsClose() and
    // wsDrop() report the same way.
    return true;
}

bool BVPeer::wsClose(size_t conn, int32_t code, const std::string& reason)
{
    auto link = linkOf(*m_impl, conn);
    if (!link)
        return false;
    link->close(code, reason);
    return true;
}

bool BVPeer::wsDrop(size_t conn)
{
    auto link = linkOf(*m_impl, conn);
    if (!link)
        return false;
    link->drop();
    return true;
}

size_t BVPeer::acceptCount() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->accepts;
}

namespace {
// One count for all peers in the process, atomic because each peer has its own io thread. Nothing
// resets it, so compare two readings: 40 before and 55 after mean 15 frames.
std::atomic<uint64_t> g_framesWritten{0};
} // namespace

uint64_t peerFramesWritten() { return g_framesWritten.load(); }

void detail::countPeerFrameWritten() { g_framesWritten.fetch_add(1); }

} // namespace BV::Test
