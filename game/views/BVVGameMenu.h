/*
 * Declares the menu as a game modal whose button and label pointers are public, to be set from
 * outside the class. The interactable setters enable or disable single buttons, and the touch
 * handlers hide the menu and act on the table. Closing and the back key only hide it, where the
 * base class would have the back key call the table's exit.
 */
#pragma once
// BVVGameMenu: the in-game menu (table information, profile, better table, help, surrender,
// draw, watch, exit). It has no time-out; every button hides it before acting.

#include "game/views/BVVGameModal.h"

#include "platform/scene/BVControls.h"

namespace BV::Game {

class BVVGameMenu : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVGameMenu";
    BVVGameMenu() : BVVGameModal(ClassName) {}

    void onAwake() override;
    void onStart() override;

    void setInteractableTableInfoButton(bool on) { setOn(TableInfoButton, on); }
    void setInteractableProfileButton(bool on) { setOn(ProfileButton, on); }
    // This is the better table button: its label and its touch handler both go to that action.
    void setInteractableOptionsButton(bool on) { setOn(OptionsButton, on); }
    void setInteractableHelpButton(bool on) { setOn(HelpButton, on); }
    void setInteractableSurrenderButton(bool on) { setOn(SurrenderButton, on); }
    void setInteractableDrawButton(bool on) { setOn(DrawButton, on); }
    void setInteractableWatchButton(bool on) { setOn(WatchButton, on); }
    void setInteractableExitButton(bool on) { setOn(ExitButton, on); }

    void onButtonTableInfoTouch();
    void onButtonProfileTouch();
    void onButtonOptionsTouch();
    void onButtonHelpTouch();
    void onButtonSurrenderTouch();
    void onButtonDrawTouch();
    void onButtonWatchTouch();
    void onButtonExitTouch();
    void onCloseTouch() { hideModal(); }
    // The back key closes the menu, as its close button does.
    void onHardBackButtonPress() override { hideModal(); }

    // Any of these pointers may stay null; the setters and the text code skip a missing one.
    std::shared_ptr<Platform::BVLabel> TitleLabel;
    std::shared_ptr<Platform::BVButton> TableInfoButton, ProfileButton, OptionsButton, HelpButton, SurrenderButton,
        DrawButton, WatchButton, ExitButton;
    std::shared_ptr<Platform::BVLabel> TableInfoButtonLabel, ProfileButtonLabel, OptionsButtonLabel, HelpButtonLabel,
        SurrenderButtonLabel, DrawButtonLabel, WatchButtonLabel, ExitButtonLabel;

private:
    // Changes only whether the button reacts, and leaves its visibility alone.
    static void setOn(const std::shared_ptr<Platform::BVButton>& b, bool on)
    {
        if (b)
            b->setInteractable(on);
    }
};

} // namespace BV::Game
