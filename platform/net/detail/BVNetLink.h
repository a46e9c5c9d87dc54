/*
 * Each step's handler either starts the next step or ends in failLink(), and m_linkDone lets just
 * one of onLinked() and onLinkFailed() through, once. The derived class owns the stream and
 * supplies it through linkStream(), while linkSelf() gives the handlers a pointer that keeps the
 * whole object alive. Time limits and aborts do not report anything themselves: they set
 * m_timedOut or m_aborted and close the socket, and classify() turns the resulting error into the
 * real cause. startLink() is the entry point, called once the derived object is fully built and
 * held by a shared pointer.
 */
#pragma once
// BVNetLink: the connect sequence shared by the HTTP and WebSocket clients, for the
// platform's network .cpp files only: resolve, TCP connect, optional proxy tunnel
// (HTTP CONNECT), optional TLS handshake with chain and host-name verification, all
// under one connect time limit. Runs on the io thread. Its two forms are built once each, in
// BVNetLinkPlain.cpp and BVNetLinkTls.cpp, for both clients.

#include "platform/net/BVUrl.h"
#include "platform/net/detail/BVNetServiceImpl.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/core/detail/base64.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/error.hpp>

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace BV::Platform::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;
using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// Zero and negative values count as not set: msOr(0, 15000) gives 15 seconds.
inline std::chrono::milliseconds msOr(int64_t ms, int64_t fallback)
{
    return std::chrono::milliseconds(ms > 0 ? ms : fallback);
}

template <class Stream>
class BVNetLink : public BVNetConn {
public:
    static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

protected:
    // linkStream() and linkSelf() are pure virtual here and the stream does not exist yet, so the
    // constructor must not start anything.
    BVNetLink(std::shared_ptr<BVNetServiceImpl> service, BVUrl url, int64_t connectTimeoutMs)
        : m_service(std::move(service)), m_url(std::move(url)), m_resolver(m_service->ioc),
          m_connectTimer(m_service->ioc), m_connectTimeoutMs(connectTimeoutMs)
    {
    }

    virtual Stream& linkStream() = 0;
    virtual std::shared_ptr<BVNetLink> linkSelf() = 0;
    virtual void onLinked() = 0;
    virtual void onLinkFailed(BVNetError error, const std::string& text) = 0;

    // The lowest layer is the TCP stream in both forms, which lets connecting and the proxy
    // exchange run beneath TLS with the same code.
    tcp::socket& rawSocket() { return beast::get_lowest_layer(linkStream()).socket(); }

    // Closes the socket at once; pending operations end with an error.
    void closeSocket();

    // Maps a failure of the current phase, honouring a time-out or an abort that caused it.
    BVNetError classify(const boost::system::error_code& ec, BVNetError phase) const;

    void startLink();
    void failLink(BVNetError error, const std::string& text);

    // Declared before the resolver and the timer, which are built from its io_context and must be
    // destroyed before it is released.
    std::shared_ptr<BVNetServiceImpl> m_service;
    BVUrl m_url;
    // Both flags must be set before closeSocket(), or the handlers that follow would report a
    // plain connection error.
    bool m_timedOut = false;
    bool m_aborted = false;

private:
    void connectTo(const tcp::endpoint& ep);
    void connectRange(const tcp::resolver::results_type& r);
    void connected(const boost::system::error_code& ec);
    void tunnel();
    void tunnelAnswered(const boost::system::error_code& ec);
    void secure();
    void linked();

    tcp::resolver m_resolver;
    asio::steady_timer m_connectTimer;
    int64_t m_connectTimeoutMs = 0;
    bool m_linkDone = false;
    // Holds a value only when a proxy is configured; connected() reads it to choose between
    // tunnel() and secure().
    std::optional<BVUrl> m_proxy;
    http::request<http::empty_body> m_proxyReq;
    std::optional<http::response_parser<http::empty_body>> m_proxyRes;
    beast::flat_buffer m_proxyBuf;
};

template <class Stream>
void BVNetLink<Stream>::closeSocket()
{
    boost::system::error_code ec;
    // A pending name lookup does not belong to the socket, so closing the socket alone would not
    // end it.
    m_resolver.cancel();
    m_connectTimer.cancel();
    beast::get_lowest_layer(linkStream()).cancel();
    // Errors are dropped here because the socket may be unconnected or already closed; failLink()
    // closes it, and the derived class may do so again.
    rawSocket().shutdown(tcp::socket::shutdown_both, ec);
    rawSocket().close(ec);
}

