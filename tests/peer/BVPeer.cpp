#include "tests/peer/BVPeer.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <strings.h>
#include <thread>

namespace BV::Test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

namespace {

bool sameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

std::string pathOf(const std::string& target)
{
    auto q = target.find('?');
    return q == std::string::npos ? target : target.substr(0, q);
}

class PeerConn {
public:
    virtual ~PeerConn() = default;
    virtual void kill() = 0; // io thread
};

class PeerWs {
public:
    virtual ~PeerWs() = default;
    virtual void send(std::string bytes, bool binary) = 0;
    virtual void close(int32_t code, std::string reason) = 0;
    virtual void drop() = 0;
};

} // namespace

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

struct BVPeer::Impl : std::enable_shared_from_this<BVPeer::Impl> {
    explicit Impl(Options o) : options(std::move(o)) {}

    Options options;
    asio::io_context ioc{1};
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    tcp::acceptor acceptor{ioc};
    std::thread thread;
    uint16_t port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable cv;
    std::map<std::string, Handler> routes;
    std::vector<Request> requests;
    struct Held {
        std::string path;
        std::function<void()> resume;
    };
    std::vector<Held> held;
    int32_t connectStatus = 200;
    WsHandler wsHandler;
    bool echo = false;
    bool wsRefused = false;
    bool wsDeaf = false;
    bool record = true;
    std::vector<WsConn> ws;
    std::vector<std::weak_ptr<PeerWs>> wsLinks;
    std::vector<std::weak_ptr<PeerConn>> conns;
    size_t accepts = 0;
    bool stopped = false;

    void start();
    void stop();
    void accept();
    void greet(PlainStream stream);
    template <class Stream>
    void serve(Stream stream);
    template <class Stream>
    void upgrade(Stream stream, http::request<http::string_body> req, const std::string& path);

    void track(const std::shared_ptr<PeerConn>& c)
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::erase_if(conns, [](const auto& w) { return w.expired(); });
        conns.push_back(c);
    }

    template <class Pred>
    bool waitFor(int64_t ms, Pred pred) const
    {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, std::chrono::milliseconds(ms), pred);
    }
};

namespace {

using Impl = BVPeer::Impl;
using Request = BVPeer::Request;
using Answer = BVPeer::Answer;
using Handler = BVPeer::Handler;
using WsHandler = BVPeer::WsHandler;
using WsConn = BVPeer::WsConn;

Request toRequest(const http::request<http::string_body>& req)
{
    Request r;
    r.method = std::string(req.method_string());
    r.target = std::string(req.target());
    r.path = pathOf(r.target);
    for (const auto& f : req)
        r.headers.emplace_back(std::string(f.name_string()), std::string(f.value()));
    r.body = req.body();
    return r;
}

// Reads the first bytes of a connection: a CONNECT tunnel request, or the real traffic.
class Greeter : public PeerConn, public std::enable_shared_from_this<Greeter> {
public:
    Greeter(std::shared_ptr<Impl> peer, PlainStream stream) : m_peer(std::move(peer)), m_stream(std::move(stream)) {}

    void start()
    {
        m_peer->track(shared_from_this());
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
                                    Request r = toRequest(req);
                                    int32_t status;
                                    {
                                        std::lock_guard<std::mutex> lock(self->m_peer->mutex);
                                        self->m_peer->requests.push_back(r);
                                        status = self->m_peer->connectStatus;
                                    }
                                    self->m_peer->cv.notify_all();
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

template <class Stream>
class HttpSession : public PeerConn, public std::enable_shared_from_this<HttpSession<Stream>> {
public:
    HttpSession(std::shared_ptr<Impl> peer, Stream stream) : m_peer(std::move(peer)), m_stream(std::move(stream)) {}

    void start()
    {
        m_peer->track(this->shared_from_this());
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            m_stream.async_handshake(asio::ssl::stream_base::server,
                                     [self = this->shared_from_this()](const boost::system::error_code& ec) {
                                         if (!ec)
                                             self->readRequest();
                                     });
        } else {
            readRequest();
        }
    }

    void kill() override
    {
        boost::system::error_code ec;
        beast::get_lowest_layer(m_stream).socket().close(ec);
    }

private:
    void readRequest()
    {
        m_parser.emplace();
        m_parser->body_limit(64 * 1024 * 1024);
        http::async_read(m_stream, m_buf, *m_parser,
                         [self = this->shared_from_this()](const boost::system::error_code& ec, size_t) {
                             if (!ec)
                                 self->onRequest();
                         });
    }

    void onRequest()
    {
        auto req = m_parser->release();
        Request r = toRequest(req);
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(m_peer->mutex);
            auto it = m_peer->routes.find(r.path);
            if (it != m_peer->routes.end())
                handler = it->second;
        }
        bool refused;
        {
            std::lock_guard<std::mutex> lock(m_peer->mutex);
            refused = m_peer->wsRefused;
        }
        if (!handler && websocket::is_upgrade(req) && !refused) {
            m_peer->upgrade(std::move(m_stream), std::move(req), r.path);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_peer->mutex);
            if (m_peer->record)
                m_peer->requests.push_back(r);
        }
        m_peer->cv.notify_all();
        Answer a;
        if (handler) {
            a = handler(r);
        } else if (refused && websocket::is_upgrade(req)) {
            a.status = 503;
            a.body = "unavailable";
        } else {
            a.status = 404;
            a.body = "not found";
        }
        if (a.drop) {
            kill();
            return;
        }
        if (a.hold) {
            {
                std::lock_guard<std::mutex> lock(m_peer->mutex);
                m_peer->held.push_back({r.path, [self = this->shared_from_this(), a] { self->write(a); }});
            }
            m_peer->cv.notify_all();
            return;
        }
        write(a);
    }

