/*
 * Builds the Thousand table view and its seats as templates, shows the model's card collections on
 * it and turns taps, swipes and drags on cards into calls on the user's own seat. Node names link
 * the two halves: buildView creates the named spots, and buildTable later looks them up to attach
 * the stock, trump, pile and field views. Input of each kind ends in onCardClick or onCardSwipe,
 * which choose the seat operation by where the card lies and, for a card in the hand, by the
 * stage. The seat opens dialogs through the show methods, which fill a window before showing it.
 */
#include "games/thousand/views/BVVTysacha.h"

#include "game/views/BVVCardBlock.h"
#include "game/views/BVVCardTableParts.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"

#include "games/thousand/BVMTysacha.h"
#include "games/thousand/views/BVVTysachaModals.h"
#include "games/thousand/views/BVVTysachaPlace.h"

#include "game/cards/hands/BVVCardFieldRound.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardDeck.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/cards/views/BVVCardTrump.h"

namespace BV::Game::Tysacha {

namespace Card = Cards::Card;
namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Place::BVMTysachaPlaceMy;

using CardTableParts::spot;

namespace {
constexpr float kActionDelay = 0.01f;

// The shared seat template of `key` with its seat view taken over by the Thousand one and the
// Thousand labels added to its badge.
template <class Seat>
Platform::BVNodePtr buildSeat(const std::string& key)
{
    // buildSeatAs fills n as well as returning the seat view, so without a seat view the plain
    // node still goes back, lacking the Thousand labels.
    Platform::BVNodePtr n;
    auto seat = BVVGameTemplates::buildSeatAs<Seat>(key, &n);
    if (!seat)
        return n;
    // Palka, barrel and attempt side by side above the badge, the tricks of the round below.
    auto badge = n->find("Badge");
    auto counters = (badge ? badge : n)->addChild("Tysacha");
    // The width is exactly three counters of touchMin with the two gaps between them; a fourth
    // counter needs a wider strip.
    Kit::place(counters, {0.5f, 1.0f}, {3.0f * Style::touchMin + 2.0f * Style::gap, Style::touchMin / 2.0f},
               {0.0f, Style::touchMin / 2.0f});
    Kit::row(counters, Style::gap);
    // Returns the label and stores its panel through the pointer, so the seat view holds both and
    // can change the text or the whole panel.
    auto counter = [&](const char* name, Platform::BVNodePtr* panel) {
        auto c = counters->addChild(name);
        c->transform().setSizeDelta({Style::touchMin, Style::touchMin / 2.0f});
        Kit::image(c, Style::Sprite::panel, Style::surface)->setRaycastTarget(false);
        *panel = c;
        auto l = Kit::label(c->addChild("Label"), Style::textSmall);
        Kit::fill(l->node());
        return l;
    };
    seat->m_gamePalka = counter("Palka", &seat->m_gamePalkaPanel);
    seat->m_gameBochka = counter("Bochka", &seat->m_gameBochkaPanel);
    seat->m_roundBochka = counter("RoundBochka", &seat->m_roundBochkaPanel);
    // The spot of the trump indicator of a marriage this seat declared.
    auto trump = (badge ? badge : n)->addChild("trump1");
    Kit::place(trump, {1.0f, 1.0f}, {Style::touchMin / 2.0f, Style::touchMin / 2.0f});
    auto tricks = (badge ? badge : n)->addChild("Vzatka");
    Kit::place(tricks, {0.5f, 0.0f}, {Style::touchMin, Style::touchMin / 2.0f}, {0.0f, -Style::touchMin / 2.0f});
    seat->m_roundVzatka = Kit::label(tricks, Style::textSmall);
    return n;
}

Platform::BVTemplatePtr seatTemplate(const std::string& key)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    // One template per seat key, found again by this name, so later calls reuse the first one.
    const std::string name = "BVVTysachaSeat_" + key;
    if (auto t = lib.get(name))
        return t;
    // Only "MY" gets the view of the user's own seat. The lambdas copy key, because the builder
    // may run after this reference has gone.
    if (key == "MY")
        return lib.add(name, [key] { return buildSeat<Place::BVVTysachaPlaceMy>(key); });
    return lib.add(name, [key] { return buildSeat<Place::BVVTysachaPlace>(key); });
}

constexpr Platform::BVVector2 kCard{72.0f, 100.0f};
constexpr Platform::BVVector2 kSuit{48.0f, 48.0f};
constexpr Platform::BVVector2 kField{3.0f * kCard.x + 2.0f * Style::gap, 2.0f * kCard.y};
constexpr Platform::BVVector2 kGolden{Style::contentWidth / 2.0f, Style::buttonHeight};
// Room for ten overlapping cards: ten steps of 0.6 of a card (432) plus one whole card (72) give
// 504 by 100.
constexpr Platform::BVVector2 kHand{10.0f * kCard.x * 0.6f + kCard.x, kCard.y};

using Spot = CardTableParts::BlockSpot;
// The middle block sideways: the field between the stock (the trump above it) and the pile, the
// golden panel over them.
constexpr float kBlockWidth = Style::contentWidth;
constexpr float kBlockHeight = kField.y + Style::gap + kGolden.y;
// The anchor places a spot upright, the last pair inside the sideways block. There the stock
// starts at (200 - 100) / 2 - 24 = 26 and ends at 126, and the trump takes 152 to 200, so 26 stays
// free between them. Trump and Suit share one place on purpose of the layout: both are handed to
// the same trump view.
const Spot kSpots[] = {
    {"Field", {0.5f, 0.6f}, kField, {(kBlockWidth - kField.x) / 2.0f, 0.0f}},
    {"Deck", {0.15f, 0.5f}, kCard, {0.0f, (kField.y - kCard.y) / 2.0f - kSuit.y / 2.0f}},
    {"Trash", {0.85f, 0.5f}, kCard, {kBlockWidth - kCard.x, (kField.y - kCard.y) / 2.0f}},
    {"Trump", {0.15f, 0.8f}, kSuit, {(kCard.x - kSuit.x) / 2.0f, kField.y - kSuit.y}},
    {"Suit", {0.15f, 0.8f}, kSuit, {(kCard.x - kSuit.x) / 2.0f, kField.y - kSuit.y}},
    {"ZolotoyPanel", {0.5f, 0.8f}, kGolden, {(kBlockWidth - kGolden.x) / 2.0f, kField.y + Style::gap}},
};

// The card places: upright as fractions of the layer, my hand over my seat no wider than the
// felt (on a short one the stock, the trick in a row and the pile under the others' fans);
// held sideways my hand along the bottom beside my seat and the rest a block over it.
void placeSpots(const Platform::BVNodePtr& layer, const BVVGameTemplates::Shape& shape)
{
    if (shape.wide)
        CardTableParts::placeSideways(layer, kSpots, shape,
                                      {.block = {kBlockWidth, kBlockHeight}, .hand = kCard.y, .underCorner = true});
    else {
        // The fraction 0.24 equals the anchor height of "Player 0 Field" in buildView; change the
        // two together.
        CardTableParts::placeUpright(layer, kSpots, shape, kHand, 0.24f);
        static constexpr const char* kOnDeck[] = {"Trump", "Suit"};
        CardTableParts::trickRowUnderFans(layer, shape, kCard, kOnDeck);
    }
}

Platform::BVNodePtr buildView()
{
    Platform::BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVTysacha>(BVVTysacha::templateName, &n);
    // Emptied first, so that the list holds nothing but the Thousand seat templates added below.
    view->placeViewTemplates.clear();
    for (const char* key : {"MY", "DC", "DL", "DR", "L", "R", "UL", "UC", "UR"})
        view->placeViewTemplates.push_back(seatTemplate(key));
    view->betMakeTemplate = Modal::BVVTysachaModalTemplates::betMake();
    view->betChangeTemplate = Modal::BVVTysachaModalTemplates::betChange();
    view->passTemplate = Modal::BVVTysachaModalTemplates::pass();
    view->redealTemplate = Modal::BVVTysachaModalTemplates::redeal();
    if (auto layer = view->m_gameLayer) {
        // These names are what buildTable passes to the card views, so renaming a spot means
        // renaming it there too.
        for (const auto& s : kSpots)
            spot(layer, s.name, s.anchor, s.size);
        spot(layer, "Player 0 Field", {0.5f, 0.24f}, kHand);
        BVVGameTemplates::addCardSpots(layer, {"Field", "Deck", "Trash", "Player 0 Field"}, kCard.x, kCard.y);
        CardTableParts::frontSpots(layer->find("Field"), kCard);
        auto golden = layer->find("ZolotoyPanel");
        Kit::image(golden, Style::Sprite::panel, Style::gold)->setRaycastTarget(false);
        // Hidden until showGolden turns it on for a golden round.
        golden->setActive(false);
        // Upright the layer keeps the height my hand over my seat, the field over it and the
        // golden panel need; held sideways my hand and the rest take the felt's free part.
        const float tallNeeds = 500.0f + 2.0f * BVVGameTemplates::seatSize().y + Style::padding;
        BVVGameTemplates::placeWhenShort(n, tallNeeds, placeSpots);
    }
    return n;
}
} // namespace

