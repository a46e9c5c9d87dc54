#pragma once
// BVSLogon: signing in with the service's own account (login and password). The screen only
// starts the session's path and locks its back button; the navigator shows what follows.

#include "ui/screens/BVSEntryBase.h"

namespace BV::Lobby {

class BVSLogon : public Views::BVSEntryBase {
public:
    BVSLogon() : Views::BVSEntryBase("BVSLogon") {}

    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;
    void sceneUpdate() override;

    bool ValidateLoginPassword();
    void onLogonButtonPress();
    void onRemindButtonPress() { pushScene("BVSRemind"); }
    void onRegisterButtonPress() { pushScene("BVSRegister"); }
    void onLoginValueChange(const std::string&) { ValidateLoginPassword(); }
    void onPasswordValueChange(const std::string&) { ValidateLoginPassword(); }
    void onLoginEndEdit(const std::string&) {}
    void onPasswordEndEdit(const std::string&);
};

} // namespace BV::Lobby
