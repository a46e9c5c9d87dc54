/*
 * Holds the cards and phase of one table and moves them through a round's life. onCreate makes the
 * piles, placeNew the seats, and the end of a round or game schedules a delayed clear that resets
 * the piles. After a reconnection, onContext reads the saved reply: it either rebuilds the running
 * round, piles first and then seat by seat, or accepts a round when the game runs without one.
 */
#include "games/debertz/BVMDebertz.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVData.h"
#include "game/cards/BVCardViews.h"
#include "game/cards/BVMCardSet.h"
#include "game/framework/BVAGame.h"
#include "games/debertz/IBVVDebertz.h"
#include "model/tables/BVMPlace.h"

#include <algorithm>

namespace BV::Game::Debertz {

namespace {
constexpr double kClearDelay = 1.5;
// The face-down pile a restore shows: what is left of the deck after the first deal (six
// cards each) or after both (nine each). Never below nothing, whatever the seat count.
constexpr int32_t kPileBase = 31;
// With three seats the pile shows 31 - 18 = 13 cards after the first deal and 31 - 27 = 4 after
// both; with two seats it shows 19 and 13.
constexpr int32_t kFirstDeal = 6;
constexpr int32_t kBothDeals = 9;

// A missing or unknown word becomes stateNone, which makes onContext skip the rebuild.
int32_t stateOf(const std::string& state)
{
    if (state == "trump")
        return BVMDebertz::stateTrump;
    if (state == "drawing")
        return BVMDebertz::stateDrawing;
    if (state == "voting")
        return BVMDebertz::stateVoting;
    return BVMDebertz::stateNone;
}

// Ids are written straight into the trump card, so its view is given the model again afterwards. A
// card without a view is left alone.
void refresh(const std::shared_ptr<Place::Card::BVMCardTrump>& card)
{
    if (card)
        if (auto v = card->view())
            v->setModel(card);
}
} // namespace

// ---- Context

namespace Context {

BVMDebertzContext::BVMDebertzContext(const BVMTablePtr& table, const BVDataPtr& data)
    : BVMGameContext("BVMDebertzContext")
{
    // Loading starts in this body and not in the base constructor: only here does the virtual
    // doLoad resolve to this class, with m_dataDebertz already constructed.
    load(table, data);
}

void BVMDebertzContext::doLoad(const BVMTablePtr&, const BVDataPtr& data)
{
    m_dataDebertz = data ? data->node("data.game.debertz") : nullptr;
}

} // namespace Context

// ---- Seats

Place::BVMDebertzPlaceBase* BVMDebertz::seatById(int32_t id) const
{
    // Gives null for an unknown id or a seat of another type. The pointer does not own the seat,
    // so don't keep it beyond the seat's life.
    return dynamic_cast<Place::BVMDebertzPlaceBase*>(placeById(id).get());
}

// ---- Life cycle

bool BVMDebertz::onCreate()
{
    m_field = Place::Card::BVMCardField::field();
    m_field->setId(kFieldId);
    m_field->m_rows = 1;
    m_fres = Place::Card::BVMCardField::field();
    m_fres->setId(kFresId);
    m_fres->m_rows = 1;
    m_deck = Place::Card::BVMCardDeck::deck(kDeckSize);
    m_deck->setId(kDeckId);
    m_deck->m_nullify = true;
    m_trumpCard = Place::Card::BVMCardTrump::trump(0);
    m_trumpSuit = Place::Card::BVMCardTrump::trump(0);
    m_trash = Place::Card::BVMCardTrash::trash();
    // Runs once all the piles exist, so that the reset reaches each of them.
    clear();
    // onClear returns early while a round runs and then leaves the phase as it was, so it is set
    // here as well.
    m_state = stateNone;
    return true;
}

void BVMDebertz::onDestroy()
{
    // Must come before the resets, while there are still piles and views to empty. onClear tests
    // each pointer, so a later clear finds nothing to do.
    clear();
    m_field.reset();
    m_fres.reset();
    m_deck.reset();
    m_trumpCard.reset();
    m_trumpSuit.reset();
    m_trash.reset();
}

void BVMDebertz::onSetView(const IBVVGamePtr& view)
{
    BVMGame::onSetView(view);
    // Null when the view is not a Debertz view. The weak pointer does not keep the view alive, so
    // callers of debertzView() must test the result.
    m_debertz = std::dynamic_pointer_cast<IBVVDebertz>(view);
}

BVMGamePlacePtr BVMDebertz::placeNew(const BVMPlacePtr& place)
{
    // The class of a seat is chosen once, from isMyPlace() at this moment. A null place still
    // yields a seat, of the ordinary kind and without a user.
    BVMGamePlacePtr seat;
    if (place && place->isMyPlace())
        seat = std::make_shared<Place::BVMDebertzPlaceMy>(place->id(), place, place->m_user);
    else if (place)
        seat = std::make_shared<Place::BVMDebertzPlace>(place->id(), place, place->m_user);
    else
        seat = std::make_shared<Place::BVMDebertzPlace>();
    seat->m_game = this;
    return seat;
}

// The clear that comes due after the next round began leaves that round alone.
void BVMDebertz::onClear()
{
    if (isRoundRun())
        return;
    m_state = stateNone;
    if (m_field)
        m_field->clean();
    if (m_fres)
        m_fres->clean();
    // The deck returns to the full 36 cards, while the trump card and suit marker below go back to
    // id 0 and no suit.
    if (m_deck) {
        m_deck->clean();
        m_deck->fill(kDeckSize);
    }
    for (const auto& card : {m_trumpCard, m_trumpSuit})
        if (card) {
            card->setId(0);
            card->setSuit(Place::Card::BVCardSuitNone);
            if (auto v = card->view())
                v->clear();
        }
}

void BVMDebertz::onGameEnd(const BVMGameResultPtr&)
{
    clear(kClearDelay);
}

void BVMDebertz::onRoundEnd(const BVMGameRoundResultPtr&)
{
    clear(kClearDelay);
}

// ---- Reconnection

void BVMDebertz::onContext(const BVMGameContextPtr& context)
{
    auto own = std::dynamic_pointer_cast<Context::BVMDebertzContext>(context);
    const auto d = own ? own->m_dataDebertz : nullptr;
    // A foreign or null context ends as stateNone. Past the next test the context is therefore
    // known to be non-null, which userOf relies on.
    m_state = d ? stateOf(d->attrStr("state").value_or("")) : stateNone;
    if (m_state != stateNone && isRoundRun()) {
        const int32_t n = placeCount();
        auto userOf = [&](const Place::BVMDebertzPlaceBase* seat) -> BVDataPtr {
            auto it = context->m_dataUsers.find(seat->id());
            return it == context->m_dataUsers.end() ? nullptr : it->second;
        };
        // t is the index of the seat to move and k the number of cards in the unfinished trick.
        // Both stay 0 outside the drawing phase.
        int32_t t = 0, k = 0;
        if (m_state == stateDrawing) {
            const int32_t trump = d->attrInt("trump");
            m_deck->clean();
            m_deck->fill(std::max(0, kPileBase - kBothDeals * n));
            m_trumpSuit->setSuit(static_cast<Place::Card::BVCardSuit>(trump));
            m_trumpCard->setId(d->attrInt("card_open"));
            refresh(m_trumpCard);
            Place::Card::BVMCard::card(d->attrInt("card_fres"))->move(nullptr, m_fres);
            Place::BVMDebertzPlaceBase* player = nullptr;
            for (int32_t i = 0; i < n; ++i) {
                auto* seat = seatAt(i);
                const auto u = seat ? userOf(seat) : nullptr;
                if (!u)
                    continue;
                // Place ids count from 1, the seat arithmetic below from 0.
                if (u->attrInt("game.turn") == 1)
                    t = seat->id() - 1;
                if (u->attrStr("game.stat").value_or("") == "game")
                    player = seat;
            }
            const auto listed = d->attrStr("table_cards").value_or("");
            const auto cards = listed.empty() ? std::vector<Place::Card::BVMCardPtr>{}
                                              : Place::Card::BVMCard::cards(listed);
            k = static_cast<int32_t>(cards.size());
            // The cards are listed in the order played, so the leader sits k seats before the one
            // to move. With n = 3, t = 0 and k = 2, -2 % 3 is -2, plus 3 is 1: seat 1 led, and the
            // cards go to seats 1 and 2. Adding n keeps the remainder from being negative, and the
            // test on n avoids dividing by zero.
            if (n > 0) {
                const int32_t lead = ((t - k) % n + n) % n;
                for (int32_t j = 0; j < k; ++j)
                    cards[static_cast<size_t>(j)]->move(nullptr, m_field, (lead + j) % n);
            }
            if (player && player->m_trump)
                player->m_trump->setSuit(static_cast<Place::Card::BVCardSuit>(trump));
            // Set before the loop below deals the hand, so that the cards are sorted by the trump
            // order as they arrive.
            if (auto* my = seatMy(); my && my->m_hand)
                my->m_hand->setTrump(trump);
        } else if (m_state == stateTrump) {
            m_deck->clean();
            m_deck->fill(std::max(0, kPileBase - kFirstDeal * n));
            m_trumpCard->setId(d->attrInt("card_open"));
            refresh(m_trumpCard);
        }
        // The leader of the current trick took the previous one, so in the drawing phase its seat
        // gets m_lastVzatka. On an empty table k is 0 and the leader is the seat to move.
        const int32_t lead = n > 0 ? ((t - k) % n + n) % n : 0;
        for (int32_t i = 0; i < n; ++i) {
            auto* seat = seatAt(i);
            if (!seat)
                continue;
            const auto u = userOf(seat);
            if (u)
                Place::Card::BVMCardSet::set(u->attrStr("cards.deal"))->move(nullptr, seat->m_hand);
            // A seat without a user element still passes through both calls, with null data, and
            // only its hand is skipped.
            seat->restoreCombos(u ? u->node("cards") : nullptr, true);
            seat->applyFlags(u);
            if (m_state == stateTrump)
                seat->m_lastVzatka = false;
            else if (m_state == stateDrawing)
                seat->m_lastVzatka = seat->id() == lead + 1;
        }
        return;
    }
    // Reached only when nothing was rebuilt: a rebuilt round has returned above and must not be
    // accepted again.
    if (isGameRun() && !isRoundRun() && m_adapterHelper)
        m_adapterHelper->gameRoundAccept();
}

} // namespace BV::Game::Debertz
