#pragma once
// BVPackPeerSlotScript: the script server of the script-family slot machines (a BVPackPeerScript),
// at "/" + handle + "/" for the shipped machines, answering the acts "info", "spin", "freespin"
// and "jackpot". It has a TLS peer of its own, or serves the given handles on a shared host (the
// game node's). Safe from any thread; responders run on the peer's io thread under its lock.

#include "tests/support/BVPackPeerScript.h"

#include <string>
#include <vector>

namespace BV::Test {

class BVPackPeerSlotScript : public BVPackPeerScript {
public:
    BVPackPeerSlotScript();
    BVPackPeerSlotScript(BVPeer& host, std::vector<std::string> handles);
};

} // namespace BV::Test
