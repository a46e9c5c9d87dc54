#pragma once
// The casino, slot and external adapters: the shared core under their kinds' policies, with
// their variant interfaces. Their own game protocols (state changes, place joins, reels, the
// game node connection) are not carried yet: those requests are logged and send nothing.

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

class BVAdapterSlot : public BVAdapterCore, public IBVAdapterSlotCentralized {
public:
    explicit BVAdapterSlot(std::string handle);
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

// Picks the adapter class from the game handle; holds nothing.
class BVAdapterCreator {
public:
    static std::shared_ptr<BVAdapterCore> adapter(const std::string& handle);
};

} // namespace BV::Game
