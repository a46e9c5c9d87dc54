/*
 * Holds the state of a Preference table: the bidding state, game type and order, and the cards
 * that lie outside the hands. The controller writes the state, and the lookups and card moves test
 * it first, so a call at the wrong stage returns null or changes nothing. Cards go from the deck
 * to the line field when the prikup is shown, or one by one to m_prikup in raspasy. After a
 * reconnection onContext rebuilds all this from the server's snapshot: state, seats, deck, current
 * trick and finally the hands.
 */
#include "games/preference/BVMPref.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVData.h"
#include "game/framework/BVAGame.h"
#include "game/framework/BVMGameSeats.h"
#include "games/preference/BVPrefSounds.h"
#include "games/preference/IBVVPref.h"
#include "model/tables/BVMPlace.h"

#include <algorithm>
#include <sstream>

namespace BV::Game::Pref {

namespace {
constexpr double kClearDelay = 1.5;
// Compared with m_cards as whole strings, so the spelling must match exactly, without spaces. Each
// 0 is one face-down card.
constexpr const char* kTwelveHidden = "0,0,0,0,0,0,0,0,0,0,0,0";
constexpr const char* kTenHidden = "0,0,0,0,0,0,0,0,0,0";

// The counterpart of joinList: "5,9" becomes two items and an empty text none, so the size of the
// result is the number of cards.
std::vector<std::string> splitList(const std::string& text)
{
    std::vector<std::string> out;
    if (text.empty())
        return out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        out.push_back(item);
    return out;
}

std::string joinList(const std::vector<std::string>& items)
{
    std::string out;
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + items[i];
    return out;
}

// Guards a move out of a collection: one missing card makes the answer false, so a set is moved
// whole or not at all. Gaps are skipped, and a null or empty set counts as not held.
bool holdsAllOf(const Card::BVMCardCollection& collection, const BVCardSetPtr& cards)
{
    if (!cards || cards->cardCountNoGap() == 0)
        return false;
    for (const auto& c : cards->cards())
        if (!c->isGap() && collection.cardPos(c) < 0)
            return false;
    return true;
}
} // namespace

// ---- Context

BVMPrefContext::BVMPrefContext(const BVMTablePtr& table, const BVDataPtr& data) : BVMGameContext("BVMPrefContext")
{
    // Called in this constructor because doLoad of this class could not be reached while the base
    // is still being constructed.
    load(table, data);
}

void BVMPrefContext::doLoad(const BVMTablePtr&, const BVDataPtr& data)
{
    // Stays null when the snapshot has no board; onContext copes with that.
    m_dataPref = data ? data->node("data.game.board") : nullptr;
}

// ---- Seats

BVMPrefPlaceBase* BVMPref::getDeclarerPlace() const
{
    // During the bidding nobody is the declarer yet, so a flag on a seat is not looked at.
    if (m_state <= BVPrefStateTorgovlya)
        return nullptr;
    for (int32_t i = 0; i < placeCount(); ++i)
        if (auto* s = seatAt(i); s && s->m_declarer)
            return s;
    return nullptr;
}

// Answers only after the whist decision and in a game with defenders. If two seats whist, the one
// with the lower index is returned.
BVMPrefPlaceBase* BVMPref::getWhistPlace() const
{
    if (m_state <= BVPrefStateWhist || (m_gameType != BVPrefGameTypeOpen && m_gameType != BVPrefGameTypeClose &&
                                        m_gameType != BVPrefGameTypeMisere))
        return nullptr;
    for (int32_t i = 0; i < placeCount(); ++i)
        if (auto* s = seatAt(i); s && s->m_whist)
            return s;
    return nullptr;
}

// Null up to the whist state, in raspasy and when nobody passed, so callers have to test the
// result.
BVMPrefPlaceBase* BVMPref::getPassPlace() const
{
    if (m_state <= BVPrefStateWhist || (m_gameType != BVPrefGameTypeOpen && m_gameType != BVPrefGameTypeClose &&
                                        m_gameType != BVPrefGameTypeMisere))
        return nullptr;
    for (int32_t i = 0; i < placeCount(); ++i)
        if (auto* s = seatAt(i); s && s->m_pass)
            return s;
    return nullptr;
}

BVMPrefPlaceBase* BVMPref::getTurnPlace() const
{
    for (int32_t i = 0; i < placeCount(); ++i)
        if (auto* s = seatAt(i); s && s->m_myTurn)
            return s;
    return nullptr;
}

// Starts again from BVPrefOrderNone and keeps the highest order of the seats, so a value left from
// an earlier call cannot survive.
void BVMPref::updateOrderFromSeats()
{
    m_order = BVPrefOrderNone;
    for (int32_t i = 0; i < placeCount(); ++i)
        if (auto* s = seatAt(i); s && s->m_order >= m_order)
            m_order = s->m_order;
}

// ---- Table cards

void BVMPref::openPrikupCardsWithDelay(const BVCardSetPtr& cards, float delay)
{
    // All the cards must still be in the deck. A repeated call therefore moves nothing and plays
    // no sound.
    if (m_state != BVPrefStateSnos || !m_deck || !holdsAllOf(*m_deck, cards))
        return;
    cards->move(m_deck, m_lineField, delay);
    if (auto s = prefSounds())
        s->playCardPrikup(delay, 1.0f);
}

void BVMPref::openRaspasyPrikupCardWithDelay(const BVCardPtr& card, float delay)
{
    // Raspasy opens the prikup card by card during trick play, so the state tested here is another
    // one than for the whole prikup above.
    if (m_state != BVPrefStateGame || m_gameType != BVPrefGameTypeRaspasy || !card || !m_deck ||
        m_deck->cardPos(card) < 0)
        return;
    card->move(m_deck, m_prikup, delay);
    if (auto s = prefSounds())
        s->playCardPrikup(0.0f, 1.0f);
}

void BVMPref::clearRaspasyPrikup()
{
    // While the deck still holds a prikup card the opened one stays on the table; the prikup is
    // cleared only once the deck is empty.
    if (m_state != BVPrefStateGame || m_gameType != BVPrefGameTypeRaspasy || !m_deck || m_deck->cardCountNoGap() > 0)
        return;
    m_prikup->clean();
}

// Returns the list as prefCardList reads it. Ids outside 0..52 are counted and logged, but they do
// not stop the deal.
std::string BVMPref::cardList(const std::string& text) const
{
    int32_t bad = 0;
    auto out = prefCardList(text, &bad);
    if (bad)
        logErr("card list \"" + text + "\" names " + std::to_string(bad) + " ids outside 0..52; read as face down");
    return out;
}

IBVVPref* BVMPref::prefView() const
{
    // Null once the view is gone. The raw pointer does not keep the view alive, so use it at once
    // and do not store it.
    return m_pref.lock().get();
}

// ---- Life cycle

bool BVMPref::onCreate()
{
    auto field = [](int32_t id, bool nullify) {
        auto f = Card::BVMCardField::field();
        f->setId(id);
        f->m_rows = 1;
        f->m_nullify = nullify;
        return f;
    };
    m_roundField = field(kRoundFieldId, false);
    m_lineField = field(kLineFieldId, false);
    m_prikup = field(kPrikupId, false);
    // 32 cards make three hands of 10 and a prikup of 2.
    m_deck = Card::BVMCardDeck::deck(32);
    m_deck->setId(kDeckId);
    m_deck->m_nullify = true;
    m_trash = Card::BVMCardTrash::trash();
    m_state = BVPrefStateNone;
    m_gameType = BVPrefGameTypeNone;
    m_order = BVPrefOrderNone;
    clear();
    return true;
}

void BVMPref::onDestroy()
{
    // Cleared while the fields still exist; after the resets there would be nothing left to empty.
    clear();
    m_roundField.reset();
    m_lineField.reset();
    m_prikup.reset();
    m_deck.reset();
    m_trash.reset();
}

void BVMPref::onSetView(const IBVVGamePtr& view)
{
    BVMGame::onSetView(view);
    // Null if the view does not implement IBVVPref, in which case prefView returns null too.
    m_pref = std::dynamic_pointer_cast<IBVVPref>(view);
}

BVMGamePlacePtr BVMPref::placeNew(const BVMPlacePtr& place)
{
    return newSeatOf<BVMPrefPlace, BVMPrefPlaceMy>(this, place);
}

void BVMPref::onClear()
{
    // While a round is running nothing is wiped, so a clear that comes late cannot empty a table
    // already in play.
    if (isRoundRun())
        return;
    for (const auto& c : {m_roundField, m_lineField, m_prikup})
        if (c)
            c->clean();
    if (m_deck)
        m_deck->clean();
    if (m_trash)
        m_trash->clean();
    m_state = BVPrefStateNone;
    m_gameType = BVPrefGameTypeNone;
    // Between the rounds of a running game the last order is kept; it goes only when the game is
    // over.
    if (!isGameRun())
        m_order = BVPrefOrderNone;
}

void BVMPref::onPlayerLeave(const BVMGameUserPtr&, const BVMGamePlacePtr&)
{
    clear();
    for (auto& s : m_places)
        s->clear();
}

void BVMPref::onGameEnd(const BVMGameResultPtr&)
{
    // Delayed, so the last cards remain in view for a moment.
    clear(kClearDelay);
}

void BVMPref::onRoundEnd(const BVMGameRoundResultPtr&)
{
    clear(kClearDelay);
}

// ---- Reconnection

void BVMPref::onContext(const BVMGameContextPtr& context)
{
    if (!isGameRun())
        return;
    auto prefContext = std::dynamic_pointer_cast<BVMPrefContext>(context);
    const auto board = prefContext ? prefContext->m_dataPref : nullptr;
    // Hands each seat its own element, found by seat id. Seats without an entry keep what they
    // have.
    auto updateSeats = [&] {
        if (!context)
            return;
        for (int32_t i = 0; i < placeCount(); ++i) {
            auto* s = seatAt(i);
            auto it = s ? context->m_dataUsers.find(s->id()) : context->m_dataUsers.end();
            if (it != context->m_dataUsers.end())
                s->updatePlaceModelByXmlData(it->second);
        }
    };
    // Between two rounds there are no cards to restore, so the seats are updated and the next
    // round is accepted.
    if (!isRoundRun()) {
        m_state = BVPrefStateTorgovlya;
        updateSeats();
        if (m_adapterHelper)
            m_adapterHelper->gameRoundAccept();
        return;
    }
    // Set before the seats and lookups are used, since getDeclarerPlace and getPassPlace depend on
    // the state.
    m_state = board ? board->attrInt("gamestate") : BVPrefStateNone;
    if (board && board->isAttr("valueorder"))
        m_order = board->attrInt("valueorder");
    updateSeats();
    const std::string widow = cardList(board ? board->attrStr("widow").value_or("") : "");
    const auto widowIds = splitList(widow);
    // The declarer's two discards on misere are not known to the others. A hidden hand of exactly
    // ten is therefore shown as twelve; once a card has been played the text no longer matches and
    // stays as it is.
    auto misereHand = [&] {
        m_deck->fill(0);
        if (m_gameType == BVPrefGameTypeMisere)
            if (auto* d = getDeclarerPlace(); d && d->m_cards == kTenHidden)
                d->m_cards += ",0,0";
    };
    switch (m_state) {
    case BVPrefStateTorgovlya:
        // Ten cards are in each hand, so 32 - 30 leaves two for the deck.
        m_deck->fill(2);
        updateOrderFromSeats();
        break;
    case BVPrefStateSnos:
        m_deck->fill(2);
        if (auto talon = m_deck->cardsUse(widow); talon && talon->cardCountNoGap() > 0)
            talon->move(m_deck, m_lineField);
        if (auto* d = getDeclarerPlace()) {
            // The server lists the prikup as part of the declarer's hand, but here it lies on the
            // line field. The own hand loses those ids, so twelve ids including "5,9" become ten;
            // a hidden hand of twelve is cut to ten.
            if (d == seatMy()) {
                auto ids = splitList(d->m_cards);
                for (const auto& w : widowIds)
                    if (auto it = std::find(ids.begin(), ids.end(), w); it != ids.end())
                        ids.erase(it);
                d->m_cards = joinList(ids);
            } else if (d->m_cards == kTwelveHidden) {
                d->m_cards = kTenHidden;
            }
        }
        break;
    case BVPrefStateZakaz:
    case BVPrefStateWhist:
    case BVPrefStateOpenOrClose:
        m_deck->fill(0);
        break;
    case BVPrefStateMisereSelect:
        misereHand();
        break;
    case BVPrefStateGame:
    case BVPrefStateSelfGame:
        switch (m_gameType) {
        case BVPrefGameTypeOpen:
            m_deck->fill(0);
            break;
        case BVPrefGameTypeClose:
            m_deck->fill(0);
            // The remaining defender may not be marked yet, so the first seat without an order,
            // whist or pass is made the whister. Otherwise getWhistPlace would not find it.
            for (int32_t i = 0; i < placeCount(); ++i)
                if (auto* s = seatAt(i); s && s->m_order == 0 && !s->m_whist && !s->m_pass) {
                    s->setWhist(true);
                    break;
                }
            break;
        case BVPrefGameTypeRaspasy:
            // The deck holds as many cards as the widow list has ids: "0,0" gives two, "0" one and
            // an empty list none.
            m_deck->fill(static_cast<int32_t>(widowIds.size()));
            break;
        case BVPrefGameTypeMisere:
            misereHand();
            break;
        default:
            break;
        }
        // The own seat had asked for a self game before the connection was lost, so it goes back
        // to waiting for the answers.
        if (m_state == BVPrefStateSelfGame)
            if (auto* my = seatMy(); my && my->m_myTurn)
                my->waitForAnswerForSelfGame(0);
        break;
    default:
        break;
    }
    if (m_state == BVPrefStateGame || m_state == BVPrefStateSelfGame)
        placeTrick(board);
    // Comes last, because the steps above still correct m_cards and the deck.
    for (int32_t i = 0; i < placeCount(); ++i)
        if (auto* s = seatAt(i))
            s->getCardsFromDeckWithDelay(0.0f);
}

// The cards on the table were played by the seats before the one to move, in turn.
void BVMPref::placeTrick(const BVDataPtr& board)
{
    const auto list = board ? board->attrStr("cards") : std::nullopt;
    if (!list || list->empty())
        return;
    auto cards = Card::BVMCard::cards(cardList(*list));
    const int32_t n = static_cast<int32_t>(cards.size());
    if (n == 0)
        return;
    // There are three positions, so a fourth card would fall on the position of the first.
    if (n > 3) {
        logErr("onContext: a trick of " + std::to_string(n) + " cards; nothing is placed");
        return;
    }
    int32_t t = -1;
    for (int32_t i = 0; i < placeCount() && t < 0; ++i)
        if (auto* s = seatAt(i); s && s->m_myTurn) {
            t = i;
            // A whister who plays the passer's card has the turn, but the card will lie in front
            // of the passer, so counting starts from the passer. Ids start at 1 and t at 0.
            if (s->m_whist && s->m_myTurnPassCard)
                if (auto* p = getPassPlace())
                    t = p->id() - 1;
        }
    if (t < 0)
        return;
    for (int32_t k = n - 1; k >= 0; --k) {
        // The last card belongs to the seat just before t, the earlier ones to the seats before
        // that. With t = 0 and two cards, k = 1 gives (2 + 1 - 2 + 4) % 3 = 2 and k = 0 gives 4 %
        // 3 = 1. The 4 keeps the sum positive, as k - n can be -3.
        const int32_t position = ((t + 2) % 3 + k - n + 4) % 3;
        cards[static_cast<size_t>(k)]->move(nullptr, m_roundField, position);
    }
}

} // namespace BV::Game::Pref
