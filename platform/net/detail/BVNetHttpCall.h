/*
 * Carries one prepared request to a single completion call over a connection of its own.
 * launchHttp() posts the call to the io thread, where begin() runs once the host has a place for
 * it; the link steps then lead to onLinked(), the write, the header and the body. The overall
 * timer, and abort() on a started call, only set a flag and close the socket: the pending
 * operation then fails, and its handler brings the outcome to finish(). Pending handlers hold
 * shared pointers, which keep the call alive between steps.
 */
#pragma once
// BVNetHttpCall: one HTTP exchange over a stream (plain or TLS), for the units that build
// its forms only (Boost.Beast). The TLS form sends its request in a unit of its own,
// BVNetHttpTlsSend.cpp, and reads the answer in BVNetHttpTls.cpp, so that neither half is a
// long compile.

#include "platform/net/detail/BVNetHttpImpl.h"
#include "platform/net/detail/BVNetLink.h"

namespace BV::Platform::detail {

template <class S>
S makeHttpStream(BVNetServiceImpl& s)
{
    if constexpr (std::is_same_v<S, TlsStream>)
        return S(s.ioc, s.tls);
    else
        return S(s.ioc);
}

template <class Stream>
class BVNetHttpCall final : public BVNetHttpClient::Impl,
                            public BVNetLink<Stream>,
                            public BVNetQueued,
                            public std::enable_shared_from_this<BVNetHttpCall<Stream>> {
    using Link = BVNetLink<Stream>;

public:
    // service is copied into Link, not moved, because the stream, the timer and the settings below
    // still read it. Link's pointer is destroyed after this class's own members, so the io_context
    // outlives both stream and timer.
    BVNetHttpCall(std::shared_ptr<BVNetServiceImpl> service, BVUrl url, http::request<http::string_body> req,
                  const BVNetHttpRequest& options, BVNetHttpClient::Completion completion)
        : Link(service, std::move(url), options.connectTimeoutMs), m_stream(makeHttpStream<Stream>(*service)),
          m_req(std::move(req)), m_overall(service->ioc), m_completion(std::move(completion))
    {
        auto& s = service->settings;
        // Zero or less means not set: 0 in the options with 30000 in the settings gives 30000, and
        // 0 in both leaves start() to fall back to 60000.
        m_timeoutMs = options.timeoutMs > 0 ? options.timeoutMs : s.requestTimeoutMs;
        m_maxBody = options.maxBodyBytes > 0 ? options.maxBodyBytes : s.maxBodyBytes;
    }

    void start();
    bool begin() override;
    void abort() override;
    // The host whose places it takes.
    std::string hostKey() const { return this->m_url.hostPort(); }
    void shutdownNow() override;

protected:
    Stream& linkStream() override { return m_stream; }
    std::shared_ptr<Link> linkSelf() override { return this->shared_from_this(); }

    void onLinkFailed(BVNetError error, const std::string& text) override { finish(nullptr, error, text); }

    void onLinked() override;

private:
    void readHeader();
    void header(const boost::system::error_code& ec);
    void read(const boost::system::error_code& ec);
    void finish(std::shared_ptr<BVNetHttpResponse> response, BVNetError error, const std::string& text);

    Stream m_stream;
    // The request, buffer and parser are members because the asynchronous operations refer to them
    // until their handlers run.
    http::request<http::string_body> m_req;
    beast::flat_buffer m_buf;
    std::optional<http::response_parser<http::string_body>> m_parser;
    asio::steady_timer m_overall;
    BVNetHttpClient::Completion m_completion;
    int64_t m_timeoutMs = 60000;
    size_t m_maxBody = 0;
    bool m_finished = false;
    bool m_silent = false;
    bool m_placed = false; // holds one of its host's places
};

template <class Stream>
void BVNetHttpCall<Stream>::start()
{
    this->m_service->track(this->shared_from_this());
    // The limit counts from here, so time spent waiting for a place is not included, while
    // resolving, connecting and the handshake are.
    m_overall.expires_after(msOr(m_timeoutMs, 60000));
    m_overall.async_wait([self = this->shared_from_this()](const boost::system::error_code& ec) {
        // A timer that expired just before finish() cancelled it still arrives without an error,
        // hence the second test.
        if (ec || self->m_finished)
            return;
        self->m_timedOut = true;
        self->closeSocket();
    });
    this->startLink();
}

template <class Stream>
bool BVNetHttpCall<Stream>::begin()
{
    if (m_finished)
        return false;
    // Set before start(), which can fail at once, for example on a bad proxy url; finish() then
    // finds the place taken and gives it back.
    m_placed = true;
    start();
    return true;
}

template <class Stream>
void BVNetHttpCall<Stream>::abort()
{
    auto self = this->shared_from_this();
    // Posted so that the flags and the socket are touched on the io thread alone. A call that has
    // not begun is finished here, and m_finished later makes begin() return false.
    this->m_service->post([self] {
        if (self->m_finished)
            return;
        self->m_aborted = true;
        if (!self->m_placed) {
            // Still waiting in turn: it ends here and its turn is skipped.
            self->finish(nullptr, BVNetError::aborted, "aborted before it was sent");
            return;
        }
        self->closeSocket();
    });
}

template <class Stream>
void BVNetHttpCall<Stream>::shutdownNow()
{
    // Shutdown delivers no completion: when the closed socket's handler reaches finish(), this
    // flag holds the callback back.
    m_silent = true;
    this->m_aborted = true;
    m_overall.cancel();
    this->closeSocket();
}

template <class Stream>
void BVNetHttpCall<Stream>::onLinked()
{
    http::async_write(m_stream, m_req, [self = this->shared_from_this()](const boost::system::error_code& ec, size_t) {
        if (ec) {
            self->finish(nullptr, self->classify(ec, BVNetError::closed), "write failed: " + ec.message());
            return;
        }
        self->readHeader();
    });
}

template <class Stream>
void BVNetHttpCall<Stream>::readHeader()
{
    m_parser.emplace();
    m_parser->body_limit(m_maxBody);
    m_parser->header_limit(static_cast<uint32_t>(this->m_service->settings.maxHeaderBytes));
    // The header first: a declared length above the limit fails before any body is read.
    http::async_read_header(m_stream, m_buf, *m_parser,
                            [self = this->shared_from_this()](const boost::system::error_code& ec, size_t) {
                                self->header(ec);
                            });
}

template <class Stream>
void BVNetHttpCall<Stream>::header(const boost::system::error_code& ec)
{
    if (ec) {
        // Protocol is only the default: a malformed status line stays protocol, while a peer that
        // closes before answering becomes closed.
        finish(nullptr, this->classify(ec, BVNetError::protocol), "read failed: " + ec.message());
        return;
    }
    // A length equal to the limit passes: with a limit of 1000, 1000 is read and 1001 is refused.
    // A chunked body declares no length, so the parser's body_limit stops it during the read, and
    // classify() reports that as tooLarge too.
    auto length = m_parser->content_length();
    if (length && *length > m_maxBody) {
        finish(nullptr, BVNetError::tooLarge, "body of " + std::to_string(*length) + " bytes is above the limit");
        return;
    }
    http::async_read(m_stream, m_buf, *m_parser,
                     [self = this->shared_from_this()](const boost::system::error_code& ec, size_t) { self->read(ec); });
}

template <class Stream>
void BVNetHttpCall<Stream>::read(const boost::system::error_code& ec)
{
    if (ec) {
        finish(nullptr, this->classify(ec, BVNetError::protocol), "read failed: " + ec.message());
        return;
    }
    auto& msg = m_parser->get();
    auto response = std::make_shared<BVNetHttpResponse>();
    // A status such as 404 or 302 is still a completed exchange and is delivered with
    // BVNetError::none.
    response->status = static_cast<int32_t>(msg.result_int());
    response->reason = std::string(msg.reason());
    for (const auto& field : msg)
        response->headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    response->body = std::move(msg.body());
    finish(std::move(response), BVNetError::none, {});
}

template <class Stream>
void BVNetHttpCall<Stream>::finish(std::shared_ptr<BVNetHttpResponse> response, BVNetError error, const std::string& text)
{
    // Closing the socket below can make a pending handler come back here, so the first outcome
    // wins.
    if (m_finished)
        return;
    m_finished = true;
    m_overall.cancel();
    this->closeSocket();
    // Moved to a local so that whatever the callback captured is released when finish() returns,
    // not when the last pointer to the call goes.
    auto completion = std::move(m_completion);
    m_completion = nullptr;
    bool stopped = this->m_service->stopped;
    done = true;
    if (!m_silent && !stopped && completion) {
        completion(std::move(response), error, text);
        this->m_service->httpDelivered();
    }
    // The place goes back only after the completion has returned. The key must match hostKey(), so
    // ports 443 and 8443 of one host are counted apart.
    if (m_placed) {
        m_placed = false;
        this->m_service->httpReleased(this->m_url.hostPort());
    }
}

template <class Stream>
std::shared_ptr<BVNetHttpClient::Impl> launchHttp(const std::shared_ptr<BVNetServiceImpl>& service, BVUrl url,
                                                  BVNetHttpMessage req, const BVNetHttpRequest& options,
                                                  BVNetHttpClient::Completion completion)
{
    auto call = std::make_shared<BVNetHttpCall<Stream>>(service, std::move(url), std::move(req), options,
                                                        std::move(completion));
    // When the service refuses the post, the call is dropped and its completion is never invoked;
    // the null result is all the caller gets.
    if (!service->post([service, call] { service->httpAdmit(call->hostKey(), call); }))
        return nullptr;
    return call;
}

extern template void BVNetHttpCall<TlsStream>::onLinked();
extern template void BVNetHttpCall<TlsStream>::readHeader();

} // namespace BV::Platform::detail
