#pragma once
// BVBlackjackCoins: the chips a blackjack seat bets with: five multipliers of the table's chip
// count, the selected one, and its value in cents (64-bit: a dear chip at a dear table does not
// fit 32 bits).

#include <array>
#include <cstdint>
#include <vector>

namespace BV::Game::Blackjack {

class BVBlackjackCoins {
public:
    static constexpr std::array<int32_t, 5> m_coinPrices{1, 5, 10, 25, 50};

    // Rebuilt from the options' chip count when a snapshot arrives.
    void coinsBuild(int32_t chipCount);
    // Selects chip `id` (1-based) and leaves removal mode; an id outside the chips is ignored.
    void coinIdSet(int32_t id);
    // The selected chip in chip units; 0 before the chips are built.
    int32_t coinsCurrent() const;
    int64_t coinCurrentInCents(int32_t chipPrice) const { return int64_t{coinsCurrent()} * chipPrice; }

    std::vector<int32_t> m_coins;
    int32_t m_coinIdCurrent = 1;
    bool m_isDelPosition = false;
};

} // namespace BV::Game::Blackjack
