#pragma once
// BVMCasinoConvention: the options every casino table has beside the stake: the betting time
// picked from its list, hidden bets and one-player mode. Each table declares them among its own
// rows, which read and write its "convention" element.

#include "game/conventions/BVMOptionsConvention.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Casino {

class BVMCasinoConvention : public BVMOptionsConvention {
public:
    using BVMOptionsConvention::BVMOptionsConvention;

    int32_t m_hideBet = 0;
    int32_t m_timeBet = 30;
    int32_t m_onePlay = 0;
    std::vector<int32_t> m_timeBetList{30, 60, 90, 120};
};

} // namespace BV::Game::Casino
