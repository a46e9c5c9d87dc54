/*
 * Turns a game handle into a newly built adapter by asking the current services' checks in turn;
 * the first yes decides, and nothing is kept between calls.
 */
#include "game/adapters/BVAdapterCreator.h"

#include "game/adapters/BVAdapterCasino.h"
#include "game/adapters/BVAdapterExternal.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAdapterSlot.h"
#include "game/adapters/BVAdapterStandard.h"

namespace BV::Game {

std::shared_ptr<BVAdapterCore> BVAdapterCreator::adapter(const std::string& handle)
{
    const auto s = BVAdapterServices::current();
    // Tested before the kinds, so an offline game gives null even if a later check matches too.
    if (BVAdapterServices::check(s->isOfflineGame, handle))
        return nullptr;
    if (BVAdapterServices::check(s->isExternalGame, handle))
        return std::make_shared<BVAdapterExternal>(handle);
    if (BVAdapterServices::check(s->isCasinoGame, handle))
        return std::make_shared<BVAdapterCasino>(handle);
    if (BVAdapterServices::check(s->isSlotGame, handle))
        return std::make_shared<BVAdapterSlot>(handle);
    return std::make_shared<BVAdapterStandard>(handle);
}

} // namespace BV::Game
