#pragma once
// BVMCasinoConvention: the options every casino table has beside the stake: the betting time
// picked from its list, hidden bets and one-player mode. Each table declares them among its own
// rows, which read and write its "convention" element.

#include "game/conventions/BVMOptionsConvention.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Casino {

class BVMCasinoConvention : public BVMOptionsConvention {
public:
    using BVMOptionsConvention::BVMOptionsConvention;

    // A casino table's options: `own` (the stake and the times as the table sends them), the
    // fixed side, insurance and team attributes, then `mode` (one-player mode, as the table
    // sends it), hidden bets with the texts under `texts` ("roulette.convention.") and the
    // betting time. A value that is no number refuses the element (logged, nothing changed), an
    // absent one reads as 0; a quick-play search sends no conditions of its own.
    static BVOptions casinoOptions(std::vector<BVOptionRow> own, BVOptionRow mode, const std::string& texts,
                             std::optional<std::string> hideBetTitle);

    int32_t m_hideBet = 0;
    int32_t m_timeBet = 30;
    int32_t m_onePlay = 0;
    std::vector<int32_t> m_timeBetList{30, 60, 90, 120};
};

} // namespace BV::Game::Casino
