#include "games/durak/BVVDurakView.h"

#include "games/durak/BVVDurak.h"
#include "games/durak/BVVDurakPlace.h"

#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Durak {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {

Platform::BVNodePtr spot(const Platform::BVNodePtr& parent, const char* name, Platform::BVVector2 anchor,
                         Platform::BVVector2 size)
{
    auto n = parent->addChild(name);
    Kit::place(n, anchor, size);
    return n;
}

Platform::BVTemplatePtr seatTemplate(const std::string& key)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    const std::string name = "BVVDurakSeat_" + key;
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, [key] {
        Platform::BVNodePtr n;
        if (key == "MY")
            BVVGameTemplates::buildSeatAs<BVVDurakPlaceMy>(key, &n);
        else
            BVVGameTemplates::buildSeatAs<BVVDurakPlace>(key, &n);
        return n;
    });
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
        spot(layer, "Field", {0.5f, 0.52f}, {6.0f * card.x + 5.0f * Style::gap, 2.0f * card.y + Style::gap});
        spot(layer, "Trump", {0.14f, 0.5f}, card);
        spot(layer, "Suit", {0.14f, 0.5f}, {48.0f, 48.0f});
        spot(layer, "Deck", {0.1f, 0.5f}, card);
        spot(layer, "Trash", {0.9f, 0.5f}, card);
        spot(layer, "Player 0 Field", {0.5f, 0.14f}, {12.0f * card.x * 0.6f + card.x, card.y});
        BVVGameTemplates::addCardSpots(layer, {"Field", "Trump", "Deck", "Trash", "Player 0 Field"}, card.x, card.y);
        auto count = spot(layer, "CardCount", {0.1f, 0.36f}, {card.x, Style::buttonHeight});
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
