#pragma once
// BVCardOrders: the rank order and suit order by which a game's hands sort. Each game model
// makes its own and hands it to its hands, so one game's order never reaches another's sort.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace BV::Game::Cards::Card {

class BVCardOrders {
public:
    // A comma list of values from low to high; J, Q, K, A (either case) are stored as
    // 11, 12, 13, 14, every other entry as written. None clears the order.
    void setValuesOrder(std::optional<std::string_view> order);
    // A comma list of suit numbers, first sorting first; used only with exactly four entries.
    void setSuitsOrder(std::optional<std::string_view> order);
    const std::optional<std::string>& valuesOrder() const { return m_valuesOrder; }
    const std::optional<std::string>& suitsOrder() const { return m_suitsOrder; }

    // The value's rank key: the position of the first entry that is its decimal text, else
    // the value itself.
    int32_t rankKey(int32_t value) const;
    // Weights of suits 1 to 4 from the suit order; false (weights untouched) unless it has
    // exactly four entries. Entries that name no suit 1 to 4 set nothing.
    bool suitWeights(std::array<int32_t, 5>& weights) const;

private:
    std::optional<std::string> m_valuesOrder;
    std::optional<std::string> m_suitsOrder;
    // Rank key per value 0..14, -1 where the order does not list it.
    std::array<int32_t, 15> m_rank{};
    bool m_hasRank = false;
    std::array<int32_t, 5> m_suitWeight{};
    bool m_hasSuits = false;
};

} // namespace BV::Game::Cards::Card
