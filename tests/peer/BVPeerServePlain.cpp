// The peer's sessions over plain TCP, in a unit of their own (see BVPeerImpl.h).
#include "tests/peer/BVPeerSessions.h"

namespace BV::Test::detail {

void servePlain(std::shared_ptr<BVPeer::Impl> peer, PlainStream stream)
{
    auto s = std::make_shared<HttpSession<PlainStream>>(std::move(peer), std::move(stream));
    s->start();
}

} // namespace BV::Test::detail
