#pragma once
// IBVVGameUser: the view of a seated user, as the game user model drives it.

#include "game/framework/BVGameTypes.h"

namespace BV::Game {

class IBVVGameUser {
public:
    virtual ~IBVVGameUser() = default;

    // The game user the view shows; none unbinds it.
    virtual void setModel(const BVMGameUserPtr& user) = 0;
};

} // namespace BV::Game
