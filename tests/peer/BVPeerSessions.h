/*
 * Runs one accepted connection to its end: HttpSession reads a single request, answers it from the
 * peer's routes and closes, or moves its stream into a WsSession when the request is an upgrade
 * that no route claims. Asynchronous steps capture a shared_ptr to their session, which keeps it
 * alive while they are pending, so sessions must be made with make_shared before start(). Records,
 * routes and flags shared with the tests live in Impl and are used here under its mutex, with cv
 * notified after a change. The sessions' own members have no lock and rely on handlers of
 * m_peer->ioc running one at a time.
 */
#pragma once
// The peer's HTTP and WebSocket sessions over a stream (plain or TLS), for the units that
// build their forms only (Boost.Beast). The TLS WebSocket session, the heaviest of them, is
// built apart in two units: BVPeerWsTls.cpp, and BVPeerWsTlsIo.cpp for its reading and writing.

#include "tests/peer/BVPeerImpl.h"
#include "tests/peer/BVPeerTraffic.h"

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>
#include <type_traits>

namespace BV::Test::detail {

namespace websocket = boost::beast::websocket;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

using Impl = BVPeer::Impl;
using Request = BVPeer::Request;
using Answer = BVPeer::Answer;
using Handler = BVPeer::Handler;
using WsHandler = BVPeer::WsHandler;
using WsConn = BVPeer::WsConn;

// Serves one upgraded connection. Outgoing messages pass through m_out, one write at a time, while
// a single pending read also takes care of pings and close frames. Writes can start only after
// m_accepted is set and before m_closing is.
template <class Stream>
class WsSession : public PeerConn, public PeerWs, public std::enable_shared_from_this<WsSession<Stream>> {
public:
    WsSession(std::shared_ptr<Impl> peer, Stream stream) : m_peer(std::move(peer)), m_ws(std::move(stream)) {}

    void start(http::request<http::string_body> req, const std::string& path);
    void send(std::string bytes, bool binary) override;
    void close(int32_t code, std::string reason) override;
    void drop() override;
    void kill() override;

private:
    void doClose(const websocket::close_reason& cr);
    void read();
    void ended(const boost::system::error_code& ec);
    void writeNext();

    std::shared_ptr<Impl> m_peer;
    websocket::stream<Stream> m_ws;
    http::request<http::string_body> m_req;
    beast::flat_buffer m_in;
    // Messages waiting to go out, each with its binary flag. The front one stays in place until
    // its write completes, because async_write reads the bytes from there; adding at the back of a
    // deque does not move it.
    std::deque<std::pair<std::string, bool>> m_out;
    bool m_writing = false;
    bool m_accepted = false;
    bool m_closing = false;
    // A close asked for before the handshake was accepted; a later request replaces it.
    std::optional<websocket::close_reason> m_pendingClose;
    // Position of this connection's record in m_peer->ws, -1 until start() adds the record.
    int64_t m_index = -1;
    std::string m_path;
};

template <class Stream>
void WsSession<Stream>::start(http::request<http::string_body> req, const std::string& path)
{
    m_peer->track(this->shared_from_this());
    m_path = path;
    // A message above 64 MiB (67,108,864 bytes) fails the read, and ended() then cuts the
    // connection.
    m_ws.read_message_max(64 * 1024 * 1024);
    // Each message leaves as one frame this way, so counting finished writes in writeNext() counts
    // frames.
    m_ws.auto_fragment(false);
    // Captures this and not a shared_ptr: the callback is stored inside m_ws, so a shared_ptr here
    // would keep the session alive for good. Beast calls it from within a read, so a deaf session
    // counts no pings.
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
        // The index is the size before the push, taken under the same lock as the push: with two
        // records present, this connection becomes index 2 and no other session can take that
        // slot.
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
        // Sends what send() queued before the accept, when writeNext() returned without writing. A
        // pending close follows, so the first queued message is already under way, while the
        // others stay unsent once m_closing is set.
        self->writeNext();
        if (self->m_pendingClose)
            self->doClose(*self->m_pendingClose);
    });
}

