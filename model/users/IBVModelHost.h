#pragma once
// IBVModelHost: what the models read from the application and the session they run in: the
// signed-in user, the image and news hosts, the device class, and the two transports the
// records use (a proxy command for drops, an HTTP GET for news). The application sets one
// per client (BVModelCache::hostSet); every operation has a harmless default. Main thread.

#include "core/BVData.h"
#include "core/BVHandler.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BV::Models {

class IBVModelHost {
public:
    virtual ~IBVModelHost() = default;

    // The signed-in user's id; 0 before logon.
    virtual int32_t userId() const { return 0; }
    // The image server's host name from the locator answer ("" when unknown).
    virtual std::string imageHost() const { return {}; }
    // The host that serves the news items ("" when none is configured).
    virtual std::string newsHost() const { return {}; }
    virtual bool isPhone() const { return true; }
    // The session key; the image server wants it in the own user's upload address.
    virtual std::string sessionKey() const { return {}; }
    // Keeps the own user's new avatar picture (a BVImage) as the application's last image.
    virtual void lastImageSave(const Common::BVObjectPtr& image) {}
    // The application's version text ("" when unknown); it names the saved table terms files.
    virtual std::string appVersion() const { return {}; }

    // A client-to-proxy command over the socket; the handler is called once on the receiver
    // with the answer event (its error code is the request's). False when nothing was queued.
    virtual bool sendProxy(const std::string& path, const Common::BVDataPtr& data, const Common::BVObjectPtr& receiver,
                           const Common::BVAction& handler)
    {
        return false;
    }
    // One HTTP GET of a checked address; `done` runs once on the main thread with an error text
    // (empty on success) and the answer body. False when nothing was sent.
    using HttpDone = std::function<void(const std::string& error, const std::string& body)>;
    virtual bool httpGet(const std::string& url, HttpDone done) { return false; }
};

} // namespace BV::Models
