#pragma once
// BVVMiniProfileUser: another user's profile content: the public profile, counters,
// achievements, the relation and its actions (friend, enemy, remove, message, ignore, forgive,
// complaint), play together, and the statistics and history tabs of the base. Main thread only.

#include "social/profiles/BVVBaseProfile.h"

namespace BV::Social {
class BVVAvatar;
class BVVFlag;
class BVVRelation;
class BVVAchievesCell;
} // namespace BV::Social

namespace BV::Social::Profiles {

class BVVMiniProfileUser : public BVVBaseProfile {
public:
    BVVMiniProfileUser() : BVVBaseProfile("BVVMiniProfileUser") {}

    void onAwake() override;
    void onCreate() override;
    void open() override;
    void load();

    void onUserShort(const Common::BVEventPtr& e);
    // The gift and award buttons' captions from the counts known now.
    void counters();
    void onUserCommon(const Common::BVEventPtr& e);
    void onUserLocation(const Common::BVEventPtr& e);
    void onUserAwardStat(const Common::BVEventPtr& e);
    void onUserGiftStat(const Common::BVEventPtr& e);
    void onUserGamePersonal(const Common::BVEventPtr& e);
    void onContact(const Common::BVEventPtr& e);
    void onAvatarDownload(const Common::BVEventPtr& e);
    void setRelation();
    void setStatus();

    void onPassTouch();
    void onAddFriendTouch();
    void onAddEnemyTouch();
    void onRemoveTouch();
    void onMessageTouch();
    void onBanTouch();
    void onUnbanTouch();
    void onComplaintTouch();

    bool m_open = false;
    bool m_playable = false;
    bool registerDateShort = false;
    int32_t m_avatarId = 0, m_genderId = 0;

    std::shared_ptr<BVVAvatar> m_avatar;
    std::shared_ptr<BVVRelation> m_relation;
    std::shared_ptr<Platform::BVLabel> nickLabel, genderLabel, countryLabel, languageLabel, locCountryLabel,
        registerDateLabel, ratingLabel, onlineLabel, statusLabel, relationLabel, giftButtonLabel, giftButtonLabelExt,
        awardButtonLabel, awardButtonLabelExt, playTogetherButtonLabel, FriendButtonLabel, EnemyButtonLabel,
        RemoveButtonLabel, messageButtonLabel, banButtonLabel, unbanButtonLabel, complaintButtonLabel, achievesLabel,
        achievesNoLabel;
    std::shared_ptr<Platform::BVImageGraphic> statusImage, playTogetherButtonIcon;
    std::shared_ptr<Platform::BVButton> giftButton, awardButton, playTogetherButton, FriendButton, EnemyButton,
        RemoveButton, messageButton, banButton, unbanButton, complaintButton;
    Platform::BVNodePtr friendActive, friendInactive, enemyActive, enemyInactive, achievesPlace;
    std::vector<Platform::BVTemplatePtr> achievesTemplates;
    std::vector<std::shared_ptr<BVVAchievesCell>> m_achievesCell;
    // Where the play-together button goes: the navigator's pass to a location by default.
    std::function<void(const std::string& location)> passToLocation;

private:
    void relationSend(int32_t type, int32_t relation, std::optional<bool> ignore);
    void bindButtons();
    void hideModalUserInfo();
    std::string m_location;
};

// A button's node shown or hidden, and whether it takes presses.
void buttonState(const std::shared_ptr<Platform::BVButton>& b, bool interactable, std::optional<bool> shown = {});

} // namespace BV::Social::Profiles
