/*
 * Ties a seat to its entry in the model's table value and empties the seat's card collections when
 * a round or game ends.
 */
#include "games/bura/BVMBuraPlace.h"

#include "games/bura/BVMBura.h"

namespace BV::Game::Bura {

// Seat ids start at 1, so id 1 reads m_seats[0]; an id outside the table gets the shared empty
// seat.
const BVBuraSeat& BVMBuraPlace::seat() const
{
    static const BVBuraSeat none;
    const int32_t i = id() - 1;
    if (!m_bura || i < 0 || i >= m_bura->table().seatCount())
        return none;
    return m_bura->table().m_seats[static_cast<size_t>(i)];
}

bool BVMBuraPlace::onCreate()
{
    m_hand = BV::Game::Cards::Card::BVMCardHand::hand();
    m_trick = BV::Game::Cards::Card::BVMCardTrick::trick();
    m_used.clear();
    // The hand shares the model's rank order.
    if (m_bura)
        m_hand->setOrders(m_bura->m_orders);
    return true;
}

void BVMBuraPlace::cleanCards()
{
    m_hand->clean();
    m_trick->clean();
    m_used.clear();
}

void BVMBuraPlace::onRoundEnd()
{
    cleanCards();
}

void BVMBuraPlace::onGameEnd()
{
    cleanCards();
    m_scoreGame = m_scoreRound = m_scoreOrder = 0;
    if (isOccupy())
        setState(BVMGamePlaceStateOccupy);
    else
        setState(canEnter() ? BVMGamePlaceStateEmptyJoin : BVMGamePlaceStateEmpty);
}

} // namespace BV::Game::Bura
