#include "game/adapters/BVAdapterCasino.h"

namespace BV::Game {

BVAdapterCasino::BVAdapterCasino(std::string handle) : BVAdapterCore(std::move(handle), BVAdapterPolicy::casino()) {}

void BVAdapterCasino::gameTurnMake(IBVAdapterData)
{
    notCarried("gameTurnMake");
}

} // namespace BV::Game
