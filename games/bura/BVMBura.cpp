/*
 * Plays a Bura table for one client by keeping a plain rules value, m_table, and a set of card
 * collections that show it. Sending methods put records on the host without touching local state;
 * a change of play begins when a record reaches onReceive. There the table step runs first, the
 * cards are then moved to match it, and checkCards lays them out afresh if the two differ. Host
 * state, seat lights and the stored snapshot follow in that order. When a trick or round ends, a
 * short timed pause leads to onTurnEnd, which may report the round or game end to the host.
 */
#include "games/bura/BVMBura.h"

#include "games/bura/BVBuraRecords.h"
#include "games/bura/BVMBuraConvention.h"
#include "games/bura/BVMBuraPlace.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVGameHost.h"
#include "game/cards/BVMCardSet.h"
#include "model/tables/BVMPlace.h"
#include "ui/media/sound/ISounds.h"

#include <algorithm>

namespace BV::Game::Bura {

using BV::Common::BVData;
namespace Card = BV::Game::Cards::Card;

namespace {

// Seconds: the trick waits on the grid before it goes to the holder's pile, and the refill
// follows it.
constexpr float kTrickDelay = 1.0f;
constexpr float kRefillDelay = 1.3f;
constexpr float kVolume = 1.0f;

// The application's sound player; none in a headless client.
std::shared_ptr<BV::Views::ISounds> sounds()
{
    const auto host = BV::Game::IBVGameHost::current();
    return host ? host->sounds() : nullptr;
}

// Gaps become 0, the same mark the table's grid uses for an empty cell, so the result can be
// compared directly with the table's lists.
BVBuraCards idsOf(const Card::BVMCardContainer& cards)
{
    BVBuraCards out;
    for (const auto& c : cards.cards())
        out.push_back(c->isGap() ? 0 : c->id());
    return out;
}

Card::BVMCardContainer::List newCards(const BVBuraCards& ids)
{
    Card::BVMCardContainer::List out;
    for (int32_t id : ids)
        out.push_back(Card::BVMCard::card(id));
    return out;
}

} // namespace

bool BVMBura::onCreate()
{
    auto orders = std::make_shared<Card::BVCardOrders>();
    orders->setValuesOrder("6,7,8,9,J,Q,K,10,A");
    m_orders = std::move(orders);
    m_deck = std::make_shared<BVMBuraDeck>();
    m_deck->m_model = this;
    m_trash = Card::BVMCardTrash::trash();
    m_field = Card::BVMCardField::field();
    m_turner = Card::BVMCardField::field();
    m_trump = Card::BVMCardTrump::trump(0);
    m_trumpPiece = nullptr;
    // A fresh value also resets the options to their defaults, so applyConvention has to run after
    // this for a convention to hold.
    m_table = BVBuraTable{};
    m_table.m_current = 0;
    m_autoend = true;
    return true;
}

BVMGamePlacePtr BVMBura::placeNew(const BVMPlacePtr& place)
{
    // A null place gives id 0 and no user. The seat gets plain back pointers to this model, so it
    // must not use them after the model is gone.
    auto seat = std::make_shared<BVMBuraPlace>(place ? place->id() : 0, place, place ? place->m_user : nullptr);
    seat->m_game = this;
    seat->m_bura = this;
    return seat;
}

void BVMBura::applyConvention(const BVMBuraConvention& convention)
{
    m_table.m_maxScore = convention.m_maxScore;
    m_table.m_facedown = convention.m_facedown;
    m_table.m_winByBura = convention.m_winbura;
    m_table.m_rules = convention.m_rules;
    m_table.gameTypeSet(convention.m_gameType);
    // The bet stays outside the table value because the rules don't need it; it is handed to
    // winForSeat when a payout is asked for.
    m_bet = convention.m_bet;
}

int32_t BVMBura::myIndex() const
{
    // Place ids count from 1 and table seats from 0, so id 3 is seat 2. Without a place of its own
    // the client gets -1, which no seat matches.
    const auto me = placeMy();
    return me ? me->id() - 1 : -1;
}

int32_t BVMBura::seatIndex(const BVMGamePlacePtr& place) const
{
    for (int32_t i = 0; i < placeCount(); ++i)
        if (m_places[static_cast<size_t>(i)] == place)
            return i;
    return -1;
}

void BVMBura::syncSeats()
{
    // The table must have the right seat count before the loop, which indexes m_places by that
    // count. Occupancy is refreshed even when the count has not changed.
    if (m_table.seatCount() != placeCount())
        m_table.setSeats(placeCount());
    for (int32_t i = 0; i < m_table.seatCount(); ++i)
        m_table.m_seats[static_cast<size_t>(i)].occupied = m_places[static_cast<size_t>(i)]->isOccupy();
    setRows();
}

void BVMBura::setRows()
{
    const int32_t rows = placeCount();
    if (m_field)
        m_field->m_rows = rows;
    if (m_turner)
        m_turner->m_rows = rows;
}

// Returns a borrowed pointer, or null for an index out of range or a place that is not a Bura
// seat. Passing -1 for "no seat" is therefore allowed, and callers test the result.
BVMBuraPlace* BVMBura::seatAt(int32_t index) const
{
    if (index < 0 || index >= placeCount())
        return nullptr;
    return dynamic_cast<BVMBuraPlace*>(m_places[static_cast<size_t>(index)].get());
}

// ---- Cards

void BVMBura::cleanCards(bool immediate)
{
    // Takes collections of different types and skips null ones. Immediate cleaning precedes a deal
    // or a rebuild; the round and game end hooks use the other form.
    auto clean = [immediate](const auto& cards) {
        if (!cards)
            return;
        if (immediate)
            cards->cleanImmediate();
        else
            cards->clean();
    };
    clean(m_deck);
    clean(m_trash);
    clean(m_field);
    clean(m_turner);
    for (int32_t i = 0; i < placeCount(); ++i)
        if (auto* seat = seatAt(i)) {
            clean(seat->m_hand);
            clean(seat->m_trick);
            seat->m_used.clear();
        }
    // The face-up trump lies in no collection while it waits, so cleaning the collections does not
    // reach it.
    m_trumpPiece = nullptr;
}

// Expects m_table to have been dealt from the same order already. The whole order goes into the
// deck, then the hands the table worked out and the trump are taken out of it: two seats of three
// cards leave 36 - 6 - 1 = 29 cards in the stock.
void BVMBura::dealCards(const BVBuraCards& order)
{
    cleanCards(true);
    m_deck->fillFromArray(newCards(order));
    // The seats' cards are taken from the end of the stock before the face-up trump is laid
    // out; they reach the hands once the hands know the trump.
    std::vector<std::shared_ptr<Card::BVMCardSet>> dealt(static_cast<size_t>(m_table.seatCount()));
    for (int32_t i = 0; i < m_table.seatCount(); ++i) {
        const auto& hand = m_table.m_seats[static_cast<size_t>(i)].hand;
        if (!hand.empty())
            dealt[static_cast<size_t>(i)] = m_deck->cardsFind(buraWriteList(hand));
    }
    m_trumpPiece = m_deck->cardFind(m_table.m_trumpPiece);
    if (m_trumpPiece) {
        m_deck->cardDel(m_trumpPiece);
        // The stock view made a view for it as for a draw; the trump indicator shows it.
        if (auto view = m_trumpPiece->view()) {
            view->destroy();
            m_trumpPiece->setView(nullptr);
        }
    }
    m_trump->setId(m_table.m_trumpId);
    for (int32_t i = 0; i < m_table.seatCount(); ++i) {
        auto* seat = seatAt(i);
        if (!seat)
            continue;
        // Hand order puts trumps last, so the suit has to be set before the cards arrive;
        // otherwise the hand could end up in a different order from the table's and fail
        // cardsInStep.
        seat->m_hand->setTrump(m_table.trumpSuit());
        if (const auto& set = dealt[static_cast<size_t>(i)])
            set->move(m_deck, seat->m_hand);
    }
}

// Runs after the table has accepted the move. The copy in before is needed because the step may
// already have changed the phase and turn that tell where the cards go and whether a trick ended.
void BVMBura::playCards(const BVBuraTable& before, const BVBuraMove& move)
{
    auto* seat = seatAt(move.player);
    if (move.kind == BVBuraMove::Bura || !seat)
        return;
    const int32_t rows = m_table.seatCount();
    // A play goes in hand order into its row; a combination in its listed order into the
    // leader's row.
    BVBuraCards played;
    int32_t row = 0;
    if (move.kind == BVBuraMove::Turn) {
        // The phase before the step is the player's row, 0 for the leader. Walking the hand rather
        // than the record gives hand order, whatever order the sender listed.
        row = before.m_phase;
        for (const auto& c : seat->m_hand->cards())
            if (!c->isGap() && std::find(move.cards.begin(), move.cards.end(), c->id()) != move.cards.end())
                played.push_back(c->id());
    } else {
        // Entries 0 and 1 are the seat and the combination code; the cards follow as negated ids.
        // An entry list of 0, 2, -5, -18 therefore plays cards 5 and 18.
        for (size_t i = 2; i < move.cards.size(); ++i)
            played.push_back(-move.cards[i]);
    }
    if (row == 0)
        for (size_t i = 0; i < played.size(); ++i)
            m_field->cardAdd(Card::BVMCard::gap());
    // Cells run down the rows first, so a card's cell is row + rows * column. With three seats,
    // two cards played in row 1 go to cells 1 and 4.
    auto set = Card::BVMCardSet::set();
    for (size_t b = 0; b < played.size(); ++b)
        if (auto card = seat->m_hand->cardFind(played[b]))
            set->cardSet(card, row + rows * static_cast<int32_t>(b));
    set->move(seat->m_hand, m_field);
    if (auto s = sounds()) {
        if (move.kind == BVBuraMove::Combo)
            s->playCardJoker(0.0f, kVolume);
        else
            s->playCardPut(0.0f, kVolume);
    }
    // A changed turn counter means this step completed the trick. The played cards must be on the
    // field by now, or they would be left out of the holder's pile.
    if (m_table.m_turn != before.m_turn)
        endTrickCards(before);
}

// Reads the outcome from the table after the step: m_current is the seat that takes the trick, and
// the hands there already include the refill.
void BVMBura::endTrickCards(const BVBuraTable& before)
{
    if (auto* holder = seatAt(m_table.m_current)) {
        m_field->cardsUse()->move(m_field, holder->m_trick, kTrickDelay);
        if (auto s = sounds())
            s->playCardTrick(kTrickDelay, kVolume);
    }
    // The last draw takes the face-up trump: it joins the stock first.
    if (m_table.m_empty && !before.m_empty && m_trumpPiece) {
        m_trumpPiece->move(nullptr, m_deck);
        m_trumpPiece = nullptr;
    }
    for (int32_t i = 0; i < m_table.seatCount(); ++i) {
        auto* seat = seatAt(i);
        if (!seat)
            continue;
        // The draw is the difference between the table's hand and the cards shown. If the table
        // has 5, 18, 30 and the hand shows 5 and 18, card 30 is drawn; a seat with no difference
        // is skipped.
        BVBuraCards drawn;
        for (int32_t id : m_table.m_seats[static_cast<size_t>(i)].hand)
            if (!seat->m_hand->cardFind(id))
                drawn.push_back(id);
        if (drawn.empty())
            continue;
        if (auto set = m_deck->cardsFind(buraWriteList(drawn)))
            set->move(m_deck, seat->m_hand, kRefillDelay);
    }
}

// Builds the collections from m_table alone, so it works whatever state the cards were in. It is
// used both for recovery and when the cards and the table disagree.
void BVMBura::rebuildCards()
{
    cleanCards(true);
    setRows();
    m_deck->fillFromArray(newCards(m_table.m_stock));
    for (size_t i = 0; i < m_table.m_grid.size(); ++i) {
        // The grid index is the cell number, so empty cells are set as gaps to keep the later
        // cards in their rows.
        const int32_t id = m_table.m_grid[i];
        if (id != 0)
            Card::BVMCard::card(id)->move(nullptr, m_field, static_cast<int32_t>(i));
        else
            m_field->cardSet(Card::BVMCard::gap(), static_cast<int32_t>(i));
    }
    // Once m_empty is set, the trump has joined the stock or a hand, and a separate piece would
    // show the same card twice.
    if (!m_table.m_empty && m_table.m_trumpPiece != 0)
        m_trumpPiece = Card::BVMCard::card(m_table.m_trumpPiece);
    m_trump->setId(m_table.m_trumpId);
    for (int32_t i = 0; i < m_table.seatCount(); ++i) {
        auto* seat = seatAt(i);
        if (!seat)
            continue;
        const auto& s = m_table.m_seats[static_cast<size_t>(i)];
        seat->m_hand->setTrump(m_table.trumpSuit());
        for (int32_t id : s.hand)
            Card::BVMCard::card(id)->move(nullptr, seat->m_hand);
        for (int32_t id : s.trick)
            Card::BVMCard::card(id)->move(nullptr, seat->m_trick);
        seat->m_used = s.used;
    }
}

// Compares ids and their order, pile by pile, so the right cards in the wrong order also count as
// out of step. Scores are not compared.
bool BVMBura::cardsInStep() const
{
    if (!m_deck || !m_field || !m_trump || idsOf(*m_deck) != m_table.m_stock || m_trump->id() != m_table.m_trumpId)
        return false;
    // The field pads to whole rows and empties once only gaps are left; empty cells compare as 0.
    auto field = idsOf(*m_field);
    auto grid = m_table.m_grid;
    // Both lists are padded to the longer length: a field of 5, 0, 0 equals a grid of just 5,
    // while a card in a different cell still fails.
    const size_t cells = std::max(field.size(), grid.size());
    field.resize(cells, 0);
    grid.resize(cells, 0);
    if (field != grid)
        return false;
    // The separate trump piece must exist exactly while the table says the trump is still waiting,
    // and it must be the same card.
    const bool waiting = !m_table.m_empty && m_table.m_trumpPiece != 0;
    if (waiting != (m_trumpPiece != nullptr) || (m_trumpPiece && m_trumpPiece->id() != m_table.m_trumpPiece))
        return false;
    for (int32_t i = 0; i < m_table.seatCount(); ++i) {
        const auto* seat = seatAt(i);
        const auto& s = m_table.m_seats[static_cast<size_t>(i)];
        // A place without a Bura seat can't show cards, so it passes only if the table holds no
        // hand or trick for it.
        if (!seat) {
            if (!s.hand.empty() || !s.trick.empty())
                return false;
            continue;
        }
        if (idsOf(*seat->m_hand) != s.hand || idsOf(*seat->m_trick) != s.trick || seat->m_used != s.used)
            return false;
    }
    return true;
}

void BVMBura::checkCards()
{
    // Card moves don't update the used list, so it is copied first; otherwise a normal play would
    // look out of step and force a rebuild.
    for (int32_t i = 0; i < m_table.seatCount(); ++i)
        if (auto* seat = seatAt(i))
            seat->m_used = m_table.m_seats[static_cast<size_t>(i)].used;
    if (cardsInStep())
        return;
    logErr("Fail - the cards left the table's places; they are laid out again");
    rebuildCards();
}

void BVMBura::showSeats()
{
    // Between rounds and after the round is decided no seat is active, so the loop turns off every
    // seat's clock. During play the seat in m_next alone gets the green light and a running clock.
    const bool running = m_table.m_gameInfo && !m_table.isRoundEnd();
    showScores();
    for (int32_t i = 0; i < placeCount() && i < m_table.seatCount(); ++i) {
        auto& place = m_places[static_cast<size_t>(i)];
        const bool active = running && i == m_table.m_next;
        place->setState(active ? BVMGamePlaceStateActive : BVMGamePlaceStateLight);
        place->setLight(active ? BVMGamePlaceLightGreen : BVMGamePlaceLightWhite);
        if (m_host)
            m_host->seatClock(i, active);
    }
}

void BVMBura::showScores()
{
    for (int32_t i = 0; i < placeCount() && i < m_table.seatCount(); ++i) {
        auto& place = m_places[static_cast<size_t>(i)];
        const auto& seat = m_table.m_seats[static_cast<size_t>(i)];
        place->m_scoreOrder = seat.scoreOrder;
        place->setScoreGame(seat.scoreGame);
        place->setScoreRound(seat.scoreRound);
    }
}

void BVMBura::updateView()
{
    if (auto v = m_buraView.lock())
        v->updateBura();
}

void BVMBura::setHostState(int32_t state)
{
    // The values set here are 0 between rounds, 2 during a round, 4 when a round is over and 5
    // when the game is over. State 2 makes onReceive ignore a further deal.
    m_state = state;
    if (m_host)
        m_host->setState(state);
}

void BVMBura::send(const BVDataPtr& record)
{
    if (m_host)
        m_host->sendAll(record);
}

void BVMBura::refuse(const std::string& message)
{
    logErr(message);
    // In step, every seat holds this table and refuses the record as I do (a seat that moved
    // from a state behind ours sent it): it is dropped and play goes on. Reloading here would
    // drop the records that come before the stored state does, and that state can be older
    // than they are, which leaves me behind the table for good.
    if (m_host && m_host->inStep()) {
        logMsg("refused record dropped: in step with the table");
        return;
    }
    // With this flag off, onTurnEnd returns at once and showSeats lights no seat until a valid
    // snapshot is loaded.
    m_table.m_gameInfo = false;
    if (m_host)
        m_host->loadRecoverData();
}

// ---- Sending

void BVMBura::turn(const std::string& cards)
{
    // The list is sent as given; it is checked when the record comes back through onReceive and
    // the table's turnMake.
    auto record = BVData::bvData("Turn");
    record->attrAdd("cards", cards);
    record->attrAdd("player", myIndex());
    send(record);
}

void BVMBura::combo(const std::string& cards)
{
    // Expects a full entry list: seat, code, then negated cards. The code is read from position 1,
    // hence the minimum of two entries.
    const auto list = buraReadList(cards, 6);
    if (!list || list->size() < 2) {
        logErr("combo: \"" + cards + "\" is not a combination entry");
        return;
    }
    auto record = BVData::bvData("Combo");
    record->attrAdd("cards", cards);
    record->attrAdd("combo", (*list)[1]);
    record->attrAdd("player", myIndex());
    send(record);
}

void BVMBura::combo(const std::string& cards, int32_t code)
{
    const auto list = buraReadList(cards, 4);
    if (!list) {
        logErr("combo: \"" + cards + "\" is not a list of cards");
        return;
    }
    // Seat 1 showing cards 5, 18 and 31 with code 3 becomes 1, 3, -5, -18, -31, the layout
    // playCards reads back. The one-argument overload then sends it.
    std::vector<int32_t> entry{myIndex(), code};
    for (int32_t c : *list)
        entry.push_back(-c);
    combo(buraWriteList(entry));
}

void BVMBura::bura()
{
    auto record = BVData::bvData("Bura");
    record->attrAdd("player", myIndex());
    send(record);
}

// ---- Snapshot

BVDataPtr BVMBura::buildRecoverData() const
{
    // An empty place is written as user 0, so positions in the list stay equal to seat numbers.
    std::vector<int32_t> users;
    for (const auto& p : m_places)
        users.push_back(p->m_user ? p->m_user->id() : 0);
    return buraWriteSnapshot(m_table, hostState(), users);
}

void BVMBura::saveRecoverData()
{
    if (m_host)
        m_host->saveRecoverData(buildRecoverData());
}

// ---- Hooks

void BVMBura::onGameBegin(bool begin)
{
    syncSeats();
    // With rules 1 the game starts without a leader: -1 matches no seat, so none is shown as
    // active. Otherwise seat 0 leads.
    const int32_t leader = m_table.m_rules == 1 ? -1 : 0;
    m_table.m_current = m_table.m_next = leader;
    for (auto& s : m_table.m_seats)
        s.scoreGame = s.scoreRound = s.scoreOrder = 0;
    showScores();
}

void BVMBura::onRoundEnd(const BVMGameRoundResultPtr& result)
{
    setHostState(0);
    // The table and the cards are cleared together so that they stay in step; game scores are kept
    // for the next round.
    m_table.cleanRound();
    cleanCards(false);
    m_trump->clean();
}

void BVMBura::onGameEnd(const BVMGameResultPtr& result)
{
    setHostState(0);
    m_table.cleanRound();
    cleanCards(false);
    m_trump->clean();
    // cleanRound leaves the game scores alone, so they are cleared here. Seats that are not
    // occupied keep their numbers.
    for (auto& s : m_table.m_seats)
        if (s.occupied)
            s.scoreGame = s.scoreRound = s.scoreOrder = 0;
    showScores();
}

void BVMBura::onShuffle(const BVErrorPtr& error, const std::string& order)
{
    // An empty order is passed on as no order at all. If shuffleTry gives a record it goes to the
    // table; if not, the host is asked to shuffle the 36 cards.
    auto node = m_deck->shuffleTry(order.empty() ? std::nullopt : std::optional<std::string_view>(order));
    if (node)
        send(node);
    else if (m_host)
        m_host->shuffle(BVBuraTable::kDeckSize);
}

void BVMBura::onReceive(const BVErrorPtr& error, const BVDataPtr& data)
{
    if (!data)
        return;
    std::string why;
    if (data->isName("ShuffleDeck")) {
        // A deal that arrives while a round is running is dropped, since it would replace the
        // hands in play.
        if (hostState() == 2)
            return;
        const auto order = buraReadShuffle(data, why);
        if (!order) {
            logErr(why);
            return;
        }
        syncSeats();
        // A refused deal leaves the table unchanged, so it is logged and nothing is reloaded. The
        // cards and host state are touched after the deal has succeeded.
        if (const char* fail = m_table.deal(*order)) {
            logErr(fail);
            return;
        }
        setHostState(2);
        dealCards(*order);
        checkCards();
        showSeats();
        updateView();
        if (auto s = sounds())
            s->playCardDeal(0.0f, kVolume);
        saveRecoverData();
        return;
    }
    if (!data->isName("Turn") && !data->isName("Combo") && !data->isName("Bura"))
        return;
    const auto move = buraReadMove(data, m_table.seatCount(), why);
    if (!move) {
        refuse(why);
        return;
    }
    // Taken before the step because playCards and the trick test below compare the old and new
    // values.
    const BVBuraTable before = m_table;
    const char* fail = nullptr;
    switch (move->kind) {
    case BVBuraMove::Turn: fail = m_table.turnMake(move->cards, move->player); break;
    case BVBuraMove::Combo: fail = m_table.comboMake(move->cards, move->player, move->combo); break;
    case BVBuraMove::Bura: fail = m_table.buraMake(move->player); break;
    }
    if (fail) {
        refuse(fail);
        return;
    }
    playCards(before, *move);
    checkCards();
    const bool trickEnded = m_table.m_turn != before.m_turn;
    const bool roundOver = m_table.isRoundEnd();
    if (roundOver)
        setHostState(m_table.isGameEnd() ? 5 : 4);
    if (roundOver && m_table.isGameEnd())
        logMsg("game end");
    showSeats();
    updateView();
    // Any completed trick starts the pause. A combination or Bura claim also starts it when it
    // decides the round without completing a trick.
    if (trickEnded || (move->kind != BVBuraMove::Turn && roundOver)) {
        turnEndWait();
        eventSend("bura_turn_endRevolver");
    }
    // Saved last so that the snapshot holds the new host state as well as the new table. The
    // refusals above return earlier and leave the stored snapshot as it was.
    saveRecoverData();
}

namespace {
constexpr int64_t kTurnEndMs = 1200;
}

void BVMBura::turnEndWait()
{
    // Named per model: two tables of one client each wait for their own pause.
    const auto name = uniqueEvent("bura_turn_end");
    // The handler is signed once per pause, and an earlier schedule is removed before a new one is
    // set. A second call during the pause therefore restarts the wait instead of adding another
    // end.
    if (!eventIsSign(name))
        eventSign(name, BV::Common::BVAction::of(&BVMBura::onTurnEndEvent));
    eventUnschedule(name);
    eventSchedule(name, 1, kTurnEndMs, kTurnEndMs);
}

bool BVMBura::isTurnEndWaiting()
{
    return eventIsSchedule(uniqueEvent("bura_turn_end"));
}

void BVMBura::onTurnEndEvent(const BV::Common::BVEventPtr&)
{
    const auto name = uniqueEvent("bura_turn_end");
    // The handler and schedule are removed before onTurnEnd runs, so a new pause started from
    // there is not cancelled on the way out.
    eventUnsign(name, BV::Common::BVAction::of(&BVMBura::onTurnEndEvent));
    eventUnschedule(name);
    onTurnEnd();
}

void BVMBura::onTurnEnd()
{
    // The round may have been stopped or cleared during the pause, in which case there is nothing
    // left to finish.
    if (!m_table.m_gameInfo)
        return;
    if (m_autoend)
        if (auto v = m_buraView.lock())
            v->comboTry();
    // The flags are read afresh because comboTry runs in between and the table may have changed.
    if (!m_table.m_gameInfo || !m_table.isRoundEnd() || !m_host)
        return;
    if (m_table.isGameEnd())
        m_host->sendGameEnd();
    else
        m_host->sendRoundEnd();
}

void BVMBura::onLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data, bool immediate)
{
    logMsg("BVMBura apply actual recover data");
    syncSeats();
    int32_t state = 0;
    std::string why;
    // On refusal the method stops before the cards are rebuilt or the host state is set. Text in
    // why after a success is a warning, not a failure.
    if (!buraReadSnapshot(data, m_table, state, why)) {
        logErr("Fail - recover data refused: " + why);
        return;
    }
    if (!why.empty())
        logWrn(why);
    rebuildCards();
    // The cards came back without moves: the views that show them lay them out again (after a
    // refused record nothing else tells them).
    auto restore = [](const auto& collection) {
        if (auto v = collection ? collection->view() : nullptr)
            v->restore();
    };
    restore(m_deck);
    restore(m_field);
    for (int32_t i = 0; i < m_table.seatCount(); ++i)
        if (auto* seat = seatAt(i)) {
            restore(seat->m_hand);
            restore(seat->m_trick);
        }
    setHostState(state);
    showSeats();
    updateView();
}

