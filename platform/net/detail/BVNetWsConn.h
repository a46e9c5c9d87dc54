#pragma once
// BVNetWsConn: the WebSocket connection over a stream (plain or TLS), for the units that
// build its forms only (Boost.Beast). The TLS form is the heaviest compile of the client, so
// its reading and writing members are built apart, in BVNetWebSocketTlsIo.cpp.

#include "platform/net/detail/BVNetLink.h"
#include "platform/net/detail/BVNetWebSocketImpl.h"

#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>

namespace BV::Platform::detail {

namespace websocket = boost::beast::websocket;

template <class Stream>
class BVNetWsConn final : public BVNetWebSocket::Impl,
                          public BVNetLink<Stream>,
                          public std::enable_shared_from_this<BVNetWsConn<Stream>> {
    using Link = BVNetLink<Stream>;

public:
    BVNetWsConn(std::shared_ptr<BVNetServiceImpl> service, BVUrl url, BVNetWebSocket::Handlers handlers)
        : Link(service, std::move(url), 0), m_ws(makeWs(*service)), m_pingTimer(service->ioc),
          m_handlers(std::move(handlers))
    {
    }

    void start();
    bool send(std::string bytes) override;
    void close(int32_t code) override;
    void abort() override;
    void shutdownNow() override;

protected:
    Stream& linkStream() override { return m_ws.next_layer(); }
    std::shared_ptr<Link> linkSelf() override { return this->shared_from_this(); }

    void onLinkFailed(BVNetError error, const std::string& text) override { fail(error, text); }

    void onLinked() override;

private:
    static websocket::stream<Stream> makeWs(BVNetServiceImpl& s)
    {
        if constexpr (std::is_same_v<Stream, TlsStream>)
            return websocket::stream<Stream>(s.ioc, s.tls);
        else
            return websocket::stream<Stream>(s.ioc);
    }

    template <class F>
    void emit(F&& f)
    {
        if (detached || this->m_service->stopped)
            return;
        f();
    }

    void readNext();
    void writeNext();
    void armPing();

    // The connection ended while running: the peer's close frame, or a failure.
    void onEnded(const boost::system::error_code& ec);
    void fail(BVNetError error, const std::string& text);
    void endQuietly();

    // Handlers may hold their owner: the caller gets them for the last call and lets them go.
    BVNetWebSocket::Handlers finish();

    websocket::stream<Stream> m_ws;
    beast::flat_buffer m_in;
    std::deque<std::string> m_out;
    asio::steady_timer m_pingTimer;
    BVNetWebSocket::Handlers m_handlers;
    bool m_writing = false;
    bool m_pinging = false;
    boost::system::error_code m_pingError; // what ended our last ping, if it failed
    bool m_closing = false;
    bool m_finished = false;
};

template <class Stream>
void BVNetWsConn<Stream>::start()
{
    this->m_service->track(this->shared_from_this());
    this->startLink();
}

template <class Stream>
bool BVNetWsConn<Stream>::send(std::string bytes)
{
    if (ended || detached)
        return false;
    auto self = this->shared_from_this();
    return this->m_service->post([self, bytes = std::move(bytes)]() mutable {
        if (self->m_finished || self->m_closing)
            return;
        self->m_out.push_back(std::move(bytes));
        self->writeNext();
    });
}

template <class Stream>
void BVNetWsConn<Stream>::close(int32_t code)
{
    detached = true;
    auto self = this->shared_from_this();
    this->m_service->post([self, code] {
        if (self->m_finished || self->m_closing)
            return;
        if (!self->open) {
            self->endQuietly();
            return;
        }
        self->m_closing = true;
        self->m_pingTimer.cancel();
        websocket::close_reason reason(static_cast<websocket::close_code>(code));
        self->m_ws.async_close(reason, [self](const boost::system::error_code&) { self->endQuietly(); });
    });
}

template <class Stream>
void BVNetWsConn<Stream>::abort()
{
    detached = true;
    auto self = this->shared_from_this();
    this->m_service->post([self] { self->endQuietly(); });
}

template <class Stream>
void BVNetWsConn<Stream>::shutdownNow()
{
    detached = true;
    endQuietly();
}

template <class Stream>
void BVNetWsConn<Stream>::onLinked()
{
    auto& s = this->m_service->settings;
    beast::get_lowest_layer(m_ws).expires_never();
    websocket::stream_base::timeout opt{};
    opt.handshake_timeout = msOr(s.connectTimeoutMs, 15000);
    // The limit is on silence of the peer. Without the stream's keep-alive pings its
    // timer restarts only when a read starts, so a peer that answers every ping but sends
    // no message would be dropped after the limit. With them, any bytes received (a pong,
    // a ping, a message) reset it; after half the limit of silence the stream pings, and
    // only a peer that stays silent through the other half is dropped. The server may go
    // minutes between its own frames: the pongs to these pings keep the link open.
    opt.idle_timeout = s.idleTimeoutMs > 0 ? std::chrono::milliseconds(s.idleTimeoutMs)
                                           : websocket::stream_base::none();
    opt.keep_alive_pings = s.idleTimeoutMs > 0;
    m_ws.set_option(opt);
    m_ws.read_message_max(s.maxFrameBytes);
    m_ws.auto_fragment(false);
    m_ws.binary(true);
    std::string host = this->m_url.host.find(':') != std::string::npos ? this->m_url.hostPort()
                                                                         : this->m_url.host + ":" +
                                                                               std::to_string(this->m_url.port);
    m_ws.async_handshake(host, this->m_url.target, [self = this->shared_from_this()](const boost::system::error_code& ec) {
        if (ec) {
            self->fail(self->classify(ec, BVNetError::protocol), "websocket handshake failed: " + ec.message());
            return;
        }
        if (self->m_finished)
            return;
        self->open = true;
        self->emit([&] {
            if (self->m_handlers.onOpen)
                self->m_handlers.onOpen();
        });
        self->readNext();
        self->armPing();
        self->writeNext();
    });
}

template <class Stream>
void BVNetWsConn<Stream>::readNext()
{
    m_ws.async_read(m_in, [self = this->shared_from_this()](const boost::system::error_code& ec, size_t n) {
        if (ec) {
            self->onEnded(ec);
            return;
        }
        std::string bytes = beast::buffers_to_string(self->m_in.data());
        self->m_in.consume(self->m_in.size());
        bool binary = self->m_ws.got_binary();
        self->emit([&] {
            if (self->m_handlers.onMessage)
                self->m_handlers.onMessage(std::move(bytes), binary);
        });
        if (!self->m_finished)
            self->readNext();
    });
}

template <class Stream>
void BVNetWsConn<Stream>::writeNext()
{
    if (m_writing || !open || m_finished || m_out.empty())
        return;
    m_writing = true;
    m_ws.binary(true);
    m_ws.async_write(asio::buffer(m_out.front()),
                     [self = this->shared_from_this()](const boost::system::error_code& ec, size_t) {
                         self->m_writing = false;
                         if (ec) {
                             self->onEnded(ec);
                             return;
                         }
                         self->m_out.pop_front();
                         self->writeNext();
                     });
}

template <class Stream>
void BVNetWsConn<Stream>::armPing()
{
    auto period = this->m_service->settings.pingPeriodMs;
    if (period < 1)
        return;
    m_pingTimer.expires_after(std::chrono::milliseconds(period));
    m_pingTimer.async_wait([self = this->shared_from_this()](const boost::system::error_code& ec) {
        if (ec || self->m_finished || self->m_closing)
            return;
        if (!self->m_pinging) {
            self->m_pinging = true;
            self->m_ws.async_ping({}, [self](const boost::system::error_code& ec) {
                self->m_pinging = false;
                if (ec)
                    self->m_pingError = ec;
            });
        }
        self->armPing();
    });
}

template <class Stream>
void BVNetWsConn<Stream>::onEnded(const boost::system::error_code& ec)
{
    if (m_finished)
        return;
    if (ec == websocket::error::closed && !m_closing) {
        auto reason = m_ws.reason();
        auto handlers = finish();
        int32_t code = static_cast<int32_t>(reason.code);
        std::string text(reason.reason.c_str());
        emit([&] {
            if (handlers.onClose)
                handlers.onClose(code, text);
        });
        return;
    }
    // The stream hands its first error (its idle time-out among them) to the first of its
    // operations that looks; the read then ends only "aborted". What we did not abort was
    // our ping's error, or the stream's own time-out taken by its keep-alive ping.
    if (ec == asio::error::operation_aborted && !this->m_aborted && !m_closing) {
        if (m_pingError) {
            fail(this->classify(m_pingError, BVNetError::closed), m_pingError.message());
            return;
        }
        this->m_timedOut = true;
    }
    fail(this->classify(ec, BVNetError::closed), ec.message());
}

template <class Stream>
void BVNetWsConn<Stream>::fail(BVNetError error, const std::string& text)
{
    if (m_finished)
        return;
    auto handlers = finish();
    emit([&] {
        if (handlers.onError)
            handlers.onError(error, text);
    });
}

template <class Stream>
void BVNetWsConn<Stream>::endQuietly()
{
    if (m_finished)
        return;
    this->m_aborted = true;
    finish();
}

template <class Stream>
BVNetWebSocket::Handlers BVNetWsConn<Stream>::finish()
{
    m_finished = true;
    ended = true;
    open = false;
    m_pingTimer.cancel();
    // The stream's own time-out timer would keep the io thread busy until it expires.
    websocket::stream_base::timeout off{};
    off.handshake_timeout = websocket::stream_base::none();
    off.idle_timeout = websocket::stream_base::none();
    off.keep_alive_pings = false;
    m_ws.set_option(off);
    this->closeSocket();
    BVNetWebSocket::Handlers handlers = std::move(m_handlers);
    m_handlers = {};
    return handlers;
}

template <class Stream>
std::shared_ptr<BVNetWebSocket::Impl> launchWebSocket(const std::shared_ptr<BVNetServiceImpl>& service, BVUrl url,
                                                      BVNetWebSocket::Handlers handlers)
{
    auto conn = std::make_shared<BVNetWsConn<Stream>>(service, std::move(url), std::move(handlers));
    if (!service->post([conn] { conn->start(); }))
        return nullptr;
    return conn;
}

extern template void BVNetWsConn<TlsStream>::readNext();
extern template void BVNetWsConn<TlsStream>::writeNext();
extern template void BVNetWsConn<TlsStream>::armPing();

} // namespace BV::Platform::detail
