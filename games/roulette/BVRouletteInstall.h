#pragma once
// Roulette's install entry: the controller in the client's factory table and the game's
// description (its table view and options screens) for the handle "roulette_europe".

#include "game/framework/BVGameEntry.h"

namespace BV::Game::Roulette {

void installRoulette();
BVGameEntry gameEntry();

} // namespace BV::Game::Roulette