int32_t BVMBura::onGetWinForPlace(const BVMGamePlacePtr& place)
{
    const int32_t i = seatIndex(place);
    if (i < 0 || i >= m_table.seatCount()) {
        logErr("ERROR - Place does not exist !!!!!!");
        return 0;
    }
    // The share depends on the table's current scores and game-over state, so the surrender hooks'
    // temporary score affects it.
    return m_table.winForSeat(i, m_bet);
}

void BVMBura::onSendSurrenderBefore(const BVMGamePlacePtr& place)
{
    logMsg("onSendSurrenderBefore");
    // Opens a bracket that onSendSurrenderAfter closes for the same place. Since there is a single
    // saved state and score, two surrenders must not overlap. State 5 presents the game as over in
    // the meantime.
    m_backupState = hostState();
    setHostState(5);
    const int32_t i = seatIndex(place);
    if (i < 0 || i >= m_table.seatCount())
        return;
    auto& s = m_table.m_seats[static_cast<size_t>(i)];
    m_backup = s.scoreGame;
    // Raises the seat to the score limit so that it counts as a loser with no winnings. With a
    // limit of 2, a score of 1 becomes 2, while a score of 3 stays 3.
    s.scoreGame = std::max(s.scoreGame, m_table.m_maxScore);
}

void BVMBura::onSendSurrenderAfter(const BVMGamePlacePtr& place)
{
    // The state is restored even when the place is unknown, because the opening hook changes it
    // before looking up the seat.
    setHostState(m_backupState);
    const int32_t i = seatIndex(place);
    if (i < 0 || i >= m_table.seatCount())
        return;
    m_table.m_seats[static_cast<size_t>(i)].scoreGame = m_backup;
}

} // namespace BV::Game::Bura