template <class Stream>
BVNetError BVNetLink<Stream>::classify(const boost::system::error_code& ec, BVNetError phase) const
{
    // Tested first, since a socket closed by an abort yields errors that would otherwise match a
    // later case or the phase.
    if (m_aborted)
        return BVNetError::aborted;
    if (m_timedOut || ec == beast::error::timeout)
        return BVNetError::timeout;
    if (ec == http::error::body_limit || ec == http::error::header_limit ||
        ec == beast::websocket::error::message_too_big || ec == beast::websocket::error::buffer_overflow)
        return BVNetError::tooLarge;
    // The same TLS error reads differently by phase: during the handshake it is tls, while reading
    // an answer it is closed.
    if (ec.category() == asio::error::get_ssl_category() || ec == asio::ssl::error::stream_truncated)
        return phase == BVNetError::connect || phase == BVNetError::tls ? BVNetError::tls : BVNetError::closed;
    // A reset while connecting is connect; in later phases, the proxy exchange included, it means
    // the peer closed.
    if (ec == asio::error::eof || ec == asio::error::connection_reset || ec == asio::error::broken_pipe ||
        ec == asio::error::connection_aborted || ec == http::error::end_of_stream ||
        ec == http::error::partial_message)
        return phase == BVNetError::connect ? BVNetError::connect : BVNetError::closed;
    return phase;
}

template <class Stream>
void BVNetLink<Stream>::startLink()
{
    auto& s = m_service->settings;
    // The caller's limit comes first, then the settings, then 15000: 0 and 5000 give 5000, 0 and 0
    // give 15 seconds.
    int64_t limit = m_connectTimeoutMs > 0 ? m_connectTimeoutMs : s.connectTimeoutMs;
    m_connectTimer.expires_after(msOr(limit, 15000));
    m_connectTimer.async_wait([self = linkSelf()](const boost::system::error_code& ec) {
        if (ec)
            return;
        self->m_timedOut = true;
        self->closeSocket();
    });
    // Fails before any connection is made, as no server certificate could be verified. failLink()
    // also cancels the timer just armed.
    if (kTls && !m_service->trustError.empty()) {
        failLink(BVNetError::tls, "trust store not loaded: " + m_service->trustError);
        return;
    }
    const BVUrl* hop = &m_url;
    if (!s.proxyUrl.empty()) {
        std::string why;
        // checked() admits a plain scheme only for a loopback host and TLS proxies are refused, so
        // what remains is a plain proxy on this machine.
        auto proxy = BVUrl::checked(s.proxyUrl, &why);
        if (!proxy || proxy->isTls()) {
            failLink(BVNetError::refused, proxy ? "proxy over TLS is not supported" : "proxy url: " + why);
            return;
        }
        m_proxy = *proxy;
        // With a proxy only the proxy's address is looked up here; the target's name goes to it
        // unresolved in the CONNECT request.
        hop = &*m_proxy;
    }
    // Pinned to the IPv4 loopback address, so the name never depends on the resolver. m_url keeps
    // "localhost" for the CONNECT target and the certificate check.
    std::string host = hop->host == "localhost" ? "127.0.0.1" : hop->host;
    boost::system::error_code ec;
    // A literal address parses and skips the lookup; IPv6 works because host is stored without
    // brackets.
    auto address = asio::ip::make_address(host, ec);
    if (!ec) {
        connectTo(tcp::endpoint(address, hop->port));
        return;
    }
    m_resolver.async_resolve(host, std::to_string(hop->port),
                             [self = linkSelf()](const boost::system::error_code& ec, tcp::resolver::results_type r) {
                                 if (ec) {
                                     self->failLink(self->classify(ec, BVNetError::resolve),
                                                    "resolve failed: " + ec.message());
                                     return;
                                 }
                                 self->connectRange(r);
                             });
}

template <class Stream>
void BVNetLink<Stream>::failLink(BVNetError error, const std::string& text)
{
    if (m_linkDone)
        return;
    // Set before closing, so that handlers ended by closeSocket() find the link done and report
    // nothing more.
    m_linkDone = true;
    closeSocket();
    onLinkFailed(error, text);
}

template <class Stream>
void BVNetLink<Stream>::connectTo(const tcp::endpoint& ep)
{
    beast::get_lowest_layer(linkStream())
        .async_connect(ep, [self = linkSelf()](const boost::system::error_code& ec) { self->connected(ec); });
}

template <class Stream>
void BVNetLink<Stream>::connectRange(const tcp::resolver::results_type& r)
{
    // The endpoints are tried in turn until one connects; the connect timer covers all the
    // attempts together.
    beast::get_lowest_layer(linkStream())
        .async_connect(r, [self = linkSelf()](const boost::system::error_code& ec, const tcp::endpoint&) {
            self->connected(ec);
        });
}

