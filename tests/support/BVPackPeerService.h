#pragma once
// What the local game service (tests/service) hands out beyond the test peer's defaults: it
// names only addresses it serves. The locator's config points the usage tracker at
// "/tracker.php" on the service's own plain port (answered there), and names as the picture
// host its TLS peer when `imageHost` (the news are served there), else leaves it empty, since
// pictures are fetched over https.

#include "tests/support/BVPackPeer.h"

namespace BV::Test {

void serveWhatIsHandedOut(BVPackPeer& service, bool imageHost = false);

} // namespace BV::Test
