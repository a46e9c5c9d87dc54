/*
 * Shows the Durak table and turns touches on my cards into moves of the model. buildPlaces makes
 * the views of the model's card collections once, on entering as a player, at a game's begin or on
 * a loaded state, and m_durak then marks them as built. A chosen card gets marker cards in the
 * field's own list, where the index is the place; restoreField takes them out again. A swipe,
 * click or drag moves the card on screen and calls the model's turn, and the model's news comes
 * back through updateDurak. During a take the field's cards swing until takeFinish.
 */
#include "games/durak/BVVDurak.h"
#include "games/durak/BVVDurakPlace.h"

#include "platform/device/BVPlatform.h"
#include "platform/scene/BVGraphics.h"

#include "game/cards/hands/BVVCardField.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardDeck.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/cards/views/BVVCardTrump.h"
#include "game/cards/views/BVVPieceParts.h"
#include "games/durak/BVMDurak.h"
#include "games/durak/BVMDurakConvention.h"

#include <algorithm>

namespace BV::Game::Durak {

namespace Card = Cards::Card;

namespace {
constexpr int64_t kTakeDelayMs = 1000;
constexpr float kSwing = 5.0f;
constexpr float kSwingTime = 0.15f;
constexpr float kPlayTime = 0.35f;

void showNode(const Platform::BVNodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}

// Pointer platforms touch markers to choose a place; touch screens drop a card on them.
bool clickPlay()
{
    // With no platform object the answer is false, as on a touch screen.
    auto platform = Platform::BVPlatform::current();
    return platform && platform->pointerInput();
}
} // namespace

std::shared_ptr<BVMDurak> BVVDurak::durak() const
{
    // m_durak is empty until buildPlaces has run, so earlier callers, such as onEnterAsPlayer, get
    // the model from the framework instead.
    if (auto m = m_durak.lock())
        return m;
    return std::dynamic_pointer_cast<BVMDurak>(model());
}

Card::BVVCardHandActive* BVVDurak::myHand() const
{
    // Null when my seat is not a BVVDurakPlaceMy, so callers must test the result. The seat keeps
    // the hand; the pointer is only borrowed.
    auto* my = dynamic_cast<BVVDurakPlaceMy*>(placeMy());
    return my ? my->m_hand.get() : nullptr;
}

// Touches deliver a raw pointer, while the field's list needs the shared one. It is found through
// my hand, so this must be called before the card is erased from there; a card not in my hand
// gives null.
std::shared_ptr<Card::BVVCard> BVVDurak::ownCard(Card::BVVCard* card) const
{
    if (auto* hand = myHand())
        for (auto& w : hand->pieces())
            if (auto v = w.lock(); v && v.get() == card)
                return v;
    return nullptr;
}

std::string BVVDurak::stockCount() const
{
    auto m = m_durak.lock();
    if (!m)
        return "";
    const auto& t = m->table();
    // The trump card lies outside m_deck and counts as one more until m_empty is set: 11 cards in
    // m_deck with m_empty false read "12".
    return std::to_string(static_cast<int32_t>(t.m_deck.size()) + (t.m_empty ? 0 : 1));
}

void BVVDurak::setCount()
{
    if (m_cardCount)
        m_cardCount->setText(stockCount());
}

// ---- The card places

void BVVDurak::buildPlaces(bool recovery)
{
    // A live m_durak means the views exist, which lets several callbacks call this in any order.
    if (m_durak.lock() || !m_gameLayer)
        return;
    auto m = std::dynamic_pointer_cast<BVMDurak>(model());
    if (!m)
        return;
    // Must be set before the count below, since stockCount reads m_durak and gives an empty text
    // without it.
    m_durak = m;
    // A new game shows the trump card at once; a loaded state shows it only while the stock is not
    // used up.
    const bool showCard = !recovery || !m->isEmpty();
    // Here and below, a collection that already has a view is not given a second one.
    if (m->trump() && !m->trump()->view())
        m_trump = Card::BVVCardTrump::trump(m->trump(), m_gameLayer, "Trump", "Suit", showCard, true, false);
    if (m->deck() && !m->deck()->view())
        m_deck = Card::BVVCardDeck::deck(m->deck(), m_gameLayer, "Deck");
    if (m->trash() && !m->trash()->view())
        m_trash = Card::BVVCardTrash::trash(m->trash(), m_gameLayer, "Trash", true);
    if (m->field() && !m->field()->view())
        m_field = Card::BVVCardField::field(m->field(), m_gameLayer, "Field", 1);
    if (auto n = m_gameLayer->find("CardCount"))
        m_cardCount = n->component<Platform::BVLabel>();
    // A new game starts with a blank count, which the first updateDurak fills in.
    if (m_cardCount)
        m_cardCount->setText(recovery ? stockCount() : "");
}

void BVVDurak::onEnterAsPlayer()
{
    const bool team = durak() && durak()->table().m_team;
    if (auto n = m_gameLayer) {
        showNode(n->find("Back22W"), false);
        showNode(n->find("Back22P"), team);
    }
    buildPlaces(false);
}

// Unlike a player's entry this builds no places; for a watcher that happens at the game's begin or
// with a loaded state.
void BVVDurak::onEnterAsWatcher()
{
    const bool team = durak() && durak()->table().m_team;
    if (auto n = m_gameLayer) {
        showNode(n->find("Back22P"), false);
        showNode(n->find("Back22W"), team);
    }
}

void BVVDurak::onGameBegin(bool) { buildPlaces(false); }

void BVVDurak::onGameEnd(const BVMGameResultPtr&) { clear(); }

// Only the cards go. The views and m_durak stay, so the next game with the same model uses them
// again.
void BVVDurak::onClear()
{
    if (m_deck)
        m_deck->clean();
    if (m_field)
        m_field->clean();
    if (m_trash)
        m_trash->clean();
    if (m_cardCount)
        m_cardCount->setText("");
}

void BVVDurak::onDestroy()
{
    m_durak.reset();
    m_isTakesStarted = false;
    // The delayed take event must go before the views do, or it could still fire on a table being
    // taken down.
    eventUnsign(takeEvent, &BVVDurak::onTakeStart);
    eventUnschedule(takeEvent);
    auto drop = [](auto& view) {
        if (view) {
            view->destroy();
            view.reset();
        }
    };
    drop(m_field);
    drop(m_deck);
    drop(m_trash);
    drop(m_trump);
    m_cardCount.reset();
    BVVGame::onDestroy();
}

void BVVDurak::onLoadRecoverData(const BVDataPtr& data, bool immediate)
{
    if (m_durak.lock()) {
        if (auto m = durak(); m && m_trump) {
            m_trump->update(!m->isEmpty());
        }
        setCount();
        if (m_field) {
            // Holds for this one restore only; it is set back so that later moves are animated
            // again.
            m_field->m_immediate = immediate;
            m_field->restore();
            m_field->m_immediate = false;
        }
        // The seats heard the state before the model laid its cards out again into new
        // hands: their hand views take those cards now.
        for (const auto& [id, seat] : m_places)
            if (seat)
                seat->loadRecoverData(data, immediate);
        updateDurak(-1);
    } else {
        buildPlaces(true);
    }
    // A state loaded in the middle of a take starts the wobble; takeStart does nothing if one is
    // already running.
    if (auto m = durak(); m && m->takes() == 1)
        takeStart();
}

// ---- The model's news

void BVVDurak::updateDurak(int32_t showstart)
{
    // Before the places are built there is nothing to refresh; buildPlaces reads the model's state
    // itself.
    if (!m_durak.lock())
        return;
    setCount();
    if (auto* my = dynamic_cast<BVVDurakPlaceMy*>(placeMy()))
        my->updateDurak();
    remarkSelected();
    for (const auto& [id, seat] : m_places) {
        if (auto my = std::dynamic_pointer_cast<BVVDurakPlaceMy>(seat))
            my->showstart(showstart);
        else if (auto other = std::dynamic_pointer_cast<BVVDurakPlace>(seat))
            other->showstart(showstart);
    }
}

// ---- My hand's touches

// A move at the table while a card of mine is selected by a pointer lays the field out again:
// the marks of the card's places go with the old layout and its places may have changed, so a
// person would see a selected card with no mark to click. Its marks are laid anew.
void BVVDurak::remarkSelected()
{
    // Only the click hand keeps a selected card; for any other hand the cast gives null and
    // nothing is done.
    auto* hand = dynamic_cast<Card::BVVCardHandActiveClick*>(myHand());
    auto m = durak();
    if (!hand || !m || !hand->m_selectedCard)
        return;
    auto card = hand->m_selectedCard;
    const int32_t id = card->model() ? card->model()->id() : 0;
    const auto& avail = m->getAvail();
    auto it = avail.find(id);
    const size_t places = it == avail.end() ? 0 : it->second.size();
    // A mark whose node is gone went with an old layout. The marks are kept only if all are live
    // and as many as the places: two live marks with one place left are laid anew.
    const bool live = std::all_of(hand->m_availCards.begin(), hand->m_availCards.end(),
                                  [](const auto& mark) { return mark && mark->node(); });
    // No marks at all: the selection is being let go (or never had a place).
    if (hand->m_availCards.empty() || (live && hand->m_availCards.size() == places))
        return;
    logMsg("the marks of selected card " + std::to_string(id) + " laid anew for " + std::to_string(places) + " places");
    if (places == 0) {
        hand->deselect();
        return;
    }
    // setAvailablePlaces appends to this list, so the old marks must leave first; otherwise their
    // number would never match the places again and each update would lay them anew.
    hand->m_availCards.clear();
    restoreField();
    hand->m_willSwipe = setAvailablePlaces(id);
}

// The field can lay its cards out again with no news of the model (an animation's end, a
// restore), and the marks of a selected card go with the old layout; the model's news lays
// them anew, but none may come while the person is to move.
void BVVDurak::sceneUpdate()
{
    BVVGame::sceneUpdate();
    auto* hand = dynamic_cast<Card::BVVCardHandActiveClick*>(myHand());
    if (!hand || !hand->m_selectedCard || hand->m_availCards.empty())
        return;
    for (const auto& mark : hand->m_availCards)
        if (!mark || !mark->node()) {
            remarkSelected();
            // remarkSelected has changed the list this loop runs over, so the loop must not go on.
            return;
        }
}

// Puts a marker card into the field's list for each place the card may go to and lays the field
// out. Returns true only when there is exactly one place, which the caller keeps as m_willSwipe;
// false also covers no place, no field and no hand.
bool BVVDurak::setAvailablePlaces(int32_t card)
{
    auto m = durak();
    if (!m || !m_field)
        return false;
    const auto& avail = m->getAvail();
    auto it = avail.find(card);
    if (it == avail.end() || it->second.empty())
        return false;
    auto* hand = myHand();
    if (!hand || !m->placeMy())
        return false;
    auto storage = Card::BVVCardSpriteStorage::current();
    auto pattern = storage ? storage->templateOf(Card::BVVCardSpriteStorage::kCard) : nullptr;
    auto& list = m_field->pieces();
    for (int32_t place : it->second) {
        auto marker = Card::BVVCard::card(pattern, node());
        if (!marker || !marker->node())
            continue;
        marker->m_active = clickPlay();
        Cards::reparent(marker->node(), m_field->node(), false);
        // The marker carries its place number, while its slot in the list is the same number held
        // at 0 or above.
        Cards::BVVPieceTouch::setIndex(marker->node(), place);
        const auto at = static_cast<size_t>(std::max(place, 0));
        if (at < list.size()) {
            list[at] = marker;
        } else {
            // Empty slots fill the gap so that index and place agree: with one card in the list
            // and place 3, slots 1 and 2 stay empty and the marker becomes slot 3.
            while (list.size() < at)
                list.emplace_back();
            list.push_back(marker);
        }
        // The field's list holds weak pointers, so this list is what keeps hold of the marker.
        hand->m_availCards.push_back(marker);
    }
    // The markers take the rotation of the touched card.
    for (auto& w : hand->pieces())
        if (auto v = w.lock(); v && v->model() && v->model()->id() == card)
            m_field->m_rotationTemplate = v->node();
    m_field->displayCards(0.0f);
    // The layout brings the field's cards to the front, over a mark in a beating slot: a click
    // must reach the mark where it is drawn, not the attack card it covers.
    if (clickPlay())
        for (auto& marker : hand->m_availCards)
            if (marker && marker->node())
                Cards::toFront(marker->node());
    return it->second.size() == 1;
}

void BVVDurak::restoreField()
{
    logMsg("restoreField");
    if (!m_field)
        return;
    m_field->m_rotationTemplate.reset();
    if (m_field->m_availCards.empty())
        return;
    auto& list = m_field->pieces();
    for (auto& marker : m_field->m_availCards) {
        auto at = std::find_if(list.begin(), list.end(), [&](const auto& w) { return w.lock() == marker; });
        if (at != list.end()) {
            const auto i = static_cast<size_t>(at - list.begin());
            // Slots go in pairs, the attack card at an even index and the card beating it after
            // it. A marker at 2 in a list of 3 is dropped; at 2 in a list of 4 with slot 3 empty,
            // both go; at 1 in a list of 2 the slot is only emptied, so the attack card at 0 keeps
            // its pair.
            if (i % 2 == 0 && i + 1 == list.size())
                list.pop_back();
            else if (list.size() == i + 2 && !list[i + 1].lock())
                list.resize(i);
            else
                list[i].reset();
        }
        if (marker)
            marker->removeByOwner();
    }
    m_field->m_availCards.clear();
    std::vector<std::shared_ptr<Card::BVVCard>> work;
    for (auto& w : list)
        work.push_back(w.lock());
    // The layout is given whole pairs, so three entries get an empty fourth. Only the copy is
    // padded, not the field's list.
    if (work.size() % 2 == 1)
        work.emplace_back();
    m_field->Animate(BV::Common::BVEvent::bvEvent(std::string(), 0, nullptr, Cards::BVVLayoutList<Card::BVVCard>::of(work)));
}

bool BVVDurak::onSwipe(Views::BVVObject* piece, int32_t direction)
{
    // Direction 2 is the one swipe that plays a card; onClick passes the same value.
    if (direction != 2)
        return false;
    auto* card = dynamic_cast<Card::BVVCard*>(piece);
    auto m = durak();
    auto* hand = myHand();
    if (!card || !card->model())
        return false;
    const int32_t id = card->model()->id();
    // The touch is cancelled while the card is still in my hand: the hand lets go only of its own
    // cards' touches (its markers and its held card), and would go on holding a card it gave away.
    if (hand)
        hand->touchesCancelled(Cards::BVVPieceTouch::find(card->node()).get(), {});
    // The card takes the first marker's slot and flies there at once, without waiting for the move
    // to come back from the table.
    if (m_field && hand && !m_field->m_availCards.empty() && m_field->m_availCards.front()) {
        auto marker = m_field->m_availCards.front();
        auto& list = m_field->pieces();
        auto at = std::find_if(list.begin(), list.end(), [&](const auto& w) { return w.lock() == marker; });
        auto self = ownCard(card);
        if (at != list.end() && self) {
            *at = self;
            Cards::reparent(card->node(), m_field->node(), true);
            // Worked out after the reparenting, so that the marker's centre is given in the
            // field's coordinates, in which moveTo then runs.
            const auto to = Cards::localFor(card->node(), Cards::worldCentre(marker->node()));
            card->moveTo(to.x, to.y, kPlayTime, 0.0f, 3);
            const auto own = Cards::sizeOf(card->node());
            const auto want = Cards::sizeOf(m_field->cardTemplate());
            // Shrinks or grows the card to the field's card size: a width of 100 against a
            // template of 80 scales by 0.8. The test keeps a zero size out of the division.
            if (own.x > 0.0f && own.y > 0.0f && want.x > 0.0f)
                card->scaleTo(want.x / own.x, want.y / own.y, kPlayTime, 0.0f, 3);
            Cards::toFront(card->node());
            auto& cards = hand->pieces();
            // The card now belongs to the field; left in the hand's list, it would be laid out
            // there again by displayCards.
            cards.erase(std::remove_if(cards.begin(), cards.end(), [&](const auto& w) { return w.lock().get() == card; }),
                        cards.end());
            hand->displayCards(0.0f);
        }
    }
    if (m) {
        const auto& avail = m->getAvail();
        // The move is sent even when no marker was there to fly to, and goes to the first place
        // listed. A card with no place sends nothing.
        if (auto it = avail.find(id); it != avail.end() && !it->second.empty())
            m->turn(id, it->second.front());
    }
    return true;
}

bool BVVDurak::onClick(Views::BVVObject* piece) { return onSwipe(piece, 2); }

bool BVVDurak::onDrag(Views::BVVObject* piece, int32_t place, Views::BVVObject*)
{
    auto* card = dynamic_cast<Card::BVVCard*>(piece);
    auto m = durak();
    if (!card || !card->model() || !m)
        return true;
    logMsg("Turn Card");
    // Sent whatever the place is; the bounds test below only decides whether the card is put into
    // the field's list right away.
    m->turn(card->model()->id(), place);
    Cards::toFront(card->node());
    if (m_field && place >= 0 && place < static_cast<int32_t>(m_field->pieces().size())) {
        if (auto self = ownCard(card)) {
            Cards::reparent(card->node(), m_field->node(), true);
            m_field->pieces()[static_cast<size_t>(place)] = self;
        }
    }
    return true;
}

// ---- The take wobble

void BVVDurak::takeStart()
{
    // One wobble at a time: the flag stays set until takeFinish or onDestroy, so repeated calls
    // schedule nothing more.
    if (m_isTakesStarted)
        return;
    m_isTakesStarted = true;
    eventSign(takeEvent, &BVVDurak::onTakeStart);
    eventSchedule(takeEvent, 1, 0, kTakeDelayMs);
}

void BVVDurak::swing(Views::BVVObject* card, float angle)
{
    if (!card)
        return;
    // Each finished turn starts the next with the sign changed, so -5 is followed by 5, then -5,
    // without end. Only clearing onRotateEnd stops it, as takeFinish does.
    card->onRotateEnd = [this, angle](Views::BVVObject* v) { swing(v, -angle); };
    card->rotate(angle, kSwingTime, 0.0f);
}

void BVVDurak::onTakeStart(const BV::Common::BVEventPtr&)
{
    // The event serves once per take; a later takeStart signs and schedules it again.
    eventUnsign(takeEvent, &BVVDurak::onTakeStart);
    eventUnschedule(takeEvent);
    if (!m_field)
        return;
    for (auto& w : m_field->pieces())
        if (auto v = w.lock(); v && v->model())
            swing(v.get(), -kSwing);
}

// Lets a card that joins the field during a take swing with the rest. It starts no turn itself:
// the swing begins when the card's current rotation ends.
void BVVDurak::takeAdd(int32_t card)
{
    if (!m_field)
        return;
    for (auto& w : m_field->pieces())
        if (auto v = w.lock(); v && v->model() && v->model()->id() == card)
            v->onRotateEnd = [this](Views::BVVObject* o) { swing(o, kSwing); };
}

void BVVDurak::takeFinish()
{
    m_isTakesStarted = false;
    if (!m_field)
        return;
    // Clears the callback on every card in the field, so a turn under way runs out and no new one
    // follows.
    for (auto& w : m_field->pieces())
        if (auto v = w.lock())
            v->onRotateEnd = nullptr;
}

// ---- My seat's buttons

void BVVDurak::onButtonRedTouch(BVVGamePlace*)
{
    logMsg("Take");
    if (auto m = durak())
        m->take();
}

void BVVDurak::onButtonGreenTouch(BVVGamePlace*)
{
    logMsg("Pass");
    auto m = durak();
    if (!m)
        return;
    auto* my = dynamic_cast<BVVDurakPlaceMy*>(placeMy());
    // The green button has two meanings: it ends the phase while my seat has m_phaseEnd set, and
    // passes otherwise.
    if (my && my->m_phaseEnd)
        m->phase();
    else
        m->pass();
}

} // namespace BV::Game::Durak
