#pragma once
// Why a network operation of the platform clients ended without a result.

#include <string>

namespace BV::Platform {

enum class BVNetError {
    none = 0,
    refused,  // the address was refused before connecting (bad URL, plain scheme to a remote host)
    resolve,  // the host name did not resolve
    connect,  // the TCP connection could not be made
    proxy,    // the HTTP proxy refused the tunnel
    tls,      // the TLS handshake or the peer's certificate failed
    timeout,  // a connect, read or overall limit ran out
    tooLarge, // a body, header or frame exceeded its limit
    protocol, // the peer spoke something else than HTTP or WebSocket
    closed,   // the connection ended (reset, end of stream)
    aborted,  // the caller aborted, or the service shut down
};

const char* toText(BVNetError error);

} // namespace BV::Platform
