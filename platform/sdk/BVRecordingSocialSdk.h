#pragma once
// BVRecordingSocialSdk: a social SDK that records what it is asked and answers as a test sets
// it up. login() only records the request (the flow is pending); signIn() and denyAccess()
// deliver the SDK's notifications, as the user finishing the flow would.

#include "platform/sdk/BVSocialSdk.h"

#include <string>
#include <vector>

namespace BV::Platform {

class BVRecordingSocialSdk final : public BVSocialSdk {
public:
    bool isAvailable() override;
    void setAppId(int32_t appId) override;
    void setRevoke(bool revoke) override;
    bool isLoggedIn() override;
    std::optional<BVSocialToken> currentToken() override;
    void login() override;
    void logout() override;
    void setOnLoggedIn(std::function<void()> handler) override;
    void setOnAccessDenied(std::function<void()> handler) override;

    // ---- Test side
    bool m_available = true;
    int32_t m_appId = 0;
    bool m_revoke = false;
    int32_t m_logins = 0; // login() calls so far
    std::optional<BVSocialToken> m_token;
    std::vector<std::string> m_calls;
    // The user signed in: keeps the token and sends the signed-in notification.
    void signIn(const BVSocialToken& token);
    void denyAccess();

private:
    std::function<void()> m_onLoggedIn;
    std::function<void()> m_onAccessDenied;
};

} // namespace BV::Platform
