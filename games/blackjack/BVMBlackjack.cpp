/*
 * Keeps the client's picture of the table: the phase, the shoe, the dealer's cards and the seats,
 * all fed by server records. onContext builds it from a snapshot, onChangeState moves it between
 * phases, onTurnOffer marks the seats in turn and onTurnMake plays a single action. The seats read
 * their own records through updatePlaceModelByXmlData. m_state steers the rest, so it is set
 * before the seats are touched, and the bus events go out after the fields they concern have
 * changed.
 */
#include "games/blackjack/BVMBlackjack.h"

#include "games/blackjack/BVABlackjack.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/cards/BVCardOrders.h"
#include "game/cards/BVMCard.h"
#include "game/cards/BVMCardHand.h"
#include "game/cards/BVMCardTrash.h"
#include "game/casino/BVCasinoAudio.h"
#include "game/framework/BVMGameConvention.h"
#include "games/blackjack/BVMBlackjackDeck.h"
#include "games/blackjack/BVMBlackjackPlace.h"
#include "model/tables/BVMPlace.h"

#include <algorithm>
#include <charconv>
#include <string_view>

BVMBlackjackContext::BVMBlackjackContext(const BV::Game::BVMTablePtr& table, const BV::Game::BVDataPtr& data)
{
    load(table, data);
}

void BVMBlackjackContext::doLoad(const BV::Game::BVMTablePtr&, const BV::Game::BVDataPtr& data)
{
    // The snapshot nests the record one level deeper than a state change, which has it at
    // "game.blackjack". A null is left for onContext to handle.
    m_dataBlackjack = data ? data->node("data.game.blackjack") : nullptr;
}

namespace BV::Game::Blackjack {

namespace {

std::string slashed(std::string text)
{
    // Turns a list such as "7,17" into "7/17" for display.
    std::replace(text.begin(), text.end(), ',', '/');
    return text;
}

// The n-th (0-based) id of a comma list; none when the list is shorter or the item no number.
std::optional<int32_t> listItem(std::string_view list, size_t n)
{
    // For "12,5,33" and n = 1 the search steps past the first comma to index 3, and the next comma
    // at 4 bounds the item "5".
    size_t from = 0;
    for (size_t i = 0; i < n; ++i) {
        from = list.find(',', from);
        if (from == std::string_view::npos)
            return std::nullopt;
        ++from;
    }
    auto to = list.find(',', from);
    auto item = list.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from);
    int32_t v = 0;
    auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
    // The whole item must be a number: "5x" and an empty item both give none.
    if (ec != std::errc() || p != item.data() + item.size())
        return std::nullopt;
    return v;
}

std::shared_ptr<Cards::Card::BVCardOrders> blackjackOrders()
{
    auto orders = std::make_shared<Cards::Card::BVCardOrders>();
    orders->setSuitsOrder("1,2,3,4");
    orders->setValuesOrder("2,3,4,5,6,7,8,9,10,J,Q,K,A");
    return orders;
}

// Sounds play only where the table's scene has its sound manager.
std::shared_ptr<Casino::BlackjackAudioManager> sound()
{
    return Casino::BlackjackAudioManager::instance();
}

} // namespace

bool BVMBlackjack::onCreate()
{
    m_isDelPosition = false;
    m_deck = BVMBlackjackDeck::deckBlackjack(BVMBlackjackDeck::kShoeCards);
    m_deck->setId(kShoeId);
    m_deck->m_nullify = true;
    // Both counts start at a full shoe; m_deckCurrent then follows the server's "deck" attribute.
    m_deckLength = BVMBlackjackDeck::kShoeCards;
    m_deckCurrent = BVMBlackjackDeck::kShoeCards;
    // One card per eight the server counts: a full shoe shows 39.
    deckFill(m_deckLength);
    m_trash = Cards::Card::BVMCardTrash::trash();
    m_handDealer = Cards::Card::BVMCardHand::hand();
    m_handDealer->setId(kDealerHandId);
    m_handDealer->m_sort = Cards::Card::BVMCardHand::CardSortNone;
    m_handDealer->setOrders(blackjackOrders());
    m_prevAllBets = 0;
    m_prevBets = {};
    return true;
}

