#pragma once
// Backgammon's registration with the client, in one place: the handles it plays and its
// controller. The table view is registered by the views' own entry.

#include <string>
#include <vector>

namespace BV::Game::Nardi {

// "nardid" (long game), "nardik" (short game), in the order the host lists them.
const std::vector<std::string>& nardiHandles();
// The controller in the running client's registry.
void registerNardi();

} // namespace BV::Game::Nardi
