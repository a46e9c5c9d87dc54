/*
 * Splits a URL into scheme, user info, host, port and target, and decides which hosts may be
 * reached without TLS. parse() gives nullopt with a reason at the first check that fails;
 * checked() adds the loopback rule on top, and forLog() relies on parse() before it cuts anything
 * from the text. Hosts are kept in lower case and without IPv6 brackets, which hostPort() puts
 * back.
 */
#include "platform/net/BVUrl.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace BV::Platform {

namespace {

std::string lower(std::string s)
{
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool fail(std::string* error, const char* why)
{
    if (error)
        *error = why;
    return false;
}

bool validHostChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

} // namespace

std::string BVUrl::hostPort() const
{
    // In a parsed URL a colon in the host means IPv6, as parse() allows none in a name: ::1 with
    // port 8080 gives [::1]:8080.
    std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return h + ":" + std::to_string(port);
}

std::string BVUrl::path() const
{
    auto q = target.find('?');
    return q == std::string::npos ? target : target.substr(0, q);
}

std::optional<BVUrl> BVUrl::parse(const std::string& text, std::string* error)
{
    BVUrl url;
    auto sep = text.find("://");
    if (sep == std::string::npos || sep == 0) {
        fail(error, "url has no scheme");
        return std::nullopt;
    }
    url.scheme = lower(text.substr(0, sep));
    uint16_t defPort = 0;
    if (url.scheme == "http" || url.scheme == "ws")
        defPort = 80;
    else if (url.scheme == "https" || url.scheme == "wss")
        defPort = 443;
    else {
        fail(error, "url scheme is not http, https, ws or wss");
        return std::nullopt;
    }
    for (char c : text) {
        // The cast matters: where char is signed, bytes from 0x80 up would be negative and count
        // as control characters.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
            fail(error, "url holds a blank or control character");
            return std::nullopt;
        }
    }
    size_t begin = sep + 3;
    size_t end = text.find_first_of("/?#", begin);
    std::string authority = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    // The last @ ends the user info, so a@b@host gives the user info a@b and the host named host.
    auto at = authority.rfind('@');
    if (at != std::string::npos) {
        url.userInfo = authority.substr(0, at);
        authority = authority.substr(at + 1);
    }
    std::string portText;
    if (!authority.empty() && authority[0] == '[') {
        auto close = authority.find(']');
        if (close == std::string::npos) {
            fail(error, "url has an unclosed IPv6 address");
            return std::nullopt;
        }
        url.host = authority.substr(1, close - 1);
        std::string rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':') {
                fail(error, "url has text after its IPv6 address");
                return std::nullopt;
            }
            portText = rest.substr(1);
        }
        in6_addr a6{};
        if (inet_pton(AF_INET6, url.host.c_str(), &a6) != 1) {
            fail(error, "url has a bad IPv6 address");
            return std::nullopt;
        }
    } else {
        auto colon = authority.find(':');
        url.host = authority.substr(0, colon);
        if (colon != std::string::npos)
            portText = authority.substr(colon + 1);
        if (!std::all_of(url.host.begin(), url.host.end(), validHostChar)) {
            fail(error, "url host holds a character that is not allowed");
            return std::nullopt;
        }
    }
    url.host = lower(url.host);
    if (url.host.empty()) {
        fail(error, "url has no host");
        return std::nullopt;
    }
    // Refuses a name followed by a colon and nothing more; without the colon the scheme's default
    // port applies instead.
    if (authority.find(':') != std::string::npos && authority[0] != '[' && portText.empty()) {
        fail(error, "url has an empty port");
        return std::nullopt;
    }
    if (!portText.empty()) {
        uint32_t p = 0;
        auto [ptr, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), p);
        // from_chars stops at the first character that is not a digit, so 80x fails the ptr test,
        // while 70000 fails the range. p is 32 bits wide so that the value is judged before it is
        // narrowed to 16.
        if (ec != std::errc() || ptr != portText.data() + portText.size() || p < 1 || p > 65535) {
            fail(error, "url has a bad port");
            return std::nullopt;
        }
        url.port = static_cast<uint16_t>(p);
    } else {
        url.port = defPort;
    }
    if (end == std::string::npos) {
        url.target = "/";
    } else {
        url.target = text.substr(end);
        // A fragment is not part of an HTTP request target, so it is cut. What is left gets a
        // leading slash if it lacks one: ?x=1 becomes /?x=1, and #top becomes /.
        auto hash = url.target.find('#');
        if (hash != std::string::npos)
            url.target.resize(hash);
        if (url.target.empty() || url.target[0] != '/')
            url.target = "/" + url.target;
    }
    return url;
}

std::optional<BVUrl> BVUrl::checked(const std::string& text, std::string* error)
{
    auto url = parse(text, error);
    if (!url)
        return std::nullopt;
    // The host is judged as written, without resolving it: a name other than localhost is refused
    // in plain form even if it points to 127.0.0.1.
    if (!url->isTls() && !url->isLoopback()) {
        fail(error, "plain http:// and ws:// are allowed only to loopback hosts; use https:// or wss://");
        return std::nullopt;
    }
    return url;
}

bool BVUrl::isIpAddress(const std::string& host)
{
    in_addr a4{};
    in6_addr a6{};
    return inet_pton(AF_INET, host.c_str(), &a4) == 1 || inet_pton(AF_INET6, host.c_str(), &a6) == 1;
}

bool BVUrl::isLoopbackHost(const std::string& host)
{
    std::string h = lower(host);
    if (h == "localhost")
        return true;
    in_addr a4{};
    if (inet_pton(AF_INET, h.c_str(), &a4) == 1)
        return (ntohl(a4.s_addr) >> 24) == 127;
    in6_addr a6{};
    if (inet_pton(AF_INET6, h.c_str(), &a6) == 1) {
        static const in6_addr loop = IN6ADDR_LOOPBACK_INIT;
        return std::equal(std::begin(a6.s6_addr), std::end(a6.s6_addr), std::begin(loop.s6_addr));
    }
    return false;
}

std::string BVUrl::forLog(const std::string& text)
{
    // Parsing first keeps blanks and control characters (refused by parse) out of the log.
    if (!parse(text))
        return "unknown url";
    // The text as given, so a log line matches the address in the config; the query and the
    // fragment can carry keys and the user info a password, so both stay out.
    size_t begin = text.find("://") + 3;
    size_t end = text.find_first_of("?#", begin);
    std::string shown = text.substr(0, end);
    size_t authorityEnd = shown.find('/', begin);
    // Searching back from the first slash keeps an @ in the path from being taken for the end of
    // the user info: u:p@host/a@b is shown as host/a@b.
    auto at = shown.rfind('@', authorityEnd == std::string::npos ? std::string::npos : authorityEnd);
    if (at != std::string::npos && at >= begin)
        shown.erase(begin, at + 1 - begin);
    return shown;
}

} // namespace BV::Platform
