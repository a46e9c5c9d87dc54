#pragma once
// BVGameTurnBase: the turn calls that every server-ruled controller kind shares (centralized,
// external, casino, slot), over the adapter contract of its kind. Each call runs the game's
// hook first, then tells the model, with the seat of a place being the model's seat of the
// same id. Instantiated for the four contracts in BVGameTurnBase.cpp. Main thread only.

#include "game/framework/BVAGame.h"

namespace BV::Game {

template <class Contract>
class BVGameTurnBase : public BVAGame, public Contract {
public:
    explicit BVGameTurnBase(const char* className) : BVAGame(className) {}

    // ---- Hooks, empty here
    virtual void onTurnOffer(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) {}
    virtual void onTurnOffers(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlaces& places) {}
    virtual void onTurnOfferCancel(const BVErrorPtr& error, const BVMPlacePtr& place) {}
    virtual void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) {}
    virtual void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data) {}

    // ---- The adapter's turn calls (those of the contract override its declarations)
    void rootTurnOffer(const BVDataPtr& data, const BVMPlacePtr& place);
    void rootTurnOffers(const BVDataPtr& data, const BVMPlaces& places);
    void rootTurnOfferCancel(const BVErrorPtr& error, const BVMPlacePtr& place);
    void rootTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place);
    void rootTurnMake(const BVDataPtr& data);
};

} // namespace BV::Game
