#include "game/adapters/BVAdapterSlot.h"

namespace BV::Game {

BVAdapterSlot::BVAdapterSlot(std::string handle) : BVAdapterCore(std::move(handle), BVAdapterPolicy::slot()) {}

void BVAdapterSlot::gameTurnMake(IBVAdapterData)
{
    notCarried("gameTurnMake");
}

} // namespace BV::Game
