#pragma once
// BVAdapterSlot: the adapter of the slot machines: the casino game phase cut down to one
// player's offers and moves, without state changes, extra places or the table status query.
#include "game/adapters/BVAdapterCasinoTurns.h"

namespace BV::Game {

class BVAdapterSlot : public BVAdapterCasinoTurns, public IBVAdapterSlotCentralized {
public:
    explicit BVAdapterSlot(std::string handle);
    void gameTurnMake(IBVAdapterData data) override { BVAdapterCasinoTurns::gameTurnMake(data); }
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

protected:
    void tellTurnOffers(const BVDataPtr& cmd, const BVMPlaces& places) override;
    void tellTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    int64_t turnMakeError(const Modules::BVSessionRequest& request) const override;
};

} // namespace BV::Game
