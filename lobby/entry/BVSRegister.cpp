#include "lobby/entry/BVSRegister.h"

#include "platform/scene/BVControls.h"
#include "session/BVSession.h"
#include "ui/view/BVVButtons.h"

#include "core/BVCommon.h"
#include "core/BVText.h"

namespace BV::Lobby {

void BVSRegister::OnBVSceneCreate()
{
    if (auto sw = switchOf("agreeToggle")) {
        sw->setBoolValue(false);
        sw->setInteractable(false);
    }
    setInteractable("registerButton", false);
    if (auto p = input("Password"))
        p->password = true;
    captionText("enter.titleRegister", "Register Brisvane");
    setLabel("LoginPlaceHolder", "enter.register_login", "e-mail");
    setLabel("PasswordPlaceHolder", "enter.register_pass", "password");
    setLabel("privateLabel", "enter.register_private", "Your e-mail will be kept private");
    setLabel("agreeLabel", "enter.register_agree", "I agree with the terms");
    setLabel("rulesButtonLabel", "enter.register_rules", "Read rules");
    setLabel("registerButtonLabel", "enter.register_register", "Register");
    setLabel("infoButtonLabel", "enter.information", "Information");
    setLabel("leaveButtonLabel", "enter.register_leave", "Leave and use another account");
    backChoice();
}

void BVSRegister::OnBVSceneOpen()
{
    backChoice();
    enableBackButton();
}

void BVSRegister::sceneUpdate()
{
    Views::BVSEntryBase::sceneUpdate();
    if (tabPressed())
        focusInput("Password");
}

size_t BVSRegister::loginLength() const
{
    auto l = input("Login");
    return l ? Common::BVText::utf16Length(l->text()) : 0;
}

bool BVSRegister::hasPassword() const
{
    auto p = input("Password");
    return p && !p->text().empty();
}

void BVSRegister::checkInputs()
{
    auto sw = switchOf("agreeToggle");
    if (!sw)
        return;
    if (loginLength() < 6 || !hasPassword()) {
        sw->setBoolValue(false);
        sw->setInteractable(false);
        onAgreeChange(false);
    } else {
        sw->setInteractable(true);
    }
}

void BVSRegister::onAgreeChange(bool agree)
{
    setInteractable("registerButton", agree && loginLength() > 5 && hasPassword());
}

void BVSRegister::onRegisterButtonPress()
{
    auto l = input("Login");
    auto p = input("Password");
    if (!l || !p)
        return;
    Common::BVCommon::logSecret(l->text());
    if (auto s = session())
        s->registrationBrisvane(l->text(), p->text(), "");
    disableBackButton();
}

} // namespace BV::Lobby
