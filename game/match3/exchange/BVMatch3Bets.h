#pragma once
// BVMatch3Bets: the bet list of a match-3 table. The server sends bets in hundredths of game
// money; the list keeps them as prices (units of `m_pointWin` points) and the selection as a
// 1-based coin id, as the servers count it. The window has one toggle per bet, so a list longer
// than the toggles is refused and a coin id beyond the list is ignored: nothing indexes past it.

#include "game/match3/engine/BVMMatch3Rating.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Match3 {

class BVMatch3Bets {
public:
    static constexpr int32_t kToggles = 5;

    BVMatch3Bets();

    // False (the list unchanged, logged) for an empty list or one longer than the toggles.
    bool pricesArraySet(const std::vector<int32_t>& bets);
    // The "bets" attribute: integers separated by ",".
    bool pricesArraySet(const std::string& bets);

    int32_t count() const { return static_cast<int32_t>(m_prices.size()); }
    // Whole game money of bet i (0-based); 0 for an index outside the list.
    float bets(int32_t i) const;
    float bet() const { return bets(m_coinId - 1); }
    // Whether the selected bet (twice with the super game) is more than the balance in hundredths.
    bool isMoneyLessBet(int64_t balance, bool isSupportSuperGame) const;
    // Selects bet i (0-based); an index outside the list is logged and ignored.
    void betSet(int32_t i);
    // Selects the bet whose amount in hundredths is `amount` (half of it for a doubled round);
    // no match keeps the selection.
    void betSetFromAmount(int32_t amount, bool isDouble);

    // The highest bet (0-based) whose rating threshold the best rating reaches; 0 when none.
    static int32_t betEnabled(const BVMMatch3Rating& rating, int32_t count);
    // The window's first choice: from the highest open bet down to one costing at most 15 % of
    // the balance (never below the first), unless the server names a coin id of the list.
    int32_t defaultBet(int32_t enabled, int64_t balance, int32_t infoCoinId) const;

    int32_t coinId() const { return m_coinId; }
    float price() const { return m_price; }
    const std::vector<float>& prices() const { return m_prices; }
    int32_t pointWin() const { return m_pointWin; }

private:
    std::vector<float> m_prices;
    float m_price = 0;
    int32_t m_pointWin = 100;
    int32_t m_coinId = 1;
};

} // namespace BV::Game::Match3
