/*
 * Applies the server's commands for a deal to the shared BVMPref model. The offer and move hooks
 * bring the seats and m_state up to date from the data, then branch on whose seat is concerned and
 * after that on m_state. A move runs in two passes: the mover's card is played first, then the
 * other seats get an echo, through which a winner who did not move takes the trick. Many model
 * methods do nothing unless m_state and m_gameType already fit the action, so these fields have to
 * be written before the calls that depend on them.
 */
#include "games/preference/BVAPref.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "game/framework/BVGameControllerOfImpl.h"
#include "game/framework/BVGames.h"
#include "game/framework/BVMGameResult.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/BVMGameUser.h"
#include "games/preference/BVMPref.h"
#include "games/preference/BVMPrefConvention.h"
#include "games/preference/BVPrefSounds.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"

#include <optional>
#include <sstream>

namespace BV::Game::Pref {

namespace {
constexpr float kDealDelay = 0.01f;
constexpr float kStepDelay = 0.01f;
// The own seat takes the prikup this late after the offer, so its cards stay in view on the line
// field. A discard the server makes in the meantime may still find them there, which discardForMe
// allows for.
constexpr float kPrikupDelay = 2.0f;
// Longer than kStepDelay, with which turnMakeUser lets another seat take the prikup, so the two
// discarded cards leave the hand after the prikup has reached it.
constexpr float kDiscardDelay = 1.0f;
// Longer than kStepDelay: the card that completes a trick is played with 0.01 and the trick is
// taken with 1.2, so the players see all three cards first.
constexpr float kTrickDelay = 1.2f;

// An empty text gives an empty vector, since getline fails at once. "7,,9" gives three items, the
// middle one empty, while a comma at the end adds no item.
std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        out.push_back(item);
    return out;
}

// Without a comma the whole text is the first id, so "12,0" and "12" both give "12" and an empty
// list gives an empty string.
std::string firstId(const std::string& list)
{
    auto comma = list.find(',');
    return comma == std::string::npos ? list : list.substr(0, comma);
}
} // namespace

void BVAPref::registerController()
{
    // The factory makes a new controller on each call, so no two games share one.
    BVGames::registerController(kClassName, [] { return std::make_shared<BVAPref>(); });
}

// Reads a card list from the turn and passes it through the model's cardList, which logs ids
// outside 0..52. A null turn or an absent attribute is read as an empty list; without a model the
// text comes back unchecked.
std::string BVAPref::cards(const BVDataPtr& turn, const char* attr) const
{
    auto model = pref();
    const std::string text = turn ? turn->attrStr(attr).value_or("") : "";
    return model ? model->cardList(text) : text;
}

// ---- Rounds

void BVAPref::onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data)
{
    auto model = pref();
    if (error || !model || !model->m_deck)
        return;
    // The deck is emptied and refilled before the loop below, because the seats take their hands
    // from it.
    model->m_deck->clean();
    model->m_deck->fill(32);
    // A round opens with the bidding, so the state is set here and not read from the data.
    model->m_state = BVPrefStateTorgovlya;
    if (auto users = data ? data->node("users") : nullptr)
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            auto child = users->node(i);
            auto* seat = model->seatAt(i);
            // The index i serves both the node list and the seats, so a node that is no user still
            // uses up its number and the later nodes keep their seats.
            if (!child->isName("user") || !seat)
                continue;
            // The seat has to read its card list from the data before it takes cards from the deck
            // in the next step.
            seat->updatePlaceModelByXmlData(child);
            seat->getCardsFromDeckWithDelay(kDealDelay);
        }
    if (auto* my = model->seatMy())
        logMsg("onRoundBegin: my cards " + my->m_hand->toString());
    if (auto s = prefSounds())
        s->playCardDeal(0.0f, 1.0f);
}

void BVAPref::onRoundEnd(const BVErrorPtr&, const BVDataPtr&)
{
    if (auto model = pref())
        if (auto* my = model->seatMy())
            my->cancelRequestSelfGame();
    // Drops the controller's scheduled events, so that none of them fires into the next round.
    eventUnscheduleAll();
}

// The base class builds the result and the seats' points are added to it. When it gives no result,
// null is passed on.
BVMGameResultPtr BVAPref::onGameResultReceive(const BVDataPtr& data)
{
    auto result = BVAGame::onGameResultReceive(data);
    if (auto model = pref(); model && result)
        result->setPointsOfSeats(*model);
    return result;
}

