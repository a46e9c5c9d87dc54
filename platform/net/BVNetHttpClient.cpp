#include "platform/net/BVNetHttpClient.h"

#include "platform/net/BVNetService.h"
#include "platform/net/detail/BVNetLink.h"

#include <atomic>
#include <strings.h>

namespace BV::Platform {

struct BVNetHttpClient::Impl {
    virtual ~Impl() = default;
    virtual void abort() = 0;
    std::atomic<bool> done{false};
};

namespace {

using namespace detail;

bool tokenChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool validHeader(const std::string& name, const std::string& value)
{
    if (name.empty())
        return false;
    for (char c : name)
        if (!tokenChar(c))
            return false;
    for (char c : value)
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
}

template <class S>
S makeStream(BVNetServiceImpl& s)
{
    if constexpr (std::is_same_v<S, TlsStream>)
        return S(s.ioc, s.tls);
    else
        return S(s.ioc);
}

template <class Stream>
class HttpCall final : public BVNetHttpClient::Impl,
                       public BVNetLink<Stream>,
                       public std::enable_shared_from_this<HttpCall<Stream>> {
    using Link = BVNetLink<Stream>;

public:
    HttpCall(std::shared_ptr<BVNetServiceImpl> service, BVUrl url, http::request<http::string_body> req,
             const BVNetHttpRequest& options, BVNetHttpClient::Completion completion)
        : Link(service, std::move(url), options.connectTimeoutMs), m_stream(makeStream<Stream>(*service)),
          m_req(std::move(req)), m_overall(service->ioc), m_completion(std::move(completion))
    {
        auto& s = service->settings;
        m_timeoutMs = options.timeoutMs > 0 ? options.timeoutMs : s.requestTimeoutMs;
        m_maxBody = options.maxBodyBytes > 0 ? options.maxBodyBytes : s.maxBodyBytes;
    }

    void start()
    {
        this->m_service->track(this->shared_from_this());
        m_overall.expires_after(msOr(m_timeoutMs, 60000));
        m_overall.async_wait([self = this->shared_from_this()](const boost::system::error_code& ec) {
            if (ec || self->m_finished)
                return;
            self->m_timedOut = true;
            self->closeSocket();
        });
        this->startLink();
    }

    void abort() override
    {
        auto self = this->shared_from_this();
        this->m_service->post([self] {
            if (self->m_finished)
                return;
            self->m_aborted = true;
            self->closeSocket();
        });
    }

    void shutdownNow() override
    {
        m_silent = true;
        this->m_aborted = true;
        m_overall.cancel();
        this->closeSocket();
    }

protected:
    Stream& linkStream() override { return m_stream; }
    std::shared_ptr<Link> linkSelf() override { return this->shared_from_this(); }

    void onLinkFailed(BVNetError error, const std::string& text) override { finish(nullptr, error, text); }

    void onLinked() override
    {
        http::async_write(m_stream, m_req, [self = this->shared_from_this()](const boost::system::error_code& ec, size_t) {
            if (ec) {
                self->finish(nullptr, self->classify(ec, BVNetError::closed), "write failed: " + ec.message());
                return;
            }
            self->m_parser.emplace();
            self->m_parser->body_limit(self->m_maxBody);
            self->m_parser->header_limit(static_cast<uint32_t>(self->m_service->settings.maxHeaderBytes));
            // The header first: a declared length above the limit fails before any body is read.
            http::async_read_header(self->m_stream, self->m_buf, *self->m_parser,
                                    [self](const boost::system::error_code& ec, size_t) { self->header(ec); });
        });
    }

private:
    void header(const boost::system::error_code& ec)
    {
        if (ec) {
            finish(nullptr, this->classify(ec, BVNetError::protocol), "read failed: " + ec.message());
            return;
        }
        auto length = m_parser->content_length();
        if (length && *length > m_maxBody) {
            finish(nullptr, BVNetError::tooLarge, "body of " + std::to_string(*length) + " bytes is above the limit");
            return;
        }
        http::async_read(m_stream, m_buf, *m_parser,
                         [self = this->shared_from_this()](const boost::system::error_code& ec, size_t) { self->read(ec); });
    }

    void read(const boost::system::error_code& ec)
    {
        if (ec) {
            finish(nullptr, this->classify(ec, BVNetError::protocol), "read failed: " + ec.message());
            return;
        }
        auto& msg = m_parser->get();
        auto response = std::make_shared<BVNetHttpResponse>();
        response->status = static_cast<int32_t>(msg.result_int());
        response->reason = std::string(msg.reason());
        for (const auto& field : msg)
            response->headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        response->body = std::move(msg.body());
        finish(std::move(response), BVNetError::none, {});
    }

    void finish(std::shared_ptr<BVNetHttpResponse> response, BVNetError error, const std::string& text)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_overall.cancel();
        this->closeSocket();
        auto completion = std::move(m_completion);
        m_completion = nullptr;
        bool stopped = this->m_service->stopped;
        done = true;
        if (!m_silent && !stopped && completion)
            completion(std::move(response), error, text);
    }