void BVMBlackjack::onDestroy()
{
    // Either may still be null if onCreate never ran. They are emptied before the base class takes
    // the game down.
    if (m_deck)
        m_deck->cleanImmediate();
    if (m_trash)
        m_trash->cleanImmediate();
    BVMGame::onDestroy();
}

BVMGamePlacePtr BVMBlackjack::placeNew(const BVMPlacePtr& place)
{
    auto seat = place ? std::make_shared<BVMBlackjackPlace>(place->id(), place, place->m_user)
                      : std::make_shared<BVMBlackjackPlace>();
    // The seat refers back to this model without owning it, so the model must outlive the use of
    // its seats.
    seat->m_game = this;
    return seat;
}

void BVMBlackjack::onPlayerLeave(const BVMGameUserPtr&, const BVMGamePlacePtr& place)
{
    sendValue(BVEB::ePlaceLeave, place ? place->id() : 0);
}

BVMBlackjackPlace* BVMBlackjack::seatAt(int32_t id) const
{
    // Seat ids count from 1 and places from 0, so id 3 is placeAt(2). An id outside the table is
    // logged and gives null, which callers must check. The returned pointer is borrowed from the
    // table's places and must not be deleted.
    if (id < 1 || id > placeCount()) {
        logErr("blackjack: no seat " + std::to_string(id) + " at this table");
        return nullptr;
    }
    return dynamic_cast<BVMBlackjackPlace*>(placeAt(id - 1).get());
}

template <class F>
bool BVMBlackjack::anySeat(F test) const
{
    // Stops at the first seat whose test holds. Ownership is not checked here, so whose seat
    // counts is up to the seat's own test.
    for (const auto& s : m_places)
        if (auto* seat = dynamic_cast<BVMBlackjackPlace*>(s.get()); seat && (seat->*test)())
            return true;
    return false;
}

bool BVMBlackjack::isActionBetAdd() const { return anySeat(&BVMBlackjackPlace::isActionBetAdd); }
bool BVMBlackjack::isActionBetDel() const { return anySeat(&BVMBlackjackPlace::isActionBetDel); }
bool BVMBlackjack::isActionClearBet() const { return anySeat(&BVMBlackjackPlace::isActionClearBet); }
bool BVMBlackjack::isActionDeal() const { return anySeat(&BVMBlackjackPlace::isActionDeal); }
bool BVMBlackjack::isActionHit() const { return anySeat(&BVMBlackjackPlace::isActionHit); }
bool BVMBlackjack::isActionStand() const { return anySeat(&BVMBlackjackPlace::isActionStand); }
bool BVMBlackjack::isActionDouble() const { return anySeat(&BVMBlackjackPlace::isActionDouble); }
bool BVMBlackjack::isActionInsurance() const { return anySeat(&BVMBlackjackPlace::isActionInsurance); }
bool BVMBlackjack::isActionSplit() const { return anySeat(&BVMBlackjackPlace::isActionSplit); }
bool BVMBlackjack::isActionNewGame() const { return anySeat(&BVMBlackjackPlace::isActionNewGame); }

int64_t BVMBlackjack::allBet() const
{
    // Sums over the player's own seats, since one player may bet on several boxes.
    int64_t sum = 0;
    for (const auto& s : m_places)
        if (auto* seat = dynamic_cast<BVMBlackjackPlace*>(s.get()); seat && seat->isMyPlace())
            sum += seat->m_allBet;
    return sum;
}

int64_t BVMBlackjack::allWin() const
{
    int64_t sum = 0;
    for (const auto& s : m_places)
        if (auto* seat = dynamic_cast<BVMBlackjackPlace*>(s.get()); seat && seat->isMyPlace())
            sum += seat->m_win;
    return sum;
}

int32_t BVMBlackjack::placeTurnGameId() const
{
    // More than one seat can carry the flag after an offer; the lowest place wins, and -1 means
    // that no seat is in turn.
    for (const auto& s : m_places)
        if (auto* seat = dynamic_cast<BVMBlackjackPlace*>(s.get()); seat && seat->m_isTurnGame)
            return seat->id();
    return -1;
}

