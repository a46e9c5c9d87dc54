#pragma once
// The slot machines this build opens: their handles and their controller, game view and
// create-table screen.

#include "game/framework/BVGameEntry.h"

namespace BV::Game::Slots {

BVGameEntry gameEntry();

} // namespace BV::Game::Slots
