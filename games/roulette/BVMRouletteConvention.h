#pragma once
// BVMRouletteConvention: the options of a roulette table: the stake (one chip unit, which is
// also the chip price), the betting time, hidden bets and one-player mode, declared as rows.
// The wire form is the "convention" element; a one-player table still says places="4" and
// oneplay="1".

#include "game/casino/BVMCasinoConvention.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Roulette::Convention {

class BVMRouletteConvention : public Casino::BVMCasinoConvention {
public:
    explicit BVMRouletteConvention(std::string name);

    // The rows: one chip, no game or turn time, the fixed attributes, then "oneplay",
    // "hidebet" and "timebet".
    static const BVOptions& options();

    // The rows, then the seats of the mode and the stake of one chip, whatever "bet" says.
    bool loadConvention(const BVDataPtr& data) override;
    // The rows without the quick-play filters: a roulette table has none.
    BVDataPtr saveConvention(bool filter) override;

    void setBets(int32_t chpr);
};

} // namespace BV::Game::Roulette::Convention
