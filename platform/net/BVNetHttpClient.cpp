/*
 * Turns a caller's request into an HTTP/1.1 message and starts it on the service. send() makes its
 * checks on the caller's thread and answers a refusal with null and a reason, before the TLS or
 * plain launcher receives the message and the completion. The handle it returns only forwards
 * abort() and isDone() to the running exchange.
 */
#include "platform/net/BVNetHttpClient.h"

#include "platform/net/BVNetService.h"
#include "platform/net/detail/BVNetHttpImpl.h"

#include <cctype>
#include <string_view>
#include <strings.h>

namespace BV::Platform {

namespace {

namespace http = boost::beast::http;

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
    // A line break in a value would end the header line and let the rest pass as further headers,
    // so such a value is refused rather than trimmed.
    for (char c : value)
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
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
    // BVUrl::checked() lets ws and wss through as well, so the scheme needs this second test.
    if (url->isWebSocket())
        return refuse("url scheme is not http or https");
    http::verb verb;
    if (request.method == "GET")
        verb = http::verb::get;
    else if (request.method == "POST")
        verb = http::verb::post;
    else
        return refuse("method is not GET or POST");

    detail::BVNetHttpMessage req;
    req.method(verb);
    req.target(url->target);
    req.version(11);
    bool hasHost = false;
    for (const auto& [name, value] : request.headers) {
        if (!validHeader(name, value))
            return refuse("header '" + name + "' is not valid");
        // Dropped without an error: a caller's length that disagreed with the body would misframe
        // the message.
        if (strcasecmp(name.c_str(), "Content-Length") == 0 || strcasecmp(name.c_str(), "Connection") == 0 ||
            strcasecmp(name.c_str(), "Transfer-Encoding") == 0)
            continue; // framing is ours
        if (strcasecmp(name.c_str(), "Host") == 0)
            hasHost = true;
        req.insert(name, value);
    }
    // The default port is left out: over TLS, port 443 gives just the name and 8443 gives
    // name:8443. An IPv6 host takes hostPort() even on the default port, because it needs its
    // brackets.
    if (!hasHost)
        req.set(http::field::host, url->port == (url->isTls() ? 443 : 80) && url->host.find(':') == std::string::npos
                                       ? url->host
                                       : url->hostPort());
    req.set(http::field::connection, "close");
    req.body() = std::move(request.body);
    // An empty POST still announces a length of 0, while a GET without a body gets no length
    // header.
    if (verb == http::verb::post || !req.body().empty())
        req.prepare_payload();

    auto impl = service->impl();
    // The body has already been moved out of request into req, so the launcher must not look for
    // it in the options.
    std::shared_ptr<Impl> call =
        url->isTls() ? detail::launchTlsHttp(impl, *url, std::move(req), request, std::move(completion))
                     : detail::launchPlainHttp(impl, *url, std::move(req), request, std::move(completion));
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
