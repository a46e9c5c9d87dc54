#pragma once
// A checked absolute URL of the network clients: scheme, host, port and target.
// parse() accepts http, https, ws and wss; checked() also enforces the transport rule
// that plain http:// and ws:// reach only loopback hosts.

#include <cstdint>
#include <optional>
#include <string>

namespace BV::Platform {

class BVUrl {
public:
    std::string scheme; // lower case: http, https, ws, wss
    std::string host;   // lower case; an IPv6 address without brackets
    uint16_t port = 0;  // explicit or the scheme's default
    std::string target; // path and query, at least "/"
    std::string userInfo;

    bool isTls() const { return scheme == "https" || scheme == "wss"; }
    bool isWebSocket() const { return scheme == "ws" || scheme == "wss"; }
    bool isLoopback() const { return isLoopbackHost(host); }
    // "host:port" with brackets around IPv6, as the Host header wants it.
    std::string hostPort() const;
    // The target without its query, e.g. for logs.
    std::string path() const;

    // Syntax only. On failure returns nothing and says why in *error.
    static std::optional<BVUrl> parse(const std::string& text, std::string* error = nullptr);
    // parse() plus the rule: a plain scheme only for a loopback host.
    static std::optional<BVUrl> checked(const std::string& text, std::string* error = nullptr);

    // 127.0.0.0/8, ::1 and "localhost".
    static bool isLoopbackHost(const std::string& host);
    static bool isIpAddress(const std::string& host);

    // The address as logs may show it: the text as given, with its query, fragment and
    // user info left out. Text that does not parse gives "unknown url".
    static std::string forLog(const std::string& text);
};

} // namespace BV::Platform
