#pragma once
// BVGameRoundsBase: what the centralized and the external controllers share beyond the turns:
// the round calls of their contract, surrender and draw, the round result built from the
// seats, and the requests, which go to the adapter of the kind (root) and are dropped when
// another kind, or none, is attached. Instantiated in BVGameRoundsBase.cpp. Main thread only.

#include "game/framework/BVGameTurnBase.h"

#include <memory>

namespace BV::Game {

template <class Contract, class Adapter>
class BVGameRoundsBase : public BVGameTurnBase<Contract> {
public:
    explicit BVGameRoundsBase(const char* className) : BVGameTurnBase<Contract>(className) {}

    // The attached adapter when it is of this kind, else none.
    std::shared_ptr<Adapter> root() const;

    // ---- Hooks, empty here (no adapter call reaches onSurrenderVote, onSurrender, onDraw)
    virtual void onSurrenderOffer(const BVErrorPtr& error) {}
    virtual void onSurrenderVote(const BVErrorPtr& error, const BVMPlacePtr& place, bool vote) {}
    virtual void onSurrender(const BVErrorPtr& error) {}
    virtual void onDrawOffer(const BVErrorPtr& error, const BVMPlacePtr& place) {}
    virtual void onDrawVote(const BVErrorPtr& error, const BVMPlacePtr& place, bool vote) {}
    virtual void onDraw(const BVErrorPtr& error) {}
    // One row per occupied seat in seat order: round score, and game score plus round score.
    BVMGameRoundResultPtr onRoundResultReceive(const BVDataPtr& data) override;

    // ---- The adapter's calls
    void rootRoundOffer() override { this->BVAGame::rootRoundOffer(); }
    void rootRoundAccept(const BVErrorPtr& e, const BVMPlacePtr& p) override { this->BVAGame::rootRoundAccept(e, p); }
    void rootRoundDecline(const BVErrorPtr& e, const BVMPlacePtr& p) override { this->BVAGame::rootRoundDecline(e, p); }
    void rootRoundBegin(const BVErrorPtr& e, const BVDataPtr& d) override { this->BVAGame::rootRoundBegin(e, d); }
    void rootRoundEnd(const BVDataPtr& d) override { this->BVAGame::rootRoundEnd(d); }
    void rootSurrenderOffer(const BVErrorPtr& error) override;
    void rootDrawOffer(const BVErrorPtr& error, const BVMPlacePtr& place) override;
    void rootDrawAccept(const BVErrorPtr& error, const BVMPlacePtr& place) override;
    void rootDrawDecline(const BVErrorPtr& error, const BVMPlacePtr& place) override;
    void rootFinishOffer(const BVErrorPtr&, const BVMPlacePtr&) override {}
    void rootFinishAccept(const BVErrorPtr&, const BVMPlacePtr&) override {}
    void rootFinishDecline(const BVErrorPtr&, const BVMPlacePtr&) override {}

    // ---- Requests
    void gameTurnMake(const BVDataPtr& data);
    void gameTurnOfferCancel(const BVMPlacePtr& place);
    void gameAccept() override;
    void gameRoundAccept() override;
    void gameRoundDecline() override;
    void gameVotingSurrender();
    void gameSurrender() override { gameVotingSurrender(); }
    void gameVotingDraw();
    void gameDraw() override { gameVotingDraw(); }
    void gameVotingAccept() override;
    void gameVotingDecline() override;
};

} // namespace BV::Game
