#pragma once
// IBVGameExternal1: the external adapter's calls on a game of the external node: those of a
// server-ruled game plus the node's table context. Kept apart from IBVGameCentralized1 so
// that a controller answers to exactly one adapter kind.

#include "game/framework/BVGameTypes.h"

namespace BV::Game {

class IBVGameExternal1 {
public:
    virtual ~IBVGameExternal1() = default;

    virtual void rootRoundOffer() = 0;
    virtual void rootRoundAccept(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootRoundDecline(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootRoundBegin(const BVErrorPtr& error, const BVDataPtr& data) = 0;
    virtual void rootRoundEnd(const BVDataPtr& data) = 0;
    virtual void rootTurnOffer(const BVDataPtr& data, const BVMPlacePtr& place) = 0;
    virtual void rootTurnOffers(const BVDataPtr& data, const BVMPlaces& places) = 0;
    virtual void rootTurnOfferCancel(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) = 0;
    virtual void rootTurnMake(const BVDataPtr& data) = 0;
    virtual void rootSurrenderOffer(const BVErrorPtr& error) = 0;
    virtual void rootDrawOffer(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootDrawAccept(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootDrawDecline(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootFinishOffer(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootFinishAccept(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootFinishDecline(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    // The node's answer to "/context" (none with an error).
    virtual void rootContextExternal(const BVErrorPtr& error, const BVDataPtr& dataContext) = 0;
};

} // namespace BV::Game
