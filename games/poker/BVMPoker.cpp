/*
 * Sets up and tears down a table's state, loads it from a context message, and answers questions
 * worked out from the seats. onCreate makes the card containers; onContext then takes over state,
 * bank, pot and cards, hands the seats their users' data, and has the view deal. Questions about
 * seats go through pokerPlaces, which builds its list afresh on each call, so answers follow the
 * seats as they are now. The view is held weakly and the containers are dropped in onDestroy,
 * which is why both are tested before use.
 */
#include "games/poker/BVMPoker.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "game/cards/BVMCard.h"
#include "game/cards/BVMCardSet.h"
#include "game/framework/BVAGame.h"
#include "game/framework/IBVAdapter.h"
#include "games/poker/BVMPokerAutoturner.h"
#include "games/poker/BVMPokerConvention.h"
#include "games/poker/IBVVPoker.h"
#include "model/tables/BVMPlace.h"

#include <algorithm>
#include <charconv>

BVMPokerContext::BVMPokerContext(const BV::Game::BVMTablePtr& table, const BV::Game::BVDataPtr& data)
{
    load(table, data);
}

void BVMPokerContext::doLoad(const BV::Game::BVMTablePtr&, const BV::Game::BVDataPtr& data)
{
    // A message without this node leaves null here; onContext then logs an error and keeps the
    // model as it was.
    m_dataPoker = data ? data->node("data.game.pokers") : nullptr;
}

