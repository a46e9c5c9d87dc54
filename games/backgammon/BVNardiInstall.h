#pragma once
// Backgammon's registration with the client, in one place: the handles it plays, its controller,
// its table view and its create and quick-play screens.

#include "game/framework/BVGameEntry.h"

#include <string>
#include <vector>

namespace BV::Game::Nardi {

// "nardid" (long game), "nardik" (short game), in the order the host lists them.
const std::vector<std::string>& nardiHandles();
// The controller in the running client's registry.
void registerNardi();
// The game's entry in the host's list.
BVGameEntry gameEntry();

} // namespace BV::Game::Nardi
