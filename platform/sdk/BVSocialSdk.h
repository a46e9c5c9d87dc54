#pragma once
// BVSocialSdk: the social network's sign-in SDK as the social adapter prepares it.
// Notifications arrive on the main thread; login() answers later through one of them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace BV::Platform {

struct BVSocialToken {
    std::string accessToken;
    int64_t expiresInSeconds = 0; // 0: the token does not expire
    std::string userId;
    int64_t receivedMs = 0; // client clock when the token came

    // Whole seconds of validity left at `nowMs`; a token that does not expire never runs out.
    int64_t secondsLeft(int64_t nowMs) const
    {
        if (expiresInSeconds <= 0)
            return INT64_MAX;
        return (receivedMs + expiresInSeconds * 1000 - nowMs) / 1000;
    }
    bool isExpired(int64_t nowMs) const
    {
        return expiresInSeconds > 0 && receivedMs + expiresInSeconds * 1000 <= nowMs;
    }
};

class BVSocialSdk {
public:
    virtual ~BVSocialSdk() = default;
    // The SDK's API object exists on this build.
    virtual bool isAvailable() = 0;
    virtual void setAppId(int32_t appId) = 0;
    // When set, the next sign-in asks the user again instead of reusing a grant.
    virtual void setRevoke(bool revoke) = 0;
    virtual bool isLoggedIn() = 0;
    virtual std::optional<BVSocialToken> currentToken() = 0;
    // Starts the SDK's sign-in flow; the outcome comes as a signed-in or access-denied notification.
    virtual void login() = 0;
    virtual void logout() = 0;
    virtual void setOnLoggedIn(std::function<void()> handler) = 0;
    virtual void setOnAccessDenied(std::function<void()> handler) = 0;
};

} // namespace BV::Platform
