#pragma once
// BVMBlackjackConvention: the options of a blackjack table: three seats, a stake of two chips
// at the chip price, the betting time, the round time and hidden bets. The wire form is the
// "convention" element.

#include "game/casino/BVMCasinoConvention.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Blackjack::Convention {

class BVMBlackjackConvention : public Casino::BVMCasinoConvention {
public:
    explicit BVMBlackjackConvention(std::string name);

    bool loadConvention(const BVDataPtr& data) override;
    BVDataPtr saveConvention(bool filter) override;
    void useDefault() override;

    void setBets(int32_t chpr);
};

} // namespace BV::Game::Blackjack::Convention
