/*
 * Builds the row of table cards from a node template and ties it to its card model. The factory
 * finds the named rectangle on the table, hangs the field there and hands it the shape and pattern
 * for its cards. After that the toolkit's own layout places the cards, while highlighting is
 * decided here card by card.
 */
#include "games/poker/views/BVVPokerCardField.h"

#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "game/cards/views/BVVPieceParts.h"
#include "ui/style/BVVKit.h"

#include <algorithm>

namespace BV::Game::Poker {

namespace Card = Cards::Card;
using Platform::BVNodePtr;

namespace {

// The toolkit's field template with the poker field in place of the toolkit's component.
Platform::BVTemplatePtr pokerPattern()
{
    return Platform::BVTemplate::make(BVVPokerCardField::role, [] {
        auto n = Platform::BVNode::make("BVVPokerCardField");
        n->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        n->transform().setSizeDelta({0.0f, 0.0f});
        auto b = n->addChild("Back");
        Views::Kit::fill(b);
        Views::Kit::image(b, "card_blank", Platform::BVColor{0.0f, 0.0f, 0.0f, 0.0f});
        n->addComponent<BVVPokerCardField>();
        return n;
    });
}

} // namespace

// Returns null when the template yields no field component. A missing rectangle is only logged:
// the field then hangs directly under the parent, with no card shape and no view rectangle.
std::shared_ptr<BVVPokerCardField> BVVPokerCardField::fieldPoker(const std::shared_ptr<Card::BVMCardField>& field,
                                                                 const BVNodePtr& parent,
                                                                 const std::string& templateName, int32_t resizeType)
{
    // The pattern is kept in the storage under the role, so later calls reuse it; with no current
    // storage it is made afresh each time.
    auto storage = Card::BVVCardSpriteStorage::current();
    Platform::BVTemplatePtr pattern = storage ? storage->templateOf(role) : nullptr;
    if (!pattern) {
        pattern = pokerPattern();
        if (storage)
            storage->m_templates[role] = pattern;
    }
    auto n = pattern->build();
    auto v = n ? n->component<BVVPokerCardField>() : nullptr;
    if (!v)
        return nullptr;
    v->setOwner(parent);
    auto rect = Cards::partOf(parent, templateName);
    if (!rect)
        v->logErr("no rectangle \"" + templateName + "\" on the table");
    if (auto under = rect ? rect : parent)
        under->addChild(n);
    v->m_pieceTemplate = rect ? Cards::partOf(rect, "card") : nullptr;
    v->m_view = rect;
    v->m_piecePattern = storage ? storage->templateOf(Card::BVVCardSpriteStorage::kCard) : nullptr;
    v->m_rows = field ? field->m_rows : 0;
    v->m_resizeType = resizeType;
    v->m_model = field;
    v->m_straight = true;
    if (field)
        field->setView(std::static_pointer_cast<Card::IBVVCardCollection>(
            std::static_pointer_cast<Card::BVVCardCollection>(v)));
    v->m_availCards.clear();
    v->m_receiver = Cards::BVVTouchReceiver::attach(v->node(), nullptr, v->game(), false, true);
    // Comes last, once the patterns, the model and the touch receiver are set, so that a model
    // already holding cards is restored into a complete field.
    if (field && !field->pieces().empty())
        v->restore();
    return v;
}

BVVPokerCardField::List BVVPokerCardField::placeCards(const List& cards)
{
    logMsg("!!! BVVPokerCardField::placeCards pieceArray.Count=" + std::to_string(cards.size()));
    return BVVCardField::placeCards(cards);
}

void BVVPokerCardField::cardsPropertyHighlighted(const std::shared_ptr<Card::BVMCardSet>& cards, bool highlighted,
                                                 bool modify)
{
    if (!cards) {
        ruleOf(Card::BVVCardViewKind::Highlighted, nullptr, highlighted, false);
        return;
    }
    const auto& inSet = cards->pieces();
    auto listed = [&](const Card::BVVCard& v) {
        return std::find(inSet.begin(), inSet.end(), v.model()) != inSet.end();
    };
    // With three of five cards in the set and both flags true, the three are lit and the other two
    // unlit; with modify false the other two keep their state.
    for (auto& v : livePieces()) {
        auto m = v->model();
        // Gaps and views without a model are passed over, or modify would change them too.
        if (!m || m->isGap())
            continue;
        if (listed(*v)) {
            Card::BVVCardViewKind::apply(*v, Card::BVVCardViewKind::Highlighted, highlighted);
            // Cards of the set come forward even when highlighted is false, each in front of the
            // one before it.
            Cards::toFront(v->node());
        } else if (modify) {
            Card::BVVCardViewKind::apply(*v, Card::BVVCardViewKind::Highlighted, !highlighted);
        }
    }
}

} // namespace BV::Game::Poker
