#pragma once
// BVAdapterCasino: the adapter of the casino tables (poker, roulette, blackjack): the adapter
// core under the casino policy with the shared casino game phase, which adds the server's
// state changes and the places a player joins and leaves while the table runs.
#include "game/adapters/BVAdapterCasinoTurns.h"
#include "game/framework/IBVAdapterExtras.h"

namespace BV::Game {

class BVAdapterCasino : public BVAdapterCasinoTurns, public IBVAdapterCasinoCentralized, public IBVAdapterCasinoPlaces {
public:
    explicit BVAdapterCasino(std::string handle);
    void gameTurnMake(IBVAdapterData data) override { BVAdapterCasinoTurns::gameTurnMake(data); }
    void gamePlaceJoin(const BVDataPtr& data) override { BVAdapterCasinoTurns::gamePlaceJoin(data); }
    void gamePlaceLeave(const BVDataPtr& data) override { BVAdapterCasinoTurns::gamePlaceLeave(data); }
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
    void tellStateChange(const BVDataPtr& cmd) override;
};

} // namespace BV::Game
