#include "games/durak/BVVDurakView.h"

#include "games/durak/BVVDurak.h"
#include "games/durak/BVVDurakPlace.h"

#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"

#include <algorithm>

namespace BV::Game::Durak {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Shape = BVVGameTemplates::Shape;

namespace {

Platform::BVTemplatePtr seatTemplate(const std::string& key)
{
    return BVVGameTemplates::seatTemplateAs<BVVDurakPlaceMy, BVVDurakPlace>("BVVDurakSeat", key);
}

constexpr Platform::BVVector2 kCard{72.0f, 100.0f};

// The card places. Tall: my hand just above my seat at the bottom, the field above it between
// the stock (the trump under it, the count above) and the discard pile. Wide at two seats: my
// hand beside my seat, the field over my hand between the seats, the stock and the discard pile
// above my seat. Wide at more: my hand beside my seat up to the stock and the discard pile in the
// bottom-right corner, the field between the columns of seats, under the top row's fans, its
// cards smaller when it is short; upright at more, the same above my seat, between the bottom
// corners' seats. Either way the seats' badges cover none of the cards.
void placeSpots(const Platform::BVNodePtr& layer, const Shape& shape)
{
    const float g = Style::gap;
    const bool wide = shape.wide;
    const auto my = BVVGameTemplates::mySeatSize();
    const auto other = BVVGameTemplates::seatSize();
    const float rim = Shape::rim();
    const bool many = shape.many();
    const auto [handX, handAt, fieldAt] = shape.hand(kCard.y);
    const float fieldHigh = 2.0f * kCard.y + g;
    const float suitSide = 48.0f;
    auto at = [&](const char* name, Platform::BVVector2 anchor, Platform::BVVector2 size, Platform::BVVector2 offset) {
        if (auto n = layer->find(name))
            Kit::place(n, anchor, size, offset);
    };
    auto fieldCard = [&](Platform::BVVector2 size) {
        if (auto c = layer->find("Field/card"))
            c->transform().setSizeDelta(size);
    };
    if (shape.row() || many) {
        // The stock's column at the right: the stock over the trump, the trump's suit beside it
        // at the edge, the count above; the discard pile left of it.
        // Upright the stock's column stands clear of the bottom-right seat's fan.
        const float stockAt = std::max(handAt, shape.bottom);
        const float trumpRight = suitSide + 2.0f * g;
        const float deckRight = trumpRight + 2.0f * g;
        at("Trump", {1.0f, 0.0f}, kCard, {-trumpRight, stockAt});
        at("Deck", {1.0f, 0.0f}, kCard, {-deckRight, stockAt + 2.0f * g});
        if (auto suit = layer->find("Trump/Suit"))
            Kit::place(suit, {0.5f, 0.5f}, {suitSide, suitSide}, {kCard.x / 2.0f + g + suitSide / 2.0f, 0.0f});
        at("CardCount", {1.0f, 0.0f}, {kCard.x, Style::buttonHeight}, {-deckRight, stockAt + 3.0f * g + kCard.y});
        const float trashRight = deckRight + kCard.x + 2.0f * g;
        at("Trash", {1.0f, 0.0f}, kCard, {-trashRight, stockAt});
        if (auto hand = layer->find("Player 0 Field"))
            Shape::band(hand, handX, trashRight + kCard.x + g, handAt, kCard.y);
        // The field over the hand, clear of the stock's column and of the seats' columns.
        const float stockTop = stockAt + 3.0f * g + kCard.y + Style::buttonHeight;
        const float cardHigh = shape.fieldCardHigh(fieldAt, kCard.y);
        fieldCard({kCard.x * cardHigh / kCard.y, cardHigh});
        // Clear of the stock's column, and of the discard pile when that rises beside the field.
        const float beside = fieldAt < stockAt + kCard.y ? trashRight + kCard.x + g : deckRight + kCard.x + g;
        const float right = std::max(shape.right, fieldAt < stockTop ? beside : 0.0f);
        // The beating cards may rise a little over the field's top: a gap under the fans.
        if (auto f = layer->find("Field"))
            Shape::band(f, shape.left, right, fieldAt, -(shape.top + g));
        return;
    }
    fieldCard(kCard);
    // The stock's corner: left of the field (tall), above my seat (wide).
    const float stockX = 2.0f * g;
    if (wide && shape.felt.x - handX - rim < 3.0f * kCard.x) {
        // Wide but narrow (a short window held upright): beside my seat there is no room for a
        // hand (it would be a column of one card), so it lies across the felt above my seat, the
        // field above it between the stock and the discard pile, under the other seat.
        const float above = rim + my.y + g;
        if (auto hand = layer->find("Player 0 Field"))
            Shape::band(hand, g, g, above, kCard.y);
        const float high = above + kCard.y + 2.0f * g;
        if (auto f = layer->find("Field"))
            Shape::band(f, stockX + kCard.x + 3.0f * g, kCard.x + 2.0f * g, high, -(rim + other.y + g));
        at("Deck", {0.0f, 0.0f}, kCard, {stockX, high});
        at("Trump", {0.0f, 0.0f}, kCard, {stockX + 2.0f * g, high - 2.0f * g});
        if (auto suit = layer->find("Trump/Suit"))
            Kit::place(suit, {0.5f, 0.5f}, {suitSide, suitSide}, {0.0f, kCard.y / 2.0f + g + suitSide / 2.0f});
        at("CardCount", {0.0f, 0.0f}, {kCard.x, Style::buttonHeight}, {stockX, high + kCard.y + suitSide + 2.0f * g});
        at("Trash", {1.0f, 0.0f}, kCard, {-g, high});
        return;
    }
    // Tall and too narrow for the stock, two cards of the field and the discard pile side by
    // side: the field takes the whole width and the stock and the pile stand above it.
    const float besideField = stockX + kCard.x + 3.0f * g + 2.0f * kCard.x + g + kCard.x + 2.0f * g;
    const bool stacked = !wide && shape.felt.x < besideField;
    float stockAt = wide ? rim + my.y + 3.0f * g : fieldAt + fieldHigh / 2.0f - kCard.y / 2.0f;
    if (stacked)
        stockAt = std::min(fieldAt + fieldHigh + 2.0f * g, shape.felt.y - kCard.y - g);
    if (auto f = layer->find("Field")) {
        if (wide)
            Shape::band(f, handX, rim + other.x + g, fieldAt, -rim); // the cards in the middle of what is free
        else if (stacked)
            Shape::band(f, g, g, fieldAt, fieldHigh);
        else
            Shape::band(f, stockX + kCard.x + 3.0f * g, kCard.x + 2.0f * g, fieldAt, fieldHigh);
    }
    at("Deck", {0.0f, 0.0f}, kCard, {stockX, stockAt});
    at("Trump", {0.0f, 0.0f}, kCard, {stockX + 2.0f * g, stockAt - 2.0f * g});
    // The trump's suit, placed from the trump card's middle (the indicator draws it there): below
    // the stock (tall), beside it under the count (wide).
    const Platform::BVVector2 beside{kCard.x / 2.0f + g + suitSide / 2.0f, suitSide / 2.0f + 2.0f * g - kCard.y / 2.0f};
    const Platform::BVVector2 below{0.0f, -(kCard.y / 2.0f + g + suitSide / 2.0f)};
    if (auto suit = layer->find("Trump/Suit"))
        Kit::place(suit, {0.5f, 0.5f}, {suitSide, suitSide}, wide ? beside : below);
    if (wide) {
        at("CardCount", {0.0f, 0.0f}, {kCard.x, Style::buttonHeight},
           {stockX + kCard.x + 3.0f * g, stockAt + suitSide + g});
        at("Trash", {0.0f, 0.0f}, kCard, {rim + my.x - kCard.x, stockAt});
        // My hand along the rest of the bottom: its cards close up on a narrow table.
        if (auto hand = layer->find("Player 0 Field"))
            Shape::band(hand, handX, rim, handAt, kCard.y);
    } else {
        at("CardCount", {0.0f, 0.0f}, {kCard.x, Style::buttonHeight}, {stockX, stockAt + kCard.y + g});
        at("Trash", {1.0f, 0.0f}, kCard, {-g, stockAt});
        // As wide as six cards where that fits, else the layer's width: the cards close up
        // rather than run off the window.
        const float handWide = std::min(6.0f * kCard.x, shape.felt.x - 2.0f * g);
        at("Player 0 Field", {0.5f, 0.0f}, {handWide, kCard.y}, {0.0f, handAt});
    }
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
        for (const char* name : {"Field", "Trump", "Deck", "Trash", "Player 0 Field", "CardCount"})
            layer->addChild(name);
        // The trump indicator places its suit from the middle of its card's rectangle.
        layer->find("Trump")->addChild("Suit");
        BVVGameTemplates::passTouches(layer);
        BVVGameTemplates::addCardSpots(layer, {"Field", "Trump", "Deck", "Trash", "Player 0 Field"}, kCard.x, kCard.y);
        Kit::label(layer->find("CardCount"), Style::textBody, Style::gold)->setRaycastTarget(false);
        BVVGameTemplates::wideWhenShort(n, Shape::tallNeeds(kCard.y), placeSpots);
        BVVGameTemplates::uprightWhenNarrow(n);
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
