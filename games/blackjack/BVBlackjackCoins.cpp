/*
 * Scales the fixed multipliers to a table's chip count and looks up the selected chip by its
 * 1-based id.
 */
#include "games/blackjack/BVBlackjackCoins.h"

#include <cstddef>

namespace BV::Game::Blackjack {

void BVBlackjackCoins::coinsBuild(int32_t chipCount)
{
    m_coins.clear();
    // A chip count of 4 gives 4, 20, 40, 100 and 200.
    for (int32_t p : m_coinPrices)
        m_coins.push_back(p * chipCount);
}

void BVBlackjackCoins::coinIdSet(int32_t id)
{
    // Removal mode ends even when the id is then ignored.
    m_isDelPosition = false;
    if (id >= 1 && static_cast<std::size_t>(id) <= m_coinPrices.size())
        m_coinIdCurrent = id;
}

int32_t BVBlackjackCoins::coinsCurrent() const
{
    if (m_coinIdCurrent < 1 || static_cast<std::size_t>(m_coinIdCurrent) > m_coins.size())
        return 0;
    return m_coins[static_cast<std::size_t>(m_coinIdCurrent - 1)];
}

} // namespace BV::Game::Blackjack