void BVMBlackjack::deckFill(int32_t count)
{
    if (!m_deck)
        return;
    // A negative count stands for the last count the server gave, kept in m_deckCurrent.
    m_deck->fillForLeft(count < 0 ? m_deckCurrent : count);
}

int32_t BVMBlackjack::chipPrice() const
{
    // Until a convention is there the price is 0, which makes amounts computed from it 0 as well.
    return m_convention ? m_convention->m_chipPrice : 0;
}

int64_t BVMBlackjack::coinCurrentInCents() const
{
    return coinCurrentInCents(chipPrice());
}

BVMBlackjack::BVBlackjackState BVMBlackjack::stateFromString(const std::optional<std::string>& text)
{
    // An absent attribute equals none of the texts and ends up as None, just like an unknown word.
    if (text == "bet")
        return BVBlackjackStateBet;
    if (text == "game")
        return BVBlackjackStateGame;
    if (text == "finish")
        return BVBlackjackStateFinish;
    return BVBlackjackStateNone;
}

void BVMBlackjack::sendValue(const char* name, int64_t value)
{
    eventSend(name, std::make_shared<BVBlackjackValue>(value));
}

void BVMBlackjack::cardFromShoe(int32_t id, Cards::Card::BVMCardHand& hand)
{
    if (id < 1 || id > 54) {
        logErr("blackjack: card " + std::to_string(id) + " is no card");
        return;
    }
    // The card leaves the shoe before it joins the hand, so it is not held by both. The shoe shows
    // just a part of its cards, so not finding the id there is normal.
    Cards::Card::BVMCardPtr card = m_deck ? m_deck->cardUse(id) : nullptr;
    if (card)
        m_deck->cardDel(card);
    else
        card = Cards::Card::BVMCard::card(id); // the shoe shows none: the card is made, not lost
    if (card)
        hand.cardAdd(card);
}

void BVMBlackjack::stakeLimitShow()
{
    // The limit is the last and dearest chip in cents. The empty check is needed because back() on
    // an empty vector is undefined; the limit is then 0.
    const int64_t max = m_coins.empty() ? 0 : unitsToCents(m_coins.back());
    if (auto* controller = dynamic_cast<BVABlackjack*>(m_adapterHelper))
        controller->limitShow(max);
    else
        logMsg("stake at the box's limit: " + std::to_string(max));
}

void BVMBlackjack::readDealerAndDeck(const BVDataPtr& blackjack, bool refill)
{
    // An attribute the record leaves out keeps its former value, so partial records do not wipe
    // the dealer's cards or weights.
    if (auto w = blackjack->attrStr("dealer_weights"))
        m_dealerWeights = slashed(*w);
    if (auto c = blackjack->attrStr("dealer_cards"))
        m_dealerCards = *c;
    if (auto deck = blackjack->attrStr("deck")) {
        int32_t left = 0;
        auto [p, ec] = std::from_chars(deck->data(), deck->data() + deck->size(), left);
        // The whole text must be a number of 0 or more: "12x" and "-3" are logged, and both the
        // count and the shown shoe stay as they were.
        if (ec != std::errc() || p != deck->data() + deck->size() || left < 0) {
            logErr("blackjack: shoe size \"" + *deck + "\" does not read");
        } else {
            m_deckCurrent = left;
            // The -1 makes deckFill use the count stored just above.
            if (refill)
                deckFill(-1);
        }
    }
}

