/*
 * Takes cards out of play: placeCard hands a card to dispose at once or, with a delay, through a
 * one-card event that ends in onPlaceLater. dispose starts the move, the scaling and the fade
 * together, and the end of the fade calls onDestroyCard. The factories build a pile from its
 * storage role; the trick pile differs in the role and in the node it may hang under.
 */
#include "game/cards/views/BVVCardTrash.h"

#include "game/cards/views/BVVCardDeck.h"
#include "game/cards/views/BVVCardSpriteStorage.h"

namespace BV::Game::Cards::Card {

using Platform::BVVector2;

std::shared_ptr<BVVCardTrash> BVVCardTrash::build(const char* role, const std::shared_ptr<BVMCardTrash>& model,
                                                  const Platform::BVNodePtr& game, const Platform::BVNodePtr& parent,
                                                  const std::string& templateName, bool dissolve)
{
    auto storage = BVVCardSpriteStorage::current();
    auto pattern = storage ? storage->templateOf(role) : nullptr;
    auto n = pattern ? pattern->build() : nullptr;
    auto v = n ? n->component<BVVCardTrash>() : nullptr;
    if (!v)
        return nullptr;
    v->setOwner(game);
    auto rect = partOf(game, templateName);
    // An explicit parent wins over the layout rectangle, which still supplies the card spot below;
    // the game node is the last resort.
    if (auto under = parent ? parent : rect)
        under->addChild(n);
    else if (game)
        game->addChild(n);
    v->m_pieceTemplate = rect ? rect->find("card") : nullptr;
    v->m_model = model;
    if (model)
        model->setView(std::static_pointer_cast<IBVVCardCollection>(std::static_pointer_cast<BVVCardCollection>(v)));
    v->m_dissolve = dissolve;
    return v;
}

std::shared_ptr<BVVCardTrash> BVVCardTrash::trash(const std::shared_ptr<BVMCardTrash>& model,
                                                  const Platform::BVNodePtr& game, const std::string& templateName,
                                                  bool dissolve)
{
    return build(BVVCardSpriteStorage::kTrash, model, game, nullptr, templateName, dissolve);
}

std::shared_ptr<BVVCardTrick> BVVCardTrick::trick(const std::shared_ptr<BVMCardTrash>& model,
                                                  const Platform::BVNodePtr& game, const Platform::BVNodePtr& place,
                                                  const std::string& templateName, bool dissolve)
{
    // The cast gives null when build fails or the template's component is not a BVVCardTrick.
    return std::dynamic_pointer_cast<BVVCardTrick>(
        build(BVVCardSpriteStorage::kTrick, model, game, place, templateName, dissolve));
}

void BVVCardTrash::onStart()
{
    BVVCardCollection::onStart();
    if (auto n = node())
        n->setName("trash");
}

void BVVCardTrash::placeCard(const std::shared_ptr<IBVVCard>& card, int32_t)
{
    auto v = std::dynamic_pointer_cast<BVVCard>(card);
    if (!v)
        return;
    if (m_delay == 0.0f) {
        reparent(v->node(), node(), true);
        dispose(v);
        return;
    }
    // The running number gives each waiting card its own event, so several can be pending at once
    // and a handler call removes just its own.
    const std::string name = "placeCardTrash_" + std::to_string(++BVVPieceCounters<Kind>::current().trash);
    eventSign(name, &BVVCardTrash::onPlaceLater);
    const int64_t ms = delayMs(m_delay);
    eventSchedule(name, 1, ms, ms, std::make_shared<BVVCardRef>(v));
}

void BVVCardTrash::onPlaceLater(const BV::Common::BVEventPtr& e)
{
    eventUnsign(e->m_name, &BVVCardTrash::onPlaceLater);
    auto ref = e->dataAs<BVVCardRef>();
    // The event holds the card weakly, so one destroyed during the wait is skipped.
    auto v = ref ? ref->view.lock() : nullptr;
    if (!v || !v->node())
        return;
    if (!m_dissolve)
        reparent(v->node(), node(), true);
    dispose(v);
}

// Both forms aim at the spot's local position (inside its rectangle, taken as a position on
// the pile), so the card lands on the spot wherever the pile stands.
void BVVCardTrash::dispose(const std::shared_ptr<BVVCard>& v)
{
    v->setHighlighted(false);
    const float time = m_immediate ? 0.0f : v->m_animationDuration;
    auto spot = cardTemplate();
    if (!m_dissolve && spot) {
        const auto at = spot->transform().anchoredPosition();
        v->moveTo(at.x, at.y, time, 0.0f, 3);
        const BVVector2 want = sizeOf(spot), own = sizeOf(v->node());
        // The scale is the ratio of spot to card: a spot 60 wide and a card 120 wide give 0.5. A
        // card with a zero side is not scaled.
        if (own.x > 0 && own.y > 0)
            v->scaleTo(want.x / own.x, want.y / own.y, time, 0.0f, 3);
    }
    // The pile may be gone before the fade ends; the weak token then fails to lock and the
    // callback does nothing.
    auto token = std::weak_ptr<BVVObject*>(this->token());
    v->fadeOut(time, [token](BVVObject* o) {
        if (auto t = token.lock())
            static_cast<BVVCardTrash*>(*t)->onDestroyCard(o);
    });
}

void BVVCardTrash::destroy()
{
    if (ownerNode()) {
        // Handlers go before the node, so that a waiting card no longer calls into the pile.
        eventUnsignAll();
        if (auto n = node())
            n->destroy();
    }
    m_pieceTemplate.reset();
}

} // namespace BV::Game::Cards::Card
