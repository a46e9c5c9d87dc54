#pragma once
// The hosts of a profile content: the tabs both hosts share (profile, gift, award, photo,
// statistics, history: one page and one mark each) with the present view, the award list and the
// album they make, and the user-info screen BVSUserInfo built on them. The host owns the views it made; the user model
// is shared. Main thread only.

#include "model/users/BVModelTypes.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"
#include "ui/modals/BVVModal.h"
#include "ui/navigation/BVVSceneBase.h"

#include <memory>

namespace BV::Views {
class BVVLayout;
}
namespace BV::Social {
class BVVUserAwardList;
class BVVUserPresentList;
} // namespace BV::Social

namespace BV::Social::Profiles {

class BVVBaseProfile;
class BVVProfileRightPanel;

// The tab pages, marks and captions of a host, and the views under its places.
struct BVProfileTabs {
    Platform::BVNodePtr infoPlace, giftPlace, awardPlace;
    Platform::BVTemplatePtr infoTemplate, giftTemplate, awardTemplate;
    Platform::BVNodePtr profileTab, giftTab, awardTab;
    Platform::BVNodePtr profileSelection, giftSelection, awardSelection, statSelection, historySelection;
    std::shared_ptr<Platform::BVLabel> profileLabel, giftLabel, awardLabel, statLabel, historyLabel;
    // The photo tab (each piece may be absent).
    Platform::BVNodePtr photoPlace, photoTab, photoSelection;
    Platform::BVTemplatePtr photoTemplate;
    std::shared_ptr<Platform::BVLabel> photoLabel;

    bool modal = false; // the content waits on the modal manager's overlay
    std::shared_ptr<BVVBaseProfile> m_content;
    std::shared_ptr<BVVUserPresentList> m_list;
    std::shared_ptr<BVVUserAwardList> m_award;

    // Takes any earlier views out of the places and makes the new ones for `user` on `scene`.
    void fill(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene, const std::shared_ptr<Views::BVVLayout>& layout,
              const std::function<void(const Models::BVMUserGiftPtr&)>& onBuyFin);
    void makePresentView(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene,
                         const std::function<void(const Models::BVMUserGiftPtr&)>& onBuyFin);
    void captions(const Views::BVVObject& host);
    void show(int32_t tab); // the tab table's rows, in the order below
    static constexpr int32_t tabProfile = 0, tabGift = 1, tabAward = 2, tabStat = 3, tabHistory = 4, tabPhoto = 5;
    void profileTabPress();
    void giftTabPress();
    void awardTabPress();
    void photoTabPress();
    void statTabPress();
    void historyTabPress();
    void giftPresentTabPress();
    // After a present was given: a new present view, its presents tab, the gift statistics again.
    void onBuyFin(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene,
                  const std::function<void(const Models::BVMUserGiftPtr&)>& again);
    void clear();
};

class BVSUserInfo : public Views::BVVSceneBase {
public:
    static constexpr const char* sceneName = "BVSUserInfo";
    BVSUserInfo() : BVVSceneBase("BVSUserInfo") {}
    void OnBVSceneCreate() override;
    void OnBVSceneOpen() override;
    void OnBVSceneClose() override;
    void OnBVSceneDestroy() override;
    void onScreen(float, float) override;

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

// The user-info modal: the same tabs over the navigator's top screen, refilled by each startProfile.
class BVVModalUserInfo : public Views::BVVModal {
public:
    static constexpr const char* ClassName = "BVVModalUserInfo";
    BVVModalUserInfo() : BVVModal(ClassName) {}
    void startProfile(const Models::BVMUserPtr& user);
    // Shown by name with the user as its context (the game's seats do so), it fills itself.
    void onStart() override;
    void onClosePress();
    void onRetire() override;
    void onBuyFin(const Models::BVMUserGiftPtr& gift);

    BVProfileTabs m_tabs;
    std::shared_ptr<Platform::BVLabel> m_title;

private:
    bool m_started = false;
    // The title is the nick, which may arrive after the modal opened.
    void onUserNick(const Common::BVEventPtr& e);
    Models::BVMUserPtr m_shown;
};

// Opens the right panel's contacts view on `user` (none: on no one) and refreshes it.
void openSideContacts(const std::shared_ptr<BVVProfileRightPanel>& panel, const Models::BVMUserPtr& user);

// Shows the user-info modal for `user` (an open one is reused and refilled).
void showUserInfo(const Models::BVMUserPtr& user);
// Makes a long press on a contact open the user-info modal for another user.
void installUserInfo();

} // namespace BV::Social::Profiles
