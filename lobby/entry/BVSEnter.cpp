/*
 * Builds the sign-in screen and decides whether to move on to the last-account screen. Creation
 * fills the labels, picks the buttons for the platform and moves on when an account is remembered
 * and the run has not started yet. Opening without a remembered account asks the session behind a
 * wait notice, and onEventLast ends that wait and moves on if an account has turned up.
 */
#include "lobby/entry/BVSEnter.h"

#include "lobby/entry/BVEntryRun.h"
#include "session/BVSession.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/templates/BVVDevice.h"

namespace BV::Lobby {

void BVSEnter::OnBVSceneCreate()
{
    auto h = host();
    const std::string platform = h->platform();
    // True for Android as well as iOS; the android test further down decides which of the two
    // game-service buttons appears.
    m_isGameCenter = platform == "and" || platform == "ios";
    const auto device = Views::BVVDevice::current();

    std::string version = localizable("profile.version") + " " + h->versionText();
    setText("versionLabel", version);
    std::string login = localizable("enter.logonBVEnter", "Brisvane account");
    if (device.isPc())
        login = localizable("enter.logonBV", "Brisvane account");
    setText("LoginLabel", login);
    setLabel("SocialLabel", "enter.logonSocial", "Social network");
    // The fallbacks of the network, hint and game-service labels name the right thing.
    setLabel("SocialVKLabel", "enter.logonSocialVK", "VK");
    setLabel("SocialFBLabel", "enter.logonSocialFB", "Facebook");
    setLabel("SocialOKLabel", "enter.logonSocialOK", "OK");
    setLabel("RegisterLabel", "enter.registerBV", "Register new");
    setLabel("QuickHintLabel", "enter.logonQuickHint", "Play on this device at once");
    setLabel("RegisterHintLabel", "enter.logonRegisterHint", "Create an account for every device");
    setLabel("GameCenterLabel", "enter.logonGC", "Play via Game Center");
    setLabel("GooglePlayLabel", "enter.logonGP", "Play via Google Play");
    setLabel("QuickLabel", "enter.logonQuick", "Quick play");
    setLabel("LastLabel", "enter.logonLast", "Use last account");
    setLabel("InfoLabel", "enter.information", "Information");

    // One of these four buttons ends up visible: register on "osx", Google Play on "and", Game
    // Center on "ios" and quick play elsewhere.
    if (platform == "osx") {
        setVisible("GameCenterButton", false);
        setVisible("GooglePlayButton", false);
        setVisible("QuickButton", false);
        setVisible("RegisterButton", true);
    } else {
        setVisible("RegisterButton", false);
        if (m_isGameCenter) {
            const bool android = platform == "and";
            setVisible("GooglePlayButton", android);
            setVisible("GameCenterButton", !android);
            setVisible("QuickButton", false);
        } else {
            setVisible("GooglePlayButton", false);
            setVisible("GameCenterButton", false);
            setVisible("QuickButton", true);
        }
    }

    captionText("enter.project_" + h->targetName(), "Main menu");
    if (canDoBack()) {
        showBackButton();
    } else {
        showRotateButton();
        hideBackButton();
    }

    // A pad in portrait leaves before run.started is set, so this pass does not use up the run's
    // one automatic move.
    if (device.isPad() && device.isPortrait()) {
        pressRotateButton();
        return;
    }
    auto& run = BVEntryRun::current();
    // Later enter screens of the same run stay put, which lets the player choose another way to
    // sign in.
    if (h->isLast() && !run.started) {
        setVisible("LogonLastButton", true);
        pushSceneNoAnim("BVSLogonLast");
    } else {
        setVisible("LogonLastButton", false);
    }
    run.started = true;
}

// Undoes disableRotateButton after the wait, except on the web or where the host does not allow
// rotation.
void BVSEnter::rotationBack()
{
    auto h = host();
    if (!h->isWeb() && h->rotationAllowed())
        enableRotateButton();
}

void BVSEnter::OnBVSceneOpen()
{
    backChoice();
    modalWaitHideAll();
    auto h = host();
    if (h->isLast()) {
        setVisible("LogonLastButton", true);
        if (h->isWeb())
            disableRotateButton();
        return;
    }
    setVisible("LogonLastButton", false);
    // The handler is signed before lastQuick is called, so an answer cannot arrive unheard.
    eventSign(eventLast, &BVSEnter::onEventLast);
    disableRotateButton();
    if (auto& l = layout())
        l->waitShow("wait.SessionOpen");
    auto s = session();
    // No session, or a false result, means no answer to wait for, so the wait, the rotate button
    // and the handler are all put back here. Otherwise the wait stays up until onEventLast hides
    // it.
    if (!s || !s->lastQuick(h->deviceCode())) {
        if (auto& l = layout())
            l->waitHide();
        rotationBack();
        eventUnsign(eventLast, &BVSEnter::onEventLast);
    }
}

void BVSEnter::onEventLast(const Common::BVEventPtr&)
{
    if (auto& l = layout())
        l->waitHide();
    rotationBack();
    // The event's own content is not used; the host is asked again whether it now remembers an
    // account.
    if (host()->isLast()) {
        setVisible("LogonLastButton", true);
        pushSceneNoAnim("BVSLogonLast");
    } else {
        setVisible("LogonLastButton", false);
    }
}

} // namespace BV::Lobby
