#include "game/adapters/BVAdapterServices.h"

#include "core/BVRuntime.h"
#include "game/adapters/BVAGameController.h"
#include "game/framework/BVGames.h"

namespace BV::Game {

std::shared_ptr<BVAdapterServices> BVAdapterServices::withRegistry()
{
    auto s = std::make_shared<BVAdapterServices>();
    s->isIncludedGame = [](std::string_view handle) { return BVGames::isIncludedGame(std::string(handle)); };
    s->createGame = [](const std::string& handle) { return BVAGameController::make(BVGames::createGame(handle)); };
    return s;
}

std::shared_ptr<BVAdapterServices> BVAdapterServices::current()
{
    return Common::BVRuntime::current().slotOr<BVAdapterServices>([] { return std::make_shared<BVAdapterServices>(); });
}

void BVAdapterServices::install(std::shared_ptr<BVAdapterServices> services)
{
    Common::BVRuntime::current().slotSet<BVAdapterServices>(std::move(services));
}

} // namespace BV::Game
