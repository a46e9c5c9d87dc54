/*
 * Shows the table's shared cards and turns touches on the own hand into plays. buildPlaces binds
 * the view to the model and makes the card views; updateBura then drops the selection and copies
 * the model's available entries whenever the state changes. A touch passes through swipeUp or
 * swipe, which toggles ids in m_cards as long as some available entry holds the whole selection,
 * and lays the selected cards on the turner. The buttons send the result through the model, and
 * the table value is only read here.
 */
#include "games/bura/BVVBura.h"
#include "games/bura/BVVBuraPlace.h"

#include "platform/scene/BVGraphics.h"

#include "game/cards/hands/BVVCardField.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardDeck.h"
#include "game/cards/views/BVVCardTrump.h"
#include "game/cards/views/BVVPieceParts.h"
#include "games/bura/BVBuraRecords.h"
#include "games/bura/BVMBura.h"

#include <algorithm>

namespace BV::Game::Bura {

namespace Card = Cards::Card;

namespace {
// A combination entry: the seat index, its code and the negated ids of its cards.
constexpr size_t kComboSize = 5;

bool contains(const std::vector<int32_t>& entry, int32_t id)
{
    return std::find(entry.begin(), entry.end(), id) != entry.end();
}

// An empty id list is held by any entry, which the callers have to allow for.
bool holdsAll(const std::vector<int32_t>& entry, const std::vector<int32_t>& ids)
{
    return std::all_of(ids.begin(), ids.end(), [&](int32_t id) { return contains(entry, id); });
}
} // namespace

std::shared_ptr<BVMBura> BVVBura::bura() const
{
    // m_bura is set by buildPlaces; until then the framework's model is used, and the result is
    // null if that is no Bura model.
    if (auto m = m_bura.lock())
        return m;
    return std::dynamic_pointer_cast<BVMBura>(model());
}

Card::BVVCardHandActive* BVVBura::myHand() const
{
    auto* my = dynamic_cast<BVVBuraPlaceMy*>(placeMy());
    return my ? my->m_hand.get() : nullptr;
}

int32_t BVVBura::myPlace() const
{
    // Seat numbers start at 1 like the model's current() and next(), so index 0 gives 1, and 0
    // means no own seat.
    auto m = bura();
    return m && m->myIndex() >= 0 ? m->myIndex() + 1 : 0;
}

bool BVVBura::myMove() const
{
    auto m = bura();
    return m && myPlace() > 0 && m->next() == myPlace();
}

std::shared_ptr<Card::BVVCard> BVVBura::cardView(int32_t id) const
{
    // Only the own hand is searched, so a card of another seat or on the grid gives null.
    if (auto* hand = myHand())
        for (auto& w : hand->pieces())
            if (auto v = w.lock(); v && v->model() && v->model()->id() == id)
                return v;
    return nullptr;
}

// ---- The card places

void BVVBura::buildPlaces(bool begin, bool turner)
{
    // A live m_bura marks the places as built, so repeated calls do nothing. Without a game layer
    // or model it stays unset and a later call can still build.
    if (m_bura.lock() || !m_gameLayer)
        return;
    auto m = std::dynamic_pointer_cast<BVMBura>(model());
    if (!m)
        return;
    m_bura = m;
    // The model keeps only a weak pointer, so it needs the shared pointer that the node's
    // component gives.
    if (auto self = node() ? node()->component<BVVBura>() : nullptr)
        m->m_buraView = std::static_pointer_cast<IBVVBura>(self);
    if (m->m_trump && !m->m_trump->view()) {
        m_trump = Card::BVVCardTrump::trump(m->m_trump, m_gameLayer, "Trump", "Suit", false, false, false);
        if (m_trump) {
            m_trump->m_showSuit = true;
            m_trump->m_showCard = false;
            if (begin)
                m_trump->update();
            m_trump->showSuit();
        }
    }
    if (m->m_deck && !m->m_deck->view())
        m_deck = Card::BVVCardDeck::deck(m->m_deck, m_gameLayer, "Deck");
    if (m->m_field && !m->m_field->view())
        m_field = Card::BVVCardField::field(m->m_field, m_gameLayer, "Field", 1);
    if (turner && m->m_turner && !m->m_turner->view()) {
        m_turner = Card::BVVCardFieldActive::fieldA(m->m_turner, m_gameLayer, "Turner", 1);
        if (m_turner) {
            m_turner->m_swiping = true;
            m_turner->m_straight = true;
        }
    }
}

void BVVBura::onEnterAsPlayer() { buildPlaces(false, true); }

// The turner serves the own seat's selection, so it is made only when there is such a seat.
void BVVBura::onGameBegin(bool) { buildPlaces(true, placeMy() != nullptr); }

void BVVBura::onGameEnd(const BVMGameResultPtr&) { clear(); }

void BVVBura::onClear()
{
    if (m_deck)
        m_deck->clean();
    if (m_field)
        m_field->clean();
}

void BVVBura::onDestroy()
{
    // The model's pointer to this view is cleared while m_bura can still be locked, and the base
    // teardown runs last.
    if (auto m = m_bura.lock())
        m->m_buraView.reset();
    m_bura.reset();
    auto drop = [](auto& view) {
        if (view) {
            view->destroy();
            view.reset();
        }
    };
    drop(m_turner);
    drop(m_field);
    drop(m_deck);
    drop(m_trump);
    m_cards.clear();
    m_availCards.clear();
    m_comboCards.clear();
    m_maxCards.reset();
    m_all = false;
    BVVGame::onDestroy();
}

void BVVBura::onLoadRecoverData(const BVDataPtr&, bool immediate)
{
    if (m_bura.lock()) {
        if (m_field) {
            // The flag is raised for this restore only, so later card moves are not affected by
            // it.
            m_field->m_immediate = immediate;
            m_field->restore();
            m_field->m_immediate = false;
        }
    } else {
        buildPlaces(true, placeMy() != nullptr);
    }
    emphasizeField();
    updateBura();
}

void BVVBura::emphasizeField()
{
    auto m = bura();
    if (!m || !m_field)
        return;
    const auto& t = m->table();
    const int32_t seats = t.seatCount();
    const int32_t onGrid = t.gridCardCount();
    if (seats < 1 || onGrid == 0)
        return;
    // Cards per seat: the columns the leader's play opened.
    int32_t perSeat = 0;
    // Cells are numbered row + seats × column, so each run of seats cells is one column. The min
    // keeps a short last column inside the grid.
    for (size_t c = 0; c * static_cast<size_t>(seats) < t.m_grid.size(); ++c) {
        const auto from = t.m_grid.begin() + static_cast<std::ptrdiff_t>(c * static_cast<size_t>(seats));
        const auto to = t.m_grid.begin() + static_cast<std::ptrdiff_t>(std::min(t.m_grid.size(), (c + 1) * static_cast<size_t>(seats)));
        if (std::any_of(from, to, [](int32_t id) { return id != 0; }))
            ++perSeat;
    }
    // With three seats, two open columns and four cards laid, two seats have played. If m_next is
    // 2, stepping back twice gives leader 0.
    const int32_t played = onGrid / std::max(1, perSeat);
    // The leader: the seat to move stepped back once per seat that has played.
    int32_t l = t.m_next;
    for (int32_t i = 0; i < played; ++i)
        l = l == 0 ? seats - 1 : l - 1;
    // a is the number, from 1, of the seat to emphasise. If m_current is also the seat to move in
    // phase 1, the seat before it is taken; m_current 0 of three seats wraps to 3.
    int32_t a = t.m_current + 1;
    if (t.m_current == t.m_next && t.m_phase == 1)
        a = t.m_current == 0 ? seats : t.m_current;
    // Rows count from the leader: with three seats, leader 0 and a 2, this is 4 % 3 = 1, the
    // second row. The outer modulo keeps the row from going negative.
    const int32_t row = ((seats + a - l - 1) % seats + seats) % seats;
    const bool faceDown = t.m_facedown != 0;
    auto& list = m_field->pieces();
    for (size_t i = 0; i < list.size(); ++i) {
        auto v = list[i].lock();
        if (!v || !v->model())
            continue;
        // Skipped entries still count in i, so the remainder stays the card's grid row.
        const bool holder = static_cast<int32_t>(i) % seats == row;
        v->setHighlighted(holder);
        v->setShadowed(!holder);
        v->setDisclosed(faceDown && !holder);
    }
}

// ---- The model's news

void BVVBura::updateBura()
{
    auto m = bura();
    // Cards still selected in the turner go back into my hand.
    const bool hadSelection = !m_cards.empty();
    // Cleared before handBack, which leaves selected cards where they are and would otherwise
    // return none of them.
    m_cards.clear();
    m_comboCards.clear();
    m_maxCards.reset();
    m_all = false;
    m_availCards = m ? m->getAvail() : std::vector<std::vector<int32_t>>{};
    if (hadSelection)
        handBack();
    if (m) {
        const int32_t me = myPlace();
        // With a single plain entry to play there is nothing to choose, so m_all lets a swipe on
        // one unselected card send the whole entry.
        if (myMove() && m_availCards.size() == 1 && m_availCards.front().size() < kComboSize) {
            m_all = true;
        } else {
            // The entry starts with a seat index from 0, hence the + 1; the first combination of
            // the own seat is taken.
            for (const auto& e : m_availCards)
                if (e.size() >= kComboSize && e.front() + 1 == me) {
                    m_comboCards = e;
                    break;
                }
            if (me > 0 && m->current() == me) {
                // A largest entry counts only if no other has its size: sizes 1, 1, 2 offer the
                // pair, while 2, 2 offer nothing. The green button sends it.
                const std::vector<int32_t>* largest = nullptr;
                bool alone = false;
                for (const auto& e : m_availCards) {
                    if (e.size() >= kComboSize)
                        continue;
                    if (!largest || e.size() > largest->size()) {
                        largest = &e;
                        alone = true;
                    } else if (e.size() == largest->size()) {
                        alone = false;
                    }
                }
                if (largest && alone)
                    m_maxCards = buraWriteList(*largest);
            }
        }
    }
    if (auto* my = dynamic_cast<BVVBuraPlaceMy*>(placeMy()))
        my->updateBura();
}

void BVVBura::comboTry()
{
    if (!m_comboCards.empty())
        combo();
}

void BVVBura::combo()
{
    auto m = bura();
    // The size check also turns away the empty list left when the own seat has no combination.
    if (m && m_comboCards.size() >= kComboSize)
        m->combo(buraWriteList(m_comboCards));
}

// ---- Touches

bool BVVBura::onSwipe(Views::BVVObject* piece, int32_t direction)
{
    if (direction != 1 && direction != 2)
        return false;
    logMsg("Turn Card");
    auto* card = dynamic_cast<Card::BVVCard*>(piece);
    // Finding this very view in the hand proves that it has a model, so its id can be read next. A
    // selected card goes to swipe, which takes it back.
    if (card && cardView(card->model() ? card->model()->id() : 0).get() == card &&
        std::find(m_cards.begin(), m_cards.end(), card->model()->id()) == m_cards.end())
        swipeUp(card);
    else
        swipe(card);
    return true;
}

bool BVVBura::onClick(Views::BVVObject* piece) { return onSwipe(piece, 2); }

void BVVBura::swipeUp(Card::BVVCard* card)
{
    // A combination takes precedence over a plain play, and the card touched does not matter then.
    if (!m_comboCards.empty()) {
        logMsg("Combo!");
        combo();
    } else if (!m_all) {
        swipe(card);
    } else {
        logMsg("All!");
        // The selection is empty of this card, so handBack returns its view to the hand before the
        // play is sent.
        handBack();
        onButtonRedTouch(nullptr);
    }
}

void BVVBura::handBack()
{
    auto* hand = myHand();
    if (!hand || !hand->node())
        return;
    std::vector<std::shared_ptr<Card::BVVCard>> list;
    // Cards in m_cards stay on the turner; the others are moved under the hand's node and laid out
    // again.
    for (auto& w : hand->pieces())
        if (auto v = w.lock(); v && v->model() && !contains(m_cards, v->model()->id())) {
            Cards::reparent(v->node(), hand->node(), true);
            list.push_back(v);
        }
    hand->placeCards(list);
}

void BVVBura::swipe(Card::BVVCard* card)
{
    auto m = bura();
    // The check comes before the selection changes, so a refused card leaves m_cards as it was and
    // slides back.
    if (!card || !card->model() || !m || !checkAvail(card->model()->id())) {
        logMsg("!Avail ((");
        handBack();
        return;
    }
    // A manual choice cancels the offered largest entry, or the green button would send that
    // instead of the selection.
    m_maxCards.reset();
    const int32_t id = card->model()->id();
    if (auto at = std::find(m_cards.begin(), m_cards.end(), id); at != m_cards.end())
        m_cards.erase(at);
    else
        m_cards.push_back(id);
    const auto& t = m->table();
    const int32_t seats = std::max(1, t.seatCount());
    Card::BVVCardField::List list;
    auto lay = [&](int32_t selected) {
        auto v = cardView(selected);
        if (v && v->node() && m_turner && m_turner->node()) {
            Cards::toFront(v->node());
            Cards::reparent(v->node(), m_turner->node(), true);
            v->setDisclosed(false);
        }
        // Pushed even when the view is null, so the following cards keep their cells.
        list.push_back(v);
    };
    // On an empty grid the own seat leads and takes the first row: with three seats, two cards
    // land in cells 0 and 3 of six.
    if (t.gridCardCount() == 0) {
        for (int32_t selected : m_cards) {
            lay(selected);
            for (int32_t k = 1; k < seats; ++k)
                list.emplace_back();
        }
    } else {
        // The first empty cell gives the own row. With three seats and the leader's cards in cells
        // 0 and 3, r is 1 and the selection goes to cells 1 and 4.
        const auto first = std::find(t.m_grid.begin(), t.m_grid.end(), 0);
        const int32_t r = static_cast<int32_t>(first - t.m_grid.begin());
        for (int32_t j = 0; j < static_cast<int32_t>(t.m_grid.size()); ++j) {
            if (j % seats == r && j / seats < static_cast<int32_t>(m_cards.size()))
                lay(m_cards[static_cast<size_t>(j / seats)]);
            else
                list.emplace_back();
        }
    }
    logMsg("PlaceCards" + std::to_string(list.size()));
    if (m_turner) {
        m_turner->m_availCards.clear();
        auto& pieces = m_turner->pieces();
        pieces.clear();
        for (auto& v : list)
            pieces.push_back(v);
        m_turner->placeCards(list);
    }
    // Runs after m_cards has changed, so a card just taken back returns to the hand.
    handBack();
    if (auto* my = dynamic_cast<BVVBuraPlaceMy*>(placeMy()))
        my->updateBura2();
}

// ---- Availability

bool BVVBura::checkAvail(int32_t card) const
{
    // Tests the selection as it would be after the toggle. With entries {7, 8} and {9} and 7
    // selected, 8 passes and 9 fails. An empty result passes, so the last card can be taken back.
    std::vector<int32_t> ids;
    for (int32_t id : m_cards)
        if (id != card)
            ids.push_back(id);
    if (!contains(m_cards, card))
        ids.push_back(card);
    if (ids.empty())
        return true;
    return std::any_of(m_availCards.begin(), m_availCards.end(),
                       [&](const auto& e) { return e.size() >= ids.size() && holdsAll(e, ids); });
}

bool BVVBura::checkStrongAvail() const
{
    // Equal size plus holding each id means an exact match, since the toggle keeps ids in m_cards
    // unique.
    return !m_cards.empty() && std::any_of(m_availCards.begin(), m_availCards.end(), [&](const auto& e) {
        return e.size() == m_cards.size() && holdsAll(e, m_cards);
    });
}

bool BVVBura::checkAuto() const
{
    // True when no entry extends the selection; with nothing selected, one non-empty entry is
    // enough to make it false.
    return std::none_of(m_availCards.begin(), m_availCards.end(),
                        [&](const auto& e) { return e.size() > m_cards.size() && holdsAll(e, m_cards); });
}

// ---- My seat's buttons

void BVVBura::onButtonRedTouch(BVVGamePlace*)
{
    auto m = bura();
    // Sends the first entry and ignores the selection.
    if (m && !m_availCards.empty())
        m->turn(buraWriteList(m_availCards.front()));
}

void BVVBura::onButtonGreenTouch(BVVGamePlace*)
{
    auto m = bura();
    if (!m)
        return;
    // Tested first, so with win by bura on, an empty grid and nothing selected, the button claims
    // bura even when a largest entry is on offer.
    if (m->table().m_winByBura != 0 && m->table().gridCardCount() == 0 && m_cards.empty()) {
        m->bura();
    } else if (m_maxCards) {
        // Copied out and cleared before the send, so the same offer is not sent twice.
        const auto cards = *m_maxCards;
        m_maxCards.reset();
        m->turn(cards);
    } else {
        m->turn(buraWriteList(m_cards));
    }
}

} // namespace BV::Game::Bura
