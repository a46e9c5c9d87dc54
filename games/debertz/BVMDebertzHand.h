#pragma once
// BVMDebertzHand: the own seat's hand in the Debertz order. Suits by the game's suit order, or,
// once a trump is named, by the fixed row of that trump (colours alternating, the trump last);
// within a suit by the game's rank order, where the trump suit's nine and jack rank above its
// ace. Face-down cards never move. Sorted on every append and when the trump changes.

#include "game/cards/BVMCardHand.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace BV::Game::Debertz::Place {

namespace Card = BV::Game::Cards::Card;

class BVMDebertzHand : public Card::BVMCardHand {
public:
    BVMDebertzHand() : BVMCardHand("BVMDebertzHand") {}

    static std::shared_ptr<BVMDebertzHand> handDebertz();
    static std::shared_ptr<BVMDebertzHand> handDebertz(std::optional<std::string_view> cards);

    void sortPieces() override;
    void setTrump(int32_t trump) override;

    // true when first and second are in the wrong order; `trump` is not read, the hand's own
    // m_debertzTrump decides which suit's nine and jack rise.
    bool compareDebertz(const Card::BVMCard& first, const Card::BVMCard& second,
                        const std::array<int32_t, 5>& weights, int32_t trump) const;

    int32_t m_debertzTrump = 0;
};

} // namespace BV::Game::Debertz::Place
