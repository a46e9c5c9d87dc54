#pragma once
// BVRecordingSocialSdk: a social SDK that records what it is asked and answers as a test sets
// it up; signIn() and denyAccess() deliver the SDK's notifications.

#include "platform/sdk/BVSocialSdk.h"

#include <string>
#include <vector>

namespace BV::Platform {

class BVRecordingSocialSdk final : public BVSocialSdk {
public:
    bool isAvailable() override;
    void setAppId(int32_t appId) override;
    bool isLoggedIn() override;
    std::optional<BVSocialToken> currentToken() override;
    void setOnLoggedIn(std::function<void()> handler) override;
    void setOnAccessDenied(std::function<void()> handler) override;

    // ---- Test side
    bool m_available = true;
    int32_t m_appId = 0;
    std::optional<BVSocialToken> m_token;
    std::vector<std::string> m_calls;
    void signIn(const BVSocialToken& token);
    void denyAccess();

private:
    std::function<void()> m_onLoggedIn;
    std::function<void()> m_onAccessDenied;
};

} // namespace BV::Platform
