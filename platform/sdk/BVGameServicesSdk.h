#pragma once
// BVGameServicesSdk: the platform's game services (player sign-in and id). This build has
// none behind it; the adapter must behave as when sign-in fails.

#include <functional>
#include <string>

namespace BV::Platform {

class BVGameServicesSdk {
public:
    virtual ~BVGameServicesSdk() = default;
    virtual bool isAvailable() = 0;
    // Starts a sign-in; `done(ok)` reports it on the main thread.
    virtual void authenticate(std::function<void(bool ok)> done) = 0;
    // The signed-in player's id, "" when none.
    virtual std::string playerId() = 0;
};

} // namespace BV::Platform