    Stream m_stream;
    http::request<http::string_body> m_req;
    beast::flat_buffer m_buf;
    std::optional<http::response_parser<http::string_body>> m_parser;
    asio::steady_timer m_overall;
    BVNetHttpClient::Completion m_completion;
    int64_t m_timeoutMs = 60000;
    size_t m_maxBody = 0;
    bool m_finished = false;
    bool m_silent = false;
};

template <class Stream>
std::shared_ptr<BVNetHttpClient::Impl> launch(const std::shared_ptr<BVNetServiceImpl>& service, BVUrl url,
                                              http::request<http::string_body> req, const BVNetHttpRequest& options,
                                              BVNetHttpClient::Completion completion)
{
    auto call = std::make_shared<HttpCall<Stream>>(service, std::move(url), std::move(req), options,
                                                   std::move(completion));
    if (!service->post([call] { call->start(); }))
        return nullptr;
    return call;
}

} // namespace

std::shared_ptr<BVNetHttpClient> BVNetHttpClient::send(const std::shared_ptr<BVNetService>& service,
                                                       BVNetHttpRequest request, Completion completion,
                                                       std::string* error)
{
    auto refuse = [error](const std::string& why) -> std::shared_ptr<BVNetHttpClient> {
        if (error)
            *error = why;
        return nullptr;
    };
    if (!service)
        return refuse("no network service");
    std::string why;
    auto url = BVUrl::checked(request.url, &why);
    if (!url)
        return refuse(why);
    if (url->isWebSocket())
        return refuse("url scheme is not http or https");
    http::verb verb;
    if (request.method == "GET")
        verb = http::verb::get;
    else if (request.method == "POST")
        verb = http::verb::post;
    else
        return refuse("method is not GET or POST");

    http::request<http::string_body> req;
    req.method(verb);
    req.target(url->target);
    req.version(11);
    bool hasHost = false;
    for (const auto& [name, value] : request.headers) {
        if (!validHeader(name, value))
            return refuse("header '" + name + "' is not valid");
        if (strcasecmp(name.c_str(), "Content-Length") == 0 || strcasecmp(name.c_str(), "Connection") == 0 ||
            strcasecmp(name.c_str(), "Transfer-Encoding") == 0)
            continue; // framing is ours
        if (strcasecmp(name.c_str(), "Host") == 0)
            hasHost = true;
        req.insert(name, value);
    }
    if (!hasHost)
        req.set(http::field::host, url->port == (url->isTls() ? 443 : 80) && url->host.find(':') == std::string::npos
                                       ? url->host
                                       : url->hostPort());
    req.set(http::field::connection, "close");
    req.body() = std::move(request.body);
    if (verb == http::verb::post || !req.body().empty())
        req.prepare_payload();

    auto impl = service->impl();
    std::shared_ptr<Impl> call =
        url->isTls() ? launch<TlsStream>(impl, *url, std::move(req), request, std::move(completion))
                     : launch<PlainStream>(impl, *url, std::move(req), request, std::move(completion));
    if (!call)
        return refuse("network service is shut down");
    return std::make_shared<BVNetHttpClient>(std::move(call));
}

void BVNetHttpClient::abort()
{
    m_impl->abort();
}

bool BVNetHttpClient::isDone() const
{
    return m_impl->done;
}

} // namespace BV::Platform