void BVMBlackjack::onChangeState(const BVDataPtr& data)
{
    auto blackjack = data ? data->node("game.blackjack") : nullptr;
    if (!blackjack) {
        logErr("blackjack: change_state without game.blackjack");
        return;
    }
    const auto state = stateFromString(blackjack->attrStr("state"));
    // Only a real change moves m_prevState, so a repeated record of the same phase does not
    // overwrite the phase before it.
    if (state != m_state) {
        m_prevState = m_state;
        m_state = state;
        logMsg("blackjack state " + blackjack->attrStr("state").value_or("none") + ", deck " +
               blackjack->attrStr("deck").value_or("-"));
    }
    if (m_state == BVBlackjackStateBet)
        m_timerSpin = blackjack->attrInt("timerspin");
    if (m_state == BVBlackjackStateGame) {
        // The seats still hold the betting phase's stakes: they are updated below.
        m_prevAllBets = allBet();
        // Runs over all kSeats entries, writing 0 for other players' seats and for seats this
        // table does not have, so no stake of an earlier round remains.
        for (int32_t i = 0; i < kSeats; ++i) {
            auto* seat = i < placeCount() ? dynamic_cast<BVMBlackjackPlace*>(placeAt(i).get()) : nullptr;
            m_prevBets[static_cast<size_t>(i)] = seat && seat->isMyPlace() ? seat->m_allBet : 0;
        }
    }
    m_weightBlackjack = blackjack->attrInt("blackjack");
    // While betting, the new count is stored but the shown shoe is left alone; it is refilled in
    // the game and finish phases.
    readDealerAndDeck(blackjack, m_state == BVBlackjackStateGame || m_state == BVBlackjackStateFinish);
    // Comes after the count was read, so listeners to the shuffle find the new m_deckCurrent.
    if (blackjack->attrInt("redeal") == 1)
        eventSend(BVEB::eDeckShuffle);
    if (auto users = data->node("users"))
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            auto user = users->node(i);
            if (!user || !user->isName("user"))
                continue;
            // A user node can list several boxes, so all its children are tried, each matched to a
            // seat by its id.
            for (int32_t j = 0; j < user->nodeCount(); ++j) {
                auto node = user->node(j);
                auto* seat = node ? seatAt(node->attrInt("id")) : nullptr;
                if (!seat)
                    continue;
                // Emptied before the update, so actions of the former phase do not outlast a
                // record that brings none.
                seat->m_actions.clear();
                seat->updatePlaceModelByXmlData(node, false);
            }
        }
    if (m_state == BVBlackjackStateBet)
        sendValue(BVEB::eBalanceGame, -1);
    // Sent last with the model itself as payload, so listeners see the phase, shoe and seats
    // already updated.
    eventSend(BVEB::eChangeState, shared_from_this());
}

void BVMBlackjack::onTurnOffer(const BVDataPtr& data)
{
    // In the game phase an offer replaces the turn of all seats, and this happens before the data
    // is checked: an offer without users leaves nobody in turn. While betting, the flags and
    // actions are left as they are.
    if (m_state == BVBlackjackStateGame)
        for (const auto& s : m_places)
            if (auto* seat = dynamic_cast<BVMBlackjackPlace*>(s.get())) {
                seat->m_isTurnGame = false;
                seat->m_actions.clear();
            }
    auto users = data ? data->node("users") : nullptr;
    if (!users)
        return;
    for (int32_t i = 0; i < users->nodeCount(); ++i) {
        auto user = users->node(i);
        if (!user || !user->isName("user"))
            continue;
        for (int32_t j = 0; j < user->nodeCount(); ++j) {
            auto node = user->node(j);
            auto* seat = node ? seatAt(node->attrInt("id")) : nullptr;
            if (!seat)
                continue;
            // The seat is updated before its event goes out, because listeners get just the seat
            // id and have to read the rest from the model.
            seat->updatePlaceModelByXmlData(node, false);
            if (m_state == BVBlackjackStateGame) {
                seat->m_isTurnGame = true;
                sendValue(BVEB::eTurnOfferGame, seat->id());
            } else if (m_state == BVBlackjackStateBet) {
                sendValue(BVEB::eTurnOfferBet, seat->id());
            }
        }
    }
}

