#include "games/joker/views/BVVJoker.h"

#include "game/views/BVVCardBlock.h"
#include "game/views/BVVCardTableParts.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"

#include "games/joker/BVJokerSounds.h"
#include "games/joker/BVMJoker.h"
#include "games/joker/views/BVVJokerModals.h"
#include "games/joker/views/BVVJokerPlace.h"

#include "game/cards/hands/BVVCardFieldRound.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardDeck.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/cards/views/BVVCardTrump.h"

#include <algorithm>

namespace BV::Game::Joker {

namespace Card = Cards::Card;
namespace Kit = Views::Kit;
namespace Style = Views::Style;

using CardTableParts::spot;

namespace {
constexpr int64_t kTipHideMs = 1000;
constexpr const char* kSpritePrefix = "joker";

Platform::BVTemplatePtr seatTemplate(const std::string& key)
{
    return BVVGameTemplates::seatTemplateAs<Place::BVVJokerPlaceMy, Place::BVVJokerPlace>("BVVJokerSeat", key);
}

constexpr Platform::BVVector2 kCard{72.0f, 100.0f};
constexpr Platform::BVVector2 kSuit{48.0f, 48.0f};
constexpr Platform::BVVector2 kField{3.0f * kCard.x + 2.0f * Style::gap, 2.0f * kCard.y};
constexpr Platform::BVVector2 kTip{Style::contentWidth, Style::buttonHeight};
constexpr Platform::BVVector2 kHand{9.0f * kCard.x * 0.6f + kCard.x, kCard.y};

using Spot = CardTableParts::BlockSpot;
// The middle block sideways: the field between the stock (the trump above it) and the pile, the
// tip over them.
constexpr float kBlockWidth = kTip.x;
constexpr float kBlockHeight = kField.y + Style::gap + kTip.y;
const Spot kSpots[] = {
    {"Field", {0.5f, 0.6f}, kField, {(kBlockWidth - kField.x) / 2.0f, 0.0f}},
    {"Deck", {0.12f, 0.5f}, kCard, {0.0f, (kField.y - kCard.y) / 2.0f - kSuit.y / 2.0f}},
    {"Trash", {0.88f, 0.5f}, kCard, {kBlockWidth - kCard.x, (kField.y - kCard.y) / 2.0f}},
    {"Trump", {0.12f, 0.78f}, kSuit, {(kCard.x - kSuit.x) / 2.0f, kField.y - kSuit.y}},
    {"Suit", {0.12f, 0.78f}, kSuit, {(kCard.x - kSuit.x) / 2.0f, kField.y - kSuit.y}},
    {"Tip", {0.5f, 0.76f}, kTip, {0.0f, kField.y + Style::gap}},
};

// The card places. Upright: as fractions of the layer (at three on a short felt the stock, the
// trick in a row and the pile under the others' fans); at four seats the stock and the pile
// stand in the top corners, clear of the side seats. Held sideways: my hand along the bottom beside my seat
// at its full size, and the rest a block over it under the others' seats, smaller only where
// the felt's free part is narrower or shorter than the block.
void placeSpots(const Platform::BVNodePtr& layer, const BVVGameTemplates::Shape& shape)
{
    if (shape.wide) {
        CardTableParts::placeSideways(layer, kSpots, shape,
                                      {.block = {kBlockWidth, kBlockHeight}, .hand = kCard.y, .underCorner = true});
        return;
    }
    CardTableParts::placeUpright(layer, kSpots, shape, kHand, 0.24f);
    static constexpr const char* kOnDeck[] = {"Trump", "Suit"};
    CardTableParts::trickRowUnderFans(layer, shape, kCard, kOnDeck);
    if (shape.seats >= 4) {
        // The side seats stand at the stock's and the pile's height: they go up into the top
        // corners, which no seat takes at four, the trump beside the stock.
        const float g = Style::gap;
        if (auto n = layer->find("Deck"))
            Kit::place(n, {0.0f, 1.0f}, kCard, {g, -g});
        if (auto n = layer->find("Trash"))
            Kit::place(n, {1.0f, 1.0f}, kCard, {-g, -g});
        for (const char* name : {"Trump", "Suit"})
            if (auto n = layer->find(name))
                Kit::place(n, {0.0f, 1.0f}, kSuit, {2.0f * g + kCard.x, -g - (kCard.y - kSuit.y) / 2.0f});
    }
}

Platform::BVNodePtr buildView()
{
    Platform::BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVJoker>(BVVJoker::templateName, &n);
    view->placeViewTemplates.clear();
    for (const char* key : {"MY", "DC", "DL", "DR", "L", "R", "UL", "UC", "UR"})
        view->placeViewTemplates.push_back(seatTemplate(key));
    view->m_modalJokerBetTemplate = Modal::BVVJokerModalTemplates::bet();
    view->m_modalJokerTrumpTemplate = Modal::BVVJokerModalTemplates::trump();
    view->m_modalJokerJokerTemplate = Modal::BVVJokerModalTemplates::joker();
    view->m_modalJokerAddTemplate = Modal::BVVJokerModalTemplates::jokerAdd();
    if (auto layer = view->m_gameLayer) {
        for (const auto& s : kSpots)
            spot(layer, s.name, s.anchor, s.size);
        spot(layer, "Player 0 Field", {0.5f, 0.24f}, kHand);
        BVVGameTemplates::addCardSpots(layer, {"Field", "Deck", "Trash", "Player 0 Field"}, kCard.x, kCard.y);
        // The tip is the label under the field's parent; it takes no touches.
        Kit::label(layer->find("Tip"), Style::textBody, Style::gold)->setRaycastTarget(false);
        // The field has no spot of its own in front of the seats.
        CardTableParts::frontSpots(layer->find("Field"), kCard);
        // Upright the layer keeps the height my hand over my seat, the field over it and the tip
        // need; held sideways my hand and the rest take the felt's free part.
        const float tallNeeds = 500.0f + 2.0f * BVVGameTemplates::seatSize().y + Style::padding;
        BVVGameTemplates::placeWhenShort(n, tallNeeds, placeSpots);
    }
    return n;
}
} // namespace

Platform::BVTemplatePtr BVVJoker::registerTemplate()
{
    BVVGameTemplates::registerAll();
    Modal::BVVJokerModalTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildView);
}

