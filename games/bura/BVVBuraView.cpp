#include "games/bura/BVVBuraView.h"

#include "games/bura/BVVBura.h"
#include "games/bura/BVVBuraPlace.h"

#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Bura {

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

// A rectangle across the middle of the table, its bottom `at` above the table's bottom.
Platform::BVNodePtr band(const Platform::BVNodePtr& parent, const char* name, float at, float high)
{
    auto n = parent->addChild(name);
    n->transform().setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    n->transform().setPivot({0.5f, 0.0f});
    n->transform().setAnchoredPosition({0.0f, at});
    n->transform().setSizeDelta({0.0f, high});
    return n;
}

Platform::BVTemplatePtr seatTemplate(const std::string& key)
{
    return BVVGameTemplates::seatTemplateAs<BVVBuraPlaceMy, BVVBuraPlace>("BVVBuraSeat", key);
}

// The shared table with the Bura seats and the places of the stock, the trump suit, the trick
// field with the turner over it (my selection lies where it would be played) and my hand.
Platform::BVNodePtr buildView()
{
    Platform::BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVBura>(BVVBuraView::templateName, &n);
    view->placeViewTemplates.clear();
    for (const char* key : {"MY", "DC", "DL", "DR", "L", "R", "UL", "UC", "UR"})
        view->placeViewTemplates.push_back(seatTemplate(key));
    if (auto layer = view->m_gameLayer) {
        const Platform::BVVector2 card{72.0f, 100.0f};
        // My hand just above my seat at the bottom, the trick field (a row per seat, squeezed to
        // fit) above it with the turner over it, the stock and the trump suit at its left.
        const float handAt = kMySeatTop + Style::gap;
        const float fieldAt = handAt + card.y + Style::gap;
        const float fieldHigh = 2.0f * card.y + Style::gap;
        band(layer, "Field", fieldAt, fieldHigh);
        band(layer, "Turner", fieldAt, fieldHigh);
        const float cardAt = fieldAt + fieldHigh / 2.0f - card.y / 2.0f;
        // The stock and the trump suit left of the felt.
        const float left = -card.x - Style::gap;
        spot(layer, "Deck", {0.0f, 0.0f}, card, {left, cardAt});
        spot(layer, "Trump", {0.0f, 0.0f}, card, {left, cardAt + card.y + Style::gap});
        spot(layer, "Suit", {0.0f, 0.0f}, {48.0f, 48.0f}, {left, cardAt + card.y + Style::gap});
        spot(layer, "Trash", {1.0f, 0.0f}, {card.x * 0.6f, card.y * 0.6f}, {card.x, cardAt});
        spot(layer, "Player 0 Field", {0.5f, 0.0f}, {4.0f * card.x, card.y}, {0.0f, handAt});
        BVVGameTemplates::passTouches(layer);
        BVVGameTemplates::addCardSpots(layer, {"Field", "Turner", "Trump", "Deck", "Trash", "Player 0 Field"}, card.x,
                                       card.y);
        if (auto trash = layer->find("Trash"))
            if (auto c = trash->find("card"))
                c->transform().setSizeDelta({card.x * 0.6f, card.y * 0.6f});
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