Platform::BVTemplatePtr BVVTysacha::registerTemplate()
{
    // The shared and dialog templates are registered before the lookup, since buildView draws on
    // both.
    BVVGameTemplates::registerAll();
    Modal::BVVTysachaModalTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildView);
}

// ---- Hooks

void BVVTysacha::onSetModel(const BVMGamePtr& model)
{
    BVVGame::onSetModel(model);
    // A model of another type gives null here, and the methods that need the Thousand model then
    // do nothing.
    m_tysacha = std::dynamic_pointer_cast<BVMTysacha>(model);
}

void BVVTysacha::dropTable()
{
    CardTableParts::drop(m_field, m_deck, m_trash, m_trump);
}

void BVVTysacha::onDestroy()
{
    // The card views and the panel are let go before the base tears down the view.
    dropTable();
    m_zolotoyPanel.reset();
    BVVGame::onDestroy();
}

void BVVTysacha::onOptionChange()
{
    for (const auto& [id, seat] : m_places)
        if (auto v = std::dynamic_pointer_cast<IBVVTysachaPlace>(seat))
            v->updateTysacha();
}

void BVVTysacha::onEnterAsCreator()
{
    m_zolotoyPanel.reset();
}

// The stock, trump and pile views over the model's collections, made anew on each entry.
void BVVTysacha::buildTable()
{
    auto model = tysacha();
    if (!model || !m_gameLayer)
        return;
    // Has to come first: a collection that still has a view is skipped below and would get no new
    // one.
    dropTable();
    buildField();
    if (model->m_deck && !model->m_deck->view())
        m_deck = Card::BVVCardDeck::deck(model->m_deck, m_gameLayer, "Deck");
    if (model->m_trump && !model->m_trump->view())
        m_trump = Card::BVVCardTrump::trump(model->m_trump, m_gameLayer, "Trump", "Suit", false, true, false);
    if (model->m_trash && !model->m_trash->view())
        m_trash = Card::BVVCardTrash::trash(model->m_trash, m_gameLayer, "Trash", true);
    m_zolotoyPanel = m_gameLayer->find("ZolotoyPanel");
    // On entry in the middle of a round the panel is set from the model here, without waiting for
    // onRoundBegin.
    showGolden(isRoundRun() && model->m_goldenKon);
}