// Updates the seats from the final data, finds the leader by game score and adds one entry for
// each of the seats 1 to 3. Without a model the caller gets an empty result, not null.
BVMGameRoundResultPtr BVAPref::onRoundResultReceive(const BVDataPtr& data)
{
    auto model = pref();
    auto result = BVMGameRoundResult::result();
    if (!model)
        return result;
    // The scores compared below come from this update, so it has to run first.
    if (auto users = data ? data->node("users") : nullptr)
        for (int32_t i = 0; i < users->nodeCount(); ++i)
            if (auto* seat = model->seatAt(i); seat && users->node(i)->isName("user"))
                seat->updatePlaceModelByXmlData(users->node(i));
    // Holds the index of the seat with the highest m_scoreGame. Only a strictly higher score
    // replaces the leader, so with scores 10, 25 and 25 the winner is index 1.
    int32_t winner = -1;
    for (int32_t i = 0; i < model->placeCount(); ++i)
        if (auto* s = model->seatAt(i); s && (winner < 0 || s->m_scoreGame > model->seatAt(winner)->m_scoreGame))
            winner = i;
    // This loop goes by seat id, which starts at 1, while the one above goes by index, which
    // starts at 0.
    for (int32_t id = 1; id <= 3; ++id) {
        auto* s = model->seatById(id);
        if (!s)
            continue;
        std::string round;
        // A self game takes precedence: a seat with m_selfGame set gets that text even if its
        // order is BVPrefOrderExitWithout3.
        if (s->m_selfGame)
            round = "pref.game.round_self_game";
        else if (s->m_order == BVPrefOrderExitWithout3)
            round = "pref.game.round_exit_without3";
        // Index 1 corresponds to id 2, hence the + 1. The leader must also have a score above
        // zero, so when no seat has more than 0 nobody is shown as the winner.
        const bool wins = s->id() == winner + 1 && s->m_scoreGame > 0;
        result->add(s->m_user ? s->m_user->m_user : nullptr, s->m_scoreRound, round, s->m_scoreGame,
                    wins ? "pref.game.game_vyigryvaet" : "");
    }
    return result;
}

// ---- Offers

void BVAPref::onTurnOffers(const BVErrorPtr&, const BVDataPtr& data, const BVMPlaces& places)
{
    // Works in two passes over the same elements: the first updates the seats, the second opens
    // the offers. An offer can look at other seats, such as the passer or the seat to move, so all
    // of them have to be current before the first offer is opened.
    auto model = pref();
    auto users = data ? data->node("users") : nullptr;
    if (!model || !users)
        return;
    // The adapter lists the offered places without the users it found no place for, so each
    // element goes to the place its user holds; an element of a user without a place is skipped.
    auto seatFor = [&](int32_t i) -> BVMPrefPlaceBase* {
        // Matching goes by user id and not by position in the list. The place found then gives the
        // seat id, by which the model finds its own seat.
        const int32_t uid = users->node(i)->attrInt("id");
        for (const auto& p : places)
            if (p && p->m_user && p->m_user->id() == uid)
                return model->seatById(p->id());
        return nullptr;
    };
    for (int32_t i = 0; i < users->nodeCount(); ++i) {
        if (!users->node(i)->isName("user"))
            continue;
        if (auto* seat = seatFor(i))
            seat->updatePlaceModelByXmlData(users->node(i));
        else
            logErr("onTurnOffers: an offer to user " + users->node(i)->attrStr("id").value_or("?") +
                   ", who holds no seat; skipped");
    }
    for (int32_t i = 0; i < users->nodeCount(); ++i) {
        auto child = users->node(i);
        auto* seat = seatFor(i);
        // Elements without a turn have only updated their seat in the first pass; nothing is
        // offered to them.
        if (!seat || !child->isName("user") || !child->node("turn"))
            continue;
        // Set before the dispatch, since both offer methods choose what to do by m_state.
        model->m_state = child->attrInt("turn.gamestate");
        if (seat->isOwn())
            turnOfferUserMy(child, seat);
        else
            turnOfferUser(child, seat);
    }
}

