/*
 * Gives both seat kinds their hand and keeps the hand in step with the table. onCreate makes the
 * hand, the start of a game empties it, and a clear sets the round score to the cards left. The
 * own seat also passes offers of playable cards to the hand's view, and an offer kept in m_tmpset
 * waits there until applyPendingOffer runs.
 */
#include "games/devatka/BVMDevatkaPlace.h"

#include "games/devatka/BVMDevatka.h"

namespace BV::Game::Devatka {

void BVDevatkaSeat::makeHand(BVMGame* game, bool nullify)
{
    m_hand = Card::BVMCardHand::hand();
    m_hand->m_sort = Card::BVMCardHand::CardSortRankAndSuit;
    m_hand->m_nullify = nullify;
    if (auto* devatka = dynamic_cast<BVMDevatka*>(game))
        m_hand->setOrders(devatka->m_orders);
}

void BVDevatkaSeat::handClear(BVMGamePlace& seat)
{
    // Cards stay while a round runs, so a clear in mid-round only refreshes the score. A seat
    // without a game counts as having no round running.
    if (m_hand && (!seat.m_game || !seat.m_game->isRoundRun()))
        m_hand->clean();
    seat.setScoreRound(m_hand ? m_hand->cardCountNoGap() : 0);
}

void BVDevatkaSeat::handGameEnd(BVMGamePlace& seat, bool own)
{
    if (m_hand && m_hand->cardCountNoGap() == 0) {
        seat.setState(BVMGamePlaceStateShine);
        if (own)
            seat.setLight(BVMGamePlaceLightBlue);
    }
    seat.clear(1.0);
}

bool BVMDevatkaPlace::onCreate()
{
    makeHand(m_game, true);
    return true;
}

void BVMDevatkaPlace::onGameBegin(bool)
{
    if (m_hand)
        m_hand->clean();
}

bool BVMDevatkaPlaceMy::onCreate()
{
    makeHand(m_game, false);
    return true;
}

void BVMDevatkaPlaceMy::onGameBegin(bool)
{
    if (m_hand)
        m_hand->clean();
}

std::shared_ptr<Card::IBVVCardProperties> BVMDevatkaPlaceMy::handProperties() const
{
    return m_hand ? std::dynamic_pointer_cast<Card::IBVVCardProperties>(m_hand->view()) : nullptr;
}

void BVMDevatkaPlaceMy::offerCards(const BVCardSetPtr& cards)
{
    auto view = handProperties();
    if (!view)
        return;
    // Null becomes an empty batch, which still shades the cards, while offerNone passes null
    // itself with both flags off.
    auto batch = cards ? cards : Card::BVMCardSet::set();
    view->cardsPropertyActive(batch, true, true, 0.0f);
    view->cardsPropertyShadowed(batch, false, true);
}

void BVMDevatkaPlaceMy::offerNone()
{
    if (auto view = handProperties()) {
        view->cardsPropertyActive(nullptr, false, false, 0.0f);
        view->cardsPropertyShadowed(nullptr, false, false);
    }
}

void BVMDevatkaPlaceMy::applyPendingOffer()
{
    if (!m_tmpset)
        return;
    // Taken out before it is applied, so a second start finds nothing. The hand's view must exist
    // by now, because offerCards returns without one and the offer is not put back.
    auto pending = std::move(m_tmpset);
    m_tmpset.reset();
    offerCards(pending);
}

} // namespace BV::Game::Devatka
