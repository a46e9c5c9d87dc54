/*
 * Builds the stock view from the current storage's deck template and shows the remaining cards as
 * overlapping backs. The factory places the node, attaches the model and notes the layout's card
 * spot; buildStack then creates the backs, and setImage switches them on or off by the model's
 * count. setImage changes only their visibility and creates no views.
 */
#include "game/cards/views/BVVCardDeck.h"

#include "game/cards/views/BVVCardSpriteStorage.h"

#include "game/cards/BVMCard.h"

namespace BV::Game::Cards::Card {

using Platform::BVVector2;

std::shared_ptr<BVVCardDeck> BVVCardDeck::deck(const std::shared_ptr<BVMCardDeck>& model,
                                               const Platform::BVNodePtr& game, const std::string& templateName,
                                               int32_t count)
{
    auto storage = BVVCardSpriteStorage::current();
    auto pattern = storage ? storage->templateOf(BVVCardSpriteStorage::kDeck) : nullptr;
    auto n = pattern ? pattern->build() : nullptr;
    auto v = n ? n->component<BVVCardDeck>() : nullptr;
    if (!v)
        return nullptr;
    v->setOwner(game);
    auto rect = partOf(game, templateName);
    if (rect)
        rect->addChild(n);
    else if (game)
        game->addChild(n);
    // buildStack takes the size of the backs from this spot, so it has to be set before that call;
    // without it a back keeps its own size.
    v->m_pieceTemplate = rect ? rect->find("card") : nullptr;
    v->m_model = model;
    if (model)
        model->setView(std::static_pointer_cast<IBVVCardDeck>(v));
    v->m_piecePattern = storage->templateOf(BVVCardSpriteStorage::kCard);
    v->cardsPlace = partOf(n, "cardsPlace");
    if (count >= 0)
        v->cardsCount = count;
    v->buildStack();
    v->setImage();
    return v;
}

void BVVCardDeck::buildStack()
{
    auto place = cardsPlace.lock();
    auto spot = cardTemplate();
    if (!place || !m_piecePattern)
        return;
    for (int32_t i = 0; i < cardsCount; ++i) {
        auto back = BVVCard::card(m_piecePattern, place);
        if (!back)
            return;
        m_cardViews.push_back(back);
        auto bn = back->node();
        const BVVector2 size = spot ? sizeOf(spot) : sizeOf(bn);
        const BVVector2 own = sizeOf(bn);
        // Neighbours are a twenty-fifth of the card width apart: at width 100 the third back sits
        // at x = 8.
        bn->transform().setAnchoredPosition({static_cast<float>(i) * size.x / 25.0f, 0.0f});
        if (own.x > 0 && own.y > 0)
            bn->transform().setLocalScale({size.x / own.x, size.y / own.y});
    }
}

void BVVCardDeck::onStart()
{
    BVVCardCollection::onStart();
    if (auto n = node())
        n->setName("deck");
    setImage();
}

void BVVCardDeck::setImage()
{
    if (!m_model)
        return;
    const int32_t n = m_model->cardCount();
    // With 2 cards left and 3 backs, backs 0 and 1 show and back 2 is hidden.
    for (int32_t i = 0; i < static_cast<int32_t>(m_cardViews.size()); ++i)
        if (auto v = m_cardViews[static_cast<size_t>(i)].lock())
            if (auto vn = v->node())
                vn->setActive(i < n);
}

} // namespace BV::Game::Cards::Card
