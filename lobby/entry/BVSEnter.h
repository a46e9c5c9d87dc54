#pragma once
// BVSEnter: the entry screen: the ways to sign in. The first one of a run moves on by itself
// to the last-account screen when an account is remembered; without one it asks the session
// whether the server knows an account for this device.

#include "ui/screens/BVSEntryBase.h"

namespace BV::Lobby {

class BVSEnter : public Views::BVSEntryBase {
public:
    static constexpr const char* eventLast = "/event/session/last";

    BVSEnter() : Views::BVSEntryBase("BVSEnter") {}

    bool m_isGameCenter = true;

    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;

    void onLoginButtonPress() { pushScene("BVSLogon"); }
    void onSocialButtonPress() { pushScene("BVSLogonSocial"); }
    void onSocialFBButtonPress() { pushScene("BVSLogonSocialFB"); }
    void onSocialVKButtonPress() { pushScene("BVSLogonSocialVK"); }
    void onSocialOKButtonPress() { pushScene("BVSLogonSocialOK"); }
    void onRegisterButtonPress() { pushScene("BVSRegister"); }
    void onGameCenterButtonPress() { pushScene("BVSLogonGameCenter"); }
    void onGooglePlayButtonPress() { pushScene("BVSLogonGooglePlay"); }
    void onQuickButtonPress() { pushScene("BVSLogonQuick"); }
    void onLastButtonPress() { pushScene("BVSLogonLast"); }
    void onEventLast(const Common::BVEventPtr& e);

private:
    void rotationBack();
};

} // namespace BV::Lobby
