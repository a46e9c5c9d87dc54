#pragma once
// A game window whose navigation and chrome calls do nothing: the base of the tests' windows,
// which say only how the game's view is made and named.

#include "game/framework/IBVVGameWindow.h"

namespace BV::Test {

class BVQuietGameWindow : public Game::IBVVGameWindow {
public:
    Game::IBVVGameConventionPtr LoadGameConvention() override { return nullptr; }
    void SetActiveBackload(bool) override {}
    void SetActiveFrontImage(bool) override {}
    void SetActiveNavbarLobby(bool) override {}
    void SetActiveToolbarLobby(bool) override {}
    void setNavBarCaption(const std::string&) override {}
    void SetActiveConvention(bool) override {}
    void SetActiveGame(bool) override {}
    void prevwindow() override {}
    void goBack() override {}
    void goToBank() override {}
    void goToMessages() override {}
    void goToProfile() override {}
    void goToTop() override {}
    void goToInfo() override {}
    void goToTableInfo() override {}
    void goToBetterTable(const Game::BVDataPtr&) override {}
    void openGameMenu() override {}
};

} // namespace BV::Test
