#pragma once
// BVSRegister: a new account of the service from an e-mail address and a password; the
// consent switch unlocks only for a login of at least 6 characters and a password.

#include "ui/screens/BVSEntryBase.h"

namespace BV::Lobby {

class BVSRegister : public Views::BVSEntryBase {
public:
    BVSRegister() : Views::BVSEntryBase("BVSRegister") {}

    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;
    void sceneUpdate() override;

    void checkInputs();
    void onLoginValueChange(const std::string&) { checkInputs(); }
    void onLoginEndEdit(const std::string&) { checkInputs(); }
    void onPasswordValueChange(const std::string&) { checkInputs(); }
    void onPasswordEndEdit(const std::string&) { checkInputs(); }
    void onAgreeChange(bool agree);
    void onRegisterButtonPress();
    void onLeaveButtonPress() { goBack(); }
    void onRulesButtonPress() { pushScene("BVSRules"); }

private:
    size_t loginLength() const;
    bool hasPassword() const;
};

} // namespace BV::Lobby
