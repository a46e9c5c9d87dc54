#include "lobby/entry/BVSLogonSocial.h"

#include "ui/screens/BVContextTextCode.h"
#include "platform/scene/BVControls.h"
#include "session/BVSession.h"
#include "ui/view/BVVButtons.h"

#include "core/BVEvent.h"

namespace BV::Lobby {

bool BVSLogonSocial::agreed() const
{
    auto sw = switchOf("AgreeToggle");
    return sw && sw->boolValue();
}

void BVSLogonSocial::OnBVSceneCreate()
{
    if (auto sw = switchOf("AgreeToggle"))
        sw->setBoolValue(false);
    onAgreeChange(agreed());
    setLabel("aboutText", "enter.login_game_about", "Use this way to enter every our app on all your devices.");
    setLabel("agreeLabel", "enter.register_agree", "I agree with the terms");
    setLabel("rulesButtonLabel", "enter.register_rules", "Read rules");
    setLabel("infoButtonLabel", "enter.information", "Information");
    if (field("logonButtonFB") && field("logonButtonVK")) {
        setLabel("selectText", "enter.loginSocialSelect", "Please, select your network:");
        captionText("enter.titleLogonSocial", "Logon via ...");
    } else {
        setLabel("selectText", "enter.login_logon", "Please, select your network:");
        const std::pair<const char*, const char*> captions[] = {{"logonButtonFB", "enter.titleLogonSocialFB"},
                                                                {"logonButtonVK", "enter.titleLogonSocialVK"},
                                                                {"logonButtonOK", "enter.titleLogonSocialOK"},
                                                                {"logonButtonRB", "enter.titleLogonSocialRB"}};
        for (auto [b, key] : captions)
            if (field(b))
                captionText(key, "Logon via ...");
    }
    eventSign(eventAuthVK, &BVSLogonSocial::onAuthVK);
    eventSign(eventAuthFB, &BVSLogonSocial::onAuthFB);
    eventSign(eventAuthOK, &BVSLogonSocial::onAuthOK);
    eventSign(eventAuthRB, &BVSLogonSocial::onAuthRB);
    eventSign(eventAuthCommon, &BVSLogonSocial::onAuthCommon);
    backChoice();
    contextNetwork();
}

void BVSLogonSocial::OnBVSceneOpen()
{
    backChoice();
    enableBackButton();
    if (!agreed())
        contextNetwork();
}

void BVSLogonSocial::OnBVSceneClose()
{
    // Consent is given again after the rules or help covered the screen.
    if (auto sw = switchOf("AgreeToggle"))
        sw->setBoolValue(false);
    onAgreeChange(false);
}

void BVSLogonSocial::contextNetwork()
{
    auto word = Views::textOf(context());
    if (!word)
        return;
    auto consent = [this] {
        if (auto sw = switchOf("AgreeToggle"))
            sw->setBoolValue(true);
        onAgreeChange(true);
        host()->setSocial();
    };
    if (*word == "vk" && field("logonButtonVK")) {
        consent();
        onLogonButtonVKPress();
    } else if (*word == "fb" && field("logonButtonFB")) {
        consent();
        onLogonButtonFBPress();
    } else if ((*word == "ok" && field("logonButtonOK")) || (*word == "rb" && field("logonButtonRB")) ||
               word->size() == 2) {
        consent();
    }
}

void BVSLogonSocial::onAgreeChange(bool agree)
{
    for (const char* b : {"logonButtonVK", "logonButtonFB", "logonButtonOK"})
        setInteractable(b, agree);
}

void BVSLogonSocial::onLogonButtonVKPress()
{
    host()->authVK();
    disableBackButton();
}

void BVSLogonSocial::onLogonButtonFBPress()
{
    auto h = host();
    h->authFB();
    disableBackButton();
    if (!h->gameServicesInit())
        h->gameServicesSkipNext();
}

void BVSLogonSocial::onAuthVK(const Common::BVEventPtr& e)
{
    if (!e || e->isError()) {
        enableBackButton();
        return;
    }
    auto h = host();
    logMsg("AuthVK - " + h->socialText(), "green");
    if (auto s = session())
        s->logonSecret("vk", h->tokenVK(), h->idVK());
}

void BVSLogonSocial::onAuthFB(const Common::BVEventPtr& e)
{
    if (!e || e->isError()) {
        enableBackButton();
        return;
    }
    auto h = host();
    logMsg("AuthFB " + h->socialText(), "green");
    if (auto s = session())
        s->logonSecret("fb", h->tokenFB(), h->idFB());
}

} // namespace BV::Lobby