    void write(const Answer& a)
    {
        m_res.emplace();
        m_res->version(11);
        m_res->result(static_cast<unsigned>(a.status));
        for (const auto& [n, v] : a.headers)
            m_res->insert(n, v);
        m_res->set(http::field::connection, "close");
        bool bodyless = (a.status >= 100 && a.status < 200) || a.status == 204 || a.status == 304;
        if (!bodyless) {
            m_res->body() = a.body;
            m_res->prepare_payload();
        }
        http::async_write(m_stream, *m_res, [self = this->shared_from_this()](const boost::system::error_code&, size_t) {
            self->kill();
        });
    }

    std::shared_ptr<Impl> m_peer;
    Stream m_stream;
    beast::flat_buffer m_buf;
    std::optional<http::request_parser<http::string_body>> m_parser;
    std::optional<http::response<http::string_body>> m_res;
};

template <class Stream>
class WsSession : public PeerConn, public PeerWs, public std::enable_shared_from_this<WsSession<Stream>> {
public:
    WsSession(std::shared_ptr<Impl> peer, Stream stream) : m_peer(std::move(peer)), m_ws(std::move(stream)) {}

    void start(http::request<http::string_body> req, const std::string& path)
    {
        m_peer->track(this->shared_from_this());
        m_path = path;
        m_ws.read_message_max(64 * 1024 * 1024);
        m_ws.auto_fragment(false);
        m_ws.control_callback([this](websocket::frame_type kind, beast::string_view) {
            if (kind != websocket::frame_type::ping || m_index < 0)
                return;
            {
                std::lock_guard<std::mutex> lock(m_peer->mutex);
                m_peer->ws[static_cast<size_t>(m_index)].pings++;
            }
            m_peer->cv.notify_all();
        });
        m_req = std::move(req);
        // Known before the client sees the handshake answer, so a test can script it at once.
        {
            std::lock_guard<std::mutex> lock(m_peer->mutex);
            m_index = static_cast<int64_t>(m_peer->ws.size());
            WsConn rec;
            rec.open = true;
            rec.path = m_path;
            m_peer->ws.push_back(rec);
            m_peer->wsLinks.push_back(this->shared_from_this());
        }
        m_peer->cv.notify_all();
        m_ws.async_accept(m_req, [self = this->shared_from_this()](const boost::system::error_code& ec) {
            if (ec) {
                self->ended(ec);
                return;
            }
            self->m_accepted = true;
            bool deaf;
            {
                std::lock_guard<std::mutex> lock(self->m_peer->mutex);
                deaf = self->m_peer->wsDeaf;
            }
            // Pings are answered by the read: a deaf connection never answers one. The wait
            // only keeps the session (and its socket) alive until it is killed.
            if (deaf)
                beast::get_lowest_layer(self->m_ws).socket().async_wait(
                    tcp::socket::wait_error, [self](const boost::system::error_code&) {});
            else
                self->read();
            self->writeNext();
            if (self->m_pendingClose)
                self->doClose(*self->m_pendingClose);
        });
    }

    void send(std::string bytes, bool binary) override
    {
        asio::post(m_peer->ioc, [self = this->shared_from_this(), bytes = std::move(bytes), binary]() mutable {
            self->m_out.emplace_back(std::move(bytes), binary);
            self->writeNext();
        });
    }

