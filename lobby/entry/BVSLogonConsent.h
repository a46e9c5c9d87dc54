#pragma once
// The logon screens behind a consent switch: the device-bound quick account and the two
// game services. The logon button follows the switch.

#include "ui/screens/BVSEntryBase.h"

#include "platform/scene/BVControls.h"

#include <functional>

namespace BV::Lobby {

// On a button's node: a press that the button refuses (it is not interactable) is reported,
// so that the screen can say why nothing happens.
class BVRefusedPress : public Platform::BVComponent, public Platform::BVPointerHandler {
public:
    BVRefusedPress() : BVComponent("BVRefusedPress") {}
    std::function<void()> onRefused;
    void onPointerClick(const Platform::BVPointerEvent& e) override;
};

class BVSLogonConsent : public Views::BVSEntryBase {
public:
    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;

    void onAgreeChange(bool agree);
    void onLogonButtonPress();
    // A press on the logon button before the consent: the screen says the consent is missing.
    void onLogonRefused();
    void onRulesButtonPress() { pushScene("BVSRules"); }

protected:
    enum class Kind { Quick, GooglePlay, GameCenter };
    BVSLogonConsent(const char* className, Kind kind) : Views::BVSEntryBase(className), m_kind(kind) {}
    Kind m_kind;
};

class BVSLogonQuick : public BVSLogonConsent {
public:
    BVSLogonQuick() : BVSLogonConsent("BVSLogonQuick", Kind::Quick) {}
};

class BVSLogonGooglePlay : public BVSLogonConsent {
public:
    BVSLogonGooglePlay() : BVSLogonConsent("BVSLogonGooglePlay", Kind::GooglePlay) {}
};

// The iOS game service has no sign-in on this platform: its button only locks the back button.
class BVSLogonGameCenter : public BVSLogonConsent {
public:
    BVSLogonGameCenter() : BVSLogonConsent("BVSLogonGameCenter", Kind::GameCenter) {}
};

} // namespace BV::Lobby
