// The peer's sessions over TLS, in a unit of their own (see BVPeerImpl.h).
#include "tests/peer/BVPeerSessions.h"

namespace BV::Test::detail {

void serveTls(std::shared_ptr<BVPeer::Impl> peer, PlainStream stream)
{
    auto& tls = peer->tls;
    auto s = std::make_shared<HttpSession<TlsStream>>(std::move(peer), TlsStream(std::move(stream), tls));
    s->start();
}

} // namespace BV::Test::detail
