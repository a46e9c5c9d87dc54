/*
 * Moves a Debertz seat through a round: dealt cards go from the deck to the hand, played ones from
 * the hand to the table field, and taken tricks from the field to the seat's pile. An exchange for
 * the open trump runs in two steps, turnReplace and then replaceEnd, with m_pendingReplace holding
 * the given card while a view animates it. For the user's own seat, m_myOfferOpen and m_movedForMe
 * in the game model decide whether an answer still counts: offerOpened starts an offer, sendTurn
 * closes it, and endOfferMadeForMe blocks later answers until the next offer.
 */
#include "games/debertz/BVMDebertzPlace.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "game/cards/BVCardViews.h"
#include "games/debertz/BVDebertzSounds.h"
#include "games/debertz/BVMDebertz.h"
#include "games/debertz/BVMDebertzHand.h"
#include "games/debertz/IBVVDebertz.h"
#include "model/tables/BVMPlace.h"

#include <sstream>

namespace BV::Game::Debertz::Place {

namespace {

// Empty items are dropped, so "12,,25" gives "12" and "25", and an empty string gives an empty
// list. Spaces are kept.
std::vector<std::string> splitList(const std::string& list)
{
    std::vector<std::string> out;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty())
            out.push_back(item);
    return out;
}
} // namespace

BVMDebertzPlaceBase::BVMDebertzPlaceBase(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user,
                                         const char* className)
    : BVMTrickSeat(id, place, user, className)
{
}

// ---- Helpers

int32_t BVMDebertzPlaceBase::state() const
{
    // The link is null before onCreate, and also when the game is of another type; stateNone then
    // makes the phase checks below refuse the operation.
    return m_gameDebertz ? m_gameDebertz->m_state : BVMDebertz::stateNone;
}

void BVMDebertzPlaceBase::redraw()
{
    if (auto v = debertzView())
        v->updateDebertz();
}

void BVMDebertzPlaceBase::dropCombos()
{
    m_combo.clear();
    if (auto v = debertzView())
        v->hideTerz();
}

// A null element resets everything to 0 or false. The bid winner is not read from the element, so
// a caller that wants that flag set must do it after this call.
void BVMDebertzPlaceBase::applyFlags(const BVDataPtr& user)
{
    m_scoreGame = user ? user->attrInt("game.scoreparty") : 0;
    m_scoreRound = user ? user->attrInt("game.scoreround") : 0;
    m_turn = user && user->attrInt("game.turn") == 1;
    m_replace = 0;
    m_bidWinner = m_bidPasser = m_vist = m_play = false;
    const std::string stat = user ? user->attrStr("game.stat").value_or("") : "";
    if (stat == "game")
        m_play = true;
    else if (stat == "vist")
        m_vist = true;
    else if (stat == "pass")
        m_bidPasser = true;
    redraw();
}

void BVMDebertzPlaceBase::declareFrom(const BVDataPtr& cards, bool bella)
{
    // The check on m_combo makes a repeated call do nothing, so the same element applied twice
    // does not list or declare its combinations twice.
    if (!cards || cards->attrCount() <= 1 || !m_combo.empty())
        return;
    if (bella && cards->isAttr("bella")) {
        declareBella(0.0f);
        m_combo.emplace_back("comb_bella");
    }
    // Each id becomes one entry and one declaration: "12,25" adds "comb_fifty=12" and
    // "comb_fifty=25", and calls declareCombo once for each.
    for (const auto& id : splitList(cards->attrStr("comb_fifty").value_or(""))) {
        m_combo.push_back("comb_fifty=" + id);
        declareCombo(kComboFifty, BV::Common::BVCommon::stringToInt(id));
    }
    for (const auto& id : splitList(cards->attrStr("comb_tres").value_or(""))) {
        m_combo.push_back("comb_tres=" + id);
        declareCombo(kComboTres, BV::Common::BVCommon::stringToInt(id));
    }
}

// Slots of the field count from 0 and seat ids from 1, so seat 1 plays to slot 0. There is no null
// check on the game: both callers first require stateDrawing, which state() cannot report without
// a game model.
void BVMDebertzPlaceBase::putCard(float delay, const BVCardPtr& card)
{
    card->move(m_hand, m_gameDebertz->m_field, id() - 1, delay);
    if (auto s = debertzSounds())
        s->playCardPut(delay, 1.0f);
}

// ---- What the controller and the restore apply

