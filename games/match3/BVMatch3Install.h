#pragma once
// Match-3's install entry: the controller class in the client's factory table and the game's
// description (its game view and create-table screen) for the three match-3 handles. A match-3 table has no
// quick-play screen: there is nothing to choose.

#include "game/framework/BVGameEntry.h"

namespace BV::Game::Match3 {

void installMatch3();
BVGameEntry gameEntry();

} // namespace BV::Game::Match3
