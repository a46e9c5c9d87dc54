/*
 * Builds the Debertz table view: it lays out the card spots, puts card views over the model's
 * collections, opens the bid and exchange dialogs and fills the combination badge.
 * registerTemplate supplies buildView, which makes the named spots that buildField and buildTable
 * later attach to, so the spot names must agree in both places. Taps and swipes on a card meet in
 * onCardTouch, which hands a card of the user's own hand to the seat model's turnWithCard. In the
 * other direction, the seat model calls the show methods when an offer arrives.
 */
#include "games/debertz/views/BVVDebertz.h"
#include "games/debertz/views/BVVDebertzPlace.h"

#include "game/views/BVVCardBlock.h"
#include "game/views/BVVCardTableParts.h"
#include "game/views/BVVGameTemplates.h"
#include "core/BVCommon.h"
#include "ui/style/BVVKit.h"

#include "games/debertz/BVMDebertz.h"
#include "games/debertz/views/BVVDebertzModals.h"

#include "game/cards/hands/BVVCardField.h"
#include "game/cards/hands/BVVCardFieldRound.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardDeck.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/cards/views/BVVCardTrump.h"

#include <algorithm>

namespace BV::Game::Debertz {

namespace Card = Cards::Card;
namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Place::BVMDebertzPlaceMy;

using CardTableParts::spot;

namespace {

constexpr Platform::BVVector2 kCard{72.0f, 100.0f};
constexpr Platform::BVVector2 kSuit{48.0f, 48.0f};
// Room for three cards side by side with a gap between neighbours.
constexpr Platform::BVVector2 kField{3.0f * kCard.x + 2.0f * Style::gap, kCard.y};
constexpr Platform::BVVector2 kHand{Style::contentWidth, kCard.y};

using Spot = CardTableParts::BlockSpot;
// The middle block sideways: the stock (the trump on it, its suit above), the open card, the
// field and the pile in a row.
constexpr float kStep = kCard.x + Style::gap;
// Three steps hold the stock, the open card and the pile. With gap g, the field starts at 144 + 2g
// and ends at 360 + 4g, and the pile starts at 360 + 5g, so one gap separates them too.
constexpr float kBlockWidth = 3.0f * kStep + kField.x;
constexpr float kBlockHeight = kCard.y + Style::gap + kSuit.y;
// Each row gives a name, the upright anchor as a fraction of the layer, the size, and the offset
// inside the sideways block. Deck and Trump3 share one place, as do Trump2 and Suit. The suit
// spots are shifted by (72 - 48) / 2 = 12 to sit centred over the stock.
const Spot kSpots[] = {
    {"Field", {0.5f, 0.5f}, kField, {2.0f * kStep, 0.0f}},
    {"Fres", {0.3f, 0.5f}, kCard, {kStep, 0.0f}},
    {"Deck", {0.15f, 0.5f}, kCard, {0.0f, 0.0f}},
    {"Trump3", {0.15f, 0.5f}, kCard, {0.0f, 0.0f}},
    {"Trump2", {0.15f, 0.75f}, kSuit, {(kCard.x - kSuit.x) / 2.0f, kCard.y + Style::gap}},
    {"Suit", {0.15f, 0.75f}, kSuit, {(kCard.x - kSuit.x) / 2.0f, kCard.y + Style::gap}},
    {"Trash", {0.85f, 0.5f}, kCard, {kBlockWidth - kCard.x, 0.0f}},
};

// The card places. Upright: as fractions of the layer. Held sideways: my hand along the bottom
// beside my seat at its full size, and the rest a block over it, smaller only where the felt's
// free part is narrower or shorter than the block.
void placeSpots(const Platform::BVNodePtr& layer, const BVVGameTemplates::Shape& shape)
{
    if (!shape.wide)
        CardTableParts::placeUpright(layer, kSpots, shape, kHand, 0.15f);
    else
        CardTableParts::placeSideways(layer, kSpots, shape,
                                      {.block = {kBlockWidth, kBlockHeight}, .hand = kCard.y, .underCorner = true});
}

Platform::BVNodePtr buildView()
{
    Platform::BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVDebertz>(BVVDebertz::templateName, &n);
    // Emptied first so that the list holds just the Debertz seats, whatever the common builder put
    // there.
    view->placeViewTemplates.clear();
    for (const char* key : {"MY", "DC", "DL", "DR", "L", "R", "UL", "UC", "UR"})
        view->placeViewTemplates.push_back(Place::debertzSeatTemplate(key));
    view->betTemplate = Modal::BVVDebertzModalTemplates::bet();
    view->betPassTemplate = Modal::BVVDebertzModalTemplates::betPass();
    view->replaceTemplate = Modal::BVVDebertzModalTemplates::replace();
    if (auto layer = view->m_gameLayer) {
        // The spots have to exist before the lines below, which look them up by name.
        for (const auto& s : kSpots)
            spot(layer, s.name, s.anchor, s.size);
        spot(layer, "Player 0 Field", {0.5f, 0.15f}, kHand);
        BVVGameTemplates::addCardSpots(layer, {"Field", "Fres", "Deck", "Trump3", "Trash", "Player 0 Field"}, kCard.x,
                                       kCard.y);
        // The round's field lays each seat's card on the spot in front of it.
        CardTableParts::frontSpots(layer->find("Field"), kCard);
        // Upright the layer keeps the height my hand over my seat, the field over it and the
        // trump need; held sideways my hand and the rest take the felt's free part.
        const float tallNeeds = 500.0f + 2.0f * BVVGameTemplates::seatSize().y + Style::padding;
        BVVGameTemplates::placeWhenShort(n, tallNeeds, placeSpots);
    }
    return n;
}
} // namespace

// Can be called repeatedly: a template already in the library is returned and not added a second
// time.
Platform::BVTemplatePtr BVVDebertz::registerTemplate()
{
    BVVGameTemplates::registerAll();
    Modal::BVVDebertzModalTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildView);
}

