#pragma once
// Chess's install entry: everything the client needs to know about the game, in one place.

#include "game/framework/BVGameEntry.h"

namespace BV::Game::Shahmati {

BVGameEntry gameEntry();

} // namespace BV::Game::Shahmati
