#include "lobby/entry/BVSRemind.h"

#include "platform/scene/BVControls.h"
#include "session/BVSession.h"
#include "ui/modals/BVVModalManager.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"

namespace BV::Lobby {

void BVSRemind::OnBVSceneCreate()
{
    captionText("enter.titleRemind", "Remind password");
    setInteractable("remindButton", false);
    // The about text's fallback was the quick logon's.
    setLabel("aboutText", "enter.login_remind_about", "We will send the password of your account to its e-mail.");
    setLabel("resultText2", "enter.RemindResult2", "Your password was sent to e-mail");
    setLabel("emailPlaceHolder", "enter.remind_email", "Your e-mail");
    setLabel("remindButtonLabel", "enter.remind_remind", "Send");
    setLabel("infoButtonLabel", "enter.information", "Information");
    setText("resultText", "");
    eventSign(eventRemind, &BVSRemind::onEventRemind);
}

void BVSRemind::OnBVSceneClose()
{
    eventUnschedule(eventCloseMe());
    eventUnsign(eventCloseMe(), &BVSRemind::onSchedule);
}

void BVSRemind::onEmailValueChange(const std::string& text)
{
    setInteractable("remindButton", Common::BVCommon::checkEmail(text));
}

void BVSRemind::onEmailEndEdit(const std::string&)
{
    // The address stays out of the log.
    logMsg("onTextEditEnd");
}

void BVSRemind::onRemindPress()
{
    setInteractable("remindButton", false);
    auto f = input("emailText");
    std::string email = f ? f->text() : std::string();
    Common::BVCommon::logSecret(email);
    auto s = session();
    if (s && s->remind(email)) {
        if (auto m = Views::BVVModalManager::manager())
            m->modalWaitShow("wait.Waiting");
        return;
    }
    setLabel("resultText", "enter.RemindError", "Operation failed");
    setText("resultText2", "");
    scheduleClose();
}

void BVSRemind::onEventRemind(const Common::BVEventPtr& e)
{
    modalWaitHideAll();
    logMsg("Smth hapened " + (e ? e->m_name : std::string()));
    if (e && e->isOk())
        setLabel("resultText", "enter.RemindResult", "Your password was sent to e-mail");
    else
        setLabel("resultText", "enter.RemindError", "Operation failed");
    setText("resultText2", "");
    scheduleClose();
}

void BVSRemind::scheduleClose()
{
    eventSign(eventCloseMe(), &BVSRemind::onSchedule);
    eventSchedule(eventCloseMe(), 1, closeDelay, closeDelay);
}

void BVSRemind::onSchedule(const Common::BVEventPtr&)
{
    eventUnsign(eventCloseMe(), &BVSRemind::onSchedule);
    goBack();
}

} // namespace BV::Lobby
