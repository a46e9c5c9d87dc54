#pragma once
// BVARoulette: the controller of the roulette table ("roulette_europe") on the casino base.
// The server runs the round and draws the result; the casino adapter hands this controller
// the offers, the state changes and the moves made, which it carries into the model, and the
// views' "turn" records go back through it to the adapter. Main thread only; its bus
// subscription ends with it.

#include "game/framework/BVGameCentralizedCasino.h"

#include <memory>

namespace BV::Game::Roulette {

class BVMRoulette;

class BVARoulette : public BVGameCentralizedCasino {
public:
    static constexpr const char* kClassName = "BVARoulette";
    static constexpr const char* kHandle = "roulette_europe";

    BVARoulette() : BVGameCentralizedCasino(kClassName) {}
    // Puts the controller in the calling client's factory table under its class name.
    static void registerController();

    std::shared_ptr<BVMRoulette> model() const;

    bool onCreate() override;
    void onDestroy() override;
    BVMGameConventionPtr onConventionReceive(const BVDataPtr& data) override;
    BVMGameContextPtr onContextReceive(const BVDataPtr& data) override;
    void onTurnOffers(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlaces& places) override;
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;

    void onTurnSend(const Common::BVEventPtr& event);
};

} // namespace BV::Game::Roulette
