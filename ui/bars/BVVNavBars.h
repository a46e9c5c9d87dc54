/*
 * Adds showing, hiding, enabling and pressing to a set of buttons, in three layers: a base, a
 * lobby bar on top of it, and two variants that change a few hooks of the lobby bar. A press
 * handler passes a word, fixed or taken from a field, to navigation() or navbar(), both declared
 * in the base. Button state comes in from the layout through the two interfaces and goes to the
 * scene through setActive() and setInteractable(). The lobby bar also receives its money amount
 * from the lobby tool bar.
 */
#pragma once
// The navigation bars: BVVNavBarBase (caption, back and rotate buttons), BVVNavBarLobby (the
// lobby family's profile, bank, gift, award, message, help and rating buttons, the cash label
// and one badge button chosen by priority), BVVNavBarGame and BVVNavBarAlbum. Bars never
// navigate: a press sends the navigator's navigation or bar event with a word. Every label
// and button is optional. Main thread only.

#include "ui/navigation/BVVLayoutBars.h"
#include "ui/view/BVVObject.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Views {

// The interface is a virtual base, so a class that reaches it again by another virtual path still
// holds a single copy of it.
class BVVNavBarBase : public BVVObject, public virtual IBVVNavBar {
public:
    explicit BVVNavBarBase(const char* className = "BVVNavBarBase") : BVVObject(className) {}

    std::shared_ptr<Platform::BVLabel> caption;
    std::shared_ptr<Platform::BVButton> backButton;
    std::shared_ptr<Platform::BVImageGraphic> backButtonIcon;
    std::shared_ptr<Platform::BVButton> rotateButton;

    // Opening and closing need no work by default; a bar that has some overrides them, as the
    // lobby bar does with sceneOpen().
    void sceneOpen() override {}
    void sceneClose() override {}
    void hideBackButton() override;
    virtual void showBackButton();
    void hideRotateButton() override;
    virtual void showRotateButton();
    void disableBackButton() override;
    void enableBackButton() override;
    void disableRotateButton() override;
    void enableRotateButton() override;
    void setCaption(const std::string& text) override;
    virtual void onBackButtonPress();
    virtual void onRotateButtonPress();

protected:
    void navigation(const std::string& word);
    void navbar(const std::string& word);
    // The lobby's inline hide and show calls go through setActive(), its disable and enable calls
    // through setInteractable(). The two are separate requests: showProfileButton() makes no
    // setInteractable() call, so it does not undo disableProfileButton().
    static void setActive(const std::shared_ptr<Platform::BVButton>& b, bool on);
    static void setInteractable(const std::shared_ptr<Platform::BVButton>& b, bool on);
};

// The tool bar holds this object as an IBVVNavBarLobby and casts it down to this class to reach
// SetCash(), so a bar of another class receives no money from it.
class BVVNavBarLobby : public BVVNavBarBase, public IBVVNavBarLobby {
public:
    static constexpr const char* eventNavbarUpdate = "/event/navbar/update";
    static constexpr const char* eventGameInfo = "/event/game/info";

    explicit BVVNavBarLobby(const char* className = "BVVNavBarLobby") : BVVNavBarBase(className) {}

    std::shared_ptr<Platform::BVLabel> cashText;
    std::shared_ptr<Platform::BVButton> profileButton, optionButton, bankButton, GiftsButton, awardsButton,
        contactsButton, contactsButtonSimple, infoButton;
    bool m_needGiftNotify = true, m_needAwardNotify = true, m_needMailNotify = true;
    bool m_giftsButtonActive = true, m_awardsButtonActive = true, m_contactsButtonActive = true;
    // Target words for the gift, award and profile presses. They start out empty and the handlers
    // pass them on unchecked, so they have to be set before those buttons are of use; the bank,
    // contact and rating words are fixed.
    std::string m_screenGift, m_screenAward, m_screenProfile;
    std::shared_ptr<Platform::BVLabel> mailText, awardText, giftText;

    void onStart() override;

    // ---- Presses
    virtual void onProfileButtonPress() { navigation(m_screenProfile); }
    virtual void onOptionButtonPress() { navigation("option1"); }
    virtual void onBankButtonPress() { navigation("bank"); }
    virtual void onGiftsButtonPress() { navigation(m_screenGift); }
    virtual void onAwardsButtonPress() { navigation(m_screenAward); }
    virtual void onContactsButtonPress() { navigation("contact"); }
    virtual void onInfoButtonPress();
    virtual void onRatingButtonPress() { navigation("rating"); }

