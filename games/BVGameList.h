#pragma once
// The games this build carries, one entry per game, in the order of games/CMakeLists.txt (the
// build writes the list from its lines). Link bv_games to use it.

#include "game/framework/BVGameEntry.h"

#include <vector>

namespace BV::Game {

const std::vector<BVGameEntry>& gameList();

} // namespace BV::Game
