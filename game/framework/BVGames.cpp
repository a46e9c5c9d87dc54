/*
 * Answers questions about games by handle, using the client's game storage, and makes their
 * controllers. createGame goes from handle to description, from description to a new object, and
 * from there to a controller, logging the step that fails. Classes get into the factory table
 * through registerController, which has to run before a game that names them is created.
 */
#include "game/framework/BVGames.h"

#include "core/BVCommon.h"
#include "game/framework/BVAGame.h"
#include "ui/templates/BVVGameStorage.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"

namespace BV::Game {

namespace {
std::shared_ptr<Views::BVGameDescription> description(const std::string& name)
{
    // The storage is asked for a description only after the handle is known to be included.
    return BVGames::isIncludedGame(name) ? Views::BVVGameStorage::getGameDescription(name) : nullptr;
}

void log(const std::string& text)
{
    Common::BVCommon::log(std::string("BVGames"), text, std::string("red"));
}
} // namespace

bool BVGames::isIncludedGame(const std::string& name)
{
    return Views::BVVGameStorage::isIncludedGame(name);
}

BVAGamePtr BVGames::createGame(const std::string& name)
{
    // The cast passes a null description through, so an unknown handle and a description of
    // another type end in the same log line.
    auto game = std::dynamic_pointer_cast<Views::BVGame>(description(name));
    if (!game) {
        log("no game description for \"" + name + "\"");
        return nullptr;
    }
    auto controller = std::dynamic_pointer_cast<BVAGame>(game->getNewGameAdapter());
    if (!controller)
        log("\"" + game->m_gameAdapterName + "\" of \"" + name + "\" is not a game controller");
    return controller;
}

// The room screen announces the same texts: both come from the lobby's one reading.
std::string BVGames::serverVersionForGameWithName(const std::string& name)
{
    return Views::BVVGameStorage::serverVersionOf(name);
}

std::string BVGames::clientVersionForGameWithName(const std::string& name)
{
    return Views::BVVGameStorage::clientVersionOf(name);
}

std::string BVGames::versionForGameWithName(const std::string& name)
{
    // Server version "12" and client version "3" give "12,0.0,3".
    return serverVersionForGameWithName(name) + ",0.0," + clientVersionForGameWithName(name);
}

void BVGames::registerController(const std::string& className, std::function<BVAGamePtr()> make)
{
    // The wrapper turns the controller pointer into the factory's general object pointer; an empty
    // make yields null instead of throwing when called.
    Views::BVGameFactory::current().add(
        className, [make = std::move(make)]() -> Common::BVObjectPtr { return make ? make() : nullptr; }, true);
}

} // namespace BV::Game
