#include "games/bura/BVVBuraView.h"

#include "games/bura/BVVBura.h"
#include "games/bura/BVVBuraPlace.h"

#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Bura {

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
    const std::string name = "BVVBuraSeat_" + key;
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, [key] {
        Platform::BVNodePtr n;
        if (key == "MY")
            BVVGameTemplates::buildSeatAs<BVVBuraPlaceMy>(key, &n);
        else
            BVVGameTemplates::buildSeatAs<BVVBuraPlace>(key, &n);
        return n;
    });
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
        // Four columns of a trick, a row per seat, squeezed by the field to fit.
        const Platform::BVVector2 field{4.0f * card.x + 3.0f * Style::gap, 2.0f * card.y + Style::gap};
        spot(layer, "Field", {0.5f, 0.52f}, field);
        spot(layer, "Turner", {0.5f, 0.52f}, field);
        spot(layer, "Deck", {0.1f, 0.5f}, card);
        spot(layer, "Trump", {0.1f, 0.36f}, card);
        spot(layer, "Suit", {0.1f, 0.36f}, {48.0f, 48.0f});
        spot(layer, "Trash", {0.9f, 0.5f}, {card.x * 0.6f, card.y * 0.6f});
        spot(layer, "Player 0 Field", {0.5f, 0.14f}, {4.0f * card.x, card.y});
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
