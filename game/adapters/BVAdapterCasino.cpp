/*
 * Passes turn offers, moves or their errors, and state changes from the shared turn phase to the
 * game's casino interface. Each call looks that interface up anew and does nothing when the game
 * is gone or offers none.
 */
#include "game/adapters/BVAdapterCasino.h"

#include "game/framework/IBVGameCasinoCentralized1.h"

namespace BV::Game {

BVAdapterCasino::BVAdapterCasino(std::string handle)
    : BVAdapterCasinoTurns(std::move(handle), BVAdapterPolicy::casino())
{
}

void BVAdapterCasino::tellTurnOffers(const BVDataPtr& cmd, const BVMPlaces& places)
{
    if (auto c = m_game ? m_game->casino() : nullptr)
        c->rootTurnOffers(cmd, places);
}

void BVAdapterCasino::tellTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    if (auto c = m_game ? m_game->casino() : nullptr)
        c->rootTurnMake(error, data, place);
}

void BVAdapterCasino::tellStateChange(const BVDataPtr& cmd)
{
    if (auto c = m_game ? m_game->casino() : nullptr)
        c->rootTurnMake(cmd);
}

} // namespace BV::Game