void BVMBlackjack::onTurnMake(const BVDataPtr& node)
{
    // Expects the "place" record of a seat the controller has already refreshed; its fields
    // m_split, m_cards and m_cardsSplit are read below as the state after this action.
    auto* seat = node ? seatAt(node->attrInt("id")) : nullptr;
    if (!seat)
        return;
    const int64_t id = seat->id();
    const auto action = node->attrStr("turn.action").value_or("");
    auto audio = sound();
    if (action == "bet_add" || action == "bet_del" || action == "clear_bet") {
        // The record carries the new total, not the difference, so adding, removing and clearing
        // are all handled by one assignment.
        seat->m_allBet = node->attrInt("game.all_bet");
        if (audio)
            audio->bet();
        sendValue(action == "bet_add" ? BVEB::eBetAdd : (action == "bet_del" ? BVEB::eBetDel : BVEB::eBetClear), id);
    } else if (action == "hit" || action == "double_down") {
        // The new card goes to the second hand while m_split is set and that hand exists,
        // otherwise to the main one.
        auto& hand = seat->m_split && seat->m_handSplit ? seat->m_handSplit : seat->m_hand;
        if (hand)
            cardFromShoe(node->attrInt("turn.card"), *hand);
        if (audio) {
            if (action == "double_down")
                audio->bet();
            audio->placeCard(0.5f);
        }
        sendValue(action == "hit" ? BVEB::eHit : BVEB::eDoubleDown, id);
    } else if (action == "stand") {
        if (audio)
            audio->stand();
        sendValue(BVEB::eStand, id);
    } else if (action == "insurance") {
        if (audio)
            audio->bet();
        sendValue(BVEB::eInsurance, id);
    } else if (action == "split") {
        // Checked first because the ordinary path needs a second card to move; with fewer than two
        // cards both hands are rebuilt from the lists instead.
        if (seat->m_hand && seat->m_handSplit && seat->m_hand->pieceCount() < 2) {
            // No pair lay in the main hand to split: both hands as the server lists them.
            seat->handsFromLists();
        } else if (seat->m_hand && seat->m_handSplit) {
            // The pair's second card moves over before new cards arrive, while index 1 still means
            // the pair's other half.
            if (auto second = seat->m_hand->pieceCount() > 1 ? seat->m_hand->pieceAt(1) : nullptr) {
                seat->m_hand->cardDel(second);
                seat->m_handSplit->cardAdd(second);
            }
            // Item 1 of each list is the freshly dealt card, item 0 being the half of the pair
            // already lying there. With lists "8,20" and "21,33", card 20 joins the main hand and
            // 33 the split one. A list without a second item deals nothing.
            if (auto id2 = listItem(seat->m_cards, 1))
                cardFromShoe(*id2, *seat->m_hand);
            if (auto id2 = listItem(seat->m_cardsSplit, 1))
                cardFromShoe(*id2, *seat->m_handSplit);
        }
        if (audio) {
            audio->bet();
            audio->placeCards(0.5f);
        }
        sendValue(BVEB::eSplit, id);
    }
    // Goes out after any action on a found seat, also an unknown one, once the stake and hands are
    // up to date.
    sendValue(BVEB::eBalanceGame, -1);
}

void BVMBlackjack::onContext(const BVMGameContextPtr& context)
{
    auto* ctx = dynamic_cast<BVMBlackjackContext*>(context.get());
    // A context of another type leaves the model as it was.
    if (!ctx)
        return;
    // The chips depend on the convention's chip count; without a convention they are built as
    // zeros.
    coinsBuild(m_convention ? m_convention->m_chipCount : 0);
    auto blackjack = ctx->m_dataBlackjack;
    if (!blackjack) {
        logErr("blackjack: snapshot without game.blackjack");
        // An empty record stands in, so the rest runs with absent attributes: the state becomes
        // None, the dealer and shoe keep their values, and the seats are still read.
        blackjack = Common::BVData::bvData("blackjack");
    }
    m_state = stateFromString(blackjack->attrStr("state"));
    if (m_state == BVBlackjackStateBet)
        m_timerSpin = blackjack->attrInt("timerspin");
    // Refills whatever the phase, since a snapshot has to show the shoe at once.
    readDealerAndDeck(blackjack, true);
    for (const auto& s : m_places) {
        auto* seat = dynamic_cast<BVMBlackjackPlace*>(s.get());
        // The users' records are keyed by place id. A seat without one is skipped and keeps its
        // present state.
        auto it = ctx->m_dataUsers.find(s->id());
        if (!seat || it == ctx->m_dataUsers.end() || !it->second)
            continue;
        seat->updatePlaceModelByXmlData(it->second, true);
        // At most the last seat in turn keeps the flag.
        if (seat->m_isTurnGame && seat->id() >= 2)
            if (auto* before = seatAt(seat->id() - 1))
                before->m_isTurnGame = false;
    }
}

} // namespace BV::Game::Blackjack
