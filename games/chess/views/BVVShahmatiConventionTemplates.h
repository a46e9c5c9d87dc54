#pragma once
// The template of the chess create-table screen, for the game descriptions (the screen's class
// stays out of the includer's way).

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Shahmati::Convention {

// Registered once with the calling client's library.
Platform::BVTemplatePtr shahmatiConventionTemplate();

} // namespace BV::Game::Shahmati::Convention