void BVAPref::onTurnOffer(const BVErrorPtr&, const BVDataPtr& data, const BVMPlacePtr& place)
{
    auto model = pref();
    auto user = data ? data->node("user") : nullptr;
    // The seat is found only if model, user element and place are all there, so the single test
    // below covers every missing part.
    auto* seat = model && user && place ? model->seatById(place->id()) : nullptr;
    if (!seat) {
        if (user && !seat)
            logErr("onTurnOffer: an offer to a user without a seat");
        return;
    }
    const bool turn = user->node("turn") != nullptr;
    // An element without a turn leaves m_state as it is and merely updates the seat.
    if (turn)
        model->m_state = user->attrInt("turn.gamestate");
    seat->updatePlaceModelByXmlData(user);
    if (!turn)
        return;
    if (seat->isOwn())
        turnOfferUserMy(user, seat);
    else
        turnOfferUser(user, seat);
}

// In raspasy the offer carries the prikup card to be opened in "widow", and only the first id of
// the list is used. For other game types, or when the attribute is absent, nothing happens.
void BVAPref::turnWidow(const BVDataPtr& turn)
{
    auto model = pref();
    if (!model || model->m_gameType != BVPrefGameTypeRaspasy || !turn->isAttr("widow"))
        return;
    const std::string id = firstId(cards(turn, "widow"));
    if (id.empty())
        return;
    const int32_t cid = std::stoi(id);
    // The same card may be announced by more than one offer, so a known card already lying in the
    // prikup is not opened twice. Id 0 is a face-down card, which several cards can share, so
    // finding a 0 there proves nothing and the card is still moved.
    if (model->m_prikup->cardFind(cid) && cid != 0)
        return;
    model->openRaspasyPrikupCardWithDelay(model->m_deck->cardUse(cid), kStepDelay);
}

// Turns an offer to the own seat into the decision that belongs to the current state. The cast is
// also a check: a seat that is no BVMPrefPlaceMy ends the method before anything is opened.
void BVAPref::turnOfferUserMy(const BVDataPtr& user, BVMPrefPlaceBase* seat)
{
    auto model = pref();
    auto* my = dynamic_cast<BVMPrefPlaceMy*>(seat);
    auto turn = user ? user->node("turn") : nullptr;
    if (!model || !my || !turn)
        return;
    logMsg("turnOfferUserMy " + turn->toString());
    my->offerOpened();
    switch (model->m_state) {
    case BVPrefStateTorgovlya:
        my->offerBidFromMinBidWithMisere(turn->attrInt("min_order"), turn->attrInt("lockmin"));
        break;
    case BVPrefStateSnos:
        // Without "pulling" the prikup is not taken here.
        if (turn->isAttr("pulling"))
            my->getPrikupCardsWithDelay(kPrikupDelay);
        break;
    case BVPrefStateZakaz:
        // A zero is only logged; the order is offered all the same.
        if (turn->attrInt("lockmin") == 0)
            logErr("Misere flag should be equal to 1!", "red");
        my->offerOrderFromMinOrder(turn->attrInt("min_order"));
        break;
    case BVPrefStateMisereSelect:
        my->offerMisereSelect(split(turn->attrStr("variant").value_or("")));
        break;
    case BVPrefStateWhist:
        my->offerWhistOrPass(split(turn->attrStr("variant").value_or("")));
        break;
    case BVPrefStateOpenOrClose:
        my->offerOpenOrClose(split(turn->attrStr("variant").value_or("")));
        break;
    case BVPrefStateGame: {
        const std::string set = cards(turn, "set");
        // With "other" the own player chooses a card for the passer, so the cards on offer come
        // from the passer's hand and not from the own one. If getPassPlace finds nobody, no cards
        // are offered.
        if (!turn->isAttr("other")) {
            my->offerHitCardsWithDelay(my->m_hand->cardsUse(set), kStepDelay);
        } else if (auto* passer = model->getPassPlace()) {
            passer->offerHitCardsWithDelay(passer->m_hand->cardsUse(set), kStepDelay);
        }
        turnWidow(turn);
        if (turn->isAttr("button"))
            my->mayRequestSelfGameWithDelay(turn->attrStr("button").value_or(""), turn->attrInt("self"), kStepDelay);
        break;
    }
    case BVPrefStateSelfGame:
        if (turn->isAttr("order"))
            my->offerSelfGameFromPlaceWithDelay(turn->attrInt("order"), model->getTurnPlace(), kStepDelay);
        break;
    default:
        break;
    }
}

