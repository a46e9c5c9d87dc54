#pragma once
// What a game's seat model asks of a hand view when it offers cards: the property families that
// light and shade them. No batch: every real card; with a batch and `modify` the batch gets the
// value and every other card the opposite; without `modify` only the batch's cards change.
// Inactive cards take no touches. The hand views implement it beside their collection view.

#include "game/cards/BVMCardSet.h"

#include <memory>

namespace BV::Game::Cards::Card {

class IBVVCardProperties {
public:
    virtual ~IBVVCardProperties() = default;
    using Set = std::shared_ptr<BVMCardSet>;
    virtual void cardsPropertyActive(const Set& cards, bool active, bool modify, float delay) = 0;
    virtual void cardsPropertyShadowed(const Set& cards, bool shadowed, bool modify) = 0;
};

} // namespace BV::Game::Cards::Card
