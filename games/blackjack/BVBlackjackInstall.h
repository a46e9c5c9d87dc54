#pragma once
// Blackjack's install entry: the controller class in the client's factory table and the game's
// description (its table view and options screens) for the handle "blackjack_sixdeck".

#include "game/framework/BVGameEntry.h"

namespace BV::Game::Blackjack {

inline constexpr const char* kBlackjackHandle = "blackjack_sixdeck";
void installBlackjack();
BVGameEntry gameEntry();

} // namespace BV::Game::Blackjack
