#pragma once
// BVMBlackjackConvention: the options of a blackjack table: three seats, a stake of two chips
// at the chip price, the betting time, the round time and hidden bets. The wire form is the
// "convention" element.

#include "game/framework/BVMGameConvention.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Blackjack::Convention {

class BVMBlackjackConvention : public BVMGameConvention {
public:
    explicit BVMBlackjackConvention(std::string name);

    bool loadConvention(const BVDataPtr& data) override;
    BVDataPtr saveConvention(bool filter) override;
    void useDefault() override;

    void setBets(int32_t chpr);

    int32_t m_hideBet = 0;
    int32_t m_timeBet = 30;
    int32_t m_onePlay = 0;
    std::vector<int32_t> m_timeBetList{30, 60, 90, 120};
};

} // namespace BV::Game::Blackjack::Convention
