/*
 * Holds the state of a Devatka table: the deck, the field with one slot per card, and the id of
 * the card last laid. A card's slot depends on the deck size, which setup derives from the
 * options, so setup has to run before cards are laid. My own card enters through myTurnWithCard
 * and reported cards come from the controller; both go through turnWithCard, which moves the card
 * and then refreshes the seats. After a reconnection onContext rebuilds hands and field from the
 * saved data.
 */
#include "games/devatka/BVMDevatka.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVData.h"
#include "game/cards/BVCardViews.h"
#include "game/framework/BVAGame.h"
#include "game/framework/BVMGameSeats.h"
#include "games/devatka/BVDevatkaRules.h"
#include "games/devatka/BVDevatkaSounds.h"
#include "games/devatka/BVMDevatkaConvention.h"
#include "model/tables/BVMPlace.h"

namespace BV::Game::Devatka {

namespace Context {
void BVMDevatkaContext::doLoad(const BVMTablePtr&, const BVDataPtr& data)
{
    m_dataDevatka = data ? data->node("data.game") : nullptr;
}
} // namespace Context

BVMDevatka::BVMDevatka() : BVMGameSeatsOf("BVMDevatka"), m_orders(std::make_shared<Card::BVCardOrders>()) {}

// ---- Seats

BVMGamePlacePtr BVMDevatka::placeNew(const BVMPlacePtr& place)
{
    return newSeatOf<BVMDevatkaPlace, BVMDevatkaPlaceMy>(this, place);
}

// ---- Setup

void BVMDevatka::setup()
{
    auto options = std::dynamic_pointer_cast<Convention::BVMDevatkaConvention>(m_convention);
    // Without Devatka options the code 0 is used, which means a deck of 36.
    m_deckSize = deckSizeOf(options ? options->m_deck : 0);
    m_orders->setSuitsOrder(kSuitOrder);
    m_orders->setValuesOrder(rankOrderOf(m_deckSize));
    m_field = Card::BVMCardField::field();
    // Has to equal the four slots per column that slotOf counts with.
    m_field->m_rows = 4;
    m_deck = Card::BVMCardDeck::deck(m_deckSize);
    m_deck->m_nullify = true;
    m_highlight = 0;
    clear();
}

void BVMDevatka::onEnterAsPlayer(const BVMGameContextPtr&)
{
    if (!isDeckSize(m_deckSize))
        setup();
}

void BVMDevatka::onGameBegin(bool begin)
{
    BVMGame::onGameBegin(begin);
    if (!m_deck || !m_field)
        setup();
    m_deck->clean();
    m_deck->fill(m_deckSize);
    m_field->clean();
    m_field->fill(m_deckSize);
    m_highlight = 0;
}

void BVMDevatka::onClear()
{
    // During a running round this does nothing, so a clear asked for then leaves the laid cards
    // and the highlight in place.
    if (isRoundRun())
        return;
    if (m_field)
        m_field->clean();
    if (m_deck)
        m_deck->clean();
    m_highlight = 0;
}

void BVMDevatka::onGameEnd(const BVMGameResultPtr&)
{
    clear(1.0);
}

void BVMDevatka::onRoundEnd(const BVMGameRoundResultPtr&)
{
    clear(1.0);
}

void BVMDevatka::onPlayerLeave(const BVMGameUserPtr&, const BVMGamePlacePtr&)
{
    clear();
}

// ---- Plays

BVCardSetPtr BVMDevatka::setMake(const std::vector<BVCardPtr>& cards) const
{
    auto batch = Card::BVMCardSet::set();
    for (const auto& card : cards) {
        if (!card || card->id() == 0)
            continue;
        const int32_t slot = slotOf(card->id(), m_deckSize);
        if (slot < 0) {
            logErr("setMake: card " + std::to_string(card->id()) + " has no slot in a deck of " +
                   std::to_string(m_deckSize));
            continue;
        }
        // The card's place in the set is its slot, not its order in the list. With 36 cards, ids
        // 18 and 5 go to places 1 and 0.
        batch->pieceSet(card, slot);
    }
    return batch;
}

bool BVMDevatka::turnWithCard(const BVCardPtr& card, int32_t placeId)
{
    if (!card || !m_field)
        return false;
    // Looked up before anything changes: on -1 the card stays in its collection, and the highlight
    // and the counts keep their values.
    const int32_t slot = slotOf(card->id(), m_deckSize);
    if (slot < 0) {
        logErr("turnWithCard: card " + std::to_string(card->id()) + " of seat " + std::to_string(placeId) +
               " has no slot in a deck of " + std::to_string(m_deckSize) + "; not laid");
        return false;
    }
    if (m_field->cardCount() == 0)
        logErr("DAMAGED FIELD!!!!!!!!!!!!");
    card->move(m_field, slot);
    if (auto s = devatkaSounds())
        s->playCardPut(0.0f, 1.0f);
    m_highlight = card->id();
    if (auto view = std::dynamic_pointer_cast<IBVVDevatkaField>(m_field->view()))
        view->highlightOnly(card);
    // Has to come after the move, since it counts the cards left in each hand.
    refreshSeats();
    return true;
}

void BVMDevatka::refreshSeats()
{
    for (const auto& place : m_places) {
        auto* seat = dynamic_cast<BVDevatkaSeat*>(place.get());
        if (!seat || !seat->m_hand)
            continue;
        const int32_t left = seat->m_hand->cardCountNoGap();
        place->setScoreRound(left);
        // A seat that has run out of cards shines in blue; a seat with id 0 is left out and gets
        // only the count.
        if (left == 0 && place->id() != 0) {
            place->setState(BVMGamePlaceStateShine);
            place->setLight(BVMGamePlaceLightBlue);
        }
    }
}

void BVMDevatka::myTurnWithCard(const BVCardPtr& card)
{
    auto* my = seatMy();
    if (!my || !card || !my->m_hand || my->m_hand->cardPos(card) < 0) {
        logErr("myTurnWithCard: not a card of the own hand");
        return;
    }
    if (slotOf(card->id(), m_deckSize) < 0) {
        logErr("myTurnWithCard: card " + std::to_string(card->id()) + " has no slot in a deck of " +
               std::to_string(m_deckSize) + "; not played");
        return;
    }
    auto turn = BV::Common::BVData::bvData("turn");
    turn->attrAdd("set", card->id());
    // The card is sent and then laid at once, without waiting for the server's answer. Both checks
    // above therefore come before sending, so a refused card reaches neither the server nor the
    // field.
    if (auto* controller = dynamic_cast<BVGameCentralizedBase*>(m_adapterHelper))
        controller->gameTurnMake(turn);
    else
        logErr("myTurnWithCard: no controller for " + turn->toString());
    turnWithCard(card, my->id());
    if (my->m_hand->cardCountNoGap() > 0)
        my->setLight(BVMGamePlaceLightWhite);
    my->offerNone();
}

// ---- Reconnection

void BVMDevatka::onContext(const BVMGameContextPtr& context)
{
    // Runs even when no game is on, and makes a new deck and field.
    setup();
    if (!isGameRun() || !context)
        return;
    for (const auto& place : m_places) {
        auto* seat = dynamic_cast<BVDevatkaSeat*>(place.get());
        auto it = context->m_dataUsers.find(place->id());
        if (!seat || !seat->m_hand || it == context->m_dataUsers.end() || !it->second)
            continue;
        const std::string dealt = it->second->attrStr("cards.deal").value_or("");
        // The hands are filled with newly made cards that come from no collection, whereas a
        // normal deal draws them from the deck.
        for (const auto& card : dealt.empty() ? std::vector<BVCardPtr>{} : Card::BVMCard::cards(dealt))
            card->move(nullptr, seat->m_hand);
        place->setScoreRound(seat->m_hand->cardCountNoGap());
    }
    m_deck->fill(0);
    // Filled before the board cards are moved in; turnWithCard reports a field without cards as
    // damaged.
    m_field->fill(m_deckSize);
    auto ctx = std::dynamic_pointer_cast<Context::BVMDevatkaContext>(context);
    auto game = ctx ? ctx->m_dataDevatka : nullptr;
    if (!game)
        return;
    for (const char* row : {"board.spades", "board.clubs", "board.diamonds", "board.hearts"}) {
        // setMake works out each slot from the card id, so neither the order within a row nor the
        // order of the four rows affects where a card lies.
        auto batch = setMake(Card::BVMCard::cards(game->attrStr(row)));
        batch->move(nullptr, m_field);
    }
}

} // namespace BV::Game::Devatka
