#pragma once
// BVGameCentralizedBase: the base of the controllers of server-ruled turn games, driven by the
// standard adapter: the turn, round, surrender and draw calls of IBVGameCentralized1 and the
// requests, which go to the standard adapter only (root).

#include "game/framework/BVGameRoundsBase.h"
#include "game/framework/IBVGameCentralized1.h"
#include "game/framework/IBVAdapter.h"

namespace BV::Game {

class BVGameCentralizedBase : public BVGameRoundsBase<IBVGameCentralized1, IBVAdapterStandardCentralized> {
public:
    explicit BVGameCentralizedBase(const char* className = "BVGameCentralizedBase") : BVGameRoundsBase(className) {}
};

} // namespace BV::Game