template <class Stream>
void WsSession<Stream>::send(std::string bytes, bool binary)
{
    // Posted because the caller may be on another thread: m_out and the write flags are then
    // changed from ioc handlers and need no lock.
    asio::post(m_peer->ioc, [self = this->shared_from_this(), bytes = std::move(bytes), binary]() mutable {
        self->m_out.emplace_back(std::move(bytes), binary);
        self->writeNext();
    });
}

template <class Stream>
void WsSession<Stream>::close(int32_t code, std::string reason)
{
    asio::post(m_peer->ioc, [self = this->shared_from_this(), code, reason] {
        websocket::close_reason cr(static_cast<websocket::close_code>(code));
        // The reason can have at most 123 bytes: a control frame carries 125 and the close code
        // takes two of them.
        cr.reason = reason;
        if (self->m_accepted)
            self->doClose(cr);
        else
            self->m_pendingClose = cr;
    });
}

template <class Stream>
void WsSession<Stream>::drop()
{
    asio::post(m_peer->ioc, [self = this->shared_from_this()] { self->kill(); });
}

// Cuts the TCP connection beneath WebSocket and TLS, so the client gets no close frame. Errors
// land in ec and are ignored, which allows a call on a socket that is already closed. Operations
// still pending finish with an error and release the session.
template <class Stream>
void WsSession<Stream>::kill()
{
    boost::system::error_code ec;
    beast::get_lowest_layer(m_ws).socket().shutdown(tcp::socket::shutdown_both, ec);
    beast::get_lowest_layer(m_ws).socket().close(ec);
}

template <class Stream>
void WsSession<Stream>::doClose(const websocket::close_reason& cr)
{
    // A stream takes one close, so the first reason wins and later calls do nothing.
    if (m_closing)
        return;
    m_closing = true;
    m_ws.async_close(cr, [self = this->shared_from_this()](const boost::system::error_code&) {});
}

template <class Stream>
void WsSession<Stream>::read()
{
    m_ws.async_read(m_in, [self = this->shared_from_this()](const boost::system::error_code& ec, size_t) {
        if (ec) {
            self->ended(ec);
            return;
        }
        std::string msg = beast::buffers_to_string(self->m_in.data());
        // async_read appends to the buffer; without this the next message would begin with the
        // bytes of this one.
        self->m_in.consume(self->m_in.size());
        WsHandler handler;
        bool echo;
        {
            std::lock_guard<std::mutex> lock(self->m_peer->mutex);
            if (self->m_peer->record)
                self->m_peer->ws[static_cast<size_t>(self->m_index)].messages.push_back(msg);
            // Copied under the lock but called after its release, so a handler that takes the
            // mutex itself does not deadlock.
            handler = self->m_peer->wsHandler;
            echo = self->m_peer->echo;
        }
        self->m_peer->cv.notify_all();
        // The echo keeps the message's own kind, text or binary, and goes before the handler's
        // replies, which are sent as binary. got_binary() describes the last message read, so it
        // is asked before the next read starts.
        if (echo)
            self->m_out.emplace_back(msg, self->m_ws.got_binary());
        if (handler)
            for (auto& reply : handler(static_cast<size_t>(self->m_index), msg))
                self->m_out.emplace_back(std::move(reply), true);
        self->writeNext();
        self->read();
    });
}

// Reached when the accept or a read fails, which includes a normal close by the client.
template <class Stream>
void WsSession<Stream>::ended(const boost::system::error_code& ec)
{
    {
        std::lock_guard<std::mutex> lock(m_peer->mutex);
        auto& rec = m_peer->ws[static_cast<size_t>(m_index)];
        rec.open = false;
        rec.ended = true;
        // A close code exists only if a close frame arrived; after a cut connection closeCode
        // keeps its initial value.
        if (ec == websocket::error::closed)
            rec.closeCode = static_cast<int32_t>(m_ws.reason().code);
    }
    m_peer->cv.notify_all();
    kill();
}

