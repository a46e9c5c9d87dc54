/*
 * Shows the field of laid cards: fieldD builds the view from the shared field pattern and joins it
 * to the model, placeCards gives each slot its position, and arrange sets depth and shading. The
 * geometry and the stacking rules come from layoutField and arrangeField; this code applies their
 * answers to the card views. Both answer with slot numbers that index the list passed in, so the
 * list's order must not change between the question and the use.
 */
#include "games/devatka/views/BVVDevatkaField.h"

#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "game/cards/views/BVVPieceParts.h"
#include "games/devatka/BVDevatkaRules.h"

namespace BV::Game::Devatka {

namespace Card = Cards::Card;

namespace {
bool live(const std::shared_ptr<Card::BVVCard>& v)
{
    // A view can outlive its node, so the pointer alone is not enough.
    return v && v->node() && !v->node()->isDestroyed();
}
} // namespace

std::shared_ptr<BVVDevatkaField> BVVDevatkaField::fieldD(const std::shared_ptr<Card::BVMCardField>& field,
                                                         const Platform::BVNodePtr& parent,
                                                         const std::string& templateName)
{
    auto storage = Card::BVVCardSpriteStorage::current();
    auto pattern = Cards::handPattern(storage.get(), Cards::HandRole::field, false);
    auto n = pattern ? pattern->build() : nullptr;
    if (!n)
        return nullptr;
    // The pattern brings a plain field component; it goes before the Devatka one is added, so that
    // the node does not carry two field views.
    if (auto base = n->component<Card::BVVCardField>())
        n->removeComponent(base);
    auto v = n->addComponent<BVVDevatkaField>();
    v->setOwner(parent);
    auto rect = Cards::partOf(parent, templateName);
    if (!rect)
        v->logErr("no rectangle \"" + templateName + "\" on the table");
    // Without the named rectangle the field still hangs under the table node, but it has no card
    // template and no area to measure.
    if (auto under = rect ? rect : parent)
        under->addChild(n);
    v->m_pieceTemplate = rect ? Cards::partOf(rect, "card") : nullptr;
    v->m_view = rect;
    v->m_piecePattern = storage ? storage->templateOf(Card::BVVCardSpriteStorage::kCard) : nullptr;
    // The row count and resize type are inputs of placeCards, so they are set before the model
    // gets its view and before restore.
    v->m_rows = field ? field->m_rows : 0;
    v->m_resizeType = 1;
    v->m_straight = true;
    v->m_model = field;
    if (field)
        field->setView(std::static_pointer_cast<Card::IBVVCardCollection>(
            std::static_pointer_cast<Card::BVVCardCollection>(v)));
    v->m_availCards.clear();
    v->m_receiver = Cards::BVVTouchReceiver::attach(v->node(), nullptr, v->game(), false, true);
    // A model that already holds cards, as when the view is built after play began, is shown at
    // once.
    if (field && !field->pieces().empty())
        v->restore();
    return v;
}

BVVDevatkaField::List BVVDevatkaField::placeCards(const List& list)
{
    auto tmpl = cardTemplate();
    auto field = area();
    // The whole list is counted, dead views included, so a missing card leaves its slot open and
    // does not shift the others. A missing template or area counts as size 0.
    const auto layout =
        layoutField(static_cast<int32_t>(list.size()), m_rows, tmpl ? Cards::widthOf(tmpl) : 0,
                    tmpl ? Cards::heightOf(tmpl) : 0, field ? Cards::widthOf(field) : 0,
                    field ? Cards::heightOf(field) : 0, m_resizeType);
    if (!layout.laid) {
        logErr("no cards");
        return list;
    }
    bool first = true;
    for (const auto& spot : layout.spots) {
        const auto& v = list[static_cast<size_t>(spot.slot)];
        if (!live(v))
            continue;
        layCard(v, static_cast<float>(spot.x), static_cast<float>(spot.y), layout.cardWidth, layout.cardHeight,
                first);
        linkTouch(v);
    }
    arrange(list);
    return list;
}

void BVVDevatkaField::arrange(const List& list)
{
    if (list.empty())
        return;
    std::vector<BVDevatkaSlot> slots;
    slots.reserve(list.size());
    // One entry per list position keeps slot numbers equal to list indexes. A live view with no
    // model, or with a gap as its model, is a placeholder.
    for (const auto& v : list)
        slots.push_back(!live(v) ? BVDevatkaSlot::Empty
                                 : v->model() && !v->model()->isGap() ? BVDevatkaSlot::Card
                                                                      : BVDevatkaSlot::Placeholder);
    // Each slot is brought to the front in the order returned, so the last one ends on top. The
    // slots named must have live views, since the node is used directly.
    for (const auto& s : arrangeField(slots)) {
        const auto& v = list[static_cast<size_t>(s.slot)];
        Cards::toFront(v->node());
        v->setShadowed(s.shaded);
    }
}

void BVVDevatkaField::highlightOnly(const BVCardPtr& card)
{
    // With no card the batch stays empty, so nothing is lit and nothing is moved to the front.
    auto batch = Card::BVMCardSet::set();
    if (card)
        batch->pieceAdd(card);
    cardsPropertyHighlighted(batch, true, true);
    for (auto& w : pieces())
        if (auto v = w.lock(); live(v) && card && v->model() == card)
            Cards::toFront(v->node());
}

} // namespace BV::Game::Devatka