// ---- Hooks

void BVVJoker::onSetModel(const BVMGamePtr& model)
{
    BVVGame::onSetModel(model);
    Card::BVVCard::setPrefix(kSpritePrefix);
    m_joker = std::dynamic_pointer_cast<BVMJoker>(model);
}

void BVVJoker::dropTable()
{
    CardTableParts::drop(m_field, m_deck, m_trash, m_trump);
}

void BVVJoker::onDestroy()
{
    Card::BVVCard::setPrefix("");
    eventUnsign(hideTipEvent, &BVVJoker::onHideTip);
    dropTable();
    m_tip.reset();
    BVVGame::onDestroy();
}

void BVVJoker::onOptionChange()
{
    for (const auto& [id, seat] : m_places)
        if (auto v = std::dynamic_pointer_cast<IBVVJokerPlace>(seat))
            v->updateJoker();
}

void BVVJoker::buildField()
{
    auto model = joker();
    if (!model || !m_gameLayer || !model->m_field)
        return;
    CardTableParts::drop(m_field);
    if (!model->m_field->view())
        m_field = Card::BVVCardFieldRound::field(model->m_field, m_gameLayer, "Field", 1);
}

// The field, deck, trump and pile views over the model's collections, made anew on each entry.
void BVVJoker::buildTable()
{
    auto model = joker();
    if (!model || !m_gameLayer)
        return;
    Card::BVVCard::setPrefix(kSpritePrefix);
    dropTable();
    buildField();
    if (model->m_deck && !model->m_deck->view())
        m_deck = Card::BVVCardDeck::deck(model->m_deck, m_gameLayer, "Deck");
    if (model->m_trump && !model->m_trump->view())
        m_trump = Card::BVVCardTrump::trump(model->m_trump, m_gameLayer, "Trump", "Suit", true, false, false);
    if (model->m_trash && !model->m_trash->view())
        m_trash = Card::BVVCardTrash::trash(model->m_trash, m_gameLayer, "Trash", true);
    if (auto tip = m_gameLayer->find("Tip"))
        m_tip = tip->component<Platform::BVLabel>();
    if (m_tip)
        m_tip->setText("");
    if (m_tipRestore > 0)
        showJokerTip(m_tipRestore);
}

void BVVJoker::onPlaceOrder(const BVPlaceOrder*)
{
    // The field's spots follow the seats' new directions.
    buildField();
}

// ---- The tip

void BVVJoker::showJokerTip(int32_t tip)
{
    if (!m_tip) {
        m_tipRestore = tip;
        return;
    }
    const std::string key = "joker.game.joker_" + std::to_string(tip);
    m_tip->setText(localizable(key, key));
    if (auto s = jokerSounds())
        s->playCardJoker(0.2f, 1.0f);
}

void BVVJoker::hideJokerTip()
{
    eventSign(hideTipEvent, &BVVJoker::onHideTip);
    eventSchedule(std::string(hideTipEvent), 1, kTipHideMs, kTipHideMs);
}

void BVVJoker::onHideTip(const BV::Common::BVEventPtr&)
{
    eventUnsign(hideTipEvent, &BVVJoker::onHideTip);
    if (m_tip)
        m_tip->setText("");
}

// ---- Touches

bool BVVJoker::playTouched(Views::BVVObject* piece)
{
    auto* card = dynamic_cast<Card::BVVCard*>(piece);
    auto model = joker();
    auto* my = model ? model->seatMy() : nullptr;
    if (card && my)
        my->turnWithCard(std::dynamic_pointer_cast<Card::BVMCard>(card->model()));
    return false;
}

bool BVVJoker::onSwipe(Views::BVVObject* piece, int32_t)
{
    return playTouched(piece);
}

bool BVVJoker::onDrag(Views::BVVObject* piece, int32_t, Views::BVVObject*)
{
    return playTouched(piece);
}

bool BVVJoker::onClick(Views::BVVObject* piece)
{
    return playTouched(piece);
}

// ---- Windows

void BVVJoker::showBetMake(BVMJokerPlaceMy* place, int32_t min, int32_t max, int32_t forbidden)
{
    if (auto w = openSeatWindowAs<Modal::BVVJokerBet>(m_modalJokerBetTemplate, place)) {
        w->update(min, max, forbidden);
        showSeatWindow(w, place);
    }
}

void BVVJoker::showTrump(BVMJokerPlaceMy* place)
{
    showSeatWindow(openSeatWindow(m_modalJokerTrumpTemplate, place), place);
}

void BVVJoker::showJoker(BVMJokerPlaceMy* place)
{
    showSeatWindow(openSeatWindow(m_modalJokerJokerTemplate, place), place);
}

void BVVJoker::showJokerAdd(BVMJokerPlaceMy* place)
{
    showSeatWindow(openSeatWindow(m_modalJokerAddTemplate, place), place);
}

// A window still open when the deal or the game ends goes without an answer.
std::vector<std::string> BVVJoker::seatWindows() const
{
    return {Modal::BVVJokerBet::ClassName, Modal::BVVJokerTrump::ClassName, Modal::BVVJokerAdd::ClassName,
            Modal::BVVJokerJoker::ClassName};
}

} // namespace BV::Game::Joker