void BVMDebertzPlaceBase::getCards(float delay, const BVCardSetPtr& cards)
{
    m_combo.clear();
    m_comboSaid = false;
    if (auto v = debertzView())
        v->hideTerz();
    // The deal is all or nothing: unless the deck holds the whole set, no card moves. The
    // combinations of the previous hand are gone either way.
    if (m_gameDebertz && holdsAll(m_gameDebertz->m_deck.get(), cards))
        cards->move(m_gameDebertz->m_deck, m_hand, delay);
    if (auto v = handView())
        v->cardsPropertyActive(nullptr, false, false, 0.0f);
}

void BVMDebertzPlaceBase::turnCard(float delay, const BVCardPtr& card)
{
    // A list already marked as said survives the card; an unsaid one is forgotten together with
    // its badges.
    if (!m_comboSaid && !m_combo.empty())
        dropCombos();
    if (state() != BVMDebertz::stateDrawing || !holds(m_hand.get(), card))
        return;
    putCard(delay, card);
}

// Swaps the hand's card `seven` for the open trump card. With card 6 in the hand and 10 open, the
// hand gains 10 and the trump card's id becomes 0; replaceEnd later takes 6 out of the hand and
// writes 6 to the trump card.
void BVMDebertzPlaceBase::turnReplace(int32_t seven)
{
    if (!m_gameDebertz || !m_hand || !m_gameDebertz->m_trumpCard)
        return;
    const auto old = m_hand->cardUse(seven);
    const auto open = Card::BVMCard::card(m_gameDebertz->m_trumpCard->id());
    m_combo.clear();
    m_comboSaid = false;
    auto view = debertzView();
    if (view)
        view->replaceBegin(open, old);
    // Must come after `open` is made, because that line reads the id cleared here.
    m_gameDebertz->m_trumpCard->setId(0);
    open->move(nullptr, m_hand);
    if (auto s = debertzSounds())
        s->playCardTake(0.0f, 1.0f);
    // The pending card is stored only after replaceBegin has returned, so a view must not call
    // replaceFinish from inside replaceBegin: it would not find this card yet.
    if (!view)
        replaceEnd(old);
    else
        m_pendingReplace = old;
}

void BVMDebertzPlaceBase::replaceEnd(const BVCardPtr& seven)
{
    // A card that is no longer in the hand ends the exchange here, with the trump card left as it
    // is.
    if (!m_gameDebertz || !holds(m_hand.get(), seven))
        return;
    const int32_t cid = seven->id();
    m_hand->cardDel(seven);
    if (m_gameDebertz->m_trumpCard)
        m_gameDebertz->m_trumpCard->setId(cid);
}

void BVMDebertzPlaceBase::replaceFinish()
{
    // The member is emptied before replaceEnd runs, so a second call, or one after onClear, passes
    // null and not the same card again.
    auto seven = std::move(m_pendingReplace);
    m_pendingReplace.reset();
    replaceEnd(seven);
}

void BVMDebertzPlaceBase::declareCombo(int32_t combo, int32_t card)
{
    if (auto v = debertzView())
        v->declareCombo(combo, card);
}

void BVMDebertzPlaceBase::declareBella(float delay)
{
    if (auto v = debertzView())
        v->declareBella(delay);
}

void BVMDebertzPlaceBase::winTrick(float delay, const BVCardSetPtr& cards)
{
    if (state() != BVMDebertz::stateDrawing || !m_gameDebertz || !holdsAll(m_gameDebertz->m_field.get(), cards))
        return;
    // onTimerUpdate reads this flag during the drawing phase to choose the lead light, so it has
    // to agree with the light set here.
    m_lastVzatka = true;
    setLight(BVMGamePlaceLightBlue);
    cards->move(m_gameDebertz->m_field, m_trick, delay);
    if (auto s = debertzSounds())
        s->playCardTrick(delay, 1.0f);
}

void BVMDebertzPlaceBase::loseTrick()
{
    m_lastVzatka = false;
    setLight(BVMGamePlaceLightWhite);
}

// ---- Life cycle