// An offer to another seat opens no window here. During trick play it can still bring a raspasy
// prikup card, and it withdraws the own seat's self game request because the turn has passed on.
void BVAPref::turnOfferUser(const BVDataPtr& user, BVMPrefPlaceBase*)
{
    auto model = pref();
    auto turn = user ? user->node("turn") : nullptr;
    if (!model || !turn || model->m_state != BVPrefStateGame)
        return;
    turnWidow(turn);
    if (auto* my = model->seatMy())
        my->cancelRequestSelfGame();
}

// ---- Moves

void BVAPref::onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    if (error) {
        logErr("ERROR in BVAPref::onTurnMake");
        return;
    }
    auto model = pref();
    if (!model || !data)
        return;
    // All seats are updated before any card moves, so the flags read below, such as
    // m_vzyatkaWinner, already describe the table after this move.
    for (int32_t i = 0; i < data->nodeCount(); ++i)
        if (auto* seat = model->seatAt(i); seat && data->node(i)->isName("user"))
            seat->updatePlaceModelByXmlData(data->node(i));
    // Seat ids start at 1, so a missing place gives 0, which matches no seat: the first loop then
    // plays nothing and only echoes can run.
    const int32_t mover = place ? place->id() : 0;
    logMsg("onTurnMake of seat " + std::to_string(mover));
    // The next state is held back until the echoes are done. They compare m_state with
    // BVPrefStateGame, so if the last card of a deal also brought a new state, applying it early
    // would leave the trick on the table.
    std::optional<int32_t> newState;
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto child = data->node(i);
        auto* seat = model->seatAt(i);
        if (!seat || !child->isName("user") || !child->node("turn") || seat->id() != mover)
            continue;
        model->m_state = child->attrInt("turn.gamestate");
        if (child->isAttr("turn.newstate"))
            newState = child->attrInt("turn.newstate");
        if (seat->isOwn())
            turnMakeUserMy(child, seat);
        else
            turnMakeUser(child, seat);
    }
    // The mover comes first because its card must be played before another seat can take the
    // trick. It gets no echo itself; its own methods call takeTrick when it wins.
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        auto child = data->node(i);
        auto* seat = model->seatAt(i);
        if (!seat || !child->isName("user") || child->node("turn") || seat->id() == mover)
            continue;
        if (seat->isOwn())
            turnMakeEchoMy(child, seat);
        else
            turnMakeEcho(child, seat);
    }
    if (newState)
        model->m_state = *newState;
}

// Runs the states in which an own move and another seat's move have the same effect. It tests none
// of its arguments, so the callers must have checked model, turn and seat.
void BVAPref::applyCommonMove(const BVDataPtr& turn, BVMPrefPlaceBase* seat)
{
    auto model = pref();
    const int32_t set = turn->attrInt("set");
    switch (model->m_state) {
    case BVPrefStateTorgovlya:
        seat->setBid(set);
        // The seat's bid has to be stored first, since the table's order is worked out anew from
        // all seats.
        model->updateOrderFromSeats();
        if (turn->isAttr("newstate")) {
            // Written at once and not left to onTurnMake, because openPrikupCardsWithDelay does
            // nothing unless the state is already BVPrefStateSnos.
            model->m_state = turn->attrInt("newstate");
            if (model->m_state == BVPrefStateZakaz || model->m_state == BVPrefStateMisereSelect)
                model->m_deck->clean();
            else if (model->m_state == BVPrefStateSnos && model->m_deck->cardCountNoGap() > 0)
                model->openPrikupCardsWithDelay(model->m_deck->cardsUse(cards(turn, "widow")), kStepDelay);
        }
        break;
    case BVPrefStateZakaz:
        // Giving up is recorded on the seat alone; the table's m_order keeps the value from the
        // bidding.
        if (set == BVPrefOrderExitWithout3) {
            seat->setExitWithout3();
        } else {
            seat->setOrder(set);
            model->m_order = set;
        }
        break;
    case BVPrefStateMisereSelect:
        if (set == 2)
            seat->pass();
        else if (set == 1)
            seat->whist();
        // A new state means the selection is over. If the declarer does not have the first hand,
        // every seat lays its cards open, taken from its own m_cards.
        if (turn->isAttr("newstate"))
            if (auto* d = model->getDeclarerPlace(); d && !d->m_firstHand)
                for (int32_t i = 0; i < model->placeCount(); ++i)
                    if (auto* s = model->seatAt(i))
                        s->openCards(s->m_hand->cardsUse(s->m_cards));
        break;
    case BVPrefStateWhist:
        if (set == BVPrefOrderPass)
            seat->pass();
        else if (set == BVPrefOrderWhist)
            seat->whist();
        else if (set == BVPrefOrderHalfWhist)
            seat->halfWhist();
        break;
    case BVPrefStateOpenOrClose:
        // Has to come before the lookups below: getPassPlace and getWhistPlace return null unless
        // the type is open, close or misere.
        model->m_gameType = set;
        if (turn->isAttr("pass")) {
            if (auto* p = model->getPassPlace())
                p->openCards(p->m_hand->cardsUse(cards(turn, "pass")));
            if (turn->isAttr("vist"))
                if (auto* w = model->getWhistPlace())
                    w->openCards(w->m_hand->cardsUse(cards(turn, "vist")));
        }
        break;
    default:
        break;
    }
}

