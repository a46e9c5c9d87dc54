#pragma once
// BVPackPeerMatch3: the match-3 script server (a BVPackPeerScript) at "/" + handle + "/" for the
// three match-3 handles; a finish with escape="1" is filed under the act "escape". It runs on a
// TLS peer of its own, or on another one's (the game node's, whose host the locator names),
// where it takes only its three paths; its release() there lets go of every held answer on that
// peer. Safe from any thread; responders run on the peer's io thread under its lock.

#include "tests/support/BVPackPeerScript.h"

namespace BV::Test {

class BVPackPeerMatch3 : public BVPackPeerScript {
public:
    BVPackPeerMatch3();
    // On `host` (a TLS peer that outlives this one).
    explicit BVPackPeerMatch3(BVPeer& host);
};

} // namespace BV::Test
