#pragma once
// BVSocial: social sign-in. Signs the user in with VK through the platform's social SDK and
// keeps the network's token and user id for the session's social logon; Facebook and OK have
// entry points but no service. Outcomes go out on "/event/social/auth" and then on the
// network's own event (error 0 success, 1 failure), sender and data this object.
// Main thread only (the SDK notifies there). The SDK handlers hold the adapter weakly, so a
// notification after destruction does nothing.

#include "core/BVObject.h"
#include "platform/sdk/BVSocialSdk.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace BV::Modules {

class BVSocial : public Common::BVObject {
public:
    static constexpr const char* eventSocialAuth = "/event/social/auth";
    static constexpr const char* eventSocialAuthVK = "/event/social/auth/vk";
    static constexpr const char* eventSocialAuthFB = "/event/social/auth/fb";
    static constexpr const char* eventSocialAuthOK = "/event/social/auth/ok";
    static constexpr const char* eventSocialAuthRB = "/event/social/auth/rb";
    static constexpr const char* eventSocialAuthCommon = "/event/social/auth/common";
    static constexpr const char* eventSocialPost = "/event/social/post";
    static constexpr const char* eventSocialPostFB = "/event/social/post/fb";
    static constexpr const char* eventSocialPostOK = "/event/social/post/ok";
    static constexpr const char* eventSocialPostVK = "/event/social/post/vk";
    // A kept token with less validity than this is renewed before it is handed out.
    static constexpr int64_t renewSeconds = 120;

    // What the adapter works with; the default constructor takes it from the client's
    // application (project name, platform word) and platform (the SDK) instead.
    struct Setup {
        std::string projectName;
        std::string platform; // "and", "ios", ... or "hua" on a Huawei device
        std::shared_ptr<Platform::BVSocialSdk> sdk;
    };

    BVSocial();
    explicit BVSocial(Setup setup);

    static bool isAvailable(std::string_view projectName);

    // ---- Sign-in
    bool initSocial();
    void authVK();
    void vkSdkLoggedIn();
    void authFB();
    void authOK();

    // ---- Kept tokens
    std::string tokenVK() const;
    std::string idVK() const;
    bool isAuthVK() const;
    std::string tokenFB() const { return {}; }
    std::string idFB() const { return {}; }
    std::string tokenOK() const { return {}; }
    std::string idOK() const { return {}; }
    bool isAuthFB() const { return false; }
    bool isAuthOK() const { return false; }

    // ---- Sign-out and sharing
    void exitVK();
    void exit();
    void exitFB() {}
    void exitOK() {}
    void shareVK();
    void shareFB() {}
    void shareOK() {}
    void resetSocial() {}

    bool onCreate() override;
    void onDestroy() override;

    std::shared_ptr<Platform::BVSocialSdk> m_vkApi;
    bool m_isGlobalAuth = false;
    // The kept VK token; it lives with the client's adapter (the SDK keeps its own signed-in
    // token across a restart, and initSocial takes it up again).
    std::optional<Platform::BVSocialToken> vkToken;

private:
    bool hasSocial() const { return isAvailable(projectName()); }
    // Read when needed: the application learns its project only when it starts.
    std::string projectName() const;
    std::string platformWord() const;
    void report(const char* network, int64_t error);
    void onAccessDenied();

    Setup m_setup;
    bool m_fromApplication = false;
};

} // namespace BV::Modules
