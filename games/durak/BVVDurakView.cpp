#include "games/durak/BVVDurakView.h"

#include "games/durak/BVVDurak.h"
#include "games/durak/BVVDurakPlace.h"

#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Durak {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {

// The top of my seat (its badge and its row of buttons) over the bottom of the felt, which
// starts a seat's height above the bottom of the table.
constexpr float kMySeatTop = Style::buttonHeight + 2.0f * Style::gap + Style::padding;

Platform::BVNodePtr spot(const Platform::BVNodePtr& parent, const char* name, Platform::BVVector2 anchor,
                         Platform::BVVector2 size, Platform::BVVector2 offset = {})
{
    auto n = parent->addChild(name);
    Kit::place(n, anchor, size, offset);
    return n;
}

Platform::BVTemplatePtr seatTemplate(const std::string& key)
{
    return BVVGameTemplates::seatTemplateAs<BVVDurakPlaceMy, BVVDurakPlace>("BVVDurakSeat", key);
}

// The shared table with the Durak seats and the places of the stock, its counter, the trump,
// the discard pile, the field and my hand.
Platform::BVNodePtr buildView()
{
    Platform::BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVDurak>(BVVDurakView::templateName, &n);
    view->placeViewTemplates.clear();
    for (const char* key : {"MY", "DC", "DL", "DR", "L", "R", "UL", "UC", "UR"})
        view->placeViewTemplates.push_back(seatTemplate(key));
    if (auto layer = view->m_gameLayer) {
        const Platform::BVVector2 card{72.0f, 100.0f};
        // My hand just above my seat at the bottom, the field above it between the stock and
        // the discard pile: the seats' badges cover none of the cards.
        const float handAt = kMySeatTop + Style::gap;
        const float fieldAt = handAt + card.y + Style::gap;
        const float fieldHigh = 2.0f * card.y + Style::gap;
        auto field = layer->addChild("Field");
        field->transform().setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        field->transform().setPivot({0.5f, 0.0f});
        field->transform().setAnchoredPosition({0.0f, fieldAt});
        field->transform().setSizeDelta({0.0f, fieldHigh});
        const float middle = fieldAt + fieldHigh / 2.0f;
        const float cardAt = middle - card.y / 2.0f;
        // The stock (the trump under it) left of the felt, the discard pile right of it.
        const float left = -card.x - Style::gap, right = card.x + Style::gap;
        spot(layer, "Trump", {0.0f, 0.0f}, card, {left + 2.0f * Style::gap, cardAt - 2.0f * Style::gap});
        spot(layer, "Suit", {0.0f, 0.0f}, {48.0f, 48.0f}, {left + 2.0f * Style::gap, cardAt - 2.0f * Style::gap});
        spot(layer, "Deck", {0.0f, 0.0f}, card, {left, cardAt});
        spot(layer, "Trash", {1.0f, 0.0f}, card, {right, cardAt});
        spot(layer, "Player 0 Field", {0.5f, 0.0f}, {6.0f * card.x, card.y}, {0.0f, handAt});
        BVVGameTemplates::passTouches(layer);
        BVVGameTemplates::addCardSpots(layer, {"Field", "Trump", "Deck", "Trash", "Player 0 Field"}, card.x, card.y);
        auto count = spot(layer, "CardCount", {0.0f, 0.0f}, {card.x, Style::buttonHeight},
                          {left, middle + card.y / 2.0f + Style::gap});
        Kit::label(count, Style::textBody, Style::gold)->setRaycastTarget(false);
    }
    return n;
}

} // namespace

void BVVDurakView::registerTemplate()
{
    BVVGameTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (!lib.get(templateName))
        lib.add(templateName, buildView);
}

} // namespace BV::Game::Durak
