#include "games/devatka/views/BVVDevatka.h"

#include "game/views/BVVCardTableParts.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"

#include "games/devatka/BVDevatkaRules.h"
#include "games/devatka/BVMDevatka.h"
#include "games/devatka/BVMDevatkaConvention.h"

#include "core/BVCommon.h"
#include "games/devatka/views/BVVDevatkaField.h"
#include "games/devatka/views/BVVDevatkaPlace.h"

#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardDeck.h"

#include <algorithm>

namespace BV::Game::Devatka {

namespace Card = Cards::Card;
namespace Kit = Views::Kit;
namespace Style = Views::Style;

using CardTableParts::spot;

namespace {
// The deck sizes a table may play with, smallest first: those the deck option offers.
const std::vector<int32_t>& deckSizes()
{
    static const std::vector<int32_t> sizes = [] {
        std::vector<int32_t> out;
        if (const auto* r = Convention::BVMDevatkaConvention::options().row("deck"))
            for (const auto& c : r->choices)
                out.push_back(deckSizeOf(Common::BVCommon::stringToInt(c.value)));
        std::sort(out.begin(), out.end());
        return out;
    }();
    return sizes;
}

// The shared seat template of `key` with its seat view taken over by the Devatka one.
Platform::BVTemplatePtr seatTemplate(const std::string& key)
{
    return BVVGameTemplates::seatTemplateAs<BVVDevatkaPlaceMy, BVVDevatkaPlace>("BVVDevatkaSeat", key);
}

constexpr Platform::BVVector2 kCard{60.0f, 84.0f};

// A rectangle across the layer from `left` to `right` of its sides, its bottom `at` above the
// layer's bottom, up to `below` under its top.
void band(const Platform::BVNodePtr& n, float left, float right, float at, float below)
{
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    t.setPivot({0.5f, 0.5f});
    t.setOffsetMin({left, at});
    t.setOffsetMax({-right, -below});
}

// The card places. Upright, at every seat count: the field in the middle over my hand, under the
// others' badges, the stock beside it. Held sideways: my hand along the bottom beside my seat,
// the field over it under the others' seats, its cards as large as its four rows leave room for,
// and the stock in its middle.
void placeSpots(const Platform::BVNodePtr& layer, const BVVGameTemplates::Shape& shape)
{
    auto field = layer->find("Field");
    auto deck = layer->find("Deck");
    auto hand = layer->find("Player 0 Field");
    auto fieldCard = layer->find("Field/card");
    if (!field || !deck || !hand)
        return;
    if (!shape.wide) {
        // Across the layer, not a fixed width: the hand lays from its box's left edge, so a box
        // wider than a phone put the first card past the screen's side.
        auto& t = hand->transform();
        t.setAnchors({0.0f, 0.3f}, {1.0f, 0.3f});
        t.setPivot({0.5f, 0.5f});
        t.setOffsetMin({Style::gap, -kCard.y / 2.0f});
        t.setOffsetMax({-Style::gap, kCard.y / 2.0f});
        // The field's four rows between my hand and the badges above (the others' fans lie
        // under them), its cards smaller where that band is lower than four cards: at full size
        // on a phone the top row ran under the badges.
        const float g = Style::gap, high = layer->localRect().height;
        float top = high > 0.0f ? high : shape.felt.y;
        for (const auto& r : BVVGameTemplates::Shape::seatRects(layer))
            if (r.y > top / 2.0f)
                top = std::min(top, r.y);
        const float bottom = 0.3f * (high > 0.0f ? high : shape.felt.y) + kCard.y / 2.0f + g;
        const float cardHigh = std::clamp((top - g - bottom) / 4.0f, 0.4f * kCard.y, kCard.y);
        const float fieldAt = std::clamp(0.55f * (high > 0.0f ? high : shape.felt.y) - 2.0f * cardHigh, bottom,
                                         std::max(bottom, top - g - 4.0f * cardHigh));
        // The stock, which holds cards while they are played, at the right end of the field's
        // width at its cards' size, the columns spread over the rest: on the field's middle it
        // covered the middle column.
        const float k = cardHigh / kCard.y, whole = 6.0f * kCard.x, deckW = kCard.x * k;
        Kit::place(field, {0.5f, 0.0f}, {whole - deckW - g, 4.0f * cardHigh}, {-(g + deckW) / 2.0f, fieldAt});
        Kit::place(deck, {0.5f, 0.0f}, kCard,
                   {(whole - deckW) / 2.0f, fieldAt + 2.0f * cardHigh - kCard.y * k / 2.0f});
        deck->transform().setLocalScale({k, k});
        if (fieldCard)
            fieldCard->transform().setSizeDelta({kCard.x * cardHigh / kCard.y, cardHigh});
        return;
    }
    const float g = Style::gap, rim = Style::padding / 2.0f;
    const float left = shape.row() ? shape.left : rim + BVVGameTemplates::mySeatSize().x + g;
    const float right = shape.row() ? shape.right : rim + BVVGameTemplates::seatSize().x + g;
    const float top = shape.row() ? shape.top : rim;
    band(hand, left, rim, rim, shape.felt.y - rim - kCard.y);
    const float fieldAt = rim + kCard.y + g;
    band(field, left, right, fieldAt, top + g);
    const float high = std::max(1.0f, shape.felt.y - top - g - fieldAt);
    const float cardHigh = std::min(kCard.y, high / 4.0f);
    if (fieldCard)
        fieldCard->transform().setSizeDelta({kCard.x * cardHigh / kCard.y, cardHigh});
    const float middle = (left + shape.felt.x - right) / 2.0f;
    Kit::place(deck, {0.0f, 0.0f}, kCard, {middle - kCard.x / 2.0f, fieldAt + (high - kCard.y) / 2.0f});
    deck->transform().setLocalScale({1.0f, 1.0f});
}

Platform::BVNodePtr buildView()
{
    Platform::BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVDevatka>(BVVDevatka::templateName, &n);
    view->placeViewTemplates.clear();
    for (const char* key : {"MY", "DC", "DL", "DR", "L", "R", "UL", "UC", "UR"})
        view->placeViewTemplates.push_back(seatTemplate(key));
    if (auto layer = view->m_gameLayer) {
        auto field = layer->addChild("Field");
        // One label per deck size, the one in play shown.
        for (int32_t size : deckSizes()) {
            auto l = Kit::label(spot(field, ("Deck" + std::to_string(size)).c_str(), {0.0f, 1.0f},
                                     {Style::contentWidth / 3.0f, Style::touchMin / 2.0f}),
                                Style::textSmall);
            l->setText(view->localizable("devatka.info.deck_size") + " " + std::to_string(size));
            l->node()->setActive(false);
        }
        layer->addChild("Deck");
        layer->addChild("Player 0 Field");
        BVVGameTemplates::addCardSpots(layer, {"Field", "Player 0 Field"}, kCard.x, kCard.y);
        // Upright the field's four rows and my hand stand in the layer's middle; held sideways
        // they take the felt's free part at a size still read.
        const float tallNeeds = 840.0f + 2.0f * BVVGameTemplates::seatSize().y + Style::padding;
        BVVGameTemplates::placeWhenShort(n, tallNeeds, placeSpots);
    }
    return n;
}
} // namespace

Platform::BVTemplatePtr BVVDevatka::registerTemplate()
{
    return BVVGameTemplates::registerGameView(templateName, buildView);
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
        const auto& sizes = deckSizes();
        const bool on = index < static_cast<int32_t>(sizes.size()) && sizes[index] == m_devatka->m_deckSize;
        child->setActive(on);
        if (on)
            m_deckLabel = sizes[index];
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
    auto* touch = dynamic_cast<Cards::BVVPieceTouch*>(object);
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
