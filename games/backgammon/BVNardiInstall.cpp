#include "games/backgammon/BVNardiInstall.h"

#include "games/backgammon/BVANardi.h"

namespace BV::Game::Nardi {

const std::vector<std::string>& nardiHandles()
{
    static const std::vector<std::string> handles{"nardid", "nardik"};
    return handles;
}

void registerNardi() { BVANardi::registerController(); }

} // namespace BV::Game::Nardi
