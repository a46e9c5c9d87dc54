#pragma once
// BVMCardHand: the cards a seat holds, kept sorted as a player arranges them: by suit (the
// trump suit last), then by the game's rank order, then by id. Face-down cards never move;
// the face-up runs between them are sorted on every append and when the trump changes.

#include "game/cards/BVCardOrders.h"
#include "game/cards/BVMCardCollection.h"

#include <array>
#include <memory>

namespace BV::Game::Cards::Card {

class BVMCardHand : public BVMCardCollection {
public:
    enum CardSort : int32_t {
        CardSortNone = 0,
        CardSortRankAndSuit = 1,
    };

    explicit BVMCardHand(const char* className = "BVMCardHand") : BVMCardCollection(className) {}

    static std::shared_ptr<BVMCardHand> hand();
    static std::shared_ptr<BVMCardHand> hand(std::optional<std::string_view> cards);

    // The game's orders; none: cards rank by value and all suits weigh the same.
    void setOrders(std::shared_ptr<const BVCardOrders> orders) { m_orders = std::move(orders); }
    const std::shared_ptr<const BVCardOrders>& orders() const { return m_orders; }

    // Neighbour-swap passes until none swaps; sets m_change when a card moved.
    void sortPieces() override;
    // Sets the trump, clears m_change, sorts; the view restores only when a card moved.
    virtual void setTrump(int32_t trump);

    // true when the neighbours first, second are in the wrong order. weights[s] is the weight
    // of suit s (1 to 4); other suits sort after them.
    static bool compare(const BVMCard& first, const BVMCard& second, const std::array<int32_t, 5>& weights,
                        int32_t trump, const BVCardOrders* orders = nullptr);

    CardSort m_sort = CardSortRankAndSuit;
    // 0 none, 1-4 the trump suit, 5 like 0, 6 aces last; anything else: no sorting.
    int32_t m_trump = 0;
    bool m_change = false;

private:
    std::shared_ptr<const BVCardOrders> m_orders;
};

} // namespace BV::Game::Cards::Card
