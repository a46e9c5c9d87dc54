#pragma once
// The logon screens behind a consent switch: the device-bound quick account and the two
// game services. The logon button follows the switch.

#include "lobby/entry/BVSEntryBase.h"

namespace BV::Lobby {

class BVSLogonConsent : public BVSEntryBase {
public:
    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;

    void onAgreeChange(bool agree) { setInteractable("logonButton", agree); }
    void onLogonButtonPress();
    void onRulesButtonPress() { pushScene("BVSRules"); }

protected:
    enum class Kind { Quick, GooglePlay, GameCenter };
    BVSLogonConsent(const char* className, Kind kind) : BVSEntryBase(className), m_kind(kind) {}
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