// ---- Hooks

void BVVDebertz::onSetModel(const BVMGamePtr& model)
{
    BVVGame::onSetModel(model);
    // The cast gives null for a model of another game; buildField, buildTable and onCardTouch each
    // test for that.
    m_debertz = std::dynamic_pointer_cast<BVMDebertz>(model);
}

void BVVDebertz::dropTable()
{
    CardTableParts::drop(m_field, m_fres, m_deck, m_trash, m_trumpCard, m_trumpSuit);
}

void BVVDebertz::onDestroy()
{
    // The card views hang on the game layer, so they go before the base class takes its own parts
    // down.
    dropTable();
    BVVGame::onDestroy();
}

void BVVDebertz::onOptionChange()
{
    // Seat views that do not implement the Debertz interface are skipped.
    for (const auto& [id, seat] : m_places)
        if (auto v = std::dynamic_pointer_cast<IBVVDebertzPlace>(seat))
            v->updateDebertz();
}

void BVVDebertz::buildField()
{
    auto model = debertz();
    // The old field view goes even when no new one can be made, so it never outlasts its model.
    CardTableParts::drop(m_field);
    if (model && model->m_field && m_gameLayer)
        m_field = Card::BVVCardFieldRound::field(model->m_field, m_gameLayer, "Field", 1);
}

void BVVDebertz::onPlaceOrder(const BVPlaceOrder*)
{
    // The round field lays cards in front of the seats, so a new seat order requires rebuilding
    // it; the other card views do not depend on the order and stay.
    buildField();
}

// The card views over the model's collections, made anew on each entry.
void BVVDebertz::buildTable()
{
    auto model = debertz();
    // Returns before anything is dropped, so without a model or a layer the present views remain.
    if (!model || !m_gameLayer)
        return;
    // The old views go first; otherwise a second entry would leave two views over the same
    // collection.
    dropTable();
    buildField();
    if (model->m_fres)
        m_fres = Card::BVVCardField::field(model->m_fres, m_gameLayer, "Fres", 1);
    if (model->m_deck)
        m_deck = Card::BVVCardDeck::deck(model->m_deck, m_gameLayer, "Deck");
    // The trump card and the trump suit are separate models with a view each: the card lies on the
    // stock, and the suit sits above it. Either may be missing, and only the views of existing
    // models are made.
    if (model->m_trumpCard) {
        m_trumpCard = Card::BVVCardTrump::trump(model->m_trumpCard, m_gameLayer, "Trump3", "Suit", true, false, false);
        if (m_trumpCard && m_trumpCard->node())
            m_trumpCard->node()->setName("Trump Card");
    }
    if (model->m_trumpSuit) {
        m_trumpSuit = Card::BVVCardTrump::trump(model->m_trumpSuit, m_gameLayer, "Trump2", "Suit", false, true, false);
        if (m_trumpSuit && m_trumpSuit->node())
            m_trumpSuit->node()->setName("Trump Suit");
    }
    if (model->m_trash)
        m_trash = Card::BVVCardTrash::trash(model->m_trash, m_gameLayer, "Trash", true);
}

// ---- Touches

bool BVVDebertz::onCardTouch(const Card::BVMCardPtr& card)
{
    auto model = debertz();
    auto* my = model ? model->seatMy() : nullptr;
    // Only a card lying in the user's own hand counts. Touches on the field, the stock or the pile
    // end here, as do those made when the user has no seat.
    if (!my || !card || card->location() != my->m_hand)
        return false;
    my->turnWithCard(card);
    // The result is false whether or not the card was played, and the click and swipe handlers do
    // not use it.
    return false;
}

bool BVVDebertz::onClick(BVVActiveObject* object)
{
    // The cast picks out card views; for any other object only the base handling runs. A played
    // card is passed on to the base as well.
    if (auto* view = dynamic_cast<Card::BVVCard*>(object))
        onCardTouch(std::dynamic_pointer_cast<Card::BVMCard>(view->model()));
    return BVVGame::onClick(object);
}

bool BVVDebertz::onClick(Views::BVVObject* piece)
{
    if (auto* view = dynamic_cast<Card::BVVCard*>(piece))
        onCardTouch(std::dynamic_pointer_cast<Card::BVMCard>(view->model()));
    return false;
}

