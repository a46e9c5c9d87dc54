/*
 * Passes turn offers and move results from the shared casino turn handling to the slot side of the
 * game controller, under the slot policy.
 */
#include "game/adapters/BVAdapterSlot.h"

#include "game/framework/IBVGameSlotCentralized1.h"
#include "model/tables/BVMPlace.h"
#include "session/BVSessionRequest.h"

namespace BV::Game {

BVAdapterSlot::BVAdapterSlot(std::string handle) : BVAdapterCasinoTurns(std::move(handle), BVAdapterPolicy::slot()) {}

void BVAdapterSlot::tellTurnOffers(const BVDataPtr& cmd, const BVMPlaces& places)
{
    // Without a controller, or with one that has no slot interface, the offer goes no further.
    if (auto s = m_game ? m_game->slot() : nullptr)
        s->rootTurnOffers(cmd, places);
}

void BVAdapterSlot::tellTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place)
{
    if (!error)
        logMsg("receiveCmdTurnMake place " + std::to_string(place ? place->id() : 0));
    if (auto s = m_game ? m_game->slot() : nullptr)
        s->rootTurnMake(error, data, place);
}

int64_t BVAdapterSlot::turnMakeError(const Modules::BVSessionRequest& request) const
{
    // The request's own code is passed on unchanged.
    return request.error();
}

} // namespace BV::Game
