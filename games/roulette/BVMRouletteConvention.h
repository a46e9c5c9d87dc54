#pragma once
// BVMRouletteConvention: the options of a roulette table: the stake (one chip unit, which is
// also the chip price), the betting time, hidden bets and one-player mode. The wire form is
// the "convention" element; a one-player table still says places="4" and oneplay="1".

#include "game/casino/BVMCasinoConvention.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Roulette::Convention {

class BVMRouletteConvention : public Casino::BVMCasinoConvention {
public:
    explicit BVMRouletteConvention(std::string name);

    bool loadConvention(const BVDataPtr& data) override;
    BVDataPtr saveConvention(bool filter) override;
    void useDefault() override;

    void setBets(int32_t chpr);
};

} // namespace BV::Game::Roulette::Convention