template <class Stream>
void WsSession<Stream>::writeNext()
{
    // Beast permits one write at a time, so a call during a write just returns, and the completion
    // below calls again for the next message.
    if (m_writing || m_out.empty() || !m_accepted || m_closing)
        return;
    m_writing = true;
    m_ws.binary(m_out.front().second);
    m_ws.async_write(asio::buffer(m_out.front().first),
                     [self = this->shared_from_this()](const boost::system::error_code& ec, size_t) {
                         self->m_writing = false;
                         // A failed message stays at the front and is not counted, and the chain
                         // of writes stops here.
                         if (ec)
                             return;
                         detail::countPeerFrameWritten();
                         self->m_out.pop_front();
                         self->writeNext();
                     });
}

// Serves exactly one request per connection: start(), readRequest(), onRequest(), then write(),
// which closes the socket when done.
template <class Stream>
class HttpSession : public PeerConn, public std::enable_shared_from_this<HttpSession<Stream>> {
public:
    HttpSession(std::shared_ptr<Impl> peer, Stream stream) : m_peer(std::move(peer)), m_stream(std::move(stream)) {}

    void start()
    {
        m_peer->track(this->shared_from_this());
        // A compile-time branch, since a plain stream has no async_handshake. A failed handshake
        // ends the session with nothing recorded.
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
        // Set explicitly because Beast's default limit for request bodies is far lower, 1 MB. A
        // larger body fails the read and the client gets no answer.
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
            // Else the longest route "PREFIX*" whose prefix begins the path.
            size_t best = 0;
            // An exact match leaves best at 0 with a handler set, which switches this search off.
            // For "/a/b/c", "/a*" gives best 2, then "/a/b*" (size 5 > 3) replaces it with best 4.
            // A bare "*" has size 1 and never matches.
            for (const auto& [path, h] : m_peer->routes)
                if (!handler || best > 0)
                    if (path.size() > best + 1 && path.back() == '*' &&
                        r.path.compare(0, path.size() - 1, path, 0, path.size() - 1) == 0) {
                        handler = h;
                        best = path.size() - 1;
                    }
        }
        bool refused;
        {
            std::lock_guard<std::mutex> lock(m_peer->mutex);
            refused = m_peer->wsRefused;
        }
        // A route on the path wins over the upgrade. The return is needed because m_stream has
        // been moved away; such a request is recorded in ws and not in requests.
        if (!handler && websocket::is_upgrade(req) && !refused) {
            auto ws = std::make_shared<WsSession<Stream>>(m_peer, std::move(m_stream));
            ws->start(std::move(req), r.path);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_peer->mutex);
            // Recorded before the answer is written, so a test that has its response can already
            // find the request.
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
                // The closure owns the session and a copy of the answer, which keeps the socket
                // open until someone runs it.
                m_peer->held.push_back({r.path, [self = this->shared_from_this(), a] { self->write(a); }});
            }
            m_peer->cv.notify_all();
            return;
        }
        write(a);
    }

    void write(const Answer& a)
    {
        // The response is a member because async_write needs it to outlive this call.
        m_res.emplace();
        m_res->version(11);
        m_res->result(static_cast<unsigned>(a.status));
        // insert keeps repeated names, so two Set-Cookie headers both go out. Connection is then
        // set, replacing any scripted value, since the socket closes after the answer.
        for (const auto& [n, v] : a.headers)
            m_res->insert(n, v);
        m_res->set(http::field::connection, "close");
        // These statuses carry no body in HTTP, so a scripted body is dropped and no
        // Content-Length is added.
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

// Stops units that include this header from compiling these members for TLS. Each line needs its
// matching definition in BVPeerWsTls.cpp or BVPeerWsTlsIo.cpp, or linking fails.
extern template void WsSession<TlsStream>::start(http::request<http::string_body> req, const std::string& path);
extern template void WsSession<TlsStream>::send(std::string bytes, bool binary);
extern template void WsSession<TlsStream>::close(int32_t code, std::string reason);
extern template void WsSession<TlsStream>::drop();
extern template void WsSession<TlsStream>::kill();
extern template void WsSession<TlsStream>::doClose(const websocket::close_reason& cr);
extern template void WsSession<TlsStream>::ended(const boost::system::error_code& ec);
extern template void WsSession<TlsStream>::read();
extern template void WsSession<TlsStream>::writeNext();

} // namespace BV::Test::detail
