#pragma once
// IBVGameCasinoCentralized1: the casino adapter's turn calls, besides the common root* calls
// of BVAGame (casino tables have no game or round phases on the server).

#include "game/framework/BVGameTypes.h"

namespace BV::Game {

class IBVGameCasinoCentralized1 {
public:
    virtual ~IBVGameCasinoCentralized1() = default;

    virtual void rootTurnOffer(const BVDataPtr& data, const BVMPlacePtr& place) = 0;
    // The offered seats in the order of the command's "users" children.
    virtual void rootTurnOffers(const BVDataPtr& data, const BVMPlaces& places) = 0;
    virtual void rootTurnOfferCancel(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    // A move (no error, the table's users node named "data", the mover or none) or my failed one.
    virtual void rootTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) = 0;
    // A "/change_state" command.
    virtual void rootTurnMake(const BVDataPtr& data) = 0;
};

} // namespace BV::Game
