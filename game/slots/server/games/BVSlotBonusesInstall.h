#pragma once
// The bonus games the kit's server-family machine carries, one presentation a game id: the
// expanding symbol's ring (12), the free-spin roulette (9), the free-spin quest (14) and the
// multi-roulette (15), each a hidden screen over the machine.

#include "platform/scene/BVNode.h"

namespace BV::Slot::Bonus {

void bonusesBuild(const Platform::BVNodePtr& over);

} // namespace BV::Slot::Bonus
