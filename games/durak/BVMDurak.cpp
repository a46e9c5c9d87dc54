/*
 * Runs a Durak table for the local player: it sends moves as records, applies received records to
 * the rule state in m_table and makes the visible cards and seats follow. Sending does not play
 * the move; the cards change when the record reaches onReceive. There seatsIn copies the seats
 * into the table before the record is applied, and seatsOut copies scores, lights and clocks back.
 * cardsFollow then moves cards by comparing the table before and after, while cardsLayOut rebuilds
 * them from a snapshot or after a mismatch. onCreate must have made the card collections first, or
 * records and snapshots are skipped.
 */
#include "games/durak/BVMDurak.h"

#include "games/durak/BVMDurakConvention.h"
#include "games/durak/BVMDurakPlace.h"
#include "games/durak/IBVVDurak.h"

#include "game/framework/BVMGameConvention.h"
#include "game/framework/BVMGameUser.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"
#include "game/framework/IBVGameHost.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/cards/BVMCardField.h"
#include "game/cards/BVMCardHand.h"
#include "game/cards/BVMCardSet.h"
#include "game/cards/BVMCardTrash.h"
#include "game/cards/BVMCardTrump.h"
#include "ui/media/sound/ISounds.h"

#include <algorithm>

namespace BV::Game::Durak {

using Cards::Card::BVMCard;
using Cards::Card::BVMCardCollection;
using Cards::Card::BVMCardDeck;
using Cards::Card::BVMCardField;
using Cards::Card::BVMCardHand;
using Cards::Card::BVMCardPtr;
using Cards::Card::BVMCardSet;
using Cards::Card::BVMCardTrash;
using Cards::Card::BVMCardTrump;
using Convention::BVMDurakConvention;
using Place::BVMDurakPlace;

namespace {

// The animation delays (seconds) of the card moves and their sounds.
constexpr float kBoutEndDelay = 1.0f;
constexpr float kTakeSoundDelay = 0.6f;
// Longer than kBoutEndDelay, so the refill sets off 0.3 seconds after the field is cleared; the
// refill's sound uses the same delay.
constexpr float kRefillDelay = 1.3f;
constexpr float kDefenderRefillDelay = 1.0f;

// The application's sound player; none in a client without one (the player itself keeps
// quiet while sound is switched off).
std::shared_ptr<BV::Views::ISounds> sounds()
{
    auto host = IBVGameHost::current();
    return host ? host->sounds() : nullptr;
}

bool holds(const std::vector<int32_t>& ids, int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Gaps become 0, the same mark m_table.m_field uses for an open slot, so cardsInStep can compare
// the two lists directly.
std::vector<int32_t> idsOf(const BVMCardCollection& collection)
{
    std::vector<int32_t> out;
    for (const BVMCardPtr& card : collection.cards())
        out.push_back(card->isGap() ? 0 : card->id());
    return out;
}

// Every card of the collection knows it lies there.
bool located(const std::shared_ptr<BVMCardCollection>& collection)
{
    for (const BVMCardPtr& card : collection->cards())
        if (!card->isGap() && card->location() != collection)
            return false;
    return true;
}

} // namespace

BVMDurak::BVMDurak() : BVMGame("BVMDurak")
{
    // The callback holds this, so neither m_table nor a copy of it may log after the game object
    // is gone.
    m_table.m_log = [this](std::string_view text) { logMsg(std::string(text)); };
}

bool BVMDurak::onCreate()
{
    // A table opened before its settings came (a creator's, before the settings are chosen)
    // is made once they come: the controller creates the model again as the seats enter.
    if (!m_convention) {
        logMsg("BVMDurak: waits for the table's options");
        return false;
    }
    auto options = std::dynamic_pointer_cast<BVMDurakConvention>(m_convention);
    if (!options) {
        logErr("BVMDurak: the table options are not Durak's");
        return false;
    }
    // The table is set up first because deckSize() on the next line depends on it.
    m_table.setTable(options->m_placeCount, options->m_deck);
    m_deck = BVMCardDeck::deck(m_table.deckSize());
    m_field = BVMCardField::field();
    m_field->m_rows = 2;
    m_trash = BVMCardTrash::trash();
    m_trump = BVMCardTrump::trump();
    m_table.m_autoend = true;
    return true;
}

// Copies the rules only. The number of places and the deck go through setTable, in onCreate and
// seatsIn.
void BVMDurak::applyOptions(const BVMDurakConvention& options)
{
    m_table.gameTypeSet(options.m_gameType);
    m_table.teamsSet(options.m_teamplay);
    m_table.prioritySet(options.m_priority);
    m_table.addnearonlySet(options.m_addnearonly);
    m_table.quickSet(options.m_quick);
    m_table.rulesSet(options.m_rules);
}

// Once the options are in force, a local player who is still in the game but has no move must not
// hold up the table: the defender takes, and anyone else passes.
void BVMDurak::onOptions()
{
    m_table.m_autoend = true;
    const int32_t me = myPosition();
    if (me < 0 || m_table.hasAvailableMoves(me) || m_table.m_seats[me].scoreGame > 0)
        return;
    logMsg(std::string("onOptions: I have no move, so the ") + (me == m_table.m_next ? "take" : "pass") +
           " is made for me");
    if (me == m_table.m_next)
        take();
    else
        pass2();
}

BVMGamePlacePtr BVMDurak::placeNew(const BVMPlacePtr& place)
{
    // A missing place gives a seat with id 0 and no user. The seat points back to this game
    // without owning it, so it must not use that pointer after the game is destroyed.
    auto seat = std::make_shared<BVMDurakPlace>(place ? place->id() : 0, place, place ? place->m_user : nullptr);
    seat->m_game = this;
    return seat;
}

// ---- Sending

void BVMDurak::send(const BVDataPtr& record)
{
    if (m_host)
        m_host->gameSendAll(record);
}

void BVMDurak::turn(int32_t card, int32_t place)
{
    send(BVDurakRecords::turn(card, place, myPosition()));
}

// The buttons are blocked as soon as the record is sent, because the table changes only when it
// comes back and a second press in between would send the move again.
void BVMDurak::take()
{
    send(BVDurakRecords::take(myPosition()));
    blockMyButtons();
}

void BVMDurak::pass2()
{
    send(BVDurakRecords::pass(myPosition()));
    blockMyButtons();
}

// Unlike pass2, which onOptions uses for an automatic pass, this also sets m_passed on the local
// table at once.
void BVMDurak::pass()
{
    pass2();
    m_table.m_passed = true;
}

void BVMDurak::phase()
{
    send(BVDurakRecords::phase(myPosition()));
    blockMyButtons();
}

void BVMDurak::blockMyButtons()
{
    auto seat = placeAt(myPosition());
    if (auto my = seat ? std::dynamic_pointer_cast<IBVVDurakPlaceMy>(seat->view()) : nullptr)
        my->blockButton();
}

void BVMDurak::updateViews()
{
    if (auto table = std::dynamic_pointer_cast<IBVVDurak>(view()))
        table->updateDurak(m_table.m_showstart);
    auto seat = placeAt(myPosition());
    if (auto my = seat ? std::dynamic_pointer_cast<IBVVDurakPlaceMy>(seat->view()) : nullptr)
        my->updateDurak();
}

// ---- Seats

void BVMDurak::seatsIn()
{
    // The table is set up again only when the number of places has changed. Fewer than two places
    // are ignored, which keeps the earlier setup.
    if (m_table.placeCount() != placeCount() && placeCount() >= 2)
        m_table.setTable(placeCount(), m_convention ? std::dynamic_pointer_cast<BVMDurakConvention>(m_convention)->m_deck : 1);
    for (int32_t p = 0; p < kMaxSeats; ++p) {
        auto seat = placeAt(p);
        auto& s = m_table.m_seats[p];
        // Seats beyond the table's size are marked as not existing, so the rule loops over
        // kMaxSeats can pass them by.
        s.exists = seat != nullptr && p < m_table.placeCount();
        s.occupied = s.exists && seat->isOccupy();
        s.userId = s.exists && seat->m_user && seat->m_user->m_user ? seat->m_user->m_user->id() : 0;
    }
    if (m_host)
        m_table.m_controllerState = m_host->gameState();
}

// Publishes the table's results to the seats and the host. It belongs after each change to m_table
// that touches scores, lights or clocks, since the views read the seats.
void BVMDurak::seatsOut()
{
    if (m_host)
        m_host->setGameState(m_table.m_controllerState);
    for (int32_t p = 0; p < placeCount() && p < kMaxSeats; ++p) {
        auto seat = std::dynamic_pointer_cast<BVMDurakPlace>(placeAt(p));
        if (!seat)
            continue;
        const auto& s = m_table.m_seats[p];
        seat->m_scoreGame = s.scoreGame;
        seat->m_scoreRound = s.scoreRound;
        // A seat keeps its own state and light while no game information is present or the table
        // has given it no state.
        if (m_table.m_gameInfo && s.state != BVMGamePlaceStateNone) {
            seat->m_state = s.state;
            seat->m_light = s.light;
        }
        // Bit p of the mask marks a seat whose clock has to change: an active seat's timer starts
        // and another's stops. Timers take place ids counted from 1, so bit 2 concerns place 3.
        if (m_host && (m_table.m_clockMask & (1 << p))) {
            if (s.state == BVMGamePlaceStateActive)
                m_host->gameStartTimerForPlace(p + 1);
            else
                m_host->gameStopTimerForPlace(p + 1);
        }
        if (auto view = seat->view())
            view->update();
    }
    // Cleared once handled, so a later call does not restart the same clocks.
    m_table.m_clockMask = 0;
}

BVDataPtr BVMDurak::saveRecoverData()
{
    std::vector<BVDurakOccupant> occupants;
    for (const auto& seat : m_places)
        if (seat && seat->isOccupy())
            occupants.push_back({seat->m_user && seat->m_user->m_user ? seat->m_user->m_user->id() : 0, seat->id(),
                                 seat->m_state == BVMGamePlaceStateMiss});
    return BVDurakRecords::saveRecoverData(m_table, occupants);
}

void BVMDurak::save()
{
    if (m_host)
        m_host->gameSaveRecoverData(saveRecoverData());
}

// ---- Records

void BVMDurak::autoReply(bool afterTurn, bool always)
{
    // With always set, a local player still in the game and without a move gets a take or a pass.
    // Otherwise m_table.autoReply decides, told whether a card was just laid. A position outside
    // the table sends nothing.
    const int32_t me = myPosition();
    if (me < 0 || me >= m_table.placeCount())
        return;
    std::optional<BVDurakMove> reply;
    if (always) {
        if (!m_table.hasAvailableMoves(me) && m_table.m_seats[me].scoreGame <= 0)
            reply = BVDurakMove{me == m_table.m_next ? BVDurakMove::Take : BVDurakMove::Pass, me};
    } else {
        reply = m_table.autoReply(me, afterTurn);
    }
    if (!reply)
        return;
    // Nobody pressed anything: the log says why the move went.
    const char* what = reply->kind == BVDurakMove::Take ? "take" : reply->kind == BVDurakMove::Phase ? "end of my turn" : "pass";
    logMsg(std::string("autoReply: I have no move, so the ") + what + " is made for me");
    send(BVDurakRecords::move(*reply));
}

void BVMDurak::onReceive(const BVErrorPtr& error, const BVDataPtr& data)
{
    // Handles a record in a fixed order: seats in, rules applied, seats out, then cards, sounds
    // and views, and finally saving or an automatic reply. The replies come last so that they are
    // decided on the finished state.
    if (isError(error) || !data)
        return;
    // The cards are made once the table's options read as Durak's (onCreate); without them a
    // record has nothing to lay out.
    if (!m_deck) {
        logErr("onReceive: the table's options were never read; the record is skipped");
        return;
    }
    // The clock records are the controller's: the seats keep the states it gave them.
    if (data->isName("TimerAsk") || data->isName("TimerSet"))
        return;
    seatsIn();
    // The copy is needed because the record does not say which cards moved or whether the bout
    // ended; both are found by comparing the two states.
    const BVDurakTable before = m_table;
    const auto step = BVDurakRecords::applyRecord(m_table, *data);
    seatsOut();
    if (!step.error.empty())
        logErr(step.error);
    auto tableView = std::dynamic_pointer_cast<IBVVDurak>(view());
    const bool dealt = step.accepted && step.kind == BVDurakRecords::BVDurakStep::Deal;
    const bool laid = step.accepted && step.kind == BVDurakRecords::BVDurakStep::Turn;
    // Only the end of a bout clears the field; a pass needs a card on it.
    const bool boutEnded = step.accepted && !before.m_field.empty() && m_table.m_field.empty();
    // m_pickedUp keeps its count until the next pass, so it means a take only together with the
    // end of a bout.
    const bool pickedUp = boutEnded && m_table.m_pickedUp > 0;
    if (pickedUp && tableView)
        tableView->takeFinish();
    if (dealt) {
        // The stock takes the record's cards in order; the deal draws them from its end.
        for (int32_t p = 0; p < placeCount(); ++p)
            if (auto hand = handAt(p)) {
                // The hands are emptied before cardsFollow runs, so that it finds the whole dealt
                // hand missing and draws it from the stock.
                hand->cleanImmediate();
                hand->setTrump(m_table.m_kozyrsuite);
            }
        m_field->cleanImmediate();
        m_trash->clean();
        m_trump->setId(0);
        // Unreadable cards leave the stock empty; the check at the end of cardsFollow then lays
        // the cards out from m_table.
        if (!m_deck->fillFromNode(data))
            m_deck->fillFromArray({});
    }
    if (step.accepted)
        cardsFollow(before, dealt);
    if (step.accepted && tableView) {
        if (step.kind == BVDurakRecords::BVDurakStep::Take)
            tableView->takeStart();
        else if (laid && m_table.m_takes != 0)
            tableView->takeAdd(data->attrInt("card"));
    }
    if (auto player = sounds()) {
        if (dealt)
            player->playCardDeal(0.0f, 1.0f);
        if (laid)
            player->playCardPut(0.0f, 1.0f);
        if (pickedUp)
            player->playCardTake(kTakeSoundDelay, 1.0f);
        // The test uses the state before the refill: the last trump card may be drawn in this very
        // refill, and that draw still needs its sound.
        if (boutEnded && !before.m_empty)
            player->playCardDeal(kRefillDelay, 1.0f);
    }
    if (step.accepted)
        updateViews();
    if (step.kind == BVDurakRecords::BVDurakStep::Turn && !step.accepted && data->attrStr("player")) {
        // A card dragged on this screen goes back to its hand.
        if (auto seat = std::dynamic_pointer_cast<BVMDurakPlace>(placeAt(data->attrInt("player"))))
            if (auto hand = seat->m_hand->view())
                hand->restore();
    }
    switch (step.kind) {
    case BVDurakRecords::BVDurakStep::Deal:
        if (step.accepted)
            save();
        return;
    case BVDurakRecords::BVDurakStep::Turn:
    case BVDurakRecords::BVDurakStep::Take:
    case BVDurakRecords::BVDurakStep::Phase:
        if (step.save)
            save();
        // The reply may itself be a move, which is sent as a record and comes back through this
        // method.
        autoReply(step.kind == BVDurakRecords::BVDurakStep::Turn, false);
        return;
    case BVDurakRecords::BVDurakStep::Pass: {
        const int32_t me = myPosition();
        // A local player who has gone out while others play on leaves the rest of the game,
        // outside team games. gameIsMiss keeps the request from being sent again, and place ids
        // count from 1.
        if (step.done && m_host && me >= 0 && me < m_table.placeCount() &&
            !m_table.isGameEnd() && !m_table.m_team && m_table.m_seats[me].scoreGame > 0 && !m_host->gameIsMiss())
            m_host->gameSendMiss(me + 1);
        if (step.save)
            save();
        if (step.gameEnd && m_host)
            m_host->gameSendGameEnd();
        return;
    }
    case BVDurakRecords::BVDurakStep::Ignored: return;
    }
}

// Turns the received order into a deal record and sends it. If the deck cannot use the order, or
// there is no deck yet, another shuffle is requested.
void BVMDurak::onShuffle(const BVErrorPtr& error, const std::string& order)
{
    if (isError(error))
        return;
    auto record = m_deck ? m_deck->shuffleTry(order) : nullptr;
    if (!record) {
        if (m_host)
            m_host->doShuffle();
        return;
    }
    send(record);
}

void BVMDurak::onLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data, bool immediate)
{
    if (isError(error) || !data)
        return;
    if (!m_deck) {
        logErr("onLoadRecoverData: the table's options were never read; the snapshot is skipped");
        return;
    }
    seatsIn();
    std::string why;
    // When the snapshot cannot be read, the method stops before seatsOut, so the seats and the
    // visible cards stay as they were.
    if (!BVDurakRecords::loadRecoverData(m_table, *data, why)) {
        logErr(why);
        return;
    }
    seatsOut();
    cardsLayOut();
    updateViews();
    // No turn has just been played here, so the check asks directly whether the loaded state
    // leaves the local player without a move.
    autoReply(false, true);
    if (m_host) {
        auto ask = BVData::bvData("TimerAsk");
        ask->attrAdd("id", m_host->myUserId());
        m_host->gameSendAll(ask);
    }
}

void BVMDurak::onGameEnd(const BVMGameResultPtr& result)
{
    if (m_host)
        m_host->setGameState(0);
    m_table.m_controllerState = 0;
    m_table.m_field.clear();
    m_table.m_trash.clear();
    m_table.m_deck.clear();
    // A zero trump card stands for no game: trumpUpdate hides the indicator, and cardsLayOut and
    // cardsInStep expect empty collections.
    m_table.m_kozyrpiece = 0;
    for (auto& s : m_table.m_seats)
        s.hand.clear();
    if (!m_deck)
        return; // the table's options never read: no cards were laid out
    m_field->clean();
    m_trash->clean();
    m_deck->clean();
    m_trump->clean();
    trumpUpdate();
}

// ---- Cards

std::shared_ptr<BVMCardHand> BVMDurak::handAt(int32_t position) const
{
    auto seat = std::dynamic_pointer_cast<BVMDurakPlace>(placeAt(position));
    return seat ? seat->m_hand : nullptr;
}

void BVMDurak::trumpUpdate()
{
    // The indicator stops showing the card once m_empty says it has been drawn, although
    // m_kozyrpiece keeps its id.
    const bool showCard = m_table.m_gameInfo && m_table.m_kozyrpiece != 0 && !m_table.m_empty;
    if (auto indicator = std::dynamic_pointer_cast<Cards::Card::IBVVCardTrump>(m_trump->view()))
        indicator->update(showCard);
}

// Brings the card objects after the table in the order the moves happened: the laid card, the
// cleared field, the draws, then the trump card. The cards must still match the state in before,
// as the differences are taken from there.
void BVMDurak::cardsFollow(const BVDurakTable& before, bool deal)
{
    const BVDurakTable& t = m_table;
    // A turn: the card leaves its hand for its slot.
    for (size_t s = 0; s < t.m_field.size(); ++s) {
        // Slots that are open or unchanged are passed over: if the field went from {7, 0} to {7,
        // 12}, only card 12 moves, into slot 1.
        const int32_t id = t.m_field[s];
        if (id == 0 || (s < before.m_field.size() && before.m_field[s] == id))
            continue;
        for (int32_t p = 0; p < placeCount(); ++p) {
            auto hand = handAt(p);
            if (auto card = hand ? hand->cardFind(id) : nullptr) {
                card->move(hand, m_field, static_cast<int32_t>(s));
                break;
            }
        }
    }
    // The end of a bout: the field goes to the discard pile, or into the hand of the taker.
    if (!before.m_field.empty() && t.m_field.empty() && m_field->cardCountNoGap() > 0) {
        // The field moves as a whole, so finding its first card in a hand is enough to know who
        // took it; if no hand holds it, the cards were beaten and go to the discard pile.
        std::shared_ptr<BVMCardCollection> to = m_trash;
        const int32_t first = before.m_field.front();
        for (int32_t p = 0; p < placeCount() && p < kMaxSeats; ++p)
            if (holds(t.m_seats[p].hand, first))
                to = handAt(p);
        // The cards are gathered into a batch before moving, because a move changes the list this
        // loop walks over.
        auto batch = BVMCardSet::set();
        for (const BVMCardPtr& card : m_field->cards())
            if (!card->isGap())
                batch->cardAdd(card);
        if (to)
            batch->move(m_field, to, kBoutEndDelay);
    }
    // The draws: at the deal seat by seat; at a refill the attacker first, the others in seat
    // order, the defender last.
    std::vector<int32_t> order;
    if (deal) {
        for (int32_t p = 0; p < kMaxSeats; ++p)
            order.push_back(p);
    } else {
        // The order is built from the roles in before, as the bout's end has already handed them
        // on in m_table. It matches the order of fillHands.
        for (int32_t i = 0; i < kMaxSeats; ++i)
            if (const int32_t p = (before.m_current + i) % kMaxSeats; p != before.m_next)
                order.push_back(p);
        if (before.m_next >= 0 && before.m_next < kMaxSeats)
            order.push_back(before.m_next);
    }
    for (int32_t p : order) {
        auto hand = p < placeCount() ? handAt(p) : nullptr;
        if (!hand)
            continue;
        // What the table's hand holds and the visible hand lacks was drawn: {3, 5, 9} against {3,
        // 5} leaves 9. Cards taken from the field must be in the hand by now, or they would pass
        // for drawn ones.
        std::vector<int32_t> drawn = t.m_seats[p].hand;
        for (const BVMCardPtr& card : hand->cards())
            if (auto it = std::find(drawn.begin(), drawn.end(), card->id()); it != drawn.end())
                drawn.erase(it);
        if (drawn.empty())
            continue;
        std::optional<float> delay;
        if (!deal)
            delay = p == before.m_next ? kDefenderRefillDelay : kRefillDelay;
        cardsDraw(p, drawn, delay);
    }
    // The trump card lies under the stock, out of its list, until it is drawn last.
    if (deal) {
        if (!t.m_empty)
            if (auto card = m_deck->cardFind(t.m_kozyrpiece)) {
                // Removed only after the hands have drawn. From here on the stock must equal
                // t.m_deck, which leaves the trump card out.
                m_deck->cardDel(card);
                // The stock view made a view for it as for a draw; the trump indicator shows it.
                if (auto view = card->view()) {
                    view->destroy();
                    card->setView(nullptr);
                }
            }
        m_trump->setId(t.m_kozyrpiece);
    }
    if (deal || before.m_empty != t.m_empty)
        trumpUpdate();
    // Catches whatever the step-by-step moves did not bring into line, at the cost of the
    // animation.
    if (!cardsInStep()) {
        logErr("BVMDurak: the cards no longer match the table; laid out again");
        cardsLayOut();
    }
}

void BVMDurak::cardsDraw(int32_t position, const std::vector<int32_t>& ids, std::optional<float> delay)
{
    // The stock is walked from its end, as drawTo takes cards from the back. The trump card left
    // the stock at the deal, so a new card object is made when it is drawn. If the deal itself
    // hands it out, it is still found in the stock and is not added twice.
    auto hand = handAt(position);
    auto batch = BVMCardSet::set();
    const auto& stock = m_deck->cards();
    for (auto it = stock.rbegin(); it != stock.rend(); ++it)
        if (holds(ids, (*it)->id()))
            batch->cardAdd(*it);
    // The stock ran out: the trump card comes last.
    if (holds(ids, m_table.m_kozyrpiece) && !m_deck->cardFind(m_table.m_kozyrpiece))
        batch->cardAdd(BVMCard::card(m_table.m_kozyrpiece));
    if (delay)
        batch->move(m_deck, hand, *delay);
    else
        batch->move(m_deck, hand);
}

void BVMDurak::cardsLayOut()
{
    // Rebuilds the collections from m_table with new card objects, whatever they held before.
    // Without a game they are just emptied.
    const BVDurakTable& t = m_table;
    for (int32_t p = 0; p < placeCount(); ++p)
        if (auto hand = handAt(p))
            hand->cleanImmediate();
    m_field->cleanImmediate();
    m_trash->cleanImmediate();
    const bool game = t.m_gameInfo && t.m_kozyrpiece != 0;
    BVMCardDeck::List stock;
    if (game)
        for (int32_t id : t.m_deck)
            stock.push_back(BVMCard::card(id));
    m_deck->fillFromArray(stock);
    m_trump->setId(game ? t.m_kozyrpiece : 0);
    if (game) {
        // Collects the ids in the stock, under it, in the hands and on the field; what remains of
        // the full deck must have been discarded.
        std::vector<int32_t> placed = t.m_deck;
        if (!t.m_empty)
            placed.push_back(t.m_kozyrpiece);
        for (int32_t p = 0; p < placeCount() && p < kMaxSeats; ++p) {
            auto hand = handAt(p);
            if (!hand)
                continue;
            hand->setTrump(t.m_kozyrsuite);
            for (int32_t id : t.m_seats[p].hand) {
                auto card = BVMCard::card(id);
                card->move(nullptr, hand);
                placed.push_back(id);
            }
        }
        for (size_t s = 0; s < t.m_field.size(); ++s) {
            if (t.m_field[s] == 0)
                continue;
            auto card = BVMCard::card(t.m_field[s]);
            // The slot number is passed along, so that an open slot between cards stays a gap and
            // the pairs keep their places.
            card->move(nullptr, m_field, static_cast<int32_t>(s));
            placed.push_back(t.m_field[s]);
        }
        // A loaded state does not list the discard pile: every card not in play lies there.
        std::vector<int32_t> discarded = t.m_trash;
        for (int32_t id : t.deckTemplate())
            if (!holds(placed, id) && !holds(discarded, id))
                discarded.push_back(id);
        for (int32_t id : discarded) {
            auto card = BVMCard::card(id);
            card->move(nullptr, m_trash);
        }
    }
    trumpUpdate();
}

bool BVMDurak::cardsInStep() const
{
    // Checks that stock, field and hands match the table card for card and in order, that each
    // card knows its collection, and that together they make up one full deck. The discard pile's
    // order is not compared.
    const BVDurakTable& t = m_table;
    const bool game = t.m_gameInfo && t.m_kozyrpiece != 0;
    std::vector<int32_t> all;
    // Besides comparing one collection, this adds its ids to all, leaving out gaps, for the count
    // of the whole deck at the end.
    auto take = [&](const std::shared_ptr<BVMCardCollection>& collection, const std::vector<int32_t>& want) {
        auto ids = idsOf(*collection);
        for (int32_t id : ids)
            if (id != 0)
                all.push_back(id);
        return ids == want && located(collection);
    };
    if (!take(m_deck, game ? t.m_deck : std::vector<int32_t>{}) ||
        !take(m_field, game ? t.m_field : std::vector<int32_t>{}))
        return false;
    for (int32_t p = 0; p < placeCount(); ++p)
        if (auto hand = handAt(p); hand && !take(hand, game && p < kMaxSeats ? t.m_seats[p].hand : std::vector<int32_t>{}))
            return false;
    const auto trash = idsOf(*m_trash);
    all.insert(all.end(), trash.begin(), trash.end());
    if (!located(m_trash) || m_trump->id() != (game ? t.m_kozyrpiece : 0))
        return false;
    // Without a game no card may be left anywhere, the discard pile included.
    if (!game)
        return all.empty();
    // Until it is drawn, the trump card lies in none of the collections and has to be added by
    // hand.
    if (!t.m_empty)
        all.push_back(t.m_kozyrpiece);
    // Comparing sorted lists finds both a lost card and a doubled one: {1, 2, 2} differs from {1,
    // 2, 3} although the counts agree.
    auto want = t.deckTemplate();
    std::sort(all.begin(), all.end());
    std::sort(want.begin(), want.end());
    return all == want;
}

int32_t BVMDurak::onGetWinForPlace(const BVMGamePlacePtr& place)
{
    if (!place) {
        logErr("ERROR - Place does not exist !!!!!!");
        return 0;
    }
    // The seats are read again first, so the table works with the current occupants. Place ids
    // count from 1 and positions from 0; without options the stake is 0.
    seatsIn();
    return m_table.onGetWinForPlace(place->id() - 1, m_convention ? m_convention->m_bet : 0);
}

void BVMDurak::onSendSurrenderBefore(const BVMGamePlacePtr& place)
{
    // A missing place becomes -1, which matches no seat, so no unplaced seat is left out of the
    // ranking. seatsOut shows the provisional scores until onSendSurrenderAfter restores the old
    // ones.
    m_table.onSendSurrenderBefore(place ? place->id() - 1 : -1);
    seatsOut();
}

void BVMDurak::onSendSurrenderAfter(const BVMGamePlacePtr& place)
{
    m_table.onSendSurrenderAfter(place ? place->id() - 1 : -1);
    seatsOut();
}

} // namespace BV::Game::Durak
