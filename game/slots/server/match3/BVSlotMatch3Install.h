#pragma once
// The machines' match-3 bonus and gamble in the client: the drawn machine lays its window over
// itself and makes its engine. No handle of its own; the machines' entry lists them.

#include "game/framework/BVGameEntry.h"

namespace BV::Slot::Match3 {

BV::Game::BVGameEntry gameEntry();

} // namespace BV::Slot::Match3
