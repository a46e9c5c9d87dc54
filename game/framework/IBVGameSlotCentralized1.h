#pragma once
// IBVGameSlotCentralized1: the slot adapter's turn calls, besides the common root* calls of
// BVAGame. A slot table has exactly one player.

#include "game/framework/BVGameTypes.h"

namespace BV::Game {

class IBVGameSlotCentralized1 {
public:
    virtual ~IBVGameSlotCentralized1() = default;

    virtual void rootTurnOffer(const BVDataPtr& data, const BVMPlacePtr& place) = 0;
    virtual void rootTurnOffers(const BVDataPtr& data, const BVMPlaces& places) = 0;
    virtual void rootTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) = 0;
    virtual void rootTurnMake(const BVDataPtr& data) = 0;
};

} // namespace BV::Game
