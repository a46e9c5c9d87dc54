#pragma once
// IBVVGameWindow: the window that hosts one table, as controllers, adapters, views and modals
// see it. The window owns the adapter (which owns the controller), so it outlives both.

#include "game/framework/BVGameTypes.h"

#include <string>

namespace BV::Game {

class IBVVGameWindow {
public:
    virtual ~IBVVGameWindow() = default;

    // The window's name for log lines.
    virtual std::string windowName() const = 0;

    // ---- Views for the controller
    // Makes the game view from the game's template; none when it cannot.
    virtual IBVVGamePtr LoadGameView() = 0;
    virtual void destroyGameView() = 0;
    // Shows the create-table area and makes the create-table screen there; none when it cannot.
    virtual IBVVGameConventionPtr LoadGameConvention() = 0;

    // ---- Areas and bars
    virtual void SetActiveBackload(bool active) = 0;
    virtual void SetActiveFrontImage(bool active) = 0;
    virtual void SetActiveNavbarLobby(bool active) = 0;
    virtual void SetActiveToolbarLobby(bool active) = 0;
    virtual void setNavBarCaption(const std::string& caption) = 0;
    virtual void SetActiveConvention(bool active) = 0;
    virtual void SetActiveGame(bool active) = 0;

    // ---- Navigation
    virtual void prevwindow() = 0;
    virtual void goBack() = 0;
    virtual void goToBank() = 0;
    virtual void goToMessages() = 0;
    virtual void goToProfile() = 0;
    virtual void goToTop() = 0;
    virtual void goToInfo() = 0;
    virtual void goToTableInfo() = 0;
    // A better table for the given quick-play conditions (a "conditions" element).
    virtual void goToBetterTable(const BVDataPtr& conditions) = 0;
    virtual void openGameMenu() = 0;
};

} // namespace BV::Game
