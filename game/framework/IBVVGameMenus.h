#pragma once
// IBVVGameMenus: the menus a game view may open in place of a screen, asked by the game window
// for its bar buttons (the views implement it; the window, above them, asks). A game view that has none of them need not implement it: the window then
// opens the screen.

#include "game/framework/BVGameTypes.h"

namespace BV::Game {

class IBVVGameMenus {
public:
    virtual ~IBVVGameMenus() = default;
    virtual bool canOpenBankMenu() const { return false; }
    virtual void openBankMenu() {}
    virtual bool canOpenChatMenu() const { return false; }
    virtual void openChatMenu() {}
    virtual bool canOpenTopMenu() const { return false; }
    virtual void openTopMenu() {}
    virtual bool canOpenProfileMenu() const { return false; }
    virtual void openProfileMenu() {}
    virtual bool canOpenBetterTableMenu() const { return false; }
    virtual void openBetterTableMenu() {}
    virtual void openGameMenu() {}
};

} // namespace BV::Game