namespace BV::Game::Poker {

namespace Card = BV::Game::Cards::Card;
using Place::IBVMPokerPlace;

namespace {

// A card id of a comma list entry, or 0 for one that is not a number in 1-52.
int32_t tableCardId(std::string_view item)
{
    int32_t id = 0;
    auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
    // The whole entry must be a number: "12x" is refused although 12 parses, and so is " 7", since
    // from_chars skips no spaces.
    if (ec != std::errc() || p != item.data() + item.size() || id < 1 || id > BVMPoker::kDeckSize)
        return 0;
    return id;
}

// Empty entries are kept, so "5,,7" gives "5", "" and "7". The views point into the caller's
// string, which must outlive them.
std::vector<std::string_view> splitList(std::string_view list)
{
    std::vector<std::string_view> out;
    if (list.empty())
        return out;
    size_t from = 0;
    while (true) {
        size_t at = list.find(',', from);
        out.push_back(list.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            break;
        from = at + 1;
    }
    return out;
}

} // namespace

BVMPokerActions::BVMPokerActions() : BVMActiveObject("BVMPokerActions")
{
    actionsReset();
}

bool BVMPokerActions::create()
{
    eventUnsignAll();
    return onCreate();
}

// Only the words listed here are set to false; any other key already in m_actions keeps its value.
void BVMPokerActions::actionsReset()
{
    for (const char* word : {"fold", "check", "bet", "all_in", "call", "raise", "game_new", "replace_card",
                             "replace_card_all", "noreplace_card", "add_coins", "continue", "in_wait", "out_wait",
                             "reset_coins"})
        m_actions[word] = false;
}

std::shared_ptr<Convention::BVMPokerConvention> BVMPoker::convention() const
{
    return std::dynamic_pointer_cast<Convention::BVMPokerConvention>(m_convention);
}

bool BVMPoker::onCreate()
{
    auto orders = std::make_shared<Card::BVCardOrders>();
    orders->setSuitsOrder("1,2,3,4");
    orders->setValuesOrder("2,3,4,5,6,7,8,9,10,J,Q,K,A");
    m_orders = orders;
    m_field = Card::BVMCardField::field();
    m_field->setId(kFieldId);
    m_field->m_rows = 1;
    m_deck = Card::BVMCardDeck::deck(kDeckSize);
    m_deck->setId(kDeckId);
    m_deck->m_nullify = true;
    m_trash = Card::BVMCardTrash::trash();
    m_state = BVPokerStateNone;
    m_timerBegin = m_timerFinish = m_round = 0;
    m_bank = m_pot = 0;
    return true;
}

void BVMPoker::onDestroy()
{
    m_state = BVPokerStateNone;
    // Cards and chips are cleaned while the containers and the view pointer are still held; after
    // the resets below, pokerView gives null and the chips would not be reached.
    emptyCards();
    if (auto* v = pokerView())
        v->cleanChips();
    m_poker.reset();
    m_field.reset();
    m_deck.reset();
    m_trash.reset();
    m_timerBegin = m_timerFinish = m_round = 0;
    m_bank = m_pot = 0;
}

void BVMPoker::onSetView(const IBVVGamePtr& view)
{
    BVMGame::onSetView(view);
    m_poker = std::dynamic_pointer_cast<IBVVPoker>(view);
}

void BVMPoker::emptyCards()
{
    if (m_field)
        m_field->clean();
    if (m_deck)
        m_deck->clean();
    if (m_trash)
        m_trash->clean();
}

// While a hand is being played a clear only zeroes the timers, so one that comes late, after the
// next hand has started, cannot wipe its cards, bank or round.
void BVMPoker::onClear()
{
    if (isPokerGameRun()) {
        m_timerBegin = m_timerFinish = 0;
        return;
    }
    emptyCards();
    // These tests must come before m_state is reset below: the begin timer survives a clear in the
    // begin state, and the finish timer one in the finish state.
    if (m_state != BVPokerStateBegin)
        m_timerBegin = 0;
    if (m_state != BVPokerStateFinish)
        m_timerFinish = 0;
    m_state = BVPokerStateNone;
    m_round = 0;
    if (auto* v = pokerView())
        v->cleanChipsAnimated();
    m_bank = m_pot = 0;
    if (auto* v = pokerView()) {
        v->cleanTableLabels();
        v->cleanTableHighlights();
    }
}

void BVMPoker::onPokerGameShop()
{
    // Later rounds of a hand need the table cards already on the field, so only the first round
    // wipes them.
    if (m_round != 1)
        return;
    emptyCards();
    if (auto* v = pokerView())
        v->cleanChipsAnimated();
    m_timerBegin = m_timerFinish = 0;
    if (auto* v = pokerView())
        v->cleanTableLabels();
}

void BVMPoker::tableCardsToField(const std::string& list)
{
    if (!m_field)
        return;
    for (auto item : splitList(list)) {
        int32_t id = tableCardId(item);
        if (id == 0) {
            logErr("table card \"" + std::string(item) + "\" is not a card; skipped");
            continue;
        }
        m_field->pieceAdd(Card::BVMCard::card(id));
    }
}

void BVMPoker::onContext(const BVMGameContextPtr& context)
{
    const bool run = isGameRun();
    logWrn(std::string("!!!!!! BVMPoker.onContext isGameRun=") + (run ? "True" : "False") + " ");
    if (!run)
        return;
    auto ctx = std::dynamic_pointer_cast<BVMPokerContext>(context);
    auto node = ctx ? ctx->m_dataPoker : nullptr;
    if (!node) {
        logErr("context without a poker node");
        return;
    }
    auto stateWord = node->attrStr("state").value_or("");
    auto state = pokerStateOf(stateWord);
    if (!state)
        logErr("context: unknown hand state \"" + stateWord + "\"");
    // An unknown word becomes None, so no deck or table cards are loaded below, but the seats
    // still get their data and the view is still called at the end.
    m_state = state.value_or(BVPokerStateNone);
    // A timer missing from the message keeps its old value, unlike round, bank and pot, which are
    // read without a test.
    if (node->isAttr("timerbegin"))
        m_timerBegin = node->attrInt("timerbegin");
    if (node->isAttr("timerfinish"))
        m_timerFinish = node->attrInt("timerfinish");
    if (isPokerGameRun()) {
        m_round = node->attrInt("round");
        m_bank = node->attrLong("bank");
        m_pot = node->attrLong("pot");
    } else if (m_state == BVPokerStateFinish) {
        m_bank = node->attrLong("bank");
        m_pot = node->attrLong("pot");
        for (auto* seat : pokerPlaces())
            seat->onPokerGameFinish();
        eventSend(eventAnimFinish);
    }
    // The seats take their data first, because getTurnPlace further down asks them whose turn it
    // is. A seat whose user is not in the message is left unchanged.
    for (const auto& s : m_places) {
        auto it = ctx->m_dataUsers.find(s->id());
        if (it != ctx->m_dataUsers.end())
            if (auto* seat = dynamic_cast<IBVMPokerPlace*>(s.get()))
                seat->updatePlaceModelByXmlData(it->second);
    }
    if (m_state == BVPokerStateNoGame || m_state == BVPokerStateBegin) {
        if (m_deck)
            m_deck->fill(kDeckSize);
    } else if (isPokerGameRun() || m_state == BVPokerStateFinish) {
        const int32_t count = node->attrInt("count_cards");
        if (count < 0 || count > kDeckSize)
            logErr("context: count_cards " + std::to_string(count) + " is outside 0-52; the deck stays empty");
        else if (m_deck)
            m_deck->fill(count);
        tableCardsToField(node->attrStr("table_cards").value_or(""));
        // In the first round, three cards taken as "0,0,0" go from the deck to the field, so the
        // deck must be filled before this.
        if (m_state == BVPokerStateShop && m_round == 1 && m_deck && m_field)
            if (auto set = m_deck->cardsUse("0,0,0"))
                set->move(m_field);
        if (auto* turn = getTurnPlace())
            if (auto* seat = dynamic_cast<BVMGamePlace*>(turn); seat && seat->m_place)
                seat->m_place->m_running = true;
        if (auto* v = pokerView())
            v->placeChipsOnFieldWithDelay(m_bank, 0.0f);
    }
    // These two calls go straight to the view, for every state. The show of round 1 queues the
    // same two with pauses between them.
    if (auto* v = pokerView()) {
        v->getCardsFromDeckToField();
        v->getCardsFromDeckToPlaces();
    }
}

BVMGamePlacePtr BVMPoker::placeNew(const BVMPlacePtr& place)
{
    BVMGamePlacePtr seat;
    if (place && place->isMyPlace())
        seat = std::make_shared<Place::BVMPokerPlaceMy>(place->id(), place, place->m_user);
    else if (place)
        seat = std::make_shared<Place::BVMPokerPlaceOther>(place->id(), place, place->m_user);
    else
        seat = std::make_shared<Place::BVMPokerPlaceOther>();
    // Each branch above makes a seat, even for a null place, so no test is needed here.
    seat->m_game = this;
    return seat;
}

void BVMPoker::onPlayerLeave(const BVMGameUserPtr&, const BVMGamePlacePtr&)
{
    // One occupied place is left, so the table is cleared after a delay; if a hand is still
    // running by then, onClear touches only the timers.
    if (placeOccupiedCount() == 1)
        clear(0.5);
}

// The pointers are borrowed from m_places and must not be kept beyond the seats' life. Seats that
// are not poker seats are left out, so positions in this list count poker seats only.
std::vector<IBVMPokerPlace*> BVMPoker::pokerPlaces() const
{
    std::vector<IBVMPokerPlace*> out;
    for (const auto& s : m_places)
        if (auto* p = dynamic_cast<IBVMPokerPlace*>(s.get()))
            out.push_back(p);
    return out;
}

IBVMPokerPlace* BVMPoker::getTurnPlace() const
{
    for (auto* p : pokerPlaces())
        if (p->isTurnPlace())
            return p;
    return nullptr;
}

IBVMPokerPlace* BVMPoker::getButtonPlace() const
{
    for (auto* p : pokerPlaces())
        if (p->hasButton())
            return p;
    return nullptr;
}

// The index is a position in the pokerPlaces list. With no button it is -1, which callers must
// test before using it, as the show does before posting blinds.
int32_t BVMPoker::getIndexButtonPlace() const
{
    auto places = pokerPlaces();
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i]->hasButton())
            return static_cast<int32_t>(i);
    return -1;
}

