#pragma once
// A scripted win-probability calculator on loopback: answers POST "/data" with the reply set
// last (held until released when asked), plain or over TLS, and records what it received.

#include "tests/peer/BVPeer.h"

#include <string>
#include <vector>

namespace BV::Test {

class BVPeerCalculator {
public:
    BVPeerCalculator() { reply(R"({"prob":50,"players":2,"time":0.1})"); }
    explicit BVPeerCalculator(const BVPeerCert& cert) : m_peer(BVPeer::Options{.tls = true, .cert = cert, .port = 0})
    {
        reply(R"({"prob":50,"players":2,"time":0.1})");
    }

    // The address the client's setting takes: scheme, host and port.
    std::string address() const
    {
        std::string url = m_peer.httpUrl("/");
        return url.substr(0, url.size() - 1);
    }
    // What the next requests are answered; `hold` keeps the answers until release().
    void reply(const std::string& body, bool hold = false, int32_t status = 200)
    {
        auto a = BVPeer::Answer::of(status, body);
        a.headers.push_back({"Content-Type", "application/json"});
        a.hold = hold;
        m_peer.answer("/data", a);
    }
    void release() { m_peer.release("/data"); }
    bool waitHeld(size_t n) const { return m_peer.waitHeld(n, 5000); }
    std::vector<BVPeer::Request> requests() const { return m_peer.requests(); }
    size_t acceptCount() const { return m_peer.acceptCount(); }
    BVPeer& peer() { return m_peer; }

private:
    BVPeer m_peer;
};

} // namespace BV::Test
