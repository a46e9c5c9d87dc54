#pragma once
// IBVGameDistributed1: the standard adapter's calls on a client-ruled game, besides the common
// root* calls of BVAGame. A controller counts as client-ruled when it implements this.

#include "game/framework/BVGameTypes.h"

#include <cstdint>
#include <string>

namespace BV::Game {

class IBVGameDistributed1 {
public:
    virtual ~IBVGameDistributed1() = default;

    // A game packet (the first child of a "/game" command's data), or my failed send.
    virtual void rootReceive(const BVErrorPtr& error, const BVDataPtr& data) = 0;
    virtual void rootTurnTimeIsUpForPlace(const BVMPlacePtr& place) = 0;
    virtual void rootGameTimeIsUpForPlace(const BVMPlacePtr& place) = 0;
    virtual void rootVotingRequestApproved(const BVErrorPtr& error) = 0;
    virtual void rootVotingMiss(const BVDataPtr& data) = 0;
    virtual void rootVotingPlayerDrop(const BVDataPtr& data) = 0;
    virtual void rootVotingPlaceDrop(const BVMPlacePtr& place) = 0;
    virtual void rootVotingDraw(const BVDataPtr& data) = 0;
    virtual void rootVotingSurrender(const BVDataPtr& data) = 0;
    virtual void rootVotingFinish(const BVDataPtr& data) = 0;
    virtual void rootVotingRoundEnd(const BVDataPtr& data) = 0;
    virtual void rootVotingRoundBegin() = 0;
    virtual void rootVotingCustom(const BVDataPtr& data) = 0;
    virtual void rootVotingAccept(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootVotingDecline(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    // 1: the vote succeeded; anything else: it failed.
    virtual void rootVotingClose(int32_t result) = 0;
    virtual void rootVotingDrop(const BVErrorPtr& error) = 0;
    // The id of the recovery data the server now holds (0 with an error).
    virtual void rootSaveRecoverData(const BVErrorPtr& error, int32_t sid) = 0;
    // The adapter's table data; its child "data" holds the stored state.
    virtual void rootLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data) = 0;
    // The answer's number list as text, or the error.
    virtual void rootRandom(const BVErrorPtr& error, const std::string& data) = 0;
    virtual void rootShuffle(const BVErrorPtr& error, const std::string& data) = 0;
};

} // namespace BV::Game
