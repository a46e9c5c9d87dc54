// Kept apart from the services record, so that only a client that takes its controllers from
// the registry links the registry.
#include "game/adapters/BVAGameController.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/framework/BVGames.h"

namespace BV::Game {

std::shared_ptr<BVAdapterServices> BVAdapterServices::withRegistry()
{
    auto s = std::make_shared<BVAdapterServices>();
    s->isIncludedGame = [](std::string_view handle) { return BVGames::isIncludedGame(std::string(handle)); };
    s->createGame = [](const std::string& handle) { return BVAGameController::make(BVGames::createGame(handle)); };
    return s;
}

} // namespace BV::Game
