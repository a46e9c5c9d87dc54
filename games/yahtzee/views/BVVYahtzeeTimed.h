#pragma once
// The yahtzee views' timed calls are the shared view's.

#include "ui/view/BVVTimed.h"

namespace BV::Game::Yahtzee {

using BVVYahtzeeTimed = Views::BVVTimed;

} // namespace BV::Game::Yahtzee
