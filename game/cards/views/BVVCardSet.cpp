/*
 * Ties the generic piece code to the card classes: batches get their group view from an installed
 * maker, a draw notice goes to the stock's onDrawCard, and the default pattern is the current
 * storage's card template.
 */
#include "game/cards/views/BVVCardSet.h"

#include "game/cards/views/BVVCardSpriteStorage.h"

#include "game/cards/BVMCard.h"

namespace BV::Game::Cards::Card {

std::shared_ptr<BVVCardSet> BVVCardSet::set()
{
    return std::make_shared<BVVCardSet>();
}

std::shared_ptr<BVVCardSet> BVVCardSet::set(const std::shared_ptr<BVMCardSet>& batch)
{
    auto v = set();
    v->m_model = batch;
    return v;
}

void BVVCardSet::install()
{
    BVMCardSet::setViewMaker([](const std::shared_ptr<BVMCardSet>& batch, float delay) -> std::shared_ptr<IBVVCardSet> {
        auto v = set(batch);
        v->m_delay = delay;
        return v;
    });
}

void BVVCardViewKind::notifyDraw(BVVCardDeck& deck, const std::shared_ptr<BVMCard>& card)
{
    deck.onDrawCard(card);
}

Platform::BVTemplatePtr BVVCardViewKind::defaultPattern()
{
    // Null while no storage is current, so a caller must be ready for no template.
    auto storage = BVVCardSpriteStorage::current();
    return storage ? storage->templateOf(BVVCardSpriteStorage::kCard) : nullptr;
}

} // namespace BV::Game::Cards::Card
