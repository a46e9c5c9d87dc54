#pragma once
// The screens of this area: the award list (BVSUserAward), the received-gift list
// (BVSUserGift), the present catalogue for one receiver (BVSUserPresent) and the photo album
// (BVSUserPhoto). Each builds its view from its template under its place when it is created
// and binds it to the user it was opened with (the own user when none or the own user).

#include "model/users/BVModelTypes.h"
#include "ui/navigation/BVVSceneBase.h"

#include <memory>

namespace BV::Social {

class BVVUserAwardList;
class BVVUserGiftList;
class BVVUserPresentList;
class BVVPhotoAlbum;

class BVSUserAward : public Views::BVVSceneBase {
public:
    static constexpr const char* sceneName = "BVSUserAward";
    BVSUserAward() : BVVSceneBase("BVSUserAward") {}
    void OnBVSceneCreate() override;
    void onScreen(float, float) override;
    Platform::BVTemplatePtr m_listTemplate;
    Platform::BVNodePtr UserAwardPlace;
    std::shared_ptr<BVVUserAwardList> m_list;
};

class BVSUserGift : public Views::BVVSceneBase {
public:
    static constexpr const char* sceneName = "BVSUserGift";
    BVSUserGift() : BVVSceneBase("BVSUserGift") {}
    void OnBVSceneCreate() override;
    Platform::BVTemplatePtr m_listTemplate;
    Platform::BVNodePtr UserGiftPlace;
    std::shared_ptr<BVVUserGiftList> m_list;
};

class BVSUserPresent : public Views::BVVSceneBase {
public:
    static constexpr const char* sceneName = "BVSUserPresent";
    BVSUserPresent() : BVVSceneBase("BVSUserPresent") {}
    void OnBVSceneCreate() override;
    void onBuyFin(const Models::BVMUserGiftPtr& gift);
    Platform::BVTemplatePtr m_viewTemplate;
    Platform::BVNodePtr UserPresentPlace;
    std::shared_ptr<BVVUserPresentList> m_view;

private:
    void makeView();
};

class BVSUserPhoto : public Views::BVVSceneBase {
public:
    static constexpr const char* sceneName = "BVSUserPhoto";
    BVSUserPhoto() : BVVSceneBase("BVSUserPhoto") {}
    void OnBVSceneCreate() override;
    void onNavbarOption1ButtonPress() override;
    void onNavbar(const Common::BVEventPtr& e);
    void add();
    void del();
    void take();
    void save();
    std::shared_ptr<BVVPhotoAlbum> m_album;
};

// The user a screen was opened with, or the own user.
Models::BVMUserPtr contextUser(const Common::BVObjectPtr& context);

} // namespace BV::Social
