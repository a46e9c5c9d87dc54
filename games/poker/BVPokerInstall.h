#pragma once
// Poker's install entry: the controller class in the client's factory table and the game's
// description (its table view and options screens) for the handle "pokers_texas".

#include "game/framework/BVGameEntry.h"

namespace BV::Game::Poker {

inline constexpr const char* kPokerHandle = "pokers_texas";
void installPoker();
BVGameEntry gameEntry();

} // namespace BV::Game::Poker
