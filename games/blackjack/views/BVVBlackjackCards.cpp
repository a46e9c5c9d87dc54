/*
 * Builds the card rows of the boxes and the dealer, fills a box's hands from the shoe and shades
 * those not in focus. A box finds its seat by id, makes both rows, then draws the cards named in
 * the seat's comma-separated lists into the hand models. After that it follows events: betting
 * clears the rows, and win presentations light one hand at a time. The box's id and game layer
 * must be set before onCreate(), since everything is built there.
 */
#include "games/blackjack/views/BVVBlackjackCards.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/cards/BVMCard.h"
#include "game/cards/BVMCardHand.h"
#include "game/cards/views/BVVPieceParts.h"
#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackDeck.h"
#include "games/blackjack/BVMBlackjackPlace.h"

#include <vector>

namespace BV::Game::Blackjack {

using State = BVMBlackjack::BVBlackjackState;
using Cards::Card::BVVCardHandLine;

namespace {

// Gives 0 for an event without a value. Seat ids start at 1, so 0 matches no bound box and the
// callers then shade the hand.
int32_t seatOf(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVBlackjackValue>() : nullptr;
    return v ? static_cast<int32_t>(v->m_value) : 0;
}

// The box's hand factories take a node inside the box: its parent holds the rectangles.
Platform::BVNodePtr insideOf(const Platform::BVNodePtr& box)
{
    if (!box)
        return nullptr;
    // A child named "Area" is preferred, then the first child. A box without children gives null,
    // and handIn() then makes no row.
    if (auto area = box->find("Area"))
        return area;
    return box->childCount() > 0 ? box->child(0) : nullptr;
}

std::shared_ptr<BVVCardHandLine> handIn(const std::shared_ptr<Cards::Card::BVMCardHand>& hand,
                                        const Platform::BVNodePtr& game, const Platform::BVNodePtr& inside,
                                        const char* rect, const BVVBlackjackHandLine::Props& props)
{
    if (!hand || !inside)
        return nullptr;
    // The caller's options are constant, so a copy takes the straight-row setting.
    auto options = props;
    options.emplace("m_straight", 1);
    auto v = BVVCardHandLine::hand(hand, game, inside, rect, options);
    if (!v)
        return nullptr;
    // Faces up: the server sends a hidden card as 0, which draws its back.
    v->m_allowsUserInteraction = true;
    // Matters when a view is made over a round already in progress: the model has its cards and
    // the row must show them at once.
    if (!hand->pieces().empty())
        v->restore();
    return v;
}

} // namespace

// ---- Factories

std::shared_ptr<Cards::Card::BVVCardDeck> BVVBlackjackDeck::deckBlackjack(
    const std::shared_ptr<Cards::Card::BVMCardDeck>& deck, const Platform::BVNodePtr& game,
    const std::string& templateName, int32_t count)
{
    return Cards::Card::BVVCardDeck::deck(deck, game, templateName, count);
}

std::shared_ptr<BVVCardHandLine> BVVBlackjackHandLine::handBlackjack(
    const std::shared_ptr<Cards::Card::BVMCardHand>& hand, const Platform::BVNodePtr& game,
    const Platform::BVNodePtr& box, int32_t, const Props& props)
{
    return handIn(hand, game, insideOf(box), "Hand", props);
}

std::shared_ptr<BVVCardHandLine> BVVBlackjackHandLine::handSplitBlackjack(
    const std::shared_ptr<Cards::Card::BVMCardHand>& hand, const Platform::BVNodePtr& game,
    const Platform::BVNodePtr& box, int32_t, const Props& props)
{
    return handIn(hand, game, insideOf(box), "HandSplit", props);
}

std::shared_ptr<BVVCardHandLine> BVVBlackjackHandLine::handDealer(
    const std::shared_ptr<Cards::Card::BVMCardHand>& hand, const Platform::BVNodePtr& game,
    const Platform::BVNodePtr& felt, const Props& props)
{
    // A missing felt or "Dealer" node ends as a null row, which callers must expect.
    return handIn(hand, game, felt ? felt->find("Dealer") : nullptr, "DealerHand", props);
}

// ---- A box's hands

BVMBlackjackPlace* BVVBlackjackPlace::seat() const
{
    // Checked on each call instead of keeping a pointer, so an unbound box, with m_id still 0,
    // simply has no seat.
    if (!m_blackjack || m_id < 1 || m_id > m_blackjack->placeCount())
        return nullptr;
    return dynamic_cast<BVMBlackjackPlace*>(m_blackjack->placeById(m_id).get());
}

void BVVBlackjackPlace::onCreate()
{
    BVVObject::onCreate();
    // Must be set before initPlace(), whose seat() lookup goes through it.
    m_blackjack = std::dynamic_pointer_cast<BVMBlackjack>(context());
    initPlace();
}

// Without a seat it returns before any event is signed, so such a box stays without hands and
// reacts to nothing.
void BVVBlackjackPlace::initPlace()
{
    auto* s = seat();
    if (!s) {
        logWrn("initPlace m_blackjackPlace undefined");
        return;
    }
    const BVVBlackjackHandLine::Props props{{"m_straight", 1}};
    auto game = m_game.lock();
    if (!m_hand) {
        m_hand = BVVBlackjackHandLine::handBlackjack(s->m_hand, game, node(), m_id, props);
        // The row is made first and the cards are drawn after. For a fresh round handIn()
        // therefore sees an empty hand and restores nothing.
        takeFromShoe(s->m_cards, s->m_hand);
    }
    if (!m_handSplit) {
        m_handSplit = BVVBlackjackHandLine::handSplitBlackjack(s->m_handSplit, game, node(), m_id, props);
        takeFromShoe(s->m_cardsSplit, s->m_handSplit);
    }
    handShadow();
    eventSign(BVEB::eChangeState, &BVVBlackjackPlace::onChangeState);
    eventSign(BVEB::eShowWinForPlace, &BVVBlackjackPlace::onShowWinForPlace);
    eventSign(BVEB::eShowWinForPlaceSplit, &BVVBlackjackPlace::onShowWinForPlaceSplit);
    eventSign(BVEB::eShowWinEnd, &BVVBlackjackPlace::onShowWinEnd);
}

void BVVBlackjackPlace::onRetire()
{
    eventUnscheduleAll();
    eventUnsignAll();
    BVVObject::onRetire();
}

void BVVBlackjackPlace::takeFromShoe(const std::string& ids, const std::shared_ptr<Cards::Card::BVMCardHand>& hand)
{
    // A hand that already holds its cards (the view made again over the same round) takes none.
    if (!m_blackjack || !hand || ids.empty() || !hand->pieces().empty())
        return;
    size_t from = 0;
    // "12,0,51" yields 12, 0 and 51. The bound includes size() so that a trailing comma gives one
    // last empty id, which is logged, instead of ending unnoticed.
    while (from <= ids.size()) {
        const size_t comma = ids.find(',', from);
        const std::string id = ids.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const int32_t cid = Common::BVCommon::stringToInt(id);
        // Card ids run from 0 to 52, with 0 for a hidden card. A zero is accepted only from the
        // text "0", so unreadable text that converts to 0 is not dealt as a hidden card. A bad id
        // is logged and the rest are still dealt.
        if (cid < 0 || cid > 52 || (cid == 0 && id != "0"))
            logErr("blackjack: card \"" + id + "\" of box " + std::to_string(m_id) + " is no card");
        else
            m_blackjack->cardFromShoe(cid, *hand);
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
}

// Covers the main hand of an occupied seat. Calling it again in the same round adds nothing,
// because takeFromShoe() refuses a hand that holds cards.
void BVVBlackjackPlace::getCardsFromDeck()
{
    auto* s = seat();
    if (s && s->isOccupy())
        takeFromShoe(s->m_cards, s->m_hand);
}

void BVVBlackjackPlace::shade(const std::shared_ptr<BVVCardHandLine>& hand, bool shaded)
{
    if (hand)
        hand->cardsPropertyShadowed(shaded);
}

// At most one hand is lit. In turn with m_split false it is the main hand, with m_split true the
// split hand; out of turn, or without a seat, both are shaded.
void BVVBlackjackPlace::handShadow()
{
    auto* s = seat();
    const bool turn = s && s->m_isTurnGame;
    shade(m_hand, !(turn && !s->m_split));
    shade(m_handSplit, !(turn && s->m_split));
}

void BVVBlackjackPlace::onChangeState(const Common::BVEventPtr&)
{
    if (!m_blackjack || m_blackjack->m_state != State::BVBlackjackStateBet)
        return;
    // Both rows are emptied when betting opens, so the last round's cards stay visible through the
    // finish.
    for (auto& h : {m_hand, m_handSplit})
        if (h)
            h->cleanImmediate();
}

// Every bound box hears the event and compares the seat with its own. For seat 3, box 3 lights its
// main hand and box 5 shades both of its hands.
void BVVBlackjackPlace::onShowWinForPlace(const Common::BVEventPtr& e)
{
    if (!m_blackjack || m_blackjack->m_state != State::BVBlackjackStateFinish)
        return;
    shade(m_hand, seatOf(e) != m_id);
    shade(m_handSplit, true);
}

// The mirror case: the named box lights its split hand and shades its main one.
void BVVBlackjackPlace::onShowWinForPlaceSplit(const Common::BVEventPtr& e)
{
    shade(m_handSplit, seatOf(e) != m_id);
    shade(m_hand, true);
}

// Shades both hands whichever seat was presented last.
void BVVBlackjackPlace::onShowWinEnd(const Common::BVEventPtr&)
{
    shade(m_hand, true);
    shade(m_handSplit, true);
}

} // namespace BV::Game::Blackjack
