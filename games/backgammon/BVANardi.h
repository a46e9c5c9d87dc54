#pragma once
// BVANardi: the controller of backgammon, long ("nardid", game id 7) and short ("nardik", any
// other id). The server knows the rules and the directions of play: to the seat whose turn it
// is it offers a first roll, a roll (in the short game maybe with the right to double), a
// doubling question, the legal single steps, or that no step is possible. The controller turns
// each offer into an action at once (first roll, the step list into the board's paths) or a
// queued one, and each result into a queued animation or a board update; the model's queues
// keep them behind running animations. Server input that does not read is logged and left
// out, the board as it was. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"

#include <memory>

namespace BV::Game::Nardi {

class BVMNardi;

class BVANardi : public BVGameCentralizedBase {
public:
    static constexpr const char* kClassName = "BVANardi";

    BVANardi() : BVGameCentralizedBase(kClassName) {}
    // Puts the controller in the calling client's factory table under its class name.
    static void registerController();

    std::shared_ptr<BVMNardi> nardi() const;

    bool onCreate() override;
    BVMGameConventionPtr onConventionReceive(const BVDataPtr& data) override;
    BVMGameContextPtr onContextReceive(const BVDataPtr& data) override;
    void onRoundBeginOffer(const BVErrorPtr& error) override;
    void onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    BVMGameRoundResultPtr onRoundResultReceive(const BVDataPtr&) override { return nullptr; }
    void onTurnOffer(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnOffers(const BVErrorPtr&, const BVDataPtr&, const BVMPlaces&) override {}
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnMake(const BVErrorPtr&, const BVDataPtr&) override {}

    // One offer (the `user` element) for a seat; one result for a seat.
    void turnOffer(const BVDataPtr& user, const BVMGamePlacePtr& seat);
    void turnMake(const BVDataPtr& user, const BVMGamePlacePtr& seat);

private:
    void loadSteps(const std::string& list);
    void playGameBegin();
};

} // namespace BV::Game::Nardi