template <class Stream>
void BVNetLink<Stream>::connected(const boost::system::error_code& ec)
{
    if (ec) {
        failLink(classify(ec, BVNetError::connect), "connect failed: " + ec.message());
        return;
    }
    boost::system::error_code ignored;
    // A failure here costs only latency, so the connection goes on.
    rawSocket().set_option(tcp::no_delay(true), ignored);
    // The scheme is not looked at: with a proxy, plain targets go through a CONNECT tunnel as
    // well.
    if (m_proxy)
        tunnel();
    else
        secure();
}

template <class Stream>
void BVNetLink<Stream>::tunnel()
{
    auto& s = m_service->settings;
    m_proxyReq.method(http::verb::connect);
    m_proxyReq.target(m_url.hostPort());
    m_proxyReq.version(11);
    m_proxyReq.set(http::field::host, m_url.hostPort());
    if (!s.proxyUser.empty() || !s.proxyPassword.empty()) {
        // A user name or a password alone is enough. For user "a" and password "b" the text "a:b"
        // is encoded as "YTpi"; encoded_size() gives the room needed and resize() keeps what was
        // written.
        std::string plain = s.proxyUser + ":" + s.proxyPassword;
        std::string coded(beast::detail::base64::encoded_size(plain.size()), '\0');
        coded.resize(beast::detail::base64::encode(coded.data(), plain.data(), plain.size()));
        m_proxyReq.set(http::field::proxy_authorization, "Basic " + coded);
    }
    http::async_write(beast::get_lowest_layer(linkStream()), m_proxyReq,
                      [self = linkSelf()](const boost::system::error_code& ec, size_t) {
                          if (ec) {
                              self->failLink(self->classify(ec, BVNetError::proxy), "proxy write: " + ec.message());
                              return;
                          }
                          self->m_proxyRes.emplace();
                          // A successful CONNECT answer has no body; without this the parser would
                          // take the tunnel's own bytes for one.
                          self->m_proxyRes->skip(true);
                          self->m_proxyRes->header_limit(16 * 1024);
                          http::async_read_header(beast::get_lowest_layer(self->linkStream()), self->m_proxyBuf,
                                                  *self->m_proxyRes,
                                                  [self](const boost::system::error_code& ec, size_t) {
                                                      self->tunnelAnswered(ec);
                                                  });
                      });
}

template <class Stream>
void BVNetLink<Stream>::tunnelAnswered(const boost::system::error_code& ec)
{
    if (ec) {
        failLink(classify(ec, BVNetError::proxy), "proxy answer: " + ec.message());
        return;
    }
    unsigned status = m_proxyRes->get().result_int();
    // Bytes left in the buffer came after the answer's header. The next step reads from the socket
    // and would miss them, so even a 200 with 3 extra bytes ends the link.
    if (status < 200 || status > 299 || m_proxyBuf.size() != 0) {
        failLink(BVNetError::proxy, "proxy refused the tunnel, status " + std::to_string(status));
        return;
    }
    // The handshake that follows is with the target inside the tunnel, not with the proxy.
    secure();
}

template <class Stream>
void BVNetLink<Stream>::secure()
{
    if constexpr (kTls) {
        SSL* ssl = linkStream().native_handle();
        // These settings belong to this connection's SSL object, not the shared context, and must
        // be in place before the handshake, when the certificate is checked.
        X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
        // A star inside a label, such as "w*", no longer matches, while a star standing for the
        // whole label still does.
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        bool ok = true;
        // An address is compared with the certificate's IP entries and sent without SNI, which
        // carries DNS names only.
        if (BVUrl::isIpAddress(m_url.host)) {
            ok = X509_VERIFY_PARAM_set1_ip_asc(param, m_url.host.c_str()) == 1;
        } else {
            ok = SSL_set_tlsext_host_name(ssl, m_url.host.c_str()) == 1 &&
                 X509_VERIFY_PARAM_set1_host(param, m_url.host.c_str(), m_url.host.size()) == 1;
        }
        // Going on would let a valid certificate issued for some other host pass.
        if (!ok) {
            failLink(BVNetError::tls, "cannot set the expected host name");
            return;
        }
        linkStream().async_handshake(asio::ssl::stream_base::client,
                                     [self = linkSelf()](const boost::system::error_code& ec) {
                                         if (ec) {
                                             self->failLink(self->classify(ec, BVNetError::tls),
                                                            "tls handshake failed: " + ec.message());
                                             return;
                                         }
                                         self->linked();
                                     });
    } else {
        linked();
    }
}

template <class Stream>
void BVNetLink<Stream>::linked()
{
    if (m_linkDone)
        return;
    m_linkDone = true;
    // The connect limit ends here; left running, the timer would close a working connection.
    m_connectTimer.cancel();
    onLinked();
}

extern template class BVNetLink<PlainStream>;
extern template class BVNetLink<TlsStream>;

} // namespace BV::Platform::detail