bool BVMDebertzPlaceBase::onCreate()
{
    // Stays null for a game of another type, which is why the methods test the link before using
    // it.
    m_gameDebertz = dynamic_cast<BVMDebertz*>(m_game);
    if (isOwn()) {
        if (m_gameDebertz) {
            // The 10 ranks between K and A here, not after the 9. The order object belongs to the
            // game, and only the user's own hand is given it; other seats get none.
            m_gameDebertz->m_orders->setSuitsOrder("1,2,3,4");
            m_gameDebertz->m_orders->setValuesOrder("6,7,8,9,J,Q,K,10,A");
        }
        makePiles(BVMDebertzHand::handDebertz(), false, m_gameDebertz ? m_gameDebertz->m_orders : nullptr, true);
    } else {
        makePiles(Card::BVMCardHand::hand(), false, nullptr, true);
    }
    m_combo.clear();
    m_comboSaid = false;
    clear();
    return true;
}

void BVMDebertzPlaceBase::onSetView(const IBVVGamePlacePtr& view)
{
    BVMGamePlace::onSetView(view);
    // A view without the Debertz interface leaves this link empty, and the calls through
    // debertzView() are then skipped. The link is weak, so the seat does not keep its view alive.
    m_placeDebertz = std::dynamic_pointer_cast<IBVVDebertzPlace>(view);
    redraw();
}

void BVMDebertzPlaceBase::onClear()
{
    // A clear in the middle of a round changes nothing, so the hand and the trick pile survive it.
    if (roundRuns())
        return;
    if (m_hand) {
        m_hand->clean();
        m_hand->setTrump(0);
    }
    if (m_trick)
        m_trick->clean();
    if (m_trump) {
        m_trump->setSuit(Card::BVCardSuitNone);
        if (auto v = m_trump->view())
            v->clear();
    }
    m_scoreRound = 0;
    m_scoreOrder = 0;
    m_replace = 0;
    m_bidWinner = m_bidPasser = m_vist = m_play = m_turn = m_lastVzatka = false;
    m_combo.clear();
    m_comboSaid = false;
    // Drops an unfinished exchange, so a late replaceFinish cannot act on a card of the cleared
    // round.
    m_pendingReplace.reset();
    // The game score outlives the round: it is zeroed only when no game is running.
    if (!gameRuns())
        m_scoreGame = 0;
    redraw();
}

void BVMDebertzPlaceBase::onRoundEnd()
{
    // The scores, the turn flag and the last-trick flag are not reset here; onClear does that.
    m_bidWinner = m_bidPasser = m_vist = m_play = false;
    m_combo.clear();
    m_comboSaid = false;
    BVMTrickSeat::onRoundEnd();
}

void BVMDebertzPlaceBase::onTimerUpdate()
{
    BVMGamePlace::onTimerUpdate();
    const int32_t s = state();
    if (s == BVMDebertz::stateTrump || s == BVMDebertz::stateDrawing) {
        // The lead is the taker of the last trick while cards are played, and the bid winner while
        // trump is chosen.
        lightLead(s == BVMDebertz::stateDrawing ? m_lastVzatka : m_bidWinner);
    }
    redraw();
}

// ---- The user's own seat

bool BVMDebertzPlaceMy::onCreate()
{
    setState(BVMGamePlaceStateOccupy);
    return BVMDebertzPlaceBase::onCreate();
}

IBVVDebertz* BVMDebertzPlaceMy::tableView() const
{
    return m_gameDebertz ? m_gameDebertz->debertzView() : nullptr;
}

void BVMDebertzPlaceMy::sendTurn(const std::vector<std::pair<std::string, std::string>>& attrs)
{
    if (lateAnswer("sendTurn"))
        return;
    // Closed before the record goes out, so when the server reports this same move,
    // endOfferMadeForMe returns false and does not treat it as one made for the user.
    if (m_gameDebertz)
        m_gameDebertz->m_myOfferOpen = false;
    auto turn = BV::Common::BVData::bvData("turn");
    for (const auto& [name, value] : attrs)
        turn->attrAdd(name, value);
    sendTurnRecord(turn);
}

bool BVMDebertzPlaceMy::lateAnswer(const char* what) const
{
    // Late means the server has moved and no new offer has opened since. With neither flag set, an
    // answer goes through.
    if (!m_gameDebertz || !m_gameDebertz->m_movedForMe || m_gameDebertz->m_myOfferOpen)
        return false;
    logErr(std::string(what) + ": the server has moved for me; the answer is not sent");
    return true;
}

void BVMDebertzPlaceMy::offerOpened()
{
    if (!m_gameDebertz)
        return;
    // Both flags change together; clearing m_movedForMe is what lets answers through again.
    m_gameDebertz->m_myOfferOpen = true;
    m_gameDebertz->m_movedForMe = false;
}

