#pragma once
// BVAdapterCasino: the adapter of the casino tables, the shared core under the casino policy.
// Its game protocol (state changes, place joins and leaves) is not carried yet: those
// requests are logged and send nothing.
#include "game/adapters/BVAdapterCore.h"

namespace BV::Game {

class BVAdapterCasino : public BVAdapterCore, public IBVAdapterCasinoCentralized {
public:
    explicit BVAdapterCasino(std::string handle);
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