void BVVTysacha::buildField()
{
    auto model = tysacha();
    if (!model || !m_gameLayer || !model->m_field)
        return;
    // Dropped here as well, because onPlaceOrder calls this method alone and leaves the stock,
    // trump and pile as they are.
    CardTableParts::drop(m_field);
    if (!model->m_field->view())
        m_field = Card::BVVCardFieldRound::field(model->m_field, m_gameLayer, "Field", 1);
}

void BVVTysacha::onPlaceOrder(const BVPlaceOrder*)
{
    // The field's spots follow the seats' new directions.
    buildField();
}

void BVVTysacha::showGolden(bool on)
{
    if (m_zolotoyPanel)
        m_zolotoyPanel->setActive(on);
}

void BVVTysacha::onGameEnd(const BVMGameResultPtr&)
{
    showGolden(false);
}

void BVVTysacha::onRoundEnd(const BVMGameRoundResultPtr&)
{
    showGolden(false);
}

void BVVTysacha::onRoundBegin(bool begin)
{
    auto model = tysacha();
    // Called with begin false, this hides the panel even in a golden round.
    showGolden(begin && model && model->m_goldenKon);
}

// ---- Card actions

bool BVVTysacha::onCardClick(const Card::BVMCardPtr& card)
{
    auto model = tysacha();
    auto* my = model ? model->seatMy() : nullptr;
    auto where = card ? card->location() : nullptr;
    if (!my || !where)
        return false;
    auto field = model->m_field;
    // Two cards are sent together, and only once the field holds at least two; with one card
    // there, nothing happens.
    auto giveIfTwo = [&] {
        if (field->cardCountNoGap() > 1)
            my->giveCards(kActionDelay, field->cardsUseCount(2), true);
    };
    if (where == my->m_hand) {
        if (model->m_stage == BVMTysacha::stageKon) {
            my->hitCard(kActionDelay, card, true);
        } else if (model->m_stage == BVMTysacha::stagePrikup) {
            // forvCard takes no send flag, so laying out a card is not yet the answer. The count
            // is taken after it: the tap that brings the field to two cards also gives them away.
            my->forvCard(kActionDelay, card);
            giveIfTwo();
        }
    } else if (where == field) {
        // No stage is tested for a tap on the field; the seat itself ignores giveCards in the
        // wrong stage.
        giveIfTwo();
    }
    return false;
}

