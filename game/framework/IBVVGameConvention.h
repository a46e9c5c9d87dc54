#pragma once
// IBVVGameConvention: the create-table screen as the controller drives it.

#include "game/framework/BVGameTypes.h"

namespace BV::Game {

class IBVVGameConvention {
public:
    virtual ~IBVVGameConvention() = default;

    // Binds the screen to its controller (for the handle and for applying the settings).
    virtual void create(BVAGame* controller) = 0;
    // Shows the screen (again) and restarts its countdown.
    virtual void showConvention() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

} // namespace BV::Game