int32_t BVMPoker::placeOccupiedCount() const
{
    auto adapter = m_adapterHelper ? m_adapterHelper->rootAdapter() : nullptr;
    return adapter ? adapter->placeOccupiedCount() : 0;
}

int32_t BVMPoker::placeFreeCount() const
{
    auto adapter = m_adapterHelper ? m_adapterHelper->rootAdapter() : nullptr;
    return adapter ? adapter->placeFreeCount() : 0;
}

int64_t BVMPoker::betMax() const
{
    int64_t best = 0;
    for (auto* p : pokerPlaces())
        best = std::max(best, p->bet());
    return best;
}

// Also stores the sum in m_pot, hence not const. A bank of 300 with bets of 50 and 100 gives 450
// during a hand or at its finish; in other states both the result and m_pot are 0.
int64_t BVMPoker::pot()
{
    int64_t sum = m_bank;
    for (auto* p : pokerPlaces())
        sum += p->bet();
    m_pot = sum;
    if (isPokerGameRun() || m_state == BVPokerStateFinish)
        return m_pot;
    m_pot = 0;
    return 0;
}

int32_t BVMPoker::chipPrice() const
{
    auto c = convention();
    return c ? c->m_chipPrice : 0;
}

// A chip price of 10 and an ante of 2 give 10 * (2 + 1) = 30. The factors are widened before the
// multiplication, so it is not done in 32 bits. Without a convention the result is 0.
int64_t BVMPoker::minimumBetForGameStarting() const
{
    auto c = convention();
    return c ? static_cast<int64_t>(c->m_chipPrice) * (static_cast<int64_t>(c->m_ante) + 1) : 0;
}

