#pragma once
// BVSocialSdk: the social network's sign-in SDK as the social adapter prepares it.
// Notifications arrive on the main thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace BV::Platform {

struct BVSocialToken {
    std::string accessToken;
    int64_t expiresInSeconds = 0;
    std::string userId;
    int64_t receivedMs = 0; // client clock when the token came
};

class BVSocialSdk {
public:
    virtual ~BVSocialSdk() = default;
    // The SDK's API object exists on this build.
    virtual bool isAvailable() = 0;
    virtual void setAppId(int32_t appId) = 0;
    virtual bool isLoggedIn() = 0;
    virtual std::optional<BVSocialToken> currentToken() = 0;
    virtual void setOnLoggedIn(std::function<void()> handler) = 0;
    virtual void setOnAccessDenied(std::function<void()> handler) = 0;
};

} // namespace BV::Platform
