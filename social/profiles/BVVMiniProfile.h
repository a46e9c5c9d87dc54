#pragma once
// BVVMiniProfile: the signed-in user's own profile content: the account profile loaded from the
// session and every edit of password, nick, gender, language or country saved straight back
// (never before the first fill, held while the session sleeps), the counters and achievements,
// the sound switch, the avatar changes (camera, gallery, a quarter turn, the avatar builder) and
// account deletion. The password stays in the model and the masked input, never in the log.
// Main thread only; answers arrive as bus events.

#include "social/profiles/BVVBaseProfile.h"

namespace BV::Social {
class BVVAvatar;
class BVVFlag;
class BVVAchievesCell;
} // namespace BV::Social

namespace BV::Social::Profiles {

// What the application lends the own profile (a slot of the client's runtime).
struct BVOwnProfileHost {
    // The builder replaces the camera on web and desktop builds.
    std::function<bool()> builderInsteadOfCamera;
    // Keeps the pause and resume of the camera from starting a game-services sign-in (unset:
    // the entry host's skip).
    std::function<void()> skipGameServices;
    // Restarts the application from its root view (after the account was deleted).
    std::function<void()> restart;
    std::function<std::string()> versionShort, languageCode;
    // The account-deletion address (https, path ending in "/delete/"); empty: the session's
    // authentication host with "/user/delete/".
    std::string pathDelete;
    static BVOwnProfileHost& current();
};

class BVVMiniProfile : public BVVBaseProfile {
public:
    static constexpr int64_t kErrorSave = 11007, kErrorUpload = 11008;
    static constexpr const char* eventFileOpenAvatar = "event/fileOpen/avatar";
    static constexpr const char* eventAvatarChange = "/event/session/avatar/change";

    BVVMiniProfile() : BVVBaseProfile("BVVMiniProfile") {}

    void onAwake() override;
    void onCreate() override;
    void open() override { load(); }
    void load();
    void save();
    void setStatus();

    void onProfileLoad(const Common::BVEventPtr& e);
    void onProfileSave(const Common::BVEventPtr& e);
    void onUserShort(const Common::BVEventPtr& e);
    // The gift and award buttons' captions from the counts known now.
    void counters();
    void onUserCommon(const Common::BVEventPtr& e);
    void onUserAwardStat(const Common::BVEventPtr& e);
    void onUserErrorOnly(const Common::BVEventPtr& e);
    void onSleep(const Common::BVEventPtr& e);
    void onWake(const Common::BVEventPtr& e);

    // Edits
    void onPasswordEnd();
    void onNickEnd();
    void checkSaveButtonOnOff();
    void onGenderTouch();
    void onGenderChange(int32_t index);
    void onLanguageChange(int32_t index);
    void onCountryChange(int32_t index);
    void onSoundSwitch();
    void deleteAccount();
    void doDeleteAccount();
    void onDeleteAccount(const Common::BVEventPtr& e);

    // Avatar
    void take();
    void upload(int32_t dimension = 0);
    void onRotateTouch();
    void onBuildAvatarTouch();
    void onImagePicked(const Common::BVEventPtr& e);
    void onImageNotPicked(const Common::BVEventPtr& e);
    void onFileOpenAvatar(const Common::BVEventPtr& e);
    void onAvatarUploaded(const Common::BVEventPtr& e);
    void onAvatarDownloaded(const Common::BVEventPtr& e);
    void onAvatarRefresh(const Common::BVEventPtr& e);
    void onAvatarChange(const Common::BVEventPtr& e);
    void onBuildAvatarToken(const Common::BVEventPtr& e);

    // Account
    std::shared_ptr<Platform::BVLabel> loginLabel, passwordPlaceHolder, nickPlaceHolder, nickLabel, registerDateLabel;
    std::shared_ptr<Platform::BVInputField> passwordInput, nickInput;
    bool registerDateShort = false;
    // Gender, language, country: a list when the template has one, else a label
    std::shared_ptr<Platform::BVLabel> genderLabel, languageLabel, countryLabel, countryGeoLabel;
    std::shared_ptr<Platform::BVButton> genderButton;
    std::shared_ptr<Platform::BVImageGraphic> genderIcon;
    Dropdown genderDropdown, languageDropdown, countryDropdown;
    // Level and status
    std::shared_ptr<Platform::BVLabel> ratingLabel, LevelLabelCurrent, LevelLabelNext, LevelLabelDesc, statusLabel;
    std::shared_ptr<Platform::BVImageGraphic> LevelLabelProgress, statusImage;
    std::shared_ptr<BVVAvatar> m_avatar;
    std::shared_ptr<BVVFlag> m_flag;
    // Buttons
    std::shared_ptr<Platform::BVButton> rotateButton, albumButton, takeButton, giftButton, awardButton, builderButton,
        soundButton, deleteButton;
    std::shared_ptr<Platform::BVLabel> takeButtonLabel, uploadButtonLabel, giftButtonLabel, awardButtonLabel,
        takeButtonLabelExt, uploadButtonLabelExt, giftButtonLabelExt, awardButtonLabelExt, soundButtonLabel;
    Platform::BVNodePtr soundButtonOn, soundButtonOff;
    // Achievements and footer
    Platform::BVNodePtr achievesPlace;
    std::vector<Platform::BVTemplatePtr> achievesTemplates;
    std::vector<std::shared_ptr<BVVAchievesCell>> m_achievesCell;
    std::shared_ptr<Platform::BVLabel> achievesLabel, achievesNoLabel, qrcodeLabel, versionLabel, deleteAccountLabel;

    int32_t m_avatarId = 0, m_genderId = 0, m_countryId = 0, m_languageId = 0;
    bool m_canSave = false, m_open = false, m_sleep = false, m_needSave = false;

private:
    void bindControls();
    void fillDropdown(Dropdown& d, const std::vector<Option>& options, int32_t selected);
    void selectOption(Dropdown& d, int32_t index);
    void showGender(int32_t id);
    void showSound();
    void showAvatar();
    void uploadPicture(const std::shared_ptr<Platform::BVTexture>& texture);
    void pickBegin();
    void pickEnd();
    void downloadAvatar();
    void rotateShown(bool on);
    bool m_filling = false;
};

} // namespace BV::Social::Profiles
