#pragma once
// The checkers games' install entry ("shashki", "poddavki", "ugolki"): the controller, and each
// handle's table view, create screen (the corners game has its own) and quick-play screen.

#include "game/framework/BVGameEntry.h"

namespace BV::Game::Shashki {

BVGameEntry gameEntry();

} // namespace BV::Game::Shashki
