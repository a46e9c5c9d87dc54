#pragma once
// What the local game service (tests/service) hands out beyond the test peer's defaults: it
// names only addresses it serves. The locator's config points the usage tracker at
// "/tracker.php" on the service's own plain port (answered there), and leaves the picture
// host empty, since pictures are fetched over https and the service has none.

#include "tests/support/BVPackPeer.h"

namespace BV::Test {

void serveWhatIsHandedOut(BVPackPeer& service);

} // namespace BV::Test
