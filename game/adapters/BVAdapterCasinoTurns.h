#pragma once
// BVAdapterCasinoTurns: the game phase the casino and slot adapters share on the adapter
// core: a table that runs without game or round offers, turn offers to several places at
// once, the moves made, the controller's own moves and the places it joins and leaves (the
// casino's only), with the seat clocks of the core. Which parts a table has comes from its
// policy (placeMoves). Same ownership and threading as BVAdapterCore.

#include "game/adapters/BVAdapterCore.h"

namespace BV::Game {

class BVAdapterCasinoTurns : public BVAdapterCore {
public:
    BVAdapterCasinoTurns(std::string handle, BVAdapterPolicy policy);

    // The controller's move, a "turn" node; only while the table runs and my turn is offered.
    void gameTurnMake(IBVAdapterData data);
    // A "place" node with the "id" to take or leave, under the same gate.
    void gamePlaceJoin(const Common::BVDataPtr& data);
    void gamePlaceLeave(const Common::BVDataPtr& data);

protected:
    void addKindStates() override;
    void onKindCommand(const std::string& suffix, const Common::BVDataPtr& cmd) override;

    // ---- The controller's calls of the kind (skipped when it has not that kind)
    virtual void tellTurnOffers(const Common::BVDataPtr& cmd, const BVMPlaces& places) = 0;
    virtual void tellTurnMake(const BVErrorPtr& error, const Common::BVDataPtr& data, const Models::BVMPlacePtr& place) = 0;
    virtual void tellStateChange(const Common::BVDataPtr& cmd) {}
    // The error a failed "/turn_make" answer reports.
    virtual int64_t turnMakeError(const Modules::BVSessionRequest& request) const;

private:
    bool mayMove() const;
    void sendTurnMake(const Common::BVObjectPtr& arg);
    void sendPlaceJoin(const Common::BVObjectPtr& arg);
    void sendPlaceLeave(const Common::BVObjectPtr& arg);
    void onTurnMake(const Common::BVEventPtr& e);
    void onPlaceMove(const Common::BVEventPtr& e);
    void cmdChangeState(const Common::BVDataPtr& cmd);
    void cmdTurnOffer(const Common::BVDataPtr& cmd);
    void cmdTurnMake(const Common::BVDataPtr& cmd);
    void cmdPlaceJoin(const Common::BVDataPtr& cmd);
    void cmdPlaceLeave(const Common::BVDataPtr& cmd);
    // The place a user node's own "place" child names, or none.
    Models::BVMPlacePtr placeOf(const Common::BVDataPtr& user) const;
};

} // namespace BV::Game
