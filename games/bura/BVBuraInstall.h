#pragma once
// Bura's install entry: everything the client needs to know about the game, in one place.

#include "game/framework/BVGameEntry.h"

namespace BV::Game::Bura {

BVGameEntry gameEntry();

} // namespace BV::Game::Bura
