#pragma once
// BVGames: the game registry. For a game handle it makes the controller that the game's
// description names (through the client's factory table of controller classes) and answers
// the protocol versions the client announces for it. The descriptions are the build's game
// storage of this client; a game is included when the storage lists it. No state of its own.

#include "game/framework/BVGameTypes.h"

#include <functional>
#include <string>

namespace BV::Game {

class BVGames {
public:
    // A new controller for the handle, or none (logged) when the game is not included, its
    // description names no class of the factory table, or the class is not a game controller.
    static BVAGamePtr createGame(const std::string& name);
    static bool isIncludedGame(const std::string& name);
    static std::string serverVersionForGameWithName(const std::string& name);
    static std::string clientVersionForGameWithName(const std::string& name);
    // Server version, ",0.0,", client version.
    static std::string versionForGameWithName(const std::string& name);

    // Puts a controller class in the calling client's factory table under its name.
    static void registerController(const std::string& className, std::function<BVAGamePtr()> make);
};

} // namespace BV::Game
