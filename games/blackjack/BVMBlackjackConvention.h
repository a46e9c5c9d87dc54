#pragma once
// BVMBlackjackConvention: the options of a blackjack table: three seats, a stake of two chips
// at the chip price, the betting time, the round time and hidden bets, declared as rows. The
// wire form is the "convention" element; a table always says oneplay="0" and keeps the mode it
// reads.

#include "game/casino/BVMCasinoConvention.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Blackjack::Convention {

class BVMBlackjackConvention : public Casino::BVMCasinoConvention {
public:
    explicit BVMBlackjackConvention(std::string name);

    // The rows: two chips, no turn time, the fixed attributes, then "hidebet" and "timebet".
    static const BVOptions& options();

    // The rows, then the seats, the stake of two chips whatever "bet" says and the mode.
    bool loadConvention(const BVDataPtr& data) override;
    // The rows without the quick-play filters: a blackjack table has none.
    BVDataPtr saveConvention(bool filter) override;
    void useDefault() override;
    using BVMCasinoConvention::useDefault;

    void setBets(int32_t chpr);
};

} // namespace BV::Game::Blackjack::Convention