// Does nothing in a closed game, where both lookups would find their seats but the hands must stay
// hidden. Each hand is opened only if the move lists its cards.
void BVAPref::openHands(const BVDataPtr& turn)
{
    auto model = pref();
    const int32_t type = model->m_gameType;
    if (type != BVPrefGameTypeMisere && type != BVPrefGameTypeOpen)
        return;
    if (turn->isAttr("pass"))
        if (auto* p = model->getPassPlace())
            p->openCards(p->m_hand->cardsUse(cards(turn, "pass")));
    if (turn->isAttr("vist"))
        if (auto* w = model->getWhistPlace())
            w->openCards(w->m_hand->cardsUse(cards(turn, "vist")));
}

// Can be called for a seat that did not win, since the flag decides. In raspasy the opened prikup
// card goes with the trick, though clearRaspasyPrikup keeps it while the deck still holds cards.
void BVAPref::takeTrick(BVMPrefPlaceBase* seat)
{
    auto model = pref();
    if (!seat || !seat->m_vzyatkaWinner)
        return;
    seat->getVzyatkaWithDelay(model->m_roundField->cardsUseCount(3), kTrickDelay);
    if (model->m_gameType == BVPrefGameTypeRaspasy)
        model->clearRaspasyPrikup();
}

// Outside trick play a move by someone else asks nothing of the remaining seats.
void BVAPref::echo(BVMPrefPlaceBase* seat)
{
    auto model = pref();
    if (model && model->m_state == BVPrefStateGame)
        takeTrick(seat);
}

// Plays the own seat's move. What the player already did locally is not repeated:
// endOfferMadeForMe closes the offer and tells whether the server moved in the player's place.
void BVAPref::turnMakeUserMy(const BVDataPtr& user, BVMPrefPlaceBase* seat)
{
    auto model = pref();
    auto turn = user ? user->node("turn") : nullptr;
    auto* my = dynamic_cast<BVMPrefPlaceMy*>(seat);
    if (!model || !turn || !my)
        return;
    const bool forMe = my->endOfferMadeForMe(turn);
    switch (model->m_state) {
    case BVPrefStateSnos:
        // My own discard left when I sent it; the server's goes from the line field or my hand.
        if (forMe)
            discardForMe(cards(turn, "set"), my);
        break;
    case BVPrefStateGame: {
        auto* passer = model->getPassPlace();
        openHands(turn);
        if (turn->isAttr("set")) {
            const int32_t cid = turn->attrInt("set");
            // With "other" the card leaves the passer's hand, yet the trick is still checked for
            // the own seat, because that seat is the mover and gets no echo.
            if (turn->isAttr("other")) {
                if (passer)
                    passer->hitCardWithDelay(passer->cardToHit(cid), kStepDelay);
            } else {
                my->hitCardWithDelay(my->m_hand->cardUse(cid), kStepDelay);
            }
            takeTrick(my);
        }
        if (turn->isAttr("button"))
            my->waitForAnswerForSelfGame(turn->attrInt("button"));
        my->cancelRequestSelfGame();
        break;
    }
    case BVPrefStateSelfGame:
        if (turn->isAttr("newstate")) {
            model->m_state = turn->attrInt("newstate");
            // A "set" of 2 that leads back to trick play means the self game was refused, so the
            // offer is withdrawn from the other seats, except the one whose turn it is.
            if (model->m_state == BVPrefStateGame && turn->attrInt("set") == 2)
                for (int32_t i = 0; i < model->placeCount(); ++i)
                    if (auto* other = dynamic_cast<BVMPrefPlace*>(model->seatAt(i)); other && !other->m_myTurn)
                        other->cancelOfferSelfGameDueToReluctancePlace();
        }
        break;
    default:
        applyCommonMove(turn, seat);
        break;
    }
}

