#pragma once
// Settings of one client's network service: trust store, limits, keep-alive and proxy.
// TLS always verifies the peer's chain and host name; nothing here turns that off.

#include <cstddef>
#include <cstdint>
#include <string>

namespace BV::Platform {

struct BVNetSettings {
    // Trust: the system's default verify paths plus an extra CA bundle (file and/or PEM text).
    bool systemTrust = true;
    std::string trustFile;
    std::string trustPem;

    // Limits in ms. Connect covers resolve, TCP, proxy tunnel and TLS handshake.
    int64_t connectTimeoutMs = 15000;
    int64_t requestTimeoutMs = 60000; // HTTP: the whole exchange
    // WebSocket: longest silence of the peer; any frame, pongs too, restarts it. After half
    // of it the socket pings, so a live peer always answers in time. 0: no limit.
    int64_t idleTimeoutMs = 30000;
    int64_t pingPeriodMs = 2000;      // WebSocket keep-alive ping frames

    // HTTP exchanges open at once to one host (host and port); the rest wait in turn, so a long
    // list of fetches never takes every socket. 0: no limit. WebSockets do not count.
    size_t maxHttpPerHost = 6;

    // Size limits in bytes.
    size_t maxHeaderBytes = 64 * 1024;
    size_t maxBodyBytes = 8 * 1024 * 1024;
    size_t maxFrameBytes = 4 * 1024 * 1024;

    // Optional HTTP proxy (CONNECT tunnel), e.g. "http://127.0.0.1:3128"; empty: none.
    std::string proxyUrl;
    std::string proxyUser;
    std::string proxyPassword;
};

} // namespace BV::Platform