std::vector<IBVMPokerPlace*> BVMPoker::winnersByPriority()
{
    std::vector<IBVMPokerPlace*> winners;
    int32_t highest = 0;
    auto places = pokerPlaces();
    for (auto* p : places)
        if (p->placeState() == BVPokerPlaceStateWin) {
            winners.push_back(p);
            highest = std::max(highest, p->priority());
        }
    // Every seat still at 0, winner or not, is placed behind the ranked winners. Winners with
    // priorities 1, 0 and 2 become 1, 3 and 2 and are drawn in the order 1, 2, 3. The new values
    // stay on the seats, so a second call gives the same order.
    for (auto* p : places)
        if (p->priority() == 0)
            p->prioritySet(highest + 1);
    // Stable: equal priorities keep seat order, so every client draws the winners alike.
    PriorityComparer cmp;
    std::stable_sort(winners.begin(), winners.end(),
                     [&](const IBVMPokerPlace* a, const IBVMPokerPlace* b) { return cmp.compare(a, b) < 0; });
    return winners;
}

bool BVMPoker::winBecauseAllFold() const
{
    int32_t in = 0;
    for (auto* p : pokerPlaces()) {
        auto s = p->placeState();
        if (s != BVPokerPlaceStateNone && s != BVPokerPlaceStateNoGame && s != BVPokerPlaceStateOutGame &&
            s != BVPokerPlaceStateFold)
            ++in;
    }
    // Exactly one seat must remain that has not folded and is in the game; an empty table gives
    // false.
    return in == 1;
}

bool BVMPoker::isLimitPoker() const
{
    auto c = convention();
    // Without a convention this and the two tests below are all false, so a false here does not
    // imply another limit type.
    return c && c->m_typeBet == Convention::BVMPokerConvention::BVPokerBetLimit;
}

bool BVMPoker::isPotLimitPoker() const
{
    auto c = convention();
    return c && c->m_typeBet == Convention::BVMPokerConvention::BVPokerBetPotLimit;
}

bool BVMPoker::isNoLimitPoker() const
{
    auto c = convention();
    return c && c->m_typeBet == Convention::BVMPokerConvention::BVPokerBetNoLimit;
}

Place::BVMPokerAutoturner* BVMPoker::autoturner() const
{
    auto* my = seatMy();
    return my ? my->autoturner() : nullptr;
}

void BVMPoker::turnWithBet(int64_t bet)
{
    if (auto* a = autoturner())
        a->turnWithBet(bet);
}

void BVMPoker::turnWithBigBlind(int64_t bb)
{
    if (auto* a = autoturner())
        a->turnWithBigBlind(bb);
}

void BVMPoker::turnNewRound()
{
    if (auto* a = autoturner())
        a->turnNewRound();
}

} // namespace BV::Game::Poker
