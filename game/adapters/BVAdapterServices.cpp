/*
 * Keeps one services record in the current runtime's slot; current() supplies an empty one until
 * install() has run.
 */
#include "game/adapters/BVAdapterServices.h"

#include "core/BVRuntime.h"

namespace BV::Game {

std::shared_ptr<BVAdapterServices> BVAdapterServices::current()
{
    return Common::BVRuntime::current().slotOr<BVAdapterServices>([] { return std::make_shared<BVAdapterServices>(); });
}

void BVAdapterServices::install(std::shared_ptr<BVAdapterServices> services)
{
    Common::BVRuntime::current().slotSet<BVAdapterServices>(std::move(services));
}

} // namespace BV::Game
