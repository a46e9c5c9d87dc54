#pragma once
// BVARoulette: the controller of the roulette table ("roulette_europe") on the casino base.
// The server runs the round and draws the result; the casino adapter hands this controller
// the offers, the state changes and the moves made, which it carries into the model, and the
// views' "turn" records go back through it to the adapter. Main thread only; its bus
// subscription ends with it.

#include "game/casino/BVACasino.h"

#include <memory>

class BVMRouletteContext;

namespace BV::Game::Roulette {

class BVMRoulette;
namespace Convention {
class BVMRouletteConvention;
}

using BVARouletteBase = Casino::BVACasino<BVMRoulette, Convention::BVMRouletteConvention, ::BVMRouletteContext>;

class BVARoulette : public BVARouletteBase {
public:
    static constexpr const char* kClassName = "BVARoulette";
    static constexpr const char* kHandle = "roulette_europe";

    BVARoulette();
    // Puts the controller in the calling client's factory table under its class name.
    static void registerController();

    void onTurnOffers(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlaces& places) override;
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    using BVARouletteBase::onTurnMake;
};

} // namespace BV::Game::Roulette

extern template class BV::Game::Casino::BVACasino<BV::Game::Roulette::BVMRoulette,
                                                  BV::Game::Roulette::Convention::BVMRouletteConvention,
                                                  ::BVMRouletteContext>;
