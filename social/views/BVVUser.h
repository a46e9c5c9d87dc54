#pragma once
// BVVUser: the user badge: avatar, nick, flag, ratings, project or status icon, relation mark,
// information and touch buttons, and the owner's callbacks for a short press, a long press and
// a touch on the avatar. It binds to the shared user model, asks the request cache for the
// minimal profile only when it is stale (a spinner shows meanwhile) and redraws from the
// user's events and the contact module's. Retiring unbinds it, which drops every subscription.
// A badge placed with a user as its context binds to it when it starts. Main thread only.

#include "model/users/BVModelTypes.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BV::Views {
class BVVProject;
}

namespace BV::Social {

class BVVAvatar;
class BVVFlag;
class BVVRating;
class BVVRelation;

// What opens a user's profile modals: the own-profile modal for the own user, the user-info
// modal for anyone else (the calling client's; none: nothing opens).
using BVVUserInfoOpener = std::function<void(const Models::BVMUserPtr& user, bool self)>;
void setUserInfoOpener(BVVUserInfoOpener opener);
// Runs the client's opener; false when there is none or no user.
bool openUserInfo(const Models::BVMUserPtr& user, bool self);

class BVVUser : public Views::BVVObject {
public:
    using OnUserButtonShortPressDelegate = std::function<void(const Models::BVMUserPtr&)>;
    using OnUserButtonLongPressDelegate = std::function<void(const Models::BVMUserPtr&)>;
    using OnUserButtonTouchDelegate = std::function<void(const Models::BVMUserPtr&)>;

    BVVUser() : BVVObject("BVVUser") {}

    void onAwake() override;
    void onStart() override;
    void onRetire() override;

    // ---- Binding and drawing
    void setUser(const Models::BVMUserPtr& user, bool brut);
    const Models::BVMUserPtr& user() const { return m_user; }
    void reset();
    void fill_view();
    void setStatus();

    // ---- Presses
    void info();
    void onInfoTouch() { info(); }
    void onTouch() { info(); }
    // The badge's own road to the profile modals, without a screen name.
    void info2();
    void onTouch2() { info2(); }
    void shortPress();
    void longPress();
    void m_onAvatarButtonTouch();
    void setUserButtonShortPressDelegate(OnUserButtonShortPressDelegate d) { onUserButtonShortPressDelegate = std::move(d); }
    void setUserButtonLongPressDelegate(OnUserButtonLongPressDelegate d) { onUserButtonLongPressDelegate = std::move(d); }
    void setAvatarButtonDelegateUser(OnUserButtonTouchDelegate d);
    void setAvatarButtonDelegate(std::function<void()> d);
    void setTouchButtonSprites(const std::string& normal, const std::string& hover, const std::string& pressed,
                               const std::string& disabled);
    // Shows or hides the avatar's background.
    void showBG(bool on);
    void turnOnButton(bool on);

    // ---- Events
    void onUserMinimal(const Common::BVEventPtr& e);
    void onUserRating(const Common::BVEventPtr& e);
    void onContactMessage(const Common::BVEventPtr& e);
    void onRelationPress(const Common::BVEventPtr& e);
    void onAvatar(const Common::BVEventPtr& e);

    // ---- Parts (linked by the template; any may be absent)
    std::shared_ptr<BVVAvatar> m_avatar;
    std::shared_ptr<BVVFlag> m_flag;
    std::shared_ptr<BVVRating> m_rating;
    std::shared_ptr<BVVRating> m_rating2;
    std::shared_ptr<Platform::BVImageGraphic> m_status;
    bool m_statusStar = false;
    std::shared_ptr<Views::BVVProject> m_project;
    std::shared_ptr<BVVRelation> m_relation;
    std::shared_ptr<Platform::BVLabel> m_nick;
    std::shared_ptr<Platform::BVLabel> m_ratingLabel;
    Platform::BVNodePtr infoButton, touchButton;
    Platform::BVNodePtr m_load;
    std::string m_userInfoScreen;
    int32_t m_gameId = 0;

    std::function<void()> m_avatarButtonDelegate;
    OnUserButtonTouchDelegate onUserAvatarButtonTouch;
    OnUserButtonShortPressDelegate onUserButtonShortPressDelegate;
    OnUserButtonLongPressDelegate onUserButtonLongPressDelegate;

private:
    void hideParts();
    void drawRatings();
    void askAvatar();

    Models::BVMUserPtr m_user;
};

} // namespace BV::Social
