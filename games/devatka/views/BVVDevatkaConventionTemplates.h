#pragma once
// The template of the Devatka create-table screen, for the game descriptions (the screen's
// class stays out of the includer's way).

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Devatka::Convention {

// Registered once with the calling client's library.
Platform::BVTemplatePtr devatkaConventionTemplate();

} // namespace BV::Game::Devatka::Convention
