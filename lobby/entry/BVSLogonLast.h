#pragma once
// BVSLogonLast: signing in again with the account remembered on this device; its password
// goes only to the session.

#include "ui/screens/BVSEntryBase.h"

namespace BV::Lobby {

class BVSLogonLast : public Views::BVSEntryBase {
public:
    BVSLogonLast() : Views::BVSEntryBase("BVSLogonLast") {}

    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;
    void OnBVSceneClose() override;

    void onLogonButtonPress();
    void onLeaveButtonPress() { goBack(); }
    void onRotateButtonPress();

    // The avatar view made under "AvatarPlace" (none without a remembered account).
    Platform::BVNodePtr m_avatar;
};

} // namespace BV::Lobby
