/*
 * Receives what the adapter reports to a server-ruled game: rounds, turns, and the surrender, draw
 * and finish votes. Requests go out through IBVAdapterStandardCentralized and return at once;
 * their outcome arrives here, with an error argument where the step can fail.
 */
#pragma once
// IBVGameCentralized1: the standard adapter's calls on a server-ruled game, besides the
// common root* calls of BVAGame.

#include "game/framework/BVGameTypes.h"

namespace BV::Game {

class IBVGameCentralized1 {
public:
    virtual ~IBVGameCentralized1() = default;

    virtual void rootRoundOffer() = 0;
    virtual void rootRoundAccept(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootRoundDecline(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootRoundBegin(const BVErrorPtr& error, const BVDataPtr& data) = 0;
    virtual void rootRoundEnd(const BVDataPtr& data) = 0;
    virtual void rootTurnOffer(const BVDataPtr& data, const BVMPlacePtr& place) = 0;
    virtual void rootTurnOffers(const BVDataPtr& data, const BVMPlaces& places) = 0;
    virtual void rootTurnOfferCancel(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) = 0;
    // Has neither error nor place; the casino interface uses this form for a "/change_state"
    // command.
    virtual void rootTurnMake(const BVDataPtr& data) = 0;
    // Names no place and has no accept or decline counterpart, unlike the draw and finish votes
    // below, whose three calls each say which place acted.
    virtual void rootSurrenderOffer(const BVErrorPtr& error) = 0;
    virtual void rootDrawOffer(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootDrawAccept(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootDrawDecline(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootFinishOffer(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootFinishAccept(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootFinishDecline(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
};

} // namespace BV::Game
