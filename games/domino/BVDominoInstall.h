#pragma once
// The domino games' install entry: everything the client needs to know about the games, in one place.

#include "game/framework/BVGameEntry.h"

namespace BV::Game::Domino {

BVGameEntry gameEntry();

} // namespace BV::Game::Domino
