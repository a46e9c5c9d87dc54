#pragma once
// BVVSceneBase: the base of every screen. The navigator builds a screen into its layout and
// drives it through construct, create, open, show begin, show end, hide begin, hide end,
// close and destroy; the base turns these steps into hooks and guards each step so that a
// repeated or unmatched call does nothing. BVVSceneLayout names the layout template to build
// around a screen's template.

#include "ui/view/BVVObject.h"

#include <memory>
#include <string>

namespace BV::Views {

class BVNavigatorBase;
class BVVLayout;

// On a screen's template: the layout template built around it.
class BVVSceneLayout : public Platform::BVComponent {
public:
    BVVSceneLayout() : BVComponent("BVVSceneLayout") {}
    Platform::BVTemplatePtr m_layout;
};

class BVVSceneBase : public BVVObject {
public:
    explicit BVVSceneBase(const char* className = "BVVSceneBase") : BVVObject(className) {}

    // Activation rule: created and opened once both views have been activated.
    void onAwake(BVVObject* view) override;

    virtual void onConstruct() {}
    // Session and application hooks; the application's navigator calls them on the top screen.
    virtual void onSleepTry() {}
    virtual void onSleep() {}
    virtual void onWakeTry() {}
    virtual void onWake() {}
    virtual void onDisconnectTry() {}
    virtual void onDisconnect() {}
    virtual void onReconnectTry() {}
    virtual void onReconnect() {}
    virtual void onAppWake() {}
    virtual void onAppSleep() {}
    virtual void OnBVSceneCreate() {}
    virtual void OnBVSceneOpen() {}
    virtual void OnBVSceneClose() {}
    virtual void OnBVSceneShowBegin() {}
    virtual void OnBVSceneShowEnd() {}
    virtual void OnBVSceneHideBegin() {}
    virtual void OnBVSceneHideEnd() {}
    virtual void OnBVSceneDestroy() {}
    virtual void onScreen(float, float) {}
    virtual void onHardBackButtonPress();
    // Bar hooks: by default a step back or a push of the matching screen.
    virtual void onNavbarProfileButtonPress() { push("BVSProfileMy"); }
    virtual void onNavbarTopButtonPress() { push("BVSTop"); }
    virtual void onNavbarBackButtonPress();
    virtual void onNavbarBankButtonPress() { push("BVSBank"); }
    // The own user's award and gift lists.
    virtual void onNavbarAwardButtonPress() { pushOwn("BVSUserAward"); }
    virtual void onNavbarGiftButtonPress() { pushOwn("BVSUserGift"); }
    virtual void onNavbarMessageButtonPress() { push("BVSCommunication"); }
    virtual void onNavbarInfoButtonPress() { push("BVSHelpTopic"); }
    virtual void onNavbarOption1ButtonPress() {}
    virtual void onToolbarBankButtonPress() { push("BVSBank"); }
    virtual void onToolbarProfileButtonPress() { push("BVSMiniProfileMy"); }
    virtual void onToolbarInfoButtonPress() { push("BVSHelpTopic"); }
    virtual void backButtonPress() { onNavbarBackButtonPress(); }
    virtual void messageButtonPress() { onNavbarMessageButtonPress(); }
    virtual void bankButtonPress() { onNavbarBankButtonPress(); }
    virtual void topButtonPress() { onNavbarTopButtonPress(); }
    virtual void profileButtonPress() { onNavbarProfileButtonPress(); }
    virtual void infoButtonPress() { onNavbarInfoButtonPress(); }
    virtual void hardBackButtonPress() { onHardBackButtonPress(); }
    virtual void turnOnAwardNotification() {}
    virtual void turnOffAwardNotification() {}
    virtual void turnOnGiftNotification() {}
    virtual void turnOffGiftNotification() {}
    virtual void turnOnMessageNotification() {}
    virtual void turnOffMessageNotification() {}
    virtual void setCaption(const std::string& text);
    // Bar forwards: each calls the same operation of the screen's layout.
    virtual void hideBackButton();
    virtual void enableBackButton();
    virtual void disableBackButton();
    virtual void hideRotateButton();
    virtual void enableRotateButton();
    virtual void disableRotateButton();
    virtual void hideAwardButton();
    virtual void hideGiftButton();
    virtual void hideMessageButton();
    virtual void hideOptionButton();
    virtual void showBackButton();
    virtual void showRotateButton();
    virtual void showAwardButton();
    virtual void showGiftButton();
    virtual void showMessageButton();
    virtual void showOptionButton();
    virtual void disableBankButton();
    virtual void disableInfoButton();
    virtual void disableProfileButton();
    virtual void disableContactsButton();
    virtual void enableBankButton();
    virtual void enableInfoButton();
    virtual void enableProfileButton();
    virtual void enableContactsButton();

    void sleepTry() { onSleepTry(); }
    void sleep() { onSleep(); }
    void wakeTry() { onWakeTry(); }
    void wake() { onWake(); }
    void disconnectTry() { onDisconnectTry(); }
    void disconnect() { onDisconnect(); }
    void reconnectTry() { onReconnectTry(); }
    void reconnect() { onReconnect(); }
    void appWake() { onAppWake(); }
    void appSleep() { onAppSleep(); }

    // ---- Called by the navigator
    // False, with nothing done, when already constructed or when the layout cannot be built.
    bool construct(BVNavigatorBase* navigator, const std::string& name, Common::BVObjectPtr context);
    void BVSceneCreate();
    void BVSceneOpen();
    void BVSceneShowBegin();
    void BVSceneShowEnd();
    void BVSceneHideBegin();
    void BVSceneHideEnd();
    void BVSceneClose();
    void BVSceneDestroy();

    bool isCreated() const { return m_created; }
    bool isOpened() const { return m_opened; }
    bool isShowing() const { return m_showing; }
    bool isHiding() const { return m_hiding; }
    bool isNeedsRemove() const { return m_needsRemove; }
    void removeFromNavigator() { m_needsRemove = true; }
    BVVSceneBase* prevScene() const;
    BVNavigatorBase* navigator() const { return m_navigator; }
    const std::shared_ptr<BVVLayout>& layout() const { return m_layout; }
    const std::string& help() const { return m_help; }
    void help(std::string h) { m_help = std::move(h); }

    static constexpr const char* eventScreen = "/event/application/screen";

private:
    void push(const char* name);
    void pushOwn(const char* name);
    void forward(void (BVVLayout::*op)());
    void onScreenEvent(const Common::BVEventPtr& e);
    void stepLog(const char* text);

    BVNavigatorBase* m_navigator = nullptr; // the navigator outlives its screens
    std::shared_ptr<BVVLayout> m_layout;
    bool m_created = false;
    bool m_opened = false;
    bool m_showing = false;
    bool m_hiding = false;
    std::string m_help;
    bool m_needsRemove = false;
    bool m_constructing = false; // placing the views wakes them; creation waits for the show
};

} // namespace BV::Views
