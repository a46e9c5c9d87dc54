#pragma once
// The match-3 views' timed calls are the shared view's.

#include "ui/view/BVVTimed.h"

namespace BV::Game::Match3 {

using BVVMatch3Timed = Views::BVVTimed;

} // namespace BV::Game::Match3
