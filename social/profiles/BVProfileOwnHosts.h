#pragma once
// The hosts of the own profile: the navigator screen BVSProfile (which also answers to the names
// the bars' profile buttons push) and the modal BVVModalProfile, both with the profile, gift,
// award, photo, statistics and history tabs over the own user. Main thread only.

#include "social/profiles/BVProfileHosts.h"

namespace BV::Social::Profiles {

class BVSProfile : public Views::BVVSceneBase {
public:
    static constexpr const char* sceneName = "BVSProfile";
    // The names the navigation bar's and the toolbar's profile buttons push.
    static constexpr const char* sceneNameBar = "BVSProfileMy";
    static constexpr const char* sceneNameToolbar = "BVSMiniProfileMy";
    BVSProfile() : BVVSceneBase("BVSProfile") {}
    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;
    void OnBVSceneClose() override;
    void OnBVSceneDestroy() override;
    void onScreen(float, float) override;
    // The bars' profile buttons do nothing on the profile itself.
    void onToolbarProfileButtonPress() override {}
    void onNavbarProfileButtonPress() override {}

    void profileTabPress() { m_tabs.profileTabPress(); }
    void giftTabPress() { m_tabs.giftTabPress(); }
    void awardTabPress() { m_tabs.awardTabPress(); }
    void photoTabPress() { m_tabs.photoTabPress(); }
    void statTabPress() { m_tabs.statTabPress(); }
    void historyTabPress() { m_tabs.historyTabPress(); }
    void giftPresentTabPress() { m_tabs.giftPresentTabPress(); }
    void onBuyFin(const Models::BVMUserGiftPtr& gift);

    BVProfileTabs m_tabs;
    std::shared_ptr<BVVProfileRightPanel> m_contacts; // the right panel, when the template has one

private:
    std::function<void(const Models::BVMUserGiftPtr&)> buyFin();
};

class BVVModalProfile : public Views::BVVModal {
public:
    static constexpr const char* ClassName = "BVVModalProfile";
    BVVModalProfile() : BVVModal(ClassName) {}
    void startProfile();
    // Shown by name (the game bar's person icon does so), it fills itself with my profile.
    void onStart() override;
    void onClosePress();
    void onRetire() override;
    void onBuyFin(const Models::BVMUserGiftPtr& gift);

    BVProfileTabs m_tabs;
    std::shared_ptr<Platform::BVLabel> m_title;

private:
    bool m_started = false;
};

// Shows the own-profile modal (an open one is reused and refilled).
void showOwnProfile();

} // namespace BV::Social::Profiles