    void close(int32_t code, std::string reason) override
    {
        asio::post(m_peer->ioc, [self = this->shared_from_this(), code, reason] {
            websocket::close_reason cr(static_cast<websocket::close_code>(code));
            cr.reason = reason;
            if (self->m_accepted)
                self->doClose(cr);
            else
                self->m_pendingClose = cr;
        });
    }

    void drop() override
    {
        asio::post(m_peer->ioc, [self = this->shared_from_this()] { self->kill(); });
    }

    void kill() override
    {
        boost::system::error_code ec;
        beast::get_lowest_layer(m_ws).socket().shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(m_ws).socket().close(ec);
    }

private:
    void doClose(const websocket::close_reason& cr)
    {
        if (m_closing)
            return;
        m_closing = true;
        m_ws.async_close(cr, [self = this->shared_from_this()](const boost::system::error_code&) {});
    }

    void read()
    {
        m_ws.async_read(m_in, [self = this->shared_from_this()](const boost::system::error_code& ec, size_t) {
            if (ec) {
                self->ended(ec);
                return;
            }
            std::string msg = beast::buffers_to_string(self->m_in.data());
            self->m_in.consume(self->m_in.size());
            WsHandler handler;
            bool echo;
            {
                std::lock_guard<std::mutex> lock(self->m_peer->mutex);
                if (self->m_peer->record)
                    self->m_peer->ws[static_cast<size_t>(self->m_index)].messages.push_back(msg);
                handler = self->m_peer->wsHandler;
                echo = self->m_peer->echo;
            }
            self->m_peer->cv.notify_all();
            if (echo)
                self->m_out.emplace_back(msg, self->m_ws.got_binary());
            if (handler)
                for (auto& reply : handler(static_cast<size_t>(self->m_index), msg))
                    self->m_out.emplace_back(std::move(reply), true);
            self->writeNext();
            self->read();
        });
    }

    void ended(const boost::system::error_code& ec)
    {
        {
            std::lock_guard<std::mutex> lock(m_peer->mutex);
            auto& rec = m_peer->ws[static_cast<size_t>(m_index)];
            rec.open = false;
            rec.ended = true;
            if (ec == websocket::error::closed)
                rec.closeCode = static_cast<int32_t>(m_ws.reason().code);
        }
        m_peer->cv.notify_all();
        kill();
    }

    void writeNext()
    {
        if (m_writing || m_out.empty() || !m_accepted || m_closing)
            return;
        m_writing = true;
        m_ws.binary(m_out.front().second);
        m_ws.async_write(asio::buffer(m_out.front().first),
                         [self = this->shared_from_this()](const boost::system::error_code& ec, size_t) {
                             self->m_writing = false;
                             if (ec)
                                 return;
                             self->m_out.pop_front();
                             self->writeNext();
                         });
    }

    std::shared_ptr<Impl> m_peer;
    websocket::stream<Stream> m_ws;
    http::request<http::string_body> m_req;
    beast::flat_buffer m_in;
    std::deque<std::pair<std::string, bool>> m_out;
    bool m_writing = false;
    bool m_accepted = false;
    bool m_closing = false;
    std::optional<websocket::close_reason> m_pendingClose;
    int64_t m_index = -1;
    std::string m_path;
};

} // namespace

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
    port = acceptor.local_endpoint().port();
    guard.emplace(ioc.get_executor());
    accept();
    thread = std::thread([this] { ioc.run(); });
}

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
    if (options.tls) {
        auto s = std::make_shared<HttpSession<TlsStream>>(shared_from_this(), TlsStream(std::move(stream), tls));
        s->start();
    } else {
        auto s = std::make_shared<HttpSession<PlainStream>>(shared_from_this(), std::move(stream));
        s->start();
    }
}

template <class Stream>
void Impl::upgrade(Stream stream, http::request<http::string_body> req, const std::string& path)
{
    auto s = std::make_shared<WsSession<Stream>>(shared_from_this(), std::move(stream));
    s->start(std::move(req), path);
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
        held.clear();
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
    return m_impl->waitFor(timeoutMs, [&] { return m_impl->held.size() >= count; });
}

std::vector<BVPeer::Request> BVPeer::requests() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->requests;
}

bool BVPeer::waitRequests(size_t count, int64_t timeoutMs) const
{
    return m_impl->waitFor(timeoutMs, [&] { return m_impl->requests.size() >= count; });
}

void BVPeer::connectStatus(int32_t status)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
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

} // namespace BV::Test
