/*
 * Carries a seat through the deal: bidding, talon, bet change, trick play and the clearing
 * afterwards. A method first checks the stage and that the named cards really lie in the source
 * pile, and otherwise returns without effect; then it moves the cards and updates marks, lights
 * and sounds. The own seat, when asked to send, finishes by passing its answer to sendTurn, so the
 * table changes before the server hears of it. The seats share the stage, the field and the two
 * offer flags through the game model, and reach each other through neighbour().
 */
#include "games/thousand/BVMTysachaPlace.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVData.h"
#include "game/cards/BVCardOrders.h"
#include "games/thousand/BVMTysacha.h"
#include "games/thousand/BVTysachaSounds.h"
#include "games/thousand/IBVVTysacha.h"
#include "model/tables/BVMPlace.h"

namespace BV::Game::Tysacha::Place {

namespace {
constexpr float kMarriageSoundDelay = 0.3f;

// Nine to ace with the ten above the king, the four suits spades first.
std::shared_ptr<const Card::BVCardOrders> tysachaOrders()
{
    static const auto orders = [] {
        auto o = std::make_shared<Card::BVCardOrders>();
        o->setSuitsOrder("1,2,3,4");
        o->setValuesOrder("9,J,Q,K,10,A");
        return std::shared_ptr<const Card::BVCardOrders>(o);
    }();
    return orders;
}

int32_t realCount(const Card::BVMCardCollection* collection)
{
    return collection ? collection->cardCountNoGap() : 0;
}
} // namespace

BVMTysachaPlaceBase::BVMTysachaPlaceBase(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user,
                                         const char* className)
    : BVMTrickSeat(id, place, user, className)
{
}

// ---- Helpers

int32_t BVMTysachaPlaceBase::stage() const
{
    // A seat outside a Thousand game reports stageNone, so the stage checks below turn its card
    // moves away.
    return m_gameTysacha ? m_gameTysacha->m_stage : BVMTysacha::stageNone;
}

BVMTysachaPlaceBase* BVMTysachaPlaceBase::neighbour(int32_t step) const
{
    if (!m_gameTysacha)
        return nullptr;
    // Ids form a ring of 1 to 3: from 3 a step of 1 gives 4 and wraps to 1, from 1 a step of -1
    // gives 0 and wraps to 3. The wrap holds for steps of one.
    int32_t other = id() + step;
    if (other > 3)
        other = 1;
    if (other < 1)
        other = 3;
    auto* seat = m_gameTysacha->seatById(other);
    return seat == this ? nullptr : seat;
}

void BVMTysachaPlaceBase::sendTurn(const std::vector<std::pair<std::string, std::string>>& attrs)
{
    if (m_gameTysacha) {
        // Both flags are needed. Before any offer both are false and the record goes out; after
        // the server has moved, the first is true and the second false, and the record is dropped.
        // Callers change the model before coming here, so only the record is held back.
        if (m_gameTysacha->m_movedForMe && !m_gameTysacha->m_myOfferOpen) {
            logErr("sendTurn: the server has moved for me; the answer is not sent");
            return;
        }
        m_gameTysacha->m_myOfferOpen = false;
    }
    auto turn = BV::Common::BVData::bvData("turn");
    for (const auto& [name, value] : attrs)
        turn->attrAdd(name, value);
    sendTurnRecord(turn);
}

void BVMTysachaPlaceBase::redraw()
{
    if (auto v = tysachaView())
        v->updateTysacha();
}

void BVMTysachaPlaceBase::copyScores(const BVDataPtr& user)
{
    if (!user)
        return;
    m_scoreGame = user->attrInt("points.partiya");
    m_scoreRound = user->attrInt("points.krug");
    setGamePalka(user->attrInt("points.palka"));
    setRoundVzatka(user->attrInt("points.tricks"));
    setGameBochka(user->attrInt("points.bochka"));
}

// ---- Setters that redraw

void BVMTysachaPlaceBase::setGamePalka(int32_t v)
{
    m_gamePalka = v;
    redraw();
}

void BVMTysachaPlaceBase::setGameBochka(int32_t v)
{
    m_gameBochka = v;
    redraw();
}

void BVMTysachaPlaceBase::setRoundVzatka(int32_t v)
{
    m_roundVzatka = v;
    redraw();
}

void BVMTysachaPlaceBase::setRoundBochka(int32_t v)
{
    m_roundBochka = v;
    redraw();
}

void BVMTysachaPlaceBase::setRoundSamosval(bool v)
{
    m_roundSamosval = v;
    redraw();
}

void BVMTysachaPlaceBase::setBidWinner(bool v)
{
    m_bidWinner = v;
    redraw();
}

void BVMTysachaPlaceBase::setBidPasser(bool v)
{
    m_bidPasser = v;
    redraw();
}

// ---- Dealing and bidding

void BVMTysachaPlaceBase::getCards(float delay, const BVCardSetPtr& cards)
{
    // A deal naming cards that the stock does not hold is ignored as a whole, not carried out in
    // part.
    if (stage() != BVMTysacha::stageTorg || !m_gameTysacha || !holdsAll(m_gameTysacha->m_deck.get(), cards))
        return;
    cards->move(m_gameTysacha->m_deck, m_hand, delay);
    if (isOwn())
        handActive(false);
}

// Marks this seat alone and leaves the neighbours as they are: 120 makes it the winner with order
// 120, while 0 or less makes it a passer with order 0.
void BVMTysachaPlaceBase::setBet(float, int32_t bet)
{
    m_scoreOrder = bet >= 1 ? bet : 0;
    setBidWinner(bet >= 1);
    setBidPasser(bet < 1);
}

void BVMTysachaPlaceBase::doMakeBet(float delay, int32_t bet, bool send)
{
    if (stage() != BVMTysacha::stageTorg) {
        setBet(delay, bet);
        return;
    }
    m_scoreOrder = bet;
    setBidWinner(true);
    setBidPasser(false);
    setLight(BVMGamePlaceLightBlue);
    // A new bid takes the winner mark from the others but not their m_bidPasser: a seat that has
    // passed stays passed.
    for (auto* n : {neighbour(1), neighbour(-1)})
        if (n) {
            n->setBidWinner(false);
            n->setLight(BVMGamePlaceLightWhite);
        }
    if (isOwn() && send)
        sendTurn({{"type", "bidding"}, {"bet", std::to_string(bet)}});
}

void BVMTysachaPlaceBase::doPass(float, bool send)
{
    // The round points and the trick count stay here, because onContext has just copied them from
    // the server; during bidding the code below sets them to zero.
    if (stage() != BVMTysacha::stageTorg) {
        m_scoreOrder = 0;
        setBidWinner(false);
        setBidPasser(true);
        return;
    }
    setBidWinner(false);
    setBidPasser(true);
    m_scoreRound = 0;
    setRoundVzatka(0);
    m_scoreOrder = 0;
    setLight(BVMGamePlaceLightWhite);
    if (isOwn() && send)
        sendTurn({{"type", "bidding"}, {"pass", "1"}});
}

// ---- The talon

void BVMTysachaPlaceBase::openTalon(float delay, const BVCardSetPtr& cards)
{
    if (stage() != BVMTysacha::stagePrikup || !m_gameTysacha || !holdsAll(m_gameTysacha->m_deck.get(), cards))
        return;
    auto sounds = tysachaSounds();
    if (!isOwn()) {
        cards->move(m_gameTysacha->m_deck, m_gameTysacha->m_field, delay);
        if (sounds)
            sounds->playCardPrikup(delay, 1.0f);
        return;
    }
    // The own seat takes the talon in two hops: almost at once onto the field, then with the given
    // delay into the hand. getTalon looks for the cards on the field, so the first move has to
    // come before that call.
    if (cards->cardCountNoGap() != 3)
        return;
    cards->move(m_gameTysacha->m_deck, m_gameTysacha->m_field, 0.01f);
    if (sounds)
        sounds->playCardPrikup(0.0f, 1.0f);
    getTalon(delay, m_gameTysacha->m_field->cardsUseCount(3));
}

void BVMTysachaPlaceBase::getTalon(float delay, const BVCardSetPtr& cards)
{
    if (stage() != BVMTysacha::stagePrikup || !m_gameTysacha || !holdsAll(m_gameTysacha->m_field.get(), cards))
        return;
    auto sounds = tysachaSounds();
    if (!isOwn()) {
        cards->move(m_gameTysacha->m_field, m_hand, delay);
        if (sounds)
            sounds->playCardPrikup(delay, 1.0f);
        return;
    }
    if (cards->cardCountNoGap() != 3)
        return;
    cards->move(m_gameTysacha->m_field, m_hand, delay);
    if (sounds)
        sounds->playCardTrick(delay, 1.0f);
    if (auto v = handView())
        v->cardsPropertyActive(nullptr, true, false, delay);
}

void BVMTysachaPlaceBase::forvCard(float delay, const BVCardPtr& card)
{
    if (stage() != BVMTysacha::stagePrikup || !m_gameTysacha || !holds(m_hand.get(), card))
        return;
    auto field = m_gameTysacha->m_field;
    // The own seat can lay out two cards at most. The first brings the field to 1 and leaves the
    // hand active, the second makes 2 and switches the hand off, and a third is refused. A talon
    // of three still on the field blocks laying as well.
    if (isOwn() && realCount(field.get()) > 1)
        return;
    card->move(m_hand, field, delay);
    if (isOwn() && realCount(field.get()) > 1)
        handActive(false);
    if (auto s = tysachaSounds())
        s->playCardPut(delay, 1.0f);
}

void BVMTysachaPlaceBase::backCard(float delay, const BVCardPtr& card)
{
    if (!m_gameTysacha || !holds(m_gameTysacha->m_field.get(), card))
        return;
    auto field = m_gameTysacha->m_field;
    // More than two cards on the field means the talon has not been taken yet, and its cards do
    // not go to the hand one by one. Other seats are not held to this or to the stage.
    if (isOwn() && (stage() != BVMTysacha::stagePrikup || realCount(field.get()) > 2))
        return;
    card->move(field, m_hand, delay);
    if (isOwn())
        handActive(true);
}

void BVMTysachaPlaceBase::doGiveCards(float delay, const BVCardSetPtr& cards, bool send)
{
    // The two cards even out the hands: with 7 dealt to each seat and 3 in the talon, the giver
    // ends at 7 + 3 - 2 = 8 and each neighbour at 7 + 1 = 8.
    if (stage() != BVMTysacha::stagePrikup || !m_gameTysacha || !cards || cards->cardCountNoGap() != 2)
        return;
    auto* next = neighbour(1);
    auto* prev = neighbour(-1);
    if (!next || !prev)
        return;
    // The own seat has already laid its cards on the field through forvCard; another seat gives
    // straight from its hand. The casts bring both branches of the conditional to one pointer
    // type.
    auto source = isOwn() ? std::static_pointer_cast<Card::BVMCardCollection>(m_gameTysacha->m_field)
                          : std::static_pointer_cast<Card::BVMCardCollection>(m_hand);
    if (!holdsAll(source.get(), cards))
        return;
    const auto first = cards->cardAt(0);
    const auto second = cards->cardAt(1);
    // By default the first card goes to the next seat and the second to the previous one, in the
    // order the record lists them.
    BVCardPtr toNext = first;
    BVCardPtr toPrev = second;
    // The user sees its own card: whichever of the two carries an id goes to the user's hand.
    if (!isOwn())
        if (auto* my = m_gameTysacha->seatMy(); my && (my == next || my == prev)) {
            // With my seat as next and the ids 0 and 17, mine is the second card, so 17 goes to
            // next and the unknown card to prev.
            const auto mine = first->id() >= 1 ? first : second;
            const auto other = mine == first ? second : first;
            toNext = my == next ? mine : other;
            toPrev = my == next ? other : mine;
        }
    // The record names the ids as laid; the other hands hide them once the cards are there.
    const std::string laid = std::to_string(first->id()) + "," + std::to_string(second->id());
    toNext->move(source, next->m_hand, delay);
    toPrev->move(source, prev->m_hand, delay);
    if (auto s = tysachaSounds())
        s->playCardTrick(delay, 1.0f);
    if (isOwn()) {
        if (send)
            sendTurn({{"type", "talon"}, {"cards", laid}});
        handActive(false);
    }
}

void BVMTysachaPlaceBase::doRaspisat(float, bool raspisat, bool send)
{
    const int32_t s = stage();
    if (s != BVMTysacha::stagePrikup && s != BVMTysacha::stageStavka)
        return;
    if (!isOwn()) {
        m_raspisal = true;
        return;
    }
    if (!m_mayRaspisat)
        return;
    m_raspisal = true;
    // Declining sends nothing and leaves the hand as it was.
    if (raspisat && send) {
        sendTurn({{"type", "changebet"}, {"raspisat", "1"}});
        handActive(false);
    }
}

void BVMTysachaPlaceBase::doChangeBet(float, int32_t bet, bool send)
{
    if (stage() != BVMTysacha::stageStavka)
        return;
    m_scoreOrder = bet;
    setBidPasser(false);
    // No trick has been taken yet, so this flag names the declarer as the leader: onTimerUpdate
    // lights the seat that carries it once stageKon begins.
    m_lastVzatka = true;
    setBidWinner(true);
    setLight(BVMGamePlaceLightBlue);
    for (auto* n : {neighbour(1), neighbour(-1)})
        if (n) {
            n->setBidPasser(true);
            n->setBidWinner(false);
            n->setLight(BVMGamePlaceLightWhite);
        }
    if (isOwn() && send)
        sendTurn({{"type", "changebet"}, {"bet", std::to_string(bet)}});
}

void BVMTysachaPlaceBase::doPeresdat(float, bool redeal, bool send)
{
    const int32_t s = stage();
    // The range test relies on the order of the stage constants, from stageTorg at 1 to
    // stageStavka at 3; renumbering them would change what passes here.
    if (s < BVMTysacha::stageTorg || s > BVMTysacha::stageStavka)
        return;
    if (isOwn() && !m_mayPeresdat)
        return;
    // Set for either answer; the record's nah value, 1 or 0, tells a redeal from a refusal.
    m_peresdal = true;
    if (isOwn() && send) {
        sendTurn({{"type", "redeal"}, {"nah", redeal ? "1" : "0"}});
        handActive(false);
    }
}

// ---- Trick play

void BVMTysachaPlaceBase::doHitCard(float delay, const BVCardPtr& card, bool send)
{
    if (stage() != BVMTysacha::stageKon || !m_gameTysacha || !holds(m_hand.get(), card))
        return;
    auto field = m_gameTysacha->m_field;
    // Three cards are a full trick, and no further card is accepted until getVzatka takes them off
    // the field.
    if (realCount(field.get()) > 2)
        return;
    // A seat with fewer cards than both neighbours has played to this trick already.
    const int32_t mine = realCount(m_hand.get());
    auto* next = neighbour(1);
    auto* prev = neighbour(-1);
    if (next && prev && mine < realCount(next->m_hand.get()) && mine < realCount(prev->m_hand.get()))
        return;
    const int32_t cid = card->id();
    // The slot ties a card to its player: seat 3 plays to slot 2, the numbering onContext also
    // uses when it rebuilds a trick.
    card->move(m_hand, field, id() - 1, delay);
    if (auto s = tysachaSounds())
        s->playCardPut(delay, 1.0f);
    if (isOwn() && send) {
        sendTurn({{"type", "kon"}, {"card", std::to_string(cid)}});
        handActive(false);
    } else if (isOwn()) {
        // A card of mine the server played (my time ran out): my offer is over.
        logMsg("hitCard: the server moved for me, card " + std::to_string(cid));
        handActive(false);
    }
}

void BVMTysachaPlaceBase::declareMarriage(float, int32_t suit)
{
    if (stage() != BVMTysacha::stageKon || !m_gameTysacha)
        return;
    // One seat at most shows a trump mark, so a later marriage first wipes the mark of the earlier
    // one.
    for (int32_t i = 0; i < m_gameTysacha->placeCount(); ++i)
        if (auto* s = m_gameTysacha->seatAt(i); s && s->m_trump)
            s->m_trump->setSuit(Card::BVCardSuitNone);
    const auto code = static_cast<Card::BVCardSuit>(suit);
    if (m_trump)
        m_trump->setSuit(code);
    if (m_gameTysacha->m_trump)
        m_gameTysacha->m_trump->setSuit(code);
    if (m_hand)
        m_hand->setTrump(suit);
    if (auto s = tysachaSounds()) {
        if (isOwn())
            s->playCardMaryazhMy(kMarriageSoundDelay, 1.0f);
        else
            s->playCardMaryazhOpponent(kMarriageSoundDelay, 1.0f);
    }
}

void BVMTysachaPlaceBase::getVzatka(float delay, const BVCardSetPtr& cards)
{
    if (stage() != BVMTysacha::stageKon || !m_gameTysacha || !cards)
        return;
    const int32_t n = cards->cardCountNoGap();
    if ((isOwn() ? n <= 2 : n != 3) || !holdsAll(m_gameTysacha->m_field.get(), cards))
        return;
    // The flag marks who leads next, and onTimerUpdate lights that seat, so both neighbours lose
    // it here. The points and the trick count are not touched; copyScores brings them from the
    // server.
    m_lastVzatka = true;
    setLight(BVMGamePlaceLightBlue);
    for (auto* other : {neighbour(1), neighbour(-1)})
        if (other) {
            other->m_lastVzatka = false;
            other->setLight(BVMGamePlaceLightWhite);
        }
    cards->move(m_gameTysacha->m_field, m_trick, delay);
    if (auto s = tysachaSounds())
        s->playCardTrick(delay, 1.0f);
}

// ---- Life cycle

bool BVMTysachaPlaceBase::onCreate()
{
    m_gameTysacha = dynamic_cast<BVMTysacha*>(m_game);
    makePiles(Card::BVMCardHand::hand(), !isOwn(), tysachaOrders(), true);
    clear();
    return true;
}

void BVMTysachaPlaceBase::onSetView(const IBVVGamePlacePtr& view)
{
    BVMGamePlace::onSetView(view);
    m_placeTysacha = std::dynamic_pointer_cast<IBVVTysachaPlace>(view);
    redraw();
}

void BVMTysachaPlaceBase::onClear()
{
    if (roundRuns())
        return;
    if (m_hand) {
        m_hand->clean();
        if (isOwn())
            m_hand->setTrump(0);
    }
    if (m_trick)
        m_trick->clean();
    if (m_trump)
        m_trump->setSuit(Card::BVCardSuitNone);
    m_scoreRound = 0;
    m_scoreOrder = 0;
    // These fields are written directly because each setter would redraw; the single redraw at the
    // end covers them together.
    m_roundVzatka = 0;
    m_roundBochka = 0;
    m_roundSamosval = m_bidWinner = m_bidPasser = m_peresdal = false;
    m_lastVzatka = m_mayPeresdat = m_mayRaspisat = m_raspisal = false;
    // The finished game's points stay on the seat until the next game begins or the seat changes
    // hands: a game of one deal would otherwise show its points for a moment.
    redraw();
}

void BVMTysachaPlaceBase::clearScores()
{
    m_scoreGame = 0;
    m_gamePalka = 0;
    m_gameBochka = 0;
    m_scored = false;
    redraw();
}

void BVMTysachaPlaceBase::onGameBegin(bool begin)
{
    if (begin)
        clearScores();
}

void BVMTysachaPlaceBase::onGameEnd()
{
    m_scored = m_user != nullptr;
    redraw();
}

void BVMTysachaPlaceBase::onPlayerEnter(const BVMGameUserPtr&)
{
    // While a game runs its points belong to the seat, so a player who leaves and returns finds
    // them unchanged.
    if (!gameRuns())
        clearScores();
}

void BVMTysachaPlaceBase::onPlayerLeave(const BVMGameUserPtr&)
{
    if (!gameRuns())
        clearScores();
}

void BVMTysachaPlaceBase::onTimerUpdate()
{
    BVMGamePlace::onTimerUpdate();
    const int32_t s = stage();
    if (s == BVMTysacha::stageNone)
        return;
    // In trick play the light follows the winner of the last trick; in the stages before it, the
    // winner of the bidding.
    lightLead(s == BVMTysacha::stageKon ? m_lastVzatka : m_bidWinner);
}

// ---- The user's own seat

bool BVMTysachaPlaceMy::onCreate()
{
    setState(BVMGamePlaceStateOccupy);
    return BVMTysachaPlaceBase::onCreate();
}

IBVVTysacha* BVMTysachaPlaceMy::tableView() const
{
    return m_gameTysacha ? m_gameTysacha->tysachaView() : nullptr;
}

void BVMTysachaPlaceMy::offerOpened()
{
    if (!m_gameTysacha)
        return;
    // A new offer resets both flags together. If the server then moves first, endOfferMadeForMe
    // leaves them at closed and moved, and a late answer is stopped in sendTurn.
    m_gameTysacha->m_myOfferOpen = true;
    m_gameTysacha->m_movedForMe = false;
}

bool BVMTysachaPlaceMy::endOfferMadeForMe(const BVDataPtr& turn)
{
    // sendTurn closes the offer when the user answers, so one that is still open here means the
    // move was not the user's. The result is false for the echo of an own answer, and the dialogs
    // are left alone.
    if (!m_gameTysacha || !m_gameTysacha->m_myOfferOpen)
        return false;
    m_gameTysacha->m_myOfferOpen = false;
    m_gameTysacha->m_movedForMe = true;
    logMsg("turnMakeUserMy: the server moved for me " + (turn ? turn->toString() : std::string()));
    if (auto* v = tableView())
        v->closeQuestions(this);
    handActive(false);
    return true;
}

void BVMTysachaPlaceMy::turnPass(float)
{
    if (stage() != BVMTysacha::stageTorg)
        return;
    if (auto* v = tableView())
        v->showPass(this);
}

void BVMTysachaPlaceMy::turnBet(float, int32_t betMin, int32_t betMax, int32_t betStep)
{
    auto* v = tableView();
    if (!v)
        return;
    // The stage picks the dialog, changing a settled bet or making a new one; in other stages the
    // offer opens nothing.
    if (stage() == BVMTysacha::stageStavka)
        v->showBetChange(this, betMin, betMax, betStep);
    else if (stage() == BVMTysacha::stageTorg)
        v->showBetMake(this, betMin, betMax, betStep);
}

void BVMTysachaPlaceMy::turnRedeal(float)
{
    const int32_t s = stage();
    if (s < BVMTysacha::stageTorg || s > BVMTysacha::stageStavka)
        return;
    if (auto* v = tableView())
        v->showRedeal(this);
}

void BVMTysachaPlaceMy::turnCards(float, const BVCardSetPtr& cards)
{
    auto view = handView();
    if (stage() != BVMTysacha::stageKon || !view)
        return;
    // If the offered cards are not all in the hand, the hand is switched off instead of lighting
    // part of the set.
    if (!holdsAll(m_hand.get(), cards)) {
        handActive(false);
        return;
    }
    m_cardsLit = cards;
    handLight(cards);
}

} // namespace BV::Game::Tysacha::Place