    // ---- Button state (the layout's commands come through the interface)
    void sceneOpen() override;
    void sceneClose() override {}
    // From here to enableRotateButton() the overrides add nothing to the base. Restating them
    // gives this class one final version of each, whichever base or interface the call comes
    // through. The BVVNavBarBase:: qualifier is needed, since without it each would call itself
    // without end.
    void setCaption(const std::string& text) override { BVVNavBarBase::setCaption(text); }
    void hideBackButton() override { BVVNavBarBase::hideBackButton(); }
    void showBackButton() override { BVVNavBarBase::showBackButton(); }
    void hideRotateButton() override { BVVNavBarBase::hideRotateButton(); }
    void showRotateButton() override { BVVNavBarBase::showRotateButton(); }
    void disableBackButton() override { BVVNavBarBase::disableBackButton(); }
    void enableBackButton() override { BVVNavBarBase::enableBackButton(); }
    void disableRotateButton() override { BVVNavBarBase::disableRotateButton(); }
    void enableRotateButton() override { BVVNavBarBase::enableRotateButton(); }
    void hideOptionButton() override { setActive(optionButton, false); }
    void showOptionButton() override { setActive(optionButton, true); }
    void disableOptionButton() { setInteractable(optionButton, false); }
    void enableOptionButton() { setInteractable(optionButton, true); }
    void hideProfileButton() { setActive(profileButton, false); }
    void showProfileButton() { setActive(profileButton, true); }
    void disableProfileButton() override { setInteractable(profileButton, false); }
    void enableProfileButton() override { setInteractable(profileButton, true); }
    void hideGiftButton() override;
    void showGiftButton() override;
    void disableGiftButton() { setInteractable(GiftsButton, false); }
    void enableGiftButton() { setInteractable(GiftsButton, true); }
    void hideMessageButton() override;
    void showMessageButton() override;
    void disableMessageButton() override;
    void enableMessageButton() override;
    void hideAwardButton() override;
    void showAwardButton() override;
    void disableAwardButton() { setInteractable(awardsButton, false); }
    void enableAwardButton() { setInteractable(awardsButton, true); }
    void hideBankButton() { setActive(bankButton, false); }
    void showBankButton() { setActive(bankButton, true); }
    void disableBankButton() override;
    void enableBankButton() override;
    void hideInfoButton() { setActive(infoButton, false); }
    // No caller shows it: it hides the button as hideInfoButton does.
    void showInfoButton() { setActive(infoButton, false); }
    void disableInfoButton() override { setInteractable(infoButton, false); }
    void enableInfoButton() override { setInteractable(infoButton, true); }
    // The four inline switches from here on only set a flag. What is on the screen stays as it was
    // until showNotification() runs again.
    void turnOnAwardNotification() { m_needAwardNotify = true; }
    void turnOnGiftNotification() { m_needGiftNotify = true; }
    void turnOffAwardNotification() { m_needAwardNotify = false; }
    void turnOffGiftNotification() { m_needGiftNotify = false; }
    void turnOffMessageNotification() { m_needMailNotify = false; }
    void turnOnMessageNotification();

    // Takes whole money units. The lobby tool bar passes its own amount on as it is, including the
    // -1 it uses for a blank label, so negative values do arrive here.
    void SetCash(int64_t amount);
    // The badge refresh: counts, then at most one badge button by priority.
    void showNotification();

private:
    void onNavbarUpdate(const Common::BVEventPtr& e);
};

// Replaces the info press alone; the other presses, the badges and the cash label work as in the
// lobby bar.
class BVVNavBarGame : public BVVNavBarLobby {
public:
    BVVNavBarGame() : BVVNavBarLobby("BVVNavBarGame") {}
    void onInfoButtonPress() override;
};

// The album's own presses go out through navbar() and not navigation(). They are not virtual,
// unlike the lobby's, so a class derived from this one cannot change them by overriding.
class BVVNavBarAlbum : public BVVNavBarLobby {
public:
    BVVNavBarAlbum() : BVVNavBarLobby("BVVNavBarAlbum") {}
    std::shared_ptr<Platform::BVButton> addButton, delButton, downloadButton;
    // These replace the lobby's one-line versions, so a layout that shows or hides the option
    // button through the interface lands here.
    void showOptionButton() override;
    void hideOptionButton() override;
    void onAddButtonPress() { navbar("albumAdd"); }
    void onDelButtonPress() { navbar("albumDel"); }
    void onDownloadButtonPress() { navbar("albumDownload"); }
    // Left and right have no button field in this class, only handlers that send their words.
    void onLeftButtonPress() { navbar("albumLeft"); }
    void onRightButtonPress() { navbar("albumRight"); }
};

} // namespace BV::Views
