#pragma once
// BVPushSdk: the push messaging service. Its answers may come on threads of its own; the
// handlers must only hand results over (a locked field, the bus's queueing operations).

#include <functional>
#include <string>

namespace BV::Platform {

class BVPushSdk {
public:
    virtual ~BVPushSdk() = default;
    // Checks the service's dependencies; `done(available, state)` reports the outcome.
    virtual void start(std::function<void(bool available, const std::string& state)> done) = 0;
    virtual void setOnToken(std::function<void(const std::string& token)> handler) = 0;
    virtual void setOnMessage(std::function<void(const std::string& from)> handler) = 0;
};

} // namespace BV::Platform
