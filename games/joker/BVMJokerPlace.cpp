/*
 * Moves cards between deck, hand, field and trick pile for a seat, and turns the user's choices
 * into "turn" records. The state kept in BVMJoker gates the trick moves and the offers, so one
 * that comes in the wrong state is ignored or logged. An offer to the own seat is marked by
 * offerOpened, shown as a window or as lit cards, and answered through sendTurn. Two flags on the
 * shared BVMJoker, m_myOfferOpen and m_movedForMe, decide whether that answer may still go out.
 */
#include "games/joker/BVMJokerPlace.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVData.h"
#include "game/cards/BVCardOrders.h"
#include "games/joker/BVJokerSounds.h"
#include "games/joker/BVMJoker.h"
#include "games/joker/IBVVJoker.h"
#include "model/tables/BVMPlace.h"

namespace BV::Game::Joker {

namespace {

// Six to ace in the four suits, spades first.
std::shared_ptr<const Card::BVCardOrders> jokerOrders()
{
    // Built once on the first call and shared by the seats, which is why it is handed out as
    // const.
    static const auto orders = [] {
        auto o = std::make_shared<Card::BVCardOrders>();
        o->setSuitsOrder("1,2,3,4");
        o->setValuesOrder("6,7,8,9,10,J,Q,K,A");
        return std::shared_ptr<const Card::BVCardOrders>(o);
    }();
    return orders;
}
} // namespace

BVMJokerPlaceBase::BVMJokerPlaceBase(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user,
                                     const char* className)
    : BVMTrickSeat(id, place, user, className)
{
}

int32_t BVMJokerPlaceBase::jokerState() const
{
    // Without a model this gives stateNone, so a caller that has checked for another state may use
    // m_gameJoker without a null test.
    return m_gameJoker ? m_gameJoker->m_state : BVMJoker::stateNone;
}

void BVMJokerPlaceBase::redraw()
{
    if (auto v = m_placeJoker.lock())
        v->updateJoker();
}

// ---- Cards

void BVMJokerPlaceBase::getCards(float delay, const BVCardSetPtr& cards)
{
    if (!m_gameJoker || !m_gameJoker->m_deck || !cards)
        return;
    cards->move(m_gameJoker->m_deck, m_hand, delay);
    if (auto v = handView())
        v->cardsPropertyActive(nullptr, false, false, 0.0f);
}

void BVMJokerPlaceBase::turnCard(float delay, const BVCardPtr& card)
{
    if (jokerState() != BVMJoker::stateGame || !card || !m_gameJoker->m_field)
        return;
    card->move(m_hand, m_gameJoker->m_field, id() - 1, delay);
    if (auto s = jokerSounds())
        s->playCardPut(delay, 1.0f);
}

void BVMJokerPlaceBase::winTrick(float delay, const BVCardSetPtr& cards)
{
    if (jokerState() != BVMJoker::stateGame || !cards)
        return;
    // The flag outlives the light set below: onTimerUpdate lights the lead from it on later
    // updates.
    m_lastVzatka = true;
    setLight(BVMGamePlaceLightBlue);
    cards->move(m_gameJoker->m_field, m_trick, delay);
    if (auto s = jokerSounds())
        s->playCardTrick(delay, 1.0f);
}

void BVMJokerPlaceBase::loseTrick()
{
    if (jokerState() != BVMJoker::stateGame)
        return;
    m_lastVzatka = false;
    setLight(BVMGamePlaceLightWhite);
}

// ---- Life cycle

bool BVMJokerPlaceBase::onCreate()
{
    m_gameJoker = dynamic_cast<BVMJoker*>(m_game);
    makePiles(Card::BVMCardHand::hand(), false, jokerOrders(), true);
    clear();
    return true;
}

void BVMJokerPlaceBase::onSetView(const IBVVGamePlacePtr& view)
{
    BVMGamePlace::onSetView(view);
    m_placeJoker = std::dynamic_pointer_cast<IBVVJokerPlace>(view);
    // A view may arrive after the seat already has cards and scores, so it is drawn at once.
    redraw();
}

void BVMJokerPlaceBase::onClear()
{
    if (!roundRuns()) {
        if (m_hand) {
            m_hand->clean();
            m_hand->setTrump(0);
        }
        if (m_trick)
            m_trick->clean();
        if (m_trump)
            m_trump->setId(0);
        setScoreRound(0);
        m_scoreOrder = 0;
    }
    // The finished game's points stay on the seat until the next game begins or the seat changes
    // hands: a game of one deal would otherwise show its points for a moment.
}

void BVMJokerPlaceBase::onGameBegin(bool begin)
{
    if (begin)
        setScoreGame(0);
}

void BVMJokerPlaceBase::onPlayerEnter(const BVMGameUserPtr&)
{
    // During a game the points belong to the seat, so a change of player keeps them.
    if (!gameRuns())
        setScoreGame(0);
}

void BVMJokerPlaceBase::onPlayerLeave(const BVMGameUserPtr&)
{
    if (!gameRuns())
        setScoreGame(0);
}

void BVMJokerPlaceBase::onTimerUpdate()
{
    BVMGamePlace::onTimerUpdate();
    switch (jokerState()) {
    case BVMJoker::stateDeal:
    case BVMJoker::stateAuction:
        // No trick is led yet, so a lead left over from the last deal must not light the seat.
        lightLead(false);
        break;
    case BVMJoker::stateGame:
        lightLead(m_lastVzatka);
        break;
    default:
        break;
    }
    redraw();
}

// ---- The own seat

bool BVMJokerPlaceMy::onCreate()
{
    setState(BVMGamePlaceStateOccupy);
    return BVMJokerPlaceBase::onCreate();
}

void BVMJokerPlaceMy::offerTrump(float)
{
    if (jokerState() != BVMJoker::stateDeal)
        return;
    if (auto* view = m_gameJoker->jokerView())
        view->showTrump(this);
}

void BVMJokerPlaceMy::offerBet(float, int32_t min, int32_t max, int32_t forbidden)
{
    if (jokerState() != BVMJoker::stateAuction)
        return;
    if (auto* view = m_gameJoker->jokerView())
        view->showBetMake(this, min, max, forbidden);
}

void BVMJokerPlaceMy::offerCards(float, const BVCardSetPtr& cards)
{
    if (jokerState() != BVMJoker::stateGame || !m_hand)
        return;
    auto found = cards ? m_hand->cardsFind(cards->toString()) : nullptr;
    // An offer counts only when the hand holds each of its cards: three offered and two found
    // gives 2 against 3, and no card becomes playable. An empty offer fails the same way.
    const bool all = found && cards && found->cardCountNoGap() == cards->cardCountNoGap() && found->cardCountNoGap() > 0;
    if (!all) {
        logErr("offerCards: the hand does not hold every offered card; none is playable");
        handActive(false);
        return;
    }
    if (!handView()) {
        m_cardsOffered = found;
        return;
    }
    // The hand lights a batch a frame later and only while the batch lives: the seat keeps it.
    m_cardsLit = found;
    handLight(found);
}

void BVMJokerPlaceMy::sendTurn(const std::vector<std::pair<std::string, int32_t>>& attrs)
{
    if (m_gameJoker) {
        // After the server has moved for me, a late answer is dropped until offerOpened resets
        // both flags. With an open offer the answer goes out and closes it, so endOfferMadeForMe
        // returns false for the move that follows.
        if (m_gameJoker->m_movedForMe && !m_gameJoker->m_myOfferOpen) {
            logErr("sendTurn: the server has moved for me; the answer is not sent");
            return;
        }
        m_gameJoker->m_myOfferOpen = false;
    }
    auto turn = BV::Common::BVData::bvData("turn");
    turn->attrAdd("state", jokerState());
    for (const auto& [name, value] : attrs)
        turn->attrAdd(name, value);
    sendTurnRecord(turn);
}

void BVMJokerPlaceMy::offerOpened()
{
    if (!m_gameJoker)
        return;
    m_gameJoker->m_myOfferOpen = true;
    m_gameJoker->m_movedForMe = false;
}

bool BVMJokerPlaceMy::endOfferMadeForMe(const BVDataPtr& user)
{
    if (!m_gameJoker || !m_gameJoker->m_myOfferOpen)
        return false;
    m_gameJoker->m_myOfferOpen = false;
    m_gameJoker->m_movedForMe = true;
    auto turn = user ? user->node("turn") : nullptr;
    logMsg("turnMakeUserMy: the server moved for me " + (turn ? turn->toString() : std::string()));
    if (auto* view = m_gameJoker->jokerView())
        view->closeQuestions(this);
    handActive(false);
    // A joker I laid waits on my spot for its play code: the server played its own card instead.
    const int32_t played = user ? user->attrInt("turn.card") : 0;
    auto laid = jokerState() == BVMJoker::stateGame ? m_gameJoker->fieldCardAt(id() - 1) : nullptr;
    // The played card is a server id, so it is converted before the comparison. With the six of
    // spades laid (5), a played 19 becomes 18 and the six goes back to the hand; 28 becomes 5 and
    // it stays. A played 0 names no card and moves nothing.
    if (laid && played >= 1 && laid->id() != BVMJoker::cardLocalToStandard(played) && m_hand)
        laid->move(m_gameJoker->m_field, m_hand);
    return true;
}

void BVMJokerPlaceMy::trump(float, int32_t suit)
{
    sendTurn({{"suit", suit}});
}

void BVMJokerPlaceMy::bet(float, int32_t bid)
{
    sendTurn({{"bid", bid}});
}

void BVMJokerPlaceMy::turnCard(float delay, const BVCardPtr& card)
{
    if (jokerState() != BVMJoker::stateGame || !m_gameJoker->m_field)
        return;
    // A null card moves nothing, but the hand's active and shadow settings are still changed
    // below. No sound is played here; turnWithCard does that.
    if (card)
        card->move(m_hand, m_gameJoker->m_field, id() - 1, delay);
    if (auto v = handView()) {
        v->cardsPropertyActive(nullptr, false, true, 0.0f);
        v->cardsPropertyShadowed(nullptr, false, true);
    }
}

void BVMJokerPlaceMy::turnWithCard(const BVCardPtr& card)
{
    if (!card || !m_hand || m_hand->cardPos(card) < 0 || jokerState() != BVMJoker::stateGame) {
        logErr("turnWithCard: not a card of the hand in trick play");
        return;
    }
    turnCard(0.0f, card);
    if (auto s = jokerSounds())
        s->playCardPut(0.0f, 1.0f);
    if (BVMJoker::isJoker(card->id())) {
        if (auto* view = m_gameJoker->jokerView()) {
            // The joker was laid above, so the count already includes it: 1 means that it opens
            // the trick.
            if (m_gameJoker->fieldCount() == 1)
                view->showJoker(this);
            else
                view->showJokerAdd(this);
        }
        // Nothing is sent yet: the offer stays open until turnWithJoker sends the card with its
        // play code.
        return;
    }
    sendTurn({{"card", BVMJoker::cardStandardToLocal(card->id())}});
}

void BVMJokerPlaceMy::turnWithJoker(int32_t code)
{
    // The joker is read back from the seat's own field spot, so the caller passes only the code;
    // an empty spot sends card 0. The code travels as "bid", the name that bet uses too, and the
    // state in the record tells the two apart. A joker 18 goes out as card 19.
    auto card = m_gameJoker ? m_gameJoker->fieldCardAt(id() - 1) : nullptr;
    sendTurn({{"card", card ? BVMJoker::cardStandardToLocal(card->id()) : 0}, {"bid", code}});
}

} // namespace BV::Game::Joker
