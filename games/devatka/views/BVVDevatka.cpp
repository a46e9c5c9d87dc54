#include "games/devatka/views/BVVDevatka.h"

#include "game/views/BVVCardTableParts.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"

#include "games/devatka/BVMDevatka.h"
#include "games/devatka/views/BVVDevatkaField.h"
#include "games/devatka/views/BVVDevatkaPlace.h"

#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardDeck.h"

namespace BV::Game::Devatka {

namespace Card = Common::Card;
namespace Kit = Views::Kit;
namespace Style = Views::Style;

using CardTableParts::spot;

namespace {
constexpr int32_t kDeckSizes[] = {36, 40, 52};

// The shared seat template of `key` with its seat view taken over by the Devatka one.
Platform::BVTemplatePtr seatTemplate(const std::string& key)
{
    return BVVGameTemplates::seatTemplateAs<BVVDevatkaPlaceMy, BVVDevatkaPlace>("BVVDevatkaSeat", key);
}

Platform::BVNodePtr buildView()
{
    Platform::BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVDevatka>(BVVDevatka::templateName, &n);
    view->placeViewTemplates.clear();
    for (const char* key : {"MY", "DC", "DL", "DR", "L", "R", "UL", "UC", "UR"})
        view->placeViewTemplates.push_back(seatTemplate(key));
    if (auto layer = view->m_gameLayer) {
        const Platform::BVVector2 card{60.0f, 84.0f};
        // The field and the stock clear of the side seats, which reach onto the felt.
        auto field = spot(layer, "Field", {0.5f, 0.55f}, {6.0f * card.x, 4.0f * card.y});
        // One label per deck size, the one in play shown.
        for (int32_t size : kDeckSizes) {
            auto l = Kit::label(spot(field, ("Deck" + std::to_string(size)).c_str(), {0.0f, 1.0f},
                                     {Style::contentWidth / 3.0f, Style::touchMin / 2.0f}),
                                Style::textSmall);
            l->setText(view->localizable("devatka.info.deck_size") + " " + std::to_string(size));
            l->node()->setActive(false);
        }
        spot(layer, "Deck", {0.1f, 0.9f}, card);
        spot(layer, "Player 0 Field", {0.5f, 0.3f}, {Style::contentWidth, card.y});
        BVVGameTemplates::addCardSpots(layer, {"Field", "Player 0 Field"}, card.x, card.y);
        // Held sideways the layer keeps the height the field's four rows over my hand need.
        BVVGameTemplates::fitWhenShort(n, 840.0f);
    }
    return n;
}
} // namespace

Platform::BVTemplatePtr BVVDevatka::registerTemplate()
{
    BVVGameTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildView);
}

void BVVDevatka::onSetModel(const BVMGamePtr& model)
{
    BVVGame::onSetModel(model);
    m_table = std::dynamic_pointer_cast<BVMDevatka>(model);
}

void BVVDevatka::build()
{
    if (m_devatka)
        return;
    m_devatka = m_table.lock();
    if (!m_devatka || !node()) {
        logErr("the table view has no model to show");
        m_devatka.reset();
        return;
    }
    m_deck = Card::BVVCardDeck::deck(m_devatka->m_deck, node(), "Deck");
    m_field = BVVDevatkaField::fieldD(m_devatka->m_field, node(), "Field");
    if (!m_deck || !m_field)
        logErr(std::string("no ") + (m_deck ? "field" : "stock") + " view: the client has no card sprites");
    // The labels under the field's rectangle, in child order: 36, 40, 52.
    m_deckLabel = 0;
    auto rect = m_field && m_field->node() ? m_field->node()->parent() : nullptr;
    if (!rect)
        return;
    int32_t index = 0;
    for (const auto& child : rect->children()) {
        auto label = child->component<Platform::BVLabel>();
        if (!label)
            continue;
        const bool on = index < 3 && kDeckSizes[index] == m_devatka->m_deckSize;
        child->setActive(on);
        if (on)
            m_deckLabel = kDeckSizes[index];
        ++index;
    }
}

void BVVDevatka::leave()
{
    onDestroy();
}

void BVVDevatka::onDestroy()
{
    m_devatka.reset();
    CardTableParts::drop(m_deck, m_field);
    m_deckLabel = 0;
    BVVGame::onDestroy();
}

void BVVDevatka::onClear()
{
    if (m_deck)
        m_deck->clean();
    if (m_field)
        m_field->clean();
}

bool BVVDevatka::play(Views::BVVObject* piece)
{
    auto* view = dynamic_cast<Card::BVVCard*>(piece);
    auto card = view ? std::dynamic_pointer_cast<Card::BVMCard>(view->model()) : nullptr;
    auto model = m_table.lock();
    if (!card || !model)
        return false;
    model->myTurnWithCard(card);
    return true;
}

Views::BVVObject* BVVDevatka::pieceOf(BVVActiveObject* object)
{
    auto* touch = dynamic_cast<Common::BVVPieceTouch*>(object);
    return touch ? touch->piece() : nullptr;
}

bool BVVDevatka::onClick(Views::BVVObject* piece)
{
    return play(piece);
}

bool BVVDevatka::onSwipe(Views::BVVObject* piece, int32_t direction)
{
    if (direction != BVVSwipeDown && direction != BVVSwipeUp)
        return false;
    return play(piece);
}

bool BVVDevatka::onClick(BVVActiveObject* object)
{
    return onClick(pieceOf(object));
}

bool BVVDevatka::onSwipe(BVVActiveObject* object, int32_t direction)
{
    return onSwipe(pieceOf(object), direction);
}

} // namespace BV::Game::Devatka
