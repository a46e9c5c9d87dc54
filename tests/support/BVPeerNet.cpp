/*
 * Builds TLS peers and network services around one shared certificate set, so a client made with
 * the quick() settings accepts the server certificate that tlsPeer() presents.
 */
#include "tests/support/BVPeerNet.h"

#include "core/BVRuntime.h"

namespace BV::Test {

const BVPeerTls& BVPeerNet::tls()
{
    // Initialised on the first call, and only once even when threads race for it.
    static const BVPeerTls t = BVPeerTls::generate();
    return t;
}

std::unique_ptr<BVPeer> BVPeerNet::tlsPeer()
{
    BVPeer::Options o;
    o.tls = true;
    o.cert = tls().server;
    return std::make_unique<BVPeer>(o);
}

BV::Platform::BVNetSettings BVPeerNet::quick()
{
    BV::Platform::BVNetSettings s;
    s.systemTrust = false;
    s.trustPem = tls().ca.certPem;
    s.connectTimeoutMs = 5000;
    s.requestTimeoutMs = 5000;
    s.idleTimeoutMs = 10000;
    return s;
}

std::shared_ptr<BV::Platform::BVNetService> BVPeerNet::service(BV::Platform::BVNetSettings settings)
{
    return BV::Platform::BVNetService::create(&BV::Common::BVRuntime::current(), std::move(settings));
}

} // namespace BV::Test