bool BVMDebertzPlaceMy::endOfferMadeForMe(const BVDataPtr& turn)
{
    if (!m_gameDebertz || !m_gameDebertz->m_myOfferOpen)
        return false;
    m_gameDebertz->m_myOfferOpen = false;
    m_gameDebertz->m_movedForMe = true;
    logMsg("turnMakeUserMy: the server moved for me " + (turn ? turn->toString() : std::string()));
    if (auto* v = tableView())
        v->closeQuestions(this);
    handActive(false);
    return true;
}

// Leaves the combination list alone, unlike the base method; turnCardN drops an unsaid list first
// and then comes here.
void BVMDebertzPlaceMy::turnCard(float delay, const BVCardPtr& card)
{
    if (state() != BVMDebertz::stateDrawing || !holds(m_hand.get(), card))
        return;
    putCard(delay, card);
    handActive(false);
}

void BVMDebertzPlaceMy::turnCardN(float delay, const BVCardPtr& card)
{
    if (!m_comboSaid && !m_combo.empty())
        dropCombos();
    turnCard(delay, card);
}

void BVMDebertzPlaceMy::offerCards(float, const BVCardSetPtr& cards)
{
    if (state() != BVMDebertz::stateDrawing || !m_hand)
        return;
    // The offer is looked up in the hand by its text, and the result of that lookup is what gets
    // lit. A null or empty offer, or one that matches nothing, turns the hand inactive, so no
    // earlier marking stays.
    const auto found = cards && cards->cardCountNoGap() > 0 ? m_hand->cardsFind(cards->toString()) : nullptr;
    auto view = handView();
    if (!view)
        return;
    if (found && found->cardCountNoGap() > 0) {
        handLight(found);
    } else {
        handActive(false);
    }
}

void BVMDebertzPlaceMy::offerReplace(float, int32_t replace)
{
    if (state() != BVMDebertz::stateDrawing)
        return;
    // Stored before the dialog opens, because replace() takes the card id from here when the user
    // agrees.
    m_replace = replace;
    if (auto* v = tableView())
        v->showReplace(this);
}

void BVMDebertzPlaceMy::offerPass(float)
{
    if (state() != BVMDebertz::stateTrump || !m_gameDebertz)
        return;
    // The first suit is passed as 0, which limits the dialog to the open card's suit; that suit is
    // 0 when there is no trump card.
    const int32_t open = m_gameDebertz->m_trumpCard ? static_cast<int32_t>(m_gameDebertz->m_trumpCard->suit()) : 0;
    if (auto* v = tableView())
        v->showBetPass(this, 0, open, 0);
}

void BVMDebertzPlaceMy::offerPassBet(float, int32_t s1, int32_t s2, int32_t s3)
{
    if (state() != BVMDebertz::stateTrump)
        return;
    if (auto* v = tableView())
        v->showBetPass(this, s1, s2, s3);
}

void BVMDebertzPlaceMy::offerBet(float, int32_t s1, int32_t s2, int32_t s3)
{
    if (state() != BVMDebertz::stateTrump)
        return;
    if (auto* v = tableView())
        v->showBetMake(this, s1, s2, s3);
}

void BVMDebertzPlaceMy::turnWithCard(const BVCardPtr& card)
{
    // Tested here although sendTurn tests it too: by then turnCard would already have moved the
    // card out of the hand.
    if (!card || lateAnswer("turnWithCard"))
        return;
    const int32_t cid = card->id();
    turnCard(0.0f, card);
    sendTurn({{"action", "set_card"}, {"set_card", std::to_string(cid)}});
}

void BVMDebertzPlaceMy::bet(float, int32_t bet)
{
    sendTurn({{"action", "suit"}, {"suit", std::to_string(bet)}});
}

void BVMDebertzPlaceMy::pass(float)
{
    // A pass is a bid with suit 0; a bid on suit 2 sends the same record with "2".
    sendTurn({{"action", "suit"}, {"suit", "0"}});
}

void BVMDebertzPlaceMy::replace(float)
{
    // Zero means no exchange was offered. The late test has to precede turnReplace, which changes
    // the hand before sendTurn gets to refuse.
    if (state() != BVMDebertz::stateDrawing || m_replace == 0 || lateAnswer("replace"))
        return;
    const int32_t card = m_replace;
    turnReplace(card);
    sendTurn({{"action", "replace"}, {"replace", std::to_string(card)}});
    if (auto v = handView())
        v->cardsPropertyActive(nullptr, false, false, 0.0f);
}

} // namespace BV::Game::Debertz::Place
