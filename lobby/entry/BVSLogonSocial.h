#pragma once
// BVSLogonSocial: signing in through a social network. The network's own sign-in runs first;
// its token then goes only to the session's secret logon. Also built as single-network
// templates ("BVSLogonSocialVK", "BVSLogonSocialFB", "BVSLogonSocialOK").

#include "ui/screens/BVSEntryBase.h"

namespace BV::Lobby {

class BVSLogonSocial : public Views::BVSEntryBase {
public:
    static constexpr const char* eventAuthVK = "/event/social/auth/vk";
    static constexpr const char* eventAuthFB = "/event/social/auth/fb";
    static constexpr const char* eventAuthOK = "/event/social/auth/ok";
    static constexpr const char* eventAuthRB = "/event/social/auth/rb";
    static constexpr const char* eventAuthCommon = "/event/social/auth/common";

    BVSLogonSocial() : Views::BVSEntryBase("BVSLogonSocial") {}

    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;
    void OnBVSceneClose() override;
    void onAppWake() override { enableBackButton(); }

    void onLogonButtonVKPress();
    void onLogonButtonFBPress();
    void onLogonButtonOKPress() {}
    void onLogonButtonRBPress() {}
    void onLogonButtonCommonPress(const std::string&) {}
    void onAgreeChange(bool agree);
    void onRulesButtonPress() { pushScene("BVSRules"); }
    void onAuthVK(const Common::BVEventPtr& e);
    void onAuthFB(const Common::BVEventPtr& e);
    void onAuthOK(const Common::BVEventPtr&) {}
    void onAuthRB(const Common::BVEventPtr&) {}
    void onAuthCommon(const Common::BVEventPtr&) {}

private:
    void contextNetwork();
    bool agreed() const;
};

} // namespace BV::Lobby
