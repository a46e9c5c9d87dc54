/*
 * Keeps the role, the scores and the cards of one seat, carries out what happens there, and sends
 * the user's answers as turn records. Server data comes in through updatePlaceModelByXmlData,
 * which sets the roles with setBid, setOrder, whist and pass; these and the card methods first
 * check the deal's state, which the seats share through m_gamePref. Cards go from the deck to the
 * hand, then to the trick field or the discard pile, and won tricks to the winner's pile. For the
 * user, an offer opens, a doTurn or turn method answers it, and sendTurn closes it. Two flags in
 * the game stop an answer that comes after the server has moved for the user.
 */
#include "games/preference/BVMPrefPlace.h"

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVData.h"
#include "game/cards/BVCardOrders.h"
#include "game/framework/BVGameCentralizedBase.h"
#include "games/preference/BVMPref.h"
#include "games/preference/BVMPrefConvention.h"
#include "games/preference/BVPrefSounds.h"
#include "games/preference/IBVVPref.h"
#include "model/tables/BVMPlace.h"

#include <algorithm>
#include <sstream>

namespace BV::Game::Pref {

namespace {

// Seven to ace in the four suits, spades first.
std::shared_ptr<const Card::BVCardOrders> prefOrders()
{
    // One read-only order is shared by the seats, so no seat can change the sorting of another.
    static const auto orders = [] {
        auto o = std::make_shared<Card::BVCardOrders>();
        o->setSuitsOrder("1,2,3,4");
        o->setValuesOrder("7,8,9,10,J,Q,K,A");
        return std::shared_ptr<const Card::BVCardOrders>(o);
    }();
    return orders;
}
} // namespace

BVMPrefPlaceBase::BVMPrefPlaceBase(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user, const char* className)
    : BVMTrickSeat(id, place, user, className)
{
}

// ---- Helpers

int32_t BVMPrefPlaceBase::prefState() const
{
    // Without a Preference game the seat reports BVPrefStateNone, which lets the methods check the
    // state without testing the pointer first.
    return m_gamePref ? m_gamePref->m_state : BVPrefStateNone;
}

int32_t BVMPrefPlaceBase::prefGameType() const
{
    return m_gamePref ? m_gamePref->m_gameType : BVPrefGameTypeNone;
}

// Goes round the three seats: from seat 3 a step of 1 gives 4 and wraps to 1, and from seat 1 a
// step of -1 gives 0 and wraps to 3. It wraps to the end seat and does not count on, so only steps
// of 1 and -1 are right. The result can be null.
BVMPrefPlaceBase* BVMPrefPlaceBase::neighbour(int32_t step) const
{
    if (!m_gamePref)
        return nullptr;
    int32_t other = id() + step;
    if (other > 3)
        other = 1;
    if (other < 1)
        other = 3;
    return m_gamePref->seatById(other);
}

// Accepts null so that the result of a seat search can be passed straight in.
std::shared_ptr<IBVVPrefHand> BVMPrefPlaceBase::handViewOf(const BVMPrefPlaceBase* seat)
{
    return seat ? seat->handView() : nullptr;
}

// The common exit for the user's answers. The record carries the current state of the deal as
// "gamestate" and then the caller's attributes, for example "set" with the chosen value. The offer
// counts as answered from here on, so endOfferMadeForMe will no longer end it.
void BVMPrefPlaceBase::sendTurn(const std::vector<std::pair<std::string, std::string>>& attrs)
{
    if (lateAnswer("sendTurn"))
        return;
    if (m_gamePref)
        m_gamePref->m_myOfferOpen = false;
    auto turn = BV::Common::BVData::bvData("turn");
    turn->attrAdd("gamestate", prefState());
    for (const auto& [name, value] : attrs)
        turn->attrAdd(name, value);
    sendTurnRecord(turn);
}

// An answer is late when the server has moved for the user and no newer offer is open. offerOpened
// clears the condition and endOfferMadeForMe creates it. Methods that change the table before
// sending must ask this first, or the table would show a move that was never sent.
bool BVMPrefPlaceBase::lateAnswer(const char* what) const
{
    if (!m_gamePref || !m_gamePref->m_movedForMe || m_gamePref->m_myOfferOpen)
        return false;
    logErr(std::string(what) + ": the server has moved for me; the answer is not sent");
    return true;
}

void BVMPrefPlaceBase::redraw()
{
    if (auto v = prefView())
        v->updatePref();
}

void BVMPrefPlaceBase::showIds(bool show)
{
    // The hand's flag has the opposite sense: it is set while the ids are to stay hidden.
    if (m_hand)
        m_hand->m_nullify = !show;
}

// ---- Setters that redraw

void BVMPrefPlaceBase::setFirstHand(bool v)
{
    // The setters in this group redraw at each call. Code that resets many fields at once writes
    // them directly and redraws once.
    m_firstHand = v;
    redraw();
}

void BVMPrefPlaceBase::setOrderValue(int32_t v)
{
    m_order = v;
    redraw();
}

void BVMPrefPlaceBase::setDeclarer(bool v)
{
    m_declarer = v;
    redraw();
}

void BVMPrefPlaceBase::setWhist(bool v)
{
    m_whist = v;
    redraw();
}

void BVMPrefPlaceBase::setHalfWhist(bool v)
{
    m_halfWhist = v;
    redraw();
}

void BVMPrefPlaceBase::setPass(bool v)
{
    m_pass = v;
    redraw();
}

// ---- Seat data

void BVMPrefPlaceBase::updatePlaceModelByXmlData(const BVDataPtr& user)
{
    // Data is taken in two stages: scores need a running game, cards and roles a running round as
    // well. Outside a game nothing is read, so the last scores stay.
    if (!user || !m_game || !m_game->isGameRun())
        return;
    setScoreGame(user->attrInt("game.score"));
    setScoreRound(user->attrInt("game.scoreround"));
    setFirstHand(user->isAttr("game.firsthand"));
    m_pulya = user->attrInt("game.bullet");
    m_mountain = user->attrInt("game.mount");
    m_whistLeft = user->attrInt("game.vistleft");
    m_whistRight = user->attrInt("game.vistright");
    if (!m_game->isRoundRun())
        return;
    m_vzyatkaChallenger = user->isAttr("game.bank");
    m_vzyatkaWinner = user->isAttr("game.clear");
    // Only the text of the cards is kept here. getCardsFromDeckWithDelay later makes the hand from
    // it.
    m_cards = m_gamePref ? m_gamePref->cardList(user->attrStr("cards.onhands").value_or(""))
                         : user->attrStr("cards.onhands").value_or("");
    m_myTurn = user->isAttr("game.turn");
    m_myTurnPassCard = m_myTurn && user->isAttr("game.other");
    // -1 stands for a missing answer and so differs from an answer of 0.
    const int32_t answer = user->isAttr("game.oldanswer") ? user->attrInt("game.oldanswer") : -1;
    const std::string role = user->attrStr("game.type").value_or("");
    // The play type belongs to the whole game although it arrives with a seat. It must be stored
    // before the switch below, whose branches read it through prefGameType().
    if (m_gamePref && user->isAttr("game.typeplay"))
        m_gamePref->m_gameType = user->attrInt("game.typeplay");
    // A seat with the role "order" gets the game's order, since its own data carries only the
    // role.
    const int32_t order = m_gamePref ? m_gamePref->m_order : BVPrefOrderNone;
    auto roleStep = [&] {
        if (role == "order")
            setOrder(order);
        else if (role == "vist")
            whist();
        else if (role == "pass")
            pass();
    };
    // Completes the roles and opens hands. It has to run after the role step, because it looks at
    // the order, whist and pass that step has set.
    auto tail = [&] {
        const int32_t state = prefState();
        // In these later states a seat with no order, whist or pass is taken to whist; whist()
        // itself still refuses the declarer.
        if (state > BVPrefStateOpenOrClose && m_order <= 0 && !m_whist && !m_pass)
            whist();
        const int32_t type = prefGameType();
        // In a misere the hands of all other seats are shown, in open play all but the declarer's.
        // The user's own hand needs no opening.
        if (!isOwn() && state >= BVPrefStateOpenOrClose &&
            (type == BVPrefGameTypeMisere || (type == BVPrefGameTypeOpen && !m_declarer))) {
            showIds(true);
            if (auto v = prefView())
                v->updateHandView();
        }
    };
    switch (prefState()) {
    case BVPrefStateNone:
        tail();
        break;
    case BVPrefStateTorgovlya:
        if (answer >= 1)
            setBid(answer);
        // setPass is called directly because pass() does nothing in this state.
        if (prefGameType() == BVPrefGameTypeRaspasy)
            setPass(true);
        break;
    case BVPrefStateSnos:
        // A seat without the role "order" gets a pass, which also clears a declarer flag left from
        // the bidding.
        setBid(role == "order" ? order : BVPrefOrderPass);
        break;
    case BVPrefStateZakaz:
        // Goes through setOrder, since setBid accepts only the bidding and discard states.
        setOrder(role == "order" ? order : BVPrefOrderPass);
        break;
    case BVPrefStateMisereSelect:
        // whist() and pass() can only raise their flags, so the old roles are cleared before the
        // role and the answer are applied. Otherwise a seat that changed from whist to pass would
        // hold both.
        setOrderValue(0);
        setWhist(false);
        setPass(false);
        roleStep();
        if (answer == 1)
            whist();
        else if (answer == 2)
            pass();
        break;
    default:
        roleStep();
        tail();
        break;
    }
}

// ---- Bids and roles

void BVMPrefPlaceBase::setBid(int32_t bid)
{
    // setBid and setOrder share the work of doSetBid but cover different states: this one the
    // bidding and the discard, setOrder the states after BVPrefStateSnos. A call in the wrong
    // state is ignored.
    const int32_t state = prefState();
    if (state == BVPrefStateTorgovlya || state == BVPrefStateSnos)
        doSetBid(bid);
}

void BVMPrefPlaceBase::setOrder(int32_t order)
{
    if (prefState() > BVPrefStateSnos)
        doSetBid(order);
}

// Stores the order and decides who declares. The seat must be strictly above both neighbours: with
// neighbours at 5 and 0, a 6 makes it the declarer, while another 5 does not. There is no state
// check here; setBid and setOrder do that.
void BVMPrefPlaceBase::doSetBid(int32_t bid)
{
    if (bid == BVPrefOrderPass || bid == 0) {
        // A pass is stored as 0, whichever of the two values came in. The neighbours are left
        // alone, so an earlier declarer keeps the role.
        setOrderValue(0);
        setDeclarer(false);
        setLight(BVMGamePlaceLightWhite);
        return;
    }
    setOrderValue(bid);
    auto* next = neighbour(1);
    auto* prev = neighbour(-1);
    const int32_t nextOrder = next ? next->m_order : BVPrefOrderNone;
    const int32_t prevOrder = prev ? prev->m_order : BVPrefOrderNone;
    if (bid > nextOrder && bid > prevOrder) {
        // The role is taken from the neighbours first, so that two seats are never declarer
        // together.
        for (auto* n : {next, prev})
            if (n && n != this) {
                n->setDeclarer(false);
                n->setLight(BVMGamePlaceLightWhite);
            }
        setDeclarer(true);
        setLight(BVMGamePlaceLightBlue);
    } else {
        setDeclarer(false);
        setLight(BVMGamePlaceLightWhite);
    }
    // This bid also wipes the neighbours' orders, so nothing they bid before counts in a later
    // comparison.
    if (bid == BVPrefOrder10NoPrikup)
        for (auto* n : {next, prev})
            if (n && n != this)
                n->setOrderValue(0);
}

// Writes the order directly instead of through doSetBid, so the seat stays the declarer and the
// neighbours do not change. It needs the table's convention to be a Preference one with this rule
// on.
void BVMPrefPlaceBase::setExitWithout3()
{
    auto convention = m_gamePref ? std::dynamic_pointer_cast<Convention::BVMPrefConvention>(m_gamePref->m_convention)
                                 : nullptr;
    if (prefState() == BVPrefStateZakaz && convention && convention->m_exitWithout3 && m_declarer)
        setOrderValue(BVPrefOrderExitWithout3);
}

// Depends on the declarer flag, so the order of a seat has to be applied before its whist or pass.
// It does not clear an earlier pass.
void BVMPrefPlaceBase::whist()
{
    if (prefState() > BVPrefStateSnos && !m_declarer)
        setWhist(true);
}

void BVMPrefPlaceBase::pass()
{
    if (prefState() > BVPrefStateSnos && !m_declarer)
        setPass(true);
}

void BVMPrefPlaceBase::halfWhist()
{
    if (prefState() != BVPrefStateWhist || m_declarer)
        return;
    setHalfWhist(true);
    // A half whist takes back the passes of the other two seats. setPass is used because pass()
    // cannot lower the flag.
    for (auto* n : {neighbour(1), neighbour(-1)})
        if (n && n != this)
            n->setPass(false);
}

// ---- Cards

void BVMPrefPlaceBase::getCardsFromDeckWithDelay(float delay)
{
    // Deals what m_cards lists, so the text has to be set beforehand. With a delay the cards come
    // out of the deck; with a delay of exactly 0 they are made from the text and put into the hand
    // without a source pile.
    if (!m_hand)
        return;
    if (delay != 0.0f) {
        auto deck = m_gamePref ? m_gamePref->m_deck : nullptr;
        if (!deck)
            return;
        if (auto cards = deck->cardsUse(m_cards); cards && cards->cardCountNoGap() > 0)
            cards->move(deck, m_hand, delay);
    } else if (!m_cards.empty()) {
        Card::BVMCardSet::set(m_cards)->move(nullptr, m_hand);
    }
    othersCardsOff();
}

// Covers only the seats of others; the user's seat does the same for its own hand in its override.
void BVMPrefPlaceBase::othersCardsOff()
{
    if (!isOwn())
        if (auto v = handView())
            v->cardsPropertyActive(nullptr, false, false, 0.0f);
}

// Moves the widow from the line field to the hand during the discard state. The widow is two
// cards, so a line that holds more is left where it is.
void BVMPrefPlaceBase::getPrikupCardsWithDelay(float delay)
{
    if (prefState() != BVPrefStateSnos || !m_gamePref || !m_gamePref->m_lineField ||
        m_gamePref->m_lineField->cardCountNoGap() > 2)
        return;
    auto line = m_gamePref->m_lineField;
    if (auto cards = line->cardsUse(); cards && cards->cardCountNoGap() > 0)
        cards->move(line, m_hand, delay);
    othersCardsOff();
    if (auto s = prefSounds())
        s->playCardPrikup(delay, 1.0f);
}

// The cards must all be in the hand, so a discard that has already gone to the pile is not moved
// again. The pile belongs to the game and not to the seat.
void BVMPrefPlaceBase::snestiTwoCardsWithDelay(const BVCardSetPtr& cards, float delay)
{
    if (prefState() != BVPrefStateSnos || !m_gamePref || !holdsAll(m_hand.get(), cards))
        return;
    cards->move(m_hand, m_gamePref->m_trash, delay);
    if (auto s = prefSounds())
        s->playCardPut(delay, 1.0f);
}

void BVMPrefPlaceBase::openCards(const BVCardSetPtr& cards)
{
    logMsg("openCards " + std::to_string(id()) + " " + (m_whist ? "whist" : "-") + " " + (m_pass ? "pass" : "-"));
    const int32_t state = prefState();
    const int32_t type = prefGameType();
    bool acts = false;
    // The user's own hand is opened only in open play, the hands of others also in a misere and
    // already while the misere choice is made.
    if (isOwn())
        acts = (state == BVPrefStateOpenOrClose || state == BVPrefStateGame) && type == BVPrefGameTypeOpen;
    else
        acts = (state == BVPrefStateMisereSelect || state == BVPrefStateOpenOrClose || state == BVPrefStateGame) &&
               (type == BVPrefGameTypeMisere || type == BVPrefGameTypeOpen);
    if (!acts || !m_hand)
        return;
    // The ids must be released before the view is refreshed, or it would still draw the hand face
    // down.
    showIds(true);
    if (!isOwn())
        if (auto v = prefView())
            v->updateHandView();
    // The hand is both source and target, so no card leaves the pile.
    if (cards && cards->cardCountNoGap() > 0)
        cards->move(m_hand, m_hand);
    if (auto s = prefSounds())
        s->playCardPrikup(0.0f, 1.0f);
}

// Finds the card a seat plays. If the id is known in the hand, that card is returned; in a
// face-down hand the last card, with id 0, is given the id. For example, id 12 played from ten
// hidden cards turns the last one into 12. If the hand is known and lacks the id, the result is
// null. The hand is changed by this, so call it only for a card that is really played.
BVCardPtr BVMPrefPlaceBase::cardToHit(int32_t cid)
{
    if (!m_hand)
        return nullptr;
    if (auto card = m_hand->cardFind(cid); card && cid != 0)
        return card;
    if (m_hand->cardCountNoGap() == 0) {
        logErr("cardToHit index out of bounds");
        return nullptr;
    }
    auto last = m_hand->cardLast();
    if (last && !last->isGap() && last->id() == 0) {
        last->setId(cid);
        return last;
    }
    return nullptr;
}

void BVMPrefPlaceBase::offerHitCardsWithDelay(const BVCardSetPtr& cards, float)
{
    auto view = handView();
    // Another seat's hand is offered to the user only if that seat has passed, which matches the
    // check in turnHitCardWithDelay.
    if (prefState() != BVPrefStateGame || !view || (!isOwn() && !m_pass))
        return;
    // If the offered cards do not fit the hand, none can be chosen.
    if (!holdsAll(m_hand.get(), cards)) {
        handActive(false);
        return;
    }
    handLight(cards);
    const int32_t type = prefGameType();
    if (type != BVPrefGameTypeMisere && type != BVPrefGameTypeOpen)
        return;
    // With open cards the user may play for the passer too. While one of the two hands is on offer
    // the other is shadowed: the passer's when the whister's own hand is on offer, the whister's
    // when the passer's is.
    const BVMPrefPlaceBase* partner = nullptr;
    if (m_gamePref)
        partner = isOwn() ? (m_whist ? m_gamePref->getPassPlace() : nullptr) : m_gamePref->getWhistPlace();
    if (auto pv = handViewOf(partner))
        pv->cardsPropertyShadowed(nullptr, true, false);
}

// Lays a card on the trick field without sending anything; the turn methods add the sending. The
// card must still be in the hand, so a repeated call for the same card does nothing.
void BVMPrefPlaceBase::hitCardWithDelay(const BVCardPtr& card, float delay)
{
    if (!card || prefState() != BVPrefStateGame || !m_gamePref || !m_hand || m_hand->cardPos(card) < 0)
        return;
    auto field = m_gamePref->m_roundField;
    if (!field || field->cardCountNoGap() > 2) {
        logErr("card " + std::to_string(card->id()) + " not laid: the trick on the table is full");
        return;
    }
    // Hand sizes tell whether the seat has already played to this trick. With 9 cards against 10
    // and 10 the card is refused; with 10 against 9 and 10 it is the seat's turn and the card is
    // laid.
    const int32_t mine = m_hand->cardCountNoGap();
    auto* next = neighbour(1);
    auto* prev = neighbour(-1);
    const bool behindNext = next && next != this && next->m_hand && mine < next->m_hand->cardCountNoGap();
    const bool behindPrev = prev && prev != this && prev->m_hand && mine < prev->m_hand->cardCountNoGap();
    if (behindNext && behindPrev) {
        logErr("card " + std::to_string(card->id()) + " not laid: this seat already played to the trick");
        return;
    }
    // Seats count from 1 and places on the field from 0, so seat 3 lays on place 2.
    card->move(m_hand, field, id() - 1, delay);
    if (auto s = prefSounds())
        s->playCardPut(delay, 1.0f);
}

// Takes a trick only when it is complete, with exactly three cards that all lie on the trick
// field.
void BVMPrefPlaceBase::getVzyatkaWithDelay(const BVCardSetPtr& cards, float delay)
{
    if (prefState() != BVPrefStateGame || !m_gamePref || !cards || cards->cardCountNoGap() != 3 ||
        !holdsAll(m_gamePref->m_roundField.get(), cards))
        return;
    // The winner's flags are set and those of the neighbours cleared, so one seat leads at a time.
    // onTimerUpdate reads the flag to light the leader.
    m_vzyatkaChallenger = true;
    m_vzyatkaWinner = true;
    setLight(BVMGamePlaceLightBlue);
    for (auto* n : {neighbour(1), neighbour(-1)})
        if (n && n != this) {
            n->m_vzyatkaChallenger = false;
            n->m_vzyatkaWinner = false;
            n->setLight(BVMGamePlaceLightWhite);
        }
    cards->move(m_gamePref->m_roundField, m_trick, delay);
    if (auto s = prefSounds())
        s->playCardTrick(delay, 1.0f);
}

// ---- Life cycle

bool BVMPrefPlaceBase::onCreate()
{
    // The cast comes first, as the state checks depend on this pointer. It is null when the game
    // is not a Preference game.
    m_gamePref = dynamic_cast<BVMPref*>(m_game);
    makePiles(Card::BVMCardHand::hand(), !isOwn(), prefOrders(), false);
    m_scoreRound = 0;
    m_order = BVPrefOrderNone;
    m_declarer = m_whist = m_halfWhist = m_pass = false;
    m_vzyatkaChallenger = m_vzyatkaWinner = m_myTurn = m_myTurnPassCard = m_selfGame = m_firstHand = false;
    m_cards.clear();
    // The game scores are zeroed here because onClear leaves them as they are.
    m_scoreGame = 0;
    m_pulya = m_mountain = m_whistLeft = m_whistRight = 0;
    clear();
    return true;
}

void BVMPrefPlaceBase::onSetView(const IBVVGamePlacePtr& view)
{
    BVMGamePlace::onSetView(view);
    // The same view under its Preference interface, or null if it does not have one. The redraw
    // then brings a newly set view up to the seat's present state.
    m_placePref = std::dynamic_pointer_cast<IBVVPrefPlace>(view);
    redraw();
}

void BVMPrefPlaceBase::onClear()
{
    // Nothing is cleared while a round runs, or cards and roles in play would be lost.
    if (roundRuns())
        return;
    if (m_hand) {
        m_hand->clean();
        // Hands that openCards or the server data made visible are hidden again before the next
        // deal; the user's own stays visible.
        showIds(isOwn());
    }
    if (m_trick)
        m_trick->clean();
    setScoreRound(0);
    // Written without the setters, whose redraws would show a half-cleared seat.
    m_order = BVPrefOrderNone;
    m_declarer = m_whist = m_halfWhist = m_pass = false;
    m_vzyatkaChallenger = m_vzyatkaWinner = m_myTurn = m_myTurnPassCard = m_selfGame = false;
    m_cards.clear();
    // The finished game's points stay on the seat and the sheet until the next game begins or
    // the seat changes hands: a game of one deal would otherwise show its points for a moment.
    if (!gameRuns())
        m_firstHand = false;
    redraw();
}

void BVMPrefPlaceBase::clearScores()
{
    setScoreGame(0);
    m_pulya = m_mountain = m_whistLeft = m_whistRight = 0;
    m_scored = false;
    redraw();
}

void BVMPrefPlaceBase::onGameBegin(bool begin)
{
    if (begin)
        clearScores();
}

void BVMPrefPlaceBase::onGameEnd()
{
    // Only a seat that still has a user at the end of the game is marked as scored; clearScores
    // takes the mark away.
    m_scored = m_user != nullptr;
    redraw();
}

void BVMPrefPlaceBase::onPlayerEnter(const BVMGameUserPtr&)
{
    // During a game the scores belong to the seat, so a change of player keeps them. Between games
    // a newcomer starts without the points of the one before.
    if (!gameRuns())
        clearScores();
}

void BVMPrefPlaceBase::onPlayerLeave(const BVMGameUserPtr&)
{
    if (!gameRuns())
        clearScores();
}

void BVMPrefPlaceBase::onTimerUpdate()
{
    BVMGamePlace::onTimerUpdate();
    const int32_t state = prefState();
    // In play the leading light follows the last trick's winner, before that the declarer.
    lightLead((state == BVPrefStateGame || state == BVPrefStateSelfGame) ? m_vzyatkaChallenger : m_declarer);
}

// ---- Another player's seat

void BVMPrefPlace::onRoundBegin(bool begin)
{
    if (begin)
        if (auto v = prefView())
            v->updateHandView();
}

// The user plays a card for a seat that has passed. lateAnswer stands last in the test because it
// logs, so only an otherwise valid move is reported as late.
void BVMPrefPlace::turnHitCardWithDelay(const BVCardPtr& card, float delay)
{
    if (!card || prefState() != BVPrefStateGame || !m_gamePref || m_hand->cardPos(card) < 0 || !m_pass ||
        !m_gamePref->m_roundField || m_gamePref->m_roundField->cardCountNoGap() > 2 || lateAnswer("turnHitCardWithDelay"))
        return;
    hitCardWithDelay(card, delay);
    sendTurn({{"set", std::to_string(card->id())}});
    handActive(false);
    const int32_t type = prefGameType();
    // Takes back the shadow that offerHitCardsWithDelay put on the whister's hand.
    if (type == BVPrefGameTypeMisere || type == BVPrefGameTypeOpen)
        if (auto wv = handViewOf(m_gamePref->getWhistPlace()))
            wv->cardsPropertyShadowed(nullptr, false, false);
}

// Ends the offer at this seat after another one refused, and clears the mark on the seat whose
// turn it is.
void BVMPrefPlace::cancelOfferSelfGameDueToReluctancePlace()
{
    const int32_t state = prefState();
    if (state != BVPrefStateGame && state != BVPrefStateSelfGame)
        return;
    if (auto* c = controller())
        c->gameTurnOfferCancel(m_place);
    if (auto* t = m_gamePref ? m_gamePref->getTurnPlace() : nullptr)
        t->m_selfGame = false;
}

// ---- The user's own seat

bool BVMPrefPlaceMy::onCreate()
{
    BVMPrefPlaceBase::onCreate();
    setState(BVMGamePlaceStateOccupy);
    // An unset value means that no request is open, which differs from an empty list.
    // doTurnRequestSelfGame then returns without a message.
    m_selfGameVariants.reset();
    m_selfGameOrder = BVPrefOrderNone;
    return true;
}

void BVMPrefPlaceMy::onClear()
{
    // The test is repeated because the return in the base method would not stop the lines below.
    if (roundRuns())
        return;
    BVMPrefPlaceBase::onClear();
    m_selfGameVariants.reset();
    m_selfGameOrder = BVPrefOrderNone;
}

void BVMPrefPlaceMy::getCardsFromDeckWithDelay(float delay)
{
    BVMPrefPlaceBase::getCardsFromDeckWithDelay(delay);
    // The base method skips the user's seat when it switches cards off, so it is done here; fresh
    // cards stay inactive until an offer.
    if (auto v = handView())
        v->cardsPropertyActive(nullptr, false, false, 0.0f);
}

void BVMPrefPlaceMy::getPrikupCardsWithDelay(float delay)
{
    // Repeats the base method's test, which reports no result. Only when the widow is really taken
    // do the cards become active, so that the discard can be chosen.
    const bool takes = prefState() == BVPrefStateSnos && m_gamePref && m_gamePref->m_lineField &&
                       m_gamePref->m_lineField->cardCountNoGap() <= 2;
    BVMPrefPlaceBase::getPrikupCardsWithDelay(delay);
    if (takes)
        if (auto v = handView())
            v->cardsPropertyActive(nullptr, true, false, 0.0f);
}

IBVVPref* BVMPrefPlaceMy::tableView() const
{
    return m_gamePref ? m_gamePref->prefView() : nullptr;
}

void BVMPrefPlaceMy::cancelTurnOffer(const BVMPrefPlaceBase* seat)
{
    if (auto* c = controller(); c && seat)
        c->gameTurnOfferCancel(seat->m_place);
}

// This offer and the four after it open a window only in the state it belongs to; in another state
// the offer is dropped without a message.
void BVMPrefPlaceMy::offerBidFromMinBidWithMisere(int32_t minBid, int32_t misere)
{
    if (auto* v = tableView(); v && prefState() == BVPrefStateTorgovlya)
        v->showBidWindowForPlaceFromMinBidWithMisere(this, minBid, misere);
}

void BVMPrefPlaceMy::offerOrderFromMinOrder(int32_t minOrder)
{
    if (auto* v = tableView(); v && prefState() == BVPrefStateZakaz && m_declarer)
        v->showOrderWindowForPlaceFromMinOrder(this, minOrder);
}

void BVMPrefPlaceMy::offerMisereSelect(const std::vector<std::string>& variants)
{
    if (auto* v = tableView(); v && prefState() == BVPrefStateMisereSelect && !m_declarer)
        v->showMisereSelectWindowForPlaceWithVariants(this, variants);
}

void BVMPrefPlaceMy::offerWhistOrPass(const std::vector<std::string>& variants)
{
    if (auto* v = tableView(); v && prefState() == BVPrefStateWhist && !m_declarer)
        v->showWhistOrPassWindowForPlaceWithVariants(this, variants);
}

void BVMPrefPlaceMy::offerOpenOrClose(const std::vector<std::string>& variants)
{
    // Only a seat that whists is asked whether to play open, so its role must be set before the
    // offer arrives.
    if (auto* v = tableView(); v && prefState() == BVPrefStateOpenOrClose && !m_declarer && m_whist)
        v->showOpenOrCloseWindowForPlaceWithVariants(this, variants);
}

void BVMPrefPlaceMy::offerSelfGameFromPlaceWithDelay(int32_t variant, IBVMPrefPlace* offerPlace, float)
{
    if (prefState() != BVPrefStateSelfGame)
        return;
    if (auto* v = tableView())
        v->showSelfGameWindowForPlaceFromPlaceWithVariant(this, offerPlace, variant);
    // The mark goes on the seat that made the offer and is set even if there is no window to show.
    if (offerPlace)
        offerPlace->setSelfGame(true);
}

void BVMPrefPlaceMy::mayRequestSelfGameWithDelay(const std::string& variants, int32_t selfGame, float)
{
    auto view = prefView();
    if (prefState() != BVPrefStateGame || !view)
        return;
    std::vector<int32_t> list;
    std::stringstream in(variants);
    std::string item;
    while (std::getline(in, item, ',')) {
        // Empty items are skipped, and in a misere so is 0: "0,3,10" gives 3 and 10 there, and all
        // three in other games. Text that is not a number is logged and left out, and the rest is
        // still read.
        if (item.empty() || (item == "0" && prefGameType() == BVPrefGameTypeMisere))
            continue;
        try {
            list.push_back(std::stoi(item));
        } catch (...) {
            logErr("mayRequestSelfGame: variant \"" + item + "\" is not a number");
        }
    }
    // Replaces the earlier list as a whole; doTurnRequestSelfGame accepts only what is in it.
    m_selfGameVariants = std::move(list);
    m_selfGameOrder = selfGame;
    view->enableSelfGameButton();
}

void BVMPrefPlaceMy::cancelRequestSelfGame()
{
    auto view = prefView();
    if (!view)
        return;
    m_selfGameVariants.reset();
    m_selfGameOrder = BVPrefOrderNone;
    view->disableSelfGameButton();
}

void BVMPrefPlaceMy::waitForAnswerForSelfGame(int32_t variant)
{
    const int32_t state = prefState();
    if (state != BVPrefStateGame && state != BVPrefStateSelfGame)
        return;
    if (auto* v = tableView())
        v->showWaitForAnswerForSelfGameWindowForPlaceWithVariant(this, variant);
    m_selfGame = true;
}

void BVMPrefPlaceMy::cancelWaitForAnswerForSelfGameDueToReluctancePlace(IBVMPrefPlace* reluctancePlace)
{
    const int32_t state = prefState();
    if (state != BVPrefStateGame && state != BVPrefStateSelfGame)
        return;
    if (auto* v = tableView())
        v->closeWaitForAnswerForSelfGameWindowForPlaceDueToReluctancePlace(this, reluctancePlace);
    auto* prev = neighbour(-1);
    auto* next = neighbour(1);
    // Compared through the interface type of the argument. If the previous seat refused, the next
    // one's offer is still open and is cancelled, otherwise the previous one's.
    const bool prevRefused = prev && static_cast<IBVMPrefPlace*>(prev) == reluctancePlace;
    cancelTurnOffer(prevRefused ? next : prev);
    m_selfGame = false;
}

void BVMPrefPlaceMy::cancelOfferSelfGameDueToReluctancePlace(IBVMPrefPlace* reluctancePlace)
{
    const int32_t state = prefState();
    if (state != BVPrefStateGame && state != BVPrefStateSelfGame)
        return;
    if (auto* v = tableView())
        v->closeSelfGameWindowForPlaceDueToReluctancePlace(this, reluctancePlace);
    // Here the open offer is the user's own, unlike in the method above, where another seat was
    // still being asked.
    cancelTurnOffer(this);
    if (auto* t = m_gamePref ? m_gamePref->getTurnPlace() : nullptr)
        t->m_selfGame = false;
}

void BVMPrefPlaceMy::offerOpened()
{
    if (!m_gamePref)
        return;
    // Both flags change together: a new offer also ends the lateness left by the one before, so
    // its answer can be sent.
    m_gamePref->m_myOfferOpen = true;
    m_gamePref->m_movedForMe = false;
}

// Returns true only if an offer was still open. After the user's own answer sendTurn has closed
// it, so the server's report of that move gives false and closes nothing.
bool BVMPrefPlaceMy::endOfferMadeForMe(const BVDataPtr& turn)
{
    if (!m_gamePref || !m_gamePref->m_myOfferOpen)
        return false;
    m_gamePref->m_myOfferOpen = false;
    m_gamePref->m_movedForMe = true;
    logMsg("turnMakeUserMy: the server moved for me " + (turn ? turn->toString() : std::string()));
    if (auto* v = tableView())
        v->closeWindowsForPlace(this);
    handActive(false);
    // In open play the user may have been choosing from the passer's hand, so that hand is
    // switched off as well.
    if (auto* passer = m_gamePref->getPassPlace(); passer && passer != this)
        if (auto v = passer->handView())
            v->cardsPropertyActive(nullptr, false, false, 0.0f);
    return true;
}

void BVMPrefPlaceMy::doTurnBid(int32_t bid)
{
    // Asked before the bid is set, or the seat would show a bid that was never sent. sendTurn asks
    // again, with the same result.
    if (lateAnswer("doTurnBid"))
        return;
    doSetBid(bid);
    sendTurn({{"set", std::to_string(bid)}});
}

void BVMPrefPlaceMy::doTurnMisereSelect(int32_t variant)
{
    // Only sends. The seat's whist and pass flags do not change here, nor in the three answers
    // that follow.
    sendTurn({{"set", std::to_string(variant)}});
}

void BVMPrefPlaceMy::doTurnWhistOrPass(int32_t variant)
{
    sendTurn({{"set", std::to_string(variant)}});
}

void BVMPrefPlaceMy::doTurnOpenOrClose(int32_t variant)
{
    sendTurn({{"set", std::to_string(variant)}});
}

void BVMPrefPlaceMy::doTurnSelfGame(int32_t variant)
{
    sendTurn({{"set", std::to_string(variant)}});
}

void BVMPrefPlaceMy::doTurnRequestSelfGame(int32_t variant)
{
    if (prefState() != BVPrefStateGame || !m_selfGameVariants)
        return;
    const auto& allowed = *m_selfGameVariants;
    // A request is checked against the list from mayRequestSelfGameWithDelay. It travels as
    // "button" and not as "set", which keeps it apart from an answer to an offer.
    if (std::find(allowed.begin(), allowed.end(), variant) == allowed.end()) {
        logErr("doTurnRequestSelfGame: variant " + std::to_string(variant) + " is not offered");
        return;
    }
    sendTurn({{"button", std::to_string(variant)}});
}

void BVMPrefPlaceMy::turnSnestiTwoCardsWithDelay(const BVCardSetPtr& cards, float delay)
{
    if (prefState() != BVPrefStateSnos || !cards || cards->cardCountNoGap() != 2 || !holdsAll(m_hand.get(), cards) ||
        lateAnswer("turnSnestiTwoCardsWithDelay"))
        return;
    // The list is written out before the move, so the text sent does not depend on what the move
    // does to the set.
    const std::string list = cards->toString();
    snestiTwoCardsWithDelay(cards, delay);
    sendTurn({{"set", list}});
}

void BVMPrefPlaceMy::turnHitCardWithDelay(const BVCardPtr& card, float delay)
{
    if (!card || prefState() != BVPrefStateGame || !m_gamePref || m_hand->cardPos(card) < 0 ||
        !m_gamePref->m_roundField || m_gamePref->m_roundField->cardCountNoGap() > 2 || lateAnswer("turnHitCardWithDelay"))
        return;
    // The id is read before the card leaves the hand, for the same reason.
    const int32_t cid = card->id();
    hitCardWithDelay(card, delay);
    sendTurn({{"set", std::to_string(cid)}});
    // The hand is switched off at once, so a second card cannot be chosen before the next offer.
    handActive(false);
}

} // namespace BV::Game::Pref
