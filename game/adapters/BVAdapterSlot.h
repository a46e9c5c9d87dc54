#pragma once
// BVAdapterSlot: the adapter of the slot machines, the shared core under the slot policy.
// Its reel protocol is not carried yet: a move is logged and sends nothing.
#include "game/adapters/BVAdapterCore.h"

namespace BV::Game {

class BVAdapterSlot : public BVAdapterCore, public IBVAdapterSlotCentralized {
public:
    explicit BVAdapterSlot(std::string handle);
    void gameTurnMake(IBVAdapterData data) override;
    bool gameIsTimerRunningForPlace(IBVAdapterPlace place) const override
    {
        return BVAdapterCore::gameIsTimerRunningForPlace(place);
    }
    int32_t gameCurrentTurnTimeForPlace(IBVAdapterPlace place) const override
    {
        return BVAdapterCore::gameCurrentTurnTimeForPlace(place);
    }
    int32_t gameCurrentGameTimeForPlace(IBVAdapterPlace place) const override
    {
        return BVAdapterCore::gameCurrentGameTimeForPlace(place);
    }
};

} // namespace BV::Game
