#pragma once
// BVAdapterExternal: the adapter of the externally hosted game, the shared core under the
// external policy. Its game node connection is not carried yet: the game requests are logged
// and send nothing.
#include "game/adapters/BVAdapterCore.h"

namespace BV::Game {

class BVAdapterExternal : public BVAdapterCore, public IBVAdapterExternal {
public:
    explicit BVAdapterExternal(std::string handle);
    bool isTheLatestServer() const override { return BVAdapterCore::isTheLatestServer(); }
    void gameAccept() override { BVAdapterCore::gameAccept(); }
    void gameRoundAccept() override;
    void gameRoundDecline() override;
    void gameTurnOfferCancel(IBVAdapterPlace place) override;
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
    void gameVotingSurrender() override;
    void gameVotingDraw() override;
    void gameVotingEnd() override;
    void gameVotingAccept() override;
    void gameVotingDecline() override;
};

} // namespace BV::Game
