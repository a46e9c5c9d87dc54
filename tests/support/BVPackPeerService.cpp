#include "tests/support/BVPackPeerService.h"

#include <atomic>
#include <memory>
#include <string>

namespace BV::Test {

void serveWhatIsHandedOut(BVPackPeer& service, bool imageHost)
{
    std::string locator = service.locatorAnswer();
    const std::string tlsHost = imageHost ? "127.0.0.1:" + std::to_string(service.authPeer().port()) : std::string();
    const std::string self = "127.0.0.1:" + std::to_string(service.peer().port());
    // The picture host is the TLS peer (it serves the news; a deployment's is an https host);
    // without one an empty "img" keeps the answer's hosts together (they change only when all
    // are named).
    const std::string img = " img=\"" + self + "\"";
    if (auto at = locator.find(img); at != std::string::npos)
        locator.replace(at, img.size(), " img=\"" + tlsHost + "\"");
    const std::string tracker = "<tracker><bv enable=\"yes\" url=\"http://" + self + "/tracker.php\"/></tracker>";
    if (auto at = locator.find("</config>"); at != std::string::npos)
        locator.insert(at, tracker);
    service.locatorBody(locator);
    auto installs = std::make_shared<std::atomic<int>>(0);
    service.peer().handle("/tracker.php", [installs](const BVPeer::Request& r) {
        if (r.method != "POST")
            return BVPeer::Answer::of(405, "");
        return BVPeer::Answer::of(200, "<ok><track id=\"svc" + std::to_string(++*installs) + "\"/></ok>");
    });
}

} // namespace BV::Test
