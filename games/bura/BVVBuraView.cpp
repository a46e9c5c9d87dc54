#include "games/bura/BVVBuraView.h"

#include "games/bura/BVVBura.h"
#include "games/bura/BVVBuraPlace.h"

#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"

#include <algorithm>

namespace BV::Game::Bura {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Shape = BVVGameTemplates::Shape;

namespace {

Platform::BVTemplatePtr seatTemplate(const std::string& key)
{
    return BVVGameTemplates::seatTemplateAs<BVVBuraPlaceMy, BVVBuraPlace>("BVVBuraSeat", key);
}

constexpr Platform::BVVector2 kCard{72.0f, 100.0f};
constexpr float kTrashScale = 0.6f;

// The card places. Tall: my hand just above my seat at the bottom, the trick field (a row per
// seat, squeezed to fit) above it with the turner over it (my selection lies where it would be
// played), the stock and the trump suit at its left, the won tricks at its right. Wide at two
// seats: my hand beside my seat, the field and the turner over my hand between the seats, the
// stock, the trump suit and the won tricks above my seat (on a short window held upright, too
// narrow beside my seat, my hand above my seat and the rest above it). Wide at more: the stock's corner at the
// bottom right, the field under the top row of seats; upright at more, the same above my seat.
// The seats' badges cover none of the cards.
void placeSpots(const Platform::BVNodePtr& layer, const Shape& shape)
{
    const bool wide = shape.wide;
    const float g = Style::gap;
    const auto my = BVVGameTemplates::mySeatSize();
    const auto other = BVVGameTemplates::seatSize();
    const float rim = Shape::rim();
    const bool many = shape.many();
    const auto [handX, handAt, fieldAt] = shape.hand(kCard.y);
    const float fieldHigh = 2.0f * kCard.y + g;
    const Platform::BVVector2 trash{kCard.x * kTrashScale, kCard.y * kTrashScale};
    const float stockX = g;
    const float stockAt = wide ? rim + my.y + 3.0f * g : fieldAt + fieldHigh / 2.0f - kCard.y / 2.0f;
    auto at = [&](const char* name, Platform::BVVector2 anchor, Platform::BVVector2 size, Platform::BVVector2 offset) {
        if (auto n = layer->find(name))
            Kit::place(n, anchor, size, offset);
    };
    if (auto c = layer->find("Field/card"))
        c->transform().setSizeDelta(kCard);
    if (shape.row() || many) {
        // The stock's corner at the bottom right: the trump suit at the edge, the stock left of
        // it, the won tricks left of that; my hand from my seat up to them.
        // Upright the corner stands clear of the bottom-right seat's fan.
        const float cornerAt = std::max(handAt, shape.bottom);
        at("Trump", {1.0f, 0.0f}, kCard, {-g, cornerAt});
        at("Deck", {1.0f, 0.0f}, kCard, {-(2.0f * g + kCard.x), cornerAt});
        const float trashRight = 3.0f * g + 2.0f * kCard.x;
        at("Trash", {1.0f, 0.0f}, trash, {-trashRight, cornerAt});
        if (auto suit = layer->find("Trump/Suit"))
            Kit::place(suit, {0.5f, 0.5f}, {48.0f, 48.0f});
        const float cornerRight = trashRight + trash.x + g;
        if (auto hand = layer->find("Player 0 Field"))
            Shape::band(hand, handX, cornerRight, handAt, kCard.y);
        // The field and the turner over the hand, between the seats' columns, under the top row's
        // fans; its cards smaller when that is short.
        const float cardHigh = shape.fieldCardHigh(fieldAt, kCard.y);
        if (auto c = layer->find("Field/card"))
            c->transform().setSizeDelta({kCard.x * cardHigh / kCard.y, cardHigh});
        for (const char* name : {"Field", "Turner"})
            if (auto f = layer->find(name))
                Shape::band(f, shape.left, std::max(shape.right, cornerAt + kCard.y > fieldAt ? cornerRight : 0.0f),
                            fieldAt, -(shape.top + g));
        return;
    }
    if (wide && shape.felt.x - handX - rim < 3.0f * kCard.x) {
        // Wide but narrow (a short window held upright): beside my seat there is no room for a
        // hand (its cards would pile into one card's width at the edge, under my seat), so it
        // lies across the felt above my seat, the field and the turner above it between the stock
        // and the won tricks, under the other seat.
        const float above = rim + my.y + g;
        if (auto hand = layer->find("Player 0 Field"))
            Shape::band(hand, g, g, above, kCard.y);
        const float high = above + kCard.y + 2.0f * g;
        for (const char* name : {"Field", "Turner"})
            if (auto f = layer->find(name))
                Shape::band(f, stockX + kCard.x + g, trash.x + 2.0f * g, high, -(rim + other.y + g));
        at("Deck", {0.0f, 0.0f}, kCard, {stockX, high});
        at("Trump", {0.0f, 0.0f}, kCard, {stockX, high + kCard.y + g});
        if (auto suit = layer->find("Trump/Suit"))
            Kit::place(suit, {0.5f, 0.5f}, {48.0f, 48.0f});
        at("Trash", {1.0f, 0.0f}, trash, {-g, high});
        return;
    }
    for (const char* name : {"Field", "Turner"})
        if (auto f = layer->find(name)) {
            if (wide)
                Shape::band(f, handX, rim + other.x + g, fieldAt, -rim); // the cards in the middle of what is free
            else
                Shape::band(f, stockX + kCard.x + g, trash.x + 2.0f * g, fieldAt, fieldHigh);
        }
    at("Deck", {0.0f, 0.0f}, kCard, {stockX, stockAt});
    // The trump suit beside the stock (wide) or over it (tall).
    const Platform::BVVector2 trump = wide ? Platform::BVVector2{stockX + kCard.x + g, stockAt}
                                           : Platform::BVVector2{stockX, stockAt + kCard.y + g};
    at("Trump", {0.0f, 0.0f}, kCard, trump);
    // The indicator shows the suit instead of the card, from the card's middle.
    if (auto suit = layer->find("Trump/Suit"))
        Kit::place(suit, {0.5f, 0.5f}, {48.0f, 48.0f});
    if (wide) {
        at("Trash", {0.0f, 0.0f}, trash, {rim + my.x - trash.x, stockAt});
        // My hand along the rest of the bottom: its cards close up on a narrow table.
        if (auto hand = layer->find("Player 0 Field"))
            Shape::band(hand, handX, rim, handAt, kCard.y);
    } else {
        at("Trash", {1.0f, 0.0f}, trash, {-g, stockAt});
        at("Player 0 Field", {0.5f, 0.0f}, {4.0f * kCard.x, kCard.y}, {0.0f, handAt});
    }
}

// The shared table with the Bura seats and the places of the stock, the trump suit, the trick
// field with the turner over it and my hand.
Platform::BVNodePtr buildView()
{
    Platform::BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVBura>(BVVBuraView::templateName, &n);
    view->placeViewTemplates.clear();
    for (const char* key : {"MY", "DC", "DL", "DR", "L", "R", "UL", "UC", "UR"})
        view->placeViewTemplates.push_back(seatTemplate(key));
    if (auto layer = view->m_gameLayer) {
        for (const char* name : {"Field", "Turner", "Deck", "Trump", "Trash", "Player 0 Field"})
            layer->addChild(name);
        // The trump indicator places its suit from the middle of its card's rectangle.
        layer->find("Trump")->addChild("Suit");
        BVVGameTemplates::passTouches(layer);
        BVVGameTemplates::addCardSpots(layer, {"Field", "Turner", "Trump", "Deck", "Trash", "Player 0 Field"}, kCard.x,
                                       kCard.y);
        if (auto trash = layer->find("Trash"))
            if (auto c = trash->find("card"))
                c->transform().setSizeDelta({kCard.x * kTrashScale, kCard.y * kTrashScale});
        BVVGameTemplates::wideWhenShort(n, Shape::tallNeeds(kCard.y), placeSpots);
        BVVGameTemplates::uprightWhenNarrow(n);
    }
    return n;
}

} // namespace

void BVVBuraView::registerTemplate()
{
    BVVGameTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (!lib.get(templateName))
        lib.add(templateName, buildView);
}

} // namespace BV::Game::Bura
