#pragma once
// BVVCardFieldRound: the field of a trick-taking game: each seat's card of the current round
// lies on a fixed spot in front of that seat (the rectangle's children "card (1)" to "card (4)"),
// chosen by the seat view's alignment on the table. Main thread only.

#include "game/cards/hands/BVVCardField.h"

#include <array>

namespace BV::Game::Cards::Card {

class BVVCardFieldRound : public BVVCardField {
public:
    BVVCardFieldRound() : BVVCardField("BVVCardFieldRound") {}

    static std::shared_ptr<BVVCardFieldRound> field(const std::shared_ptr<BVMCardField>& model,
                                                    const Platform::BVNodePtr& game,
                                                    const std::string& templateName, int32_t resizeType);

    // Each seat's spot by its view's alignment.
    void setDirection();
    List placeCards(const List& list) override;

    std::vector<std::weak_ptr<Platform::BVNode>> m_placers;
    std::array<int32_t, 6> m_directionsPlacers{};
};

} // namespace BV::Game::Cards::Card
