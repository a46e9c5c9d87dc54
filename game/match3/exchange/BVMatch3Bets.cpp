/*
 * Keeps the table of bet prices and the selected bet, and works out which bets a player may use or
 * should start with. Incoming amounts are divided by 100 and then by m_pointWin to give prices;
 * comparisons with amounts or a balance multiply back. The selection is held twice, as the 1-based
 * m_coinId and as m_price, so code that changes the table or the selection must update both.
 * Indexes passed to the methods count from 0.
 */
#include "game/match3/exchange/BVMatch3Bets.h"

#include "core/BVCommon.h"

#include <algorithm>
#include <charconv>

namespace BV::Game::Match3 {

using Common::BVCommon;

BVMatch3Bets::BVMatch3Bets() : m_prices{0.5f, 2.0f, 10.0f, 50.0f, 500.0f}
{
    m_price = m_prices.front();
}

bool BVMatch3Bets::pricesArraySet(const std::vector<int32_t>& bets)
{
    // A refused list leaves prices and selection as they were.
    if (bets.empty() || static_cast<int32_t>(bets.size()) > kToggles) {
        BVCommon::log("match3", "bets list of " + std::to_string(bets.size()) + " refused: the table has " +
                                    std::to_string(kToggles) + " bets");
        return false;
    }
    // m_pointWin is the divisor below, so zero is replaced before any price is computed.
    if (m_pointWin == 0)
        m_pointWin = 100;
    std::vector<float> prices;
    prices.reserve(bets.size());
    // Whole game money first (truncating), then price units: 5099 is still 0.5.
    for (int32_t b : bets)
        prices.push_back(static_cast<float>(b / 100) / static_cast<float>(m_pointWin));
    m_prices = std::move(prices);
    // Checked after the new table is in place, because count() has to speak of the new prices.
    if (m_coinId < 1 || m_coinId > count()) {
        BVCommon::log("match3", "coin id " + std::to_string(m_coinId) + " beyond the new bets; bet 1 selected");
        m_coinId = 1;
    }
    // The selected id may stay the same while its price has changed.
    m_price = m_prices[m_coinId - 1];
    return true;
}

bool BVMatch3Bets::pricesArraySet(const std::string& bets)
{
    std::vector<int32_t> list;
    size_t at = 0;
    // `<=` lets the loop see an empty last part: "100," is refused, and so is an empty string.
    // After the final part `at` is size + 1, which ends the loop.
    while (at <= bets.size()) {
        size_t end = bets.find(',', at);
        if (end == std::string::npos)
            end = bets.size();
        int32_t value = 0;
        const char* first = bets.data() + at;
        const char* last = bets.data() + end;
        auto [ptr, ec] = std::from_chars(first, last, value);
        // The whole part must be a number: blanks, a leading plus sign, trailing characters,
        // negative values and int32_t overflow all refuse the entire list, so no half-read table
        // is installed.
        if (ec != std::errc() || ptr != last || value < 0) {
            BVCommon::log("match3", "bets list \"" + bets + "\" refused: not a list of amounts");
            return false;
        }
        list.push_back(value);
        at = end + 1;
    }
    return pricesArraySet(list);
}

float BVMatch3Bets::bets(int32_t i) const
{
    if (i < 0 || i >= count())
        return 0;
    return m_prices[static_cast<size_t>(i)] * static_cast<float>(m_pointWin);
}

bool BVMatch3Bets::isMoneyLessBet(int64_t balance, bool isSupportSuperGame) const
{
    float need = bet() * 100.0f;
    if (isSupportSuperGame)
        need *= 2.0f;
    // Strictly greater: a balance equal to the need is enough. For bet() 50 the need is 5000, or
    // 10000 with the super game.
    return need > static_cast<float>(balance);
}

void BVMatch3Bets::betSet(int32_t i)
{
    if (i < 0 || i >= count()) {
        BVCommon::log("match3", "bet " + std::to_string(i + 1) + " beyond the " + std::to_string(count()) +
                                    " bets; ignored");
        return;
    }
    m_coinId = i + 1;
    m_price = m_prices[static_cast<size_t>(i)];
}

void BVMatch3Bets::betSetFromAmount(int32_t amount, bool isDouble)
{
    // A doubled amount is halved back to its base bet: with m_pointWin 100, 10000 becomes 5000,
    // which matches price 0.5. When no price matches, the selection stays and nothing is logged.
    const int32_t target = isDouble ? amount / 2 : amount;
    for (int32_t i = 0; i < count(); ++i) {
        if (m_prices[static_cast<size_t>(i)] * static_cast<float>(m_pointWin) * 100.0f == static_cast<float>(target)) {
            betSet(i);
            return;
        }
    }
}

// Returns the index of the highest bet whose threshold the best rating reaches, or 0 when none
// does. With the default thresholds and a best rating of 45000, bets 1 to 4 pass and the result is
// 3.
int32_t BVMatch3Bets::betEnabled(const BVMMatch3Rating& rating, int32_t count)
{
    int32_t enabled = 0;
    for (int32_t i = 0; i < count; ++i)
        if (rating.ratingMax() >= rating.ratingBet(i + 1))
            enabled = i;
    return enabled;
}

int32_t BVMatch3Bets::defaultBet(int32_t enabled, int64_t balance, int32_t infoCoinId) const
{
    // A valid coin id wins outright, without a look at `enabled` or the balance.
    if (infoCoinId > 0) {
        if (infoCoinId <= count())
            return infoCoinId - 1;
        BVCommon::log("match3", "coin id " + std::to_string(infoCoinId) + " beyond the " + std::to_string(count()) +
                                    " bets; ignored");
    }
    // The inner max keeps the upper bound at 0 or above, as std::clamp needs.
    int32_t n = std::clamp(enabled, 0, std::max(0, count() - 1));
    // Steps down until the bet costs at most 15% of the balance. With the constructor's prices,
    // m_pointWin 100 and a balance of 200000 the bound is 30000: from index 3 the costs 500000 and
    // 100000 are too high, and 20000 at index 1 is taken. Index 0 is returned even if it costs
    // more than the bound.
    while (n > 0 && static_cast<double>(bets(n)) * 100.0 > 0.15 * static_cast<double>(balance))
        --n;
    return n;
}

} // namespace BV::Game::Match3
