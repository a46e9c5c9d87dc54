#pragma once
// Helpers that point the platform network clients at a BVPeer.

#include "platform/net/BVNetService.h"
#include "tests/peer/BVPeer.h"
#include "tests/peer/BVPeerTls.h"

#include <memory>

namespace BV::Test {

class BVPeerNet {
public:
    // Certificates made once per test process (key generation is the slow part).
    static const BVPeerTls& tls();
    // A TLS peer serving tls().server.
    static std::unique_ptr<BVPeer> tlsPeer();
    // A network service that trusts tls().ca only (no system store), with short limits.
    static std::shared_ptr<BV::Platform::BVNetService> service(BV::Platform::BVNetSettings settings = quick());
    // Settings with the test CA as trust and limits of a few seconds.
    static BV::Platform::BVNetSettings quick();
};

} // namespace BV::Test