bool BVVTysacha::onCardSwipe(const Card::BVMCardPtr& card, int32_t direction)
{
    auto model = tysacha();
    auto* my = model ? model->seatMy() : nullptr;
    if (!my || !card)
        return false;
    if (direction == BVVSwipeDown) {
        // Swiping down takes back a card laid on the field; on a card anywhere else it does
        // nothing.
        if (card->location() == model->m_field)
            my->backCard(kActionDelay, card);
        return false;
    }
    if (direction == BVVSwipeUp)
        return onCardClick(card);
    return false;
}

bool BVVTysacha::onClick(BVVActiveObject* object)
{
    // If the piece's model is not a card, the cast gives null and onCardClick returns early. The
    // base handler runs in either case.
    if (auto* view = dynamic_cast<Card::BVVCard*>(object))
        onCardClick(std::dynamic_pointer_cast<Card::BVMCard>(view->model()));
    return BVVGame::onClick(object);
}

bool BVVTysacha::onSwipe(BVVActiveObject* object, int32_t direction)
{
    if (auto* view = dynamic_cast<Card::BVVCard*>(object))
        onCardSwipe(std::dynamic_pointer_cast<Card::BVMCard>(view->model()), direction);
    return BVVGame::onSwipe(object, direction);
}

bool BVVTysacha::onClick(Views::BVVObject* piece)
{
    if (auto* view = dynamic_cast<Card::BVVCard*>(piece))
        onCardClick(std::dynamic_pointer_cast<Card::BVMCard>(view->model()));
    return false;
}

bool BVVTysacha::onSwipe(Views::BVVObject* piece, int32_t direction)
{
    if (auto* view = dynamic_cast<Card::BVVCard*>(piece))
        onCardSwipe(std::dynamic_pointer_cast<Card::BVMCard>(view->model()), direction);
    return false;
}

// A card dragged out of the hand is laid as a tap lays it.
bool BVVTysacha::onDrag(Views::BVVObject* piece, int32_t, Views::BVVObject*)
{
    return onClick(piece);
}

// ---- Dialogs

void BVVTysacha::showBetMake(BVMTysachaPlaceMy* place, int32_t betMin, int32_t betMax, int32_t betStep)
{
    if (auto d = openSeatWindowAs<Modal::BVVTysachaBet>(betMakeTemplate, place)) {
        // The dialog takes the step first, then the limits, unlike this method's own parameters.
        // The range is set before the window is shown.
        d->update(betStep, betMin, betMax);
        showSeatWindow(d, place);
    }
}

void BVVTysacha::showBetChange(BVMTysachaPlaceMy* place, int32_t betMin, int32_t betMax, int32_t betStep)
{
    if (auto d = openSeatWindowAs<Modal::BVVTysachaBet>(betChangeTemplate, place)) {
        d->update(betStep, betMin, betMax);
        showSeatWindow(d, place);
    }
}

void BVVTysacha::showPass(BVMTysachaPlaceMy* place)
{
    showSeatWindow(openSeatWindow(passTemplate, place), place);
}

void BVVTysacha::showRedeal(BVMTysachaPlaceMy* place)
{
    showSeatWindow(openSeatWindow(redealTemplate, place), place);
}

// A dialog still open when the round ends goes without an answer.
std::vector<std::string> BVVTysacha::seatWindows() const
{
    // Three names cover four dialogs, as making and changing a bet both use BVVTysachaBet.
    return {Modal::BVVTysachaBet::ClassName, Modal::BVVTysachaRedeal::ClassName, Modal::BVVTysachaPass::ClassName};
}

} // namespace BV::Game::Tysacha