// Moves each listed card to the trash from wherever it lies. The line field is searched first,
// because with kPrikupDelay the prikup may not have reached the hand yet. A card found in neither
// place is logged and the rest still go.
void BVAPref::discardForMe(const std::string& list, BVMPrefPlaceMy* my)
{
    auto model = pref();
    if (list.empty())
        return;
    for (const auto& id : split(list)) {
        const int32_t cid = BV::Common::BVCommon::stringToInt(id);
        if (auto card = model->m_lineField->cardFind(cid))
            card->move(model->m_lineField, model->m_trash, kStepDelay);
        else if (auto inHand = my->m_hand->cardFind(cid))
            inHand->move(my->m_hand, model->m_trash, kStepDelay);
        else
            logErr("discardForMe: card " + id + " is neither on the line nor in my hand");
    }
}

// Plays another seat's move. Its discard is not known by id, so any two cards are taken from the
// hand.
void BVAPref::turnMakeUser(const BVDataPtr& user, BVMPrefPlaceBase* seat)
{
    auto model = pref();
    auto turn = user ? user->node("turn") : nullptr;
    if (!model || !turn || !seat)
        return;
    switch (model->m_state) {
    case BVPrefStateSnos:
        if (turn->isAttr("pulling")) {
            seat->getPrikupCardsWithDelay(kStepDelay);
            // On misere the two cards stay in the hand, which then holds 12. BVMPref::onContext
            // restores the same picture after a reconnection.
            if (seat->m_order != BVPrefOrderMisere)
                seat->snestiTwoCardsWithDelay(seat->m_hand->cardsUseCount(2), kDiscardDelay);
        }
        break;
    case BVPrefStateGame: {
        auto* passer = model->getPassPlace();
        openHands(turn);
        if (model->m_gameType == BVPrefGameTypeMisere) {
            // The card being played is added to the seat's list, so "7,9" and a set of 12 become
            // "7,9,12" and that card is opened together with the rest.
            seat->m_cards += "," + std::to_string(turn->attrInt("set"));
            seat->openCards(seat->m_hand->cardsUse(seat->m_cards));
        }
        if (turn->isAttr("set")) {
            const int32_t cid = turn->attrInt("set");
            // The card comes from the passer's hand when the mover plays for the passer, but the
            // trick below belongs to the mover if its winner flag is set.
            auto* from = turn->isAttr("other") && passer ? passer : seat;
            from->hitCardWithDelay(from->cardToHit(cid), kStepDelay);
            takeTrick(seat);
        }
        break;
    }
    case BVPrefStateSelfGame:
        if (turn->isAttr("newstate")) {
            model->m_state = turn->attrInt("newstate");
            auto* my = model->seatMy();
            if (model->m_state == BVPrefStateGame && turn->attrInt("set") == 2 && my) {
                // If it is the own turn, the own seat made the request and stops waiting for
                // answers; otherwise it had been asked itself and its offer is closed.
                if (my->m_myTurn)
                    my->cancelWaitForAnswerForSelfGameDueToReluctancePlace(seat);
                else
                    my->cancelOfferSelfGameDueToReluctancePlace(seat);
            }
        }
        break;
    default:
        applyCommonMove(turn, seat);
        break;
    }
}

} // namespace BV::Game::Pref

// The shared controller hooks, made here for this game alone.
template class BV::Game::BVGameControllerOf<BV::Game::BVGameCentralizedBase, BV::Game::Pref::BVMPref,
                                            BV::Game::Pref::Convention::BVMPrefConvention,
                                            BV::Game::Pref::BVMPrefContext>;
