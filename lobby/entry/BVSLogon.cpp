#include "lobby/entry/BVSLogon.h"

#include "platform/scene/BVControls.h"
#include "session/BVSession.h"

#include "core/BVCommon.h"
#include "core/BVText.h"

namespace BV::Lobby {

void BVSLogon::OnBVSceneCreate()
{
    captionText("enter.titleLogonBV", "Logon Brisvane");
    setLabel("aboutText", "enter.login_logon_about", "Use this way to enter every our app on all your devices.");
    setLabel("loginPlaceHolder", "enter.login_login", "e-mail or login");
    setLabel("passwordPlaceHolder", "enter.login_pass", "password");
    setLabel("logonButtonLabel", "enter.login_logon", "Login");
    setLabel("remindButtonLabel", "enter.login_remind", "Remind password");
    setLabel("registerButtonLabel", "enter.login_register", "Register account");
    setLabel("infoButtonLabel", "enter.information", "Information");
    if (auto p = input("password"))
        p->password = true;
    setInteractable("logonButton", false);
    backChoice();
}

void BVSLogon::OnBVSceneOpen()
{
    backChoice();
    enableBackButton();
}

void BVSLogon::sceneUpdate()
{
    Views::BVSEntryBase::sceneUpdate();
    if (tabPressed())
        focusInput("password");
}

bool BVSLogon::ValidateLoginPassword()
{
    auto l = input("login");
    auto p = input("password");
    bool ok = l && p && !l->text().empty() && !p->text().empty();
    setInteractable("logonButton", ok);
    return ok;
}

void BVSLogon::onLogonButtonPress()
{
    auto l = input("login");
    auto p = input("password");
    if (!l || !p || Common::BVText::utf16Length(l->text()) < 4 || p->text().empty())
        return;
    // A login that is an e-mail address stays out of the log like the password.
    if (Common::BVCommon::checkEmail(l->text()))
        Common::BVCommon::logSecret(l->text());
    if (auto s = session())
        s->logonBrisvane(l->text(), p->text());
    disableBackButton();
}

void BVSLogon::onPasswordEndEdit(const std::string&)
{
    if (ValidateLoginPassword())
        onLogonButtonPress();
}

} // namespace BV::Lobby
