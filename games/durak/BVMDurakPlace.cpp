/*
 * Gives a Durak seat its hand model, resets the seat's game score when a game begins and ends, and
 * empties the hand at the end.
 */
#include "games/durak/BVMDurakPlace.h"

namespace BV::Game::Durak::Place {

BVMDurakPlace::BVMDurakPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
    : BVMGamePlace(id, place, user, "BVMDurakPlace")
{
}

bool BVMDurakPlace::onCreate()
{
    if (!m_hand)
        m_hand = Cards::Card::BVMCardHand::hand();
    return true;
}

void BVMDurakPlace::onGameBegin(bool begin)
{
    m_scoreGame = 0;
}

void BVMDurakPlace::onGameEnd()
{
    m_hand->cleanImmediate();
    m_scoreGame = 0;
}

} // namespace BV::Game::Durak::Place
