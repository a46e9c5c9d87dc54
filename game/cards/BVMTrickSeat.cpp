/*
 * Equips a trick-game seat with its piles and answers the seat's events by clearing it, at once or
 * after a delay. A game's seat calls makePiles first; after that the light and mark helpers work
 * through the hand's view, and turn records go to the game's controller. Helpers that look up a
 * user, game, view or controller allow for there being none.
 */
#include "core/BVData.h"
#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameUser.h"
#include "model/tables/BVMPlace.h"

#include "game/cards/BVCardOrders.h"
#include "game/cards/BVMTrickSeat.h"

namespace BV::Game::Cards::Card {

BVMTrickSeat::BVMTrickSeat(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user, const char* className)
    : BVMGamePlace(id, place, user, className)
{
}

int32_t BVMTrickSeat::userId() const
{
    return m_user ? m_user->id() : 0;
}

std::shared_ptr<IBVVCardProperties> BVMTrickSeat::handView() const
{
    // The cast gives null for a view that cannot mark cards, so callers test the result.
    return m_hand ? std::dynamic_pointer_cast<IBVVCardProperties>(m_hand->view()) : nullptr;
}

void BVMTrickSeat::makePiles(std::shared_ptr<BVMCardHand> hand, bool nullify,
                             std::shared_ptr<const BVCardOrders> orders, bool trump)
{
    // The hand is used at once and must not be null. Seat 3 gets hand 3001 and trick pile 3002.
    m_hand = std::move(hand);
    m_hand->m_nullify = nullify;
    m_hand->setId(id() * 1000 + 1);
    if (orders)
        m_hand->setOrders(std::move(orders));
    m_trick = BVMCardTrick::trick();
    m_trick->setId(id() * 1000 + 2);
    m_trump = trump ? BVMCardTrump::trump(0) : nullptr;
}

bool BVMTrickSeat::roundRuns() const
{
    return m_game && m_game->isRoundRun();
}

bool BVMTrickSeat::gameRuns() const
{
    return m_game && m_game->isGameRun();
}

// ---- Life cycle

void BVMTrickSeat::onDestroy()
{
    clear();
}

void BVMTrickSeat::onPlayerEnter(const BVMGameUserPtr&)
{
    clear(0.0);
}

void BVMTrickSeat::onPlayerLeave(const BVMGameUserPtr&)
{
    clear(kLeaveDelay);
}

void BVMTrickSeat::onGameEnd()
{
    clear(kClearDelay);
}

void BVMTrickSeat::onRoundEnd()
{
    clear(kClearDelay);
}

// ---- Lights and marks

void BVMTrickSeat::lightLead(bool lead)
{
    if (lead)
        setLight(BVMGamePlaceLightBlue);
    else
        setLight(m_place && m_place->m_running ? BVMGamePlaceLightGreen : BVMGamePlaceLightWhite);
}

void BVMTrickSeat::handActive(bool active, float delay)
{
    if (auto v = handView()) {
        v->cardsPropertyActive(nullptr, active, false, delay);
        v->cardsPropertyShadowed(nullptr, false, false);
    }
}

void BVMTrickSeat::handLight(const std::shared_ptr<BVMCardSet>& cards)
{
    if (auto v = handView()) {
        // Both calls pass modify, so a batch of two in a hand of nine leaves two cards bright and
        // playable and seven shaded and inactive.
        v->cardsPropertyActive(cards, true, true, 0.0f);
        v->cardsPropertyShadowed(cards, false, true);
    }
}

// ---- Records

BVGameCentralizedBase* BVMTrickSeat::controller() const
{
    // A helper of another kind also ends as null here.
    return m_game ? dynamic_cast<BVGameCentralizedBase*>(m_game->m_adapterHelper) : nullptr;
}

void BVMTrickSeat::sendTurnRecord(const BVDataPtr& turn)
{
    if (auto* c = controller())
        c->gameTurnMake(turn);
    else
        logErr("sendTurn: no controller for " + (turn ? turn->toString() : std::string("no record")));
}

bool BVMTrickSeat::holdsAll(const BVMCardCollection* collection, const std::shared_ptr<BVMCardSet>& cards)
{
    // A batch made only of gaps counts as empty and fails; in a mixed batch the gaps are skipped
    // and the real cards decide.
    if (!collection || !cards || cards->cardCountNoGap() == 0)
        return false;
    for (const auto& c : cards->cards())
        if (!c->isGap() && collection->cardPos(c) < 0)
            return false;
    return true;
}

bool BVMTrickSeat::holds(const BVMCardCollection* collection, const BVMCardPtr& card)
{
    return collection && card && !card->isGap() && collection->cardPos(card) >= 0;
}

} // namespace BV::Game::Cards::Card