bool BVVDebertz::onSwipe(Views::BVVObject* piece, int32_t)
{
    // The direction is ignored: swiping a card does the same as tapping it.
    return onClick(piece);
}

bool BVVDebertz::onSwipe(BVVActiveObject* object, int32_t direction)
{
    if (auto* view = dynamic_cast<Card::BVVCard*>(object))
        onCardTouch(std::dynamic_pointer_cast<Card::BVMCard>(view->model()));
    return BVVGame::onSwipe(object, direction);
}

// ---- Dialogs

void BVVDebertz::showBetMake(BVMDebertzPlaceMy* place, int32_t s1, int32_t s2, int32_t s3)
{
    if (auto d = openSeatWindowAs<Modal::BVVDebertzBet>(betTemplate, place)) {
        // The suits are filled in before the window is shown. If no window of this type could be
        // opened, nothing happens.
        d->update(s1, s2, s3);
        showSeatWindow(d, place);
    }
}

void BVVDebertz::showBetPass(BVMDebertzPlaceMy* place, int32_t s1, int32_t s2, int32_t s3)
{
    // Uses the same dialog class as showBetMake; only the template differs.
    if (auto d = openSeatWindowAs<Modal::BVVDebertzBet>(betPassTemplate, place)) {
        d->update(s1, s2, s3);
        showSeatWindow(d, place);
    }
}

void BVVDebertz::showReplace(BVMDebertzPlaceMy* place)
{
    showSeatWindow(openSeatWindow(replaceTemplate, place), place);
}

// A dialog still open when the round ends goes without an answer.
std::vector<std::string> BVVDebertz::seatWindows() const
{
    // Two names cover three dialogs, because both bid dialogs are of the class BVVDebertzBet.
    return {Modal::BVVDebertzBet::ClassName, Modal::BVVDebertzReplace::ClassName};
}

// ---- The combination badge

void BVVDebertzBella::signs(int32_t shown)
{
    // `shown` is the number of cards in the combination, and only the matching sign stays lit; a
    // value outside 2 to 4 hides them all.
    if (m_sign2)
        m_sign2->setActive(shown == 2);
    if (m_sign3)
        m_sign3->setActive(shown == 3);
    if (m_sign4)
        m_sign4->setActive(shown == 4);
}

void BVVDebertzBella::suits(int32_t shown)
{
    // The array order fixes the suit numbers: 1 spade, 2 club, 3 diamond, 4 heart. Passing 0
    // matches none and hides every icon.
    const Platform::BVNodePtr icons[] = {m_suitSpade, m_suitClub, m_suitDiamond, m_suitHeart};
    for (int32_t s = 1; s <= 4; ++s)
        if (icons[s - 1])
            icons[s - 1]->setActive(s == shown);
}

namespace {
void labelShow(const std::shared_ptr<Platform::BVLabel>& l, bool on, const char* text = nullptr)
{
    if (!l)
        return;
    if (auto n = l->node())
        n->setActive(on);
    // Without a text the label keeps its old one, so a caller that shows a label this way has to
    // set the text itself.
    if (text)
        l->setText(text);
}
} // namespace

void BVVDebertzBella::makeBella()
{
    signs(2);
    labelShow(m_left, true, "K");
    labelShow(m_right, true, "Q");
    suits(0);
}

// The form for a sequence whose cards are not known: question marks on both sides and no suit. The
// overload with a card shows the rank and suit instead.
void BVVDebertzBella::makeTerz()
{
    signs(3);
    labelShow(m_left, true, "?");
    labelShow(m_right, true, "?");
    suits(0);
}

void BVVDebertzBella::makeBerz()
{
    signs(4);
    labelShow(m_left, true, "?");
    labelShow(m_right, true, "?");
    suits(0);
}

void BVVDebertzBella::makeTerz(const std::string& card)
{
    signs(3);
    // Only the right label is used here, because set() writes the rank of the sequence's last card
    // there.
    labelShow(m_left, false);
    labelShow(m_right, true);
    suits(0);
    set(BV::Common::BVCommon::stringToInt(card));
}

void BVVDebertzBella::makeBerz(const std::string& card)
{
    signs(4);
    labelShow(m_left, false);
    labelShow(m_right, true);
    suits(0);
    set(BV::Common::BVCommon::stringToInt(card));
}

// Card ids count from 1, thirteen to a suit, starting at the two. Id 13 gives suit 1 and 12 + 2 =
// 14, the ace; id 14 starts suit 2 with a two; id 25 gives 24 / 13 + 1 = 2, a club, and 24 % 13 +
// 2 = 13, the king.
void BVVDebertzBella::set(int32_t value)
{
    suits((value - 1) / 13 + 1);
    const int32_t r = (value - 1) % 13 + 2;
    std::string rank;
    switch (r) {
    case 11: rank = "J"; break;
    case 12: rank = "Q"; break;
    case 13: rank = "K"; break;
    case 14: rank = "A"; break;
    // Ranks 2 to 10 are written as their own number.
    default: rank = std::to_string(r); break;
    }
    if (m_right)
        m_right->setText(rank);
}

void BVVDebertzBella::splash()
{
    ++m_splashes;
}

} // namespace BV::Game::Debertz
