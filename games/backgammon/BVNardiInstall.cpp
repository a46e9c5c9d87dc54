#include "games/backgammon/BVNardiInstall.h"

#include "games/backgammon/BVANardi.h"
#include "games/backgammon/views/BVVNardi.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Nardi {

const std::vector<std::string>& nardiHandles()
{
    static const std::vector<std::string> handles{"nardid", "nardik"};
    return handles;
}

void registerNardi() { BVANardi::registerController(); }

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = nardiHandles();
    e.registerControllers = [] { registerNardi(); };
    e.describe = [](const std::string&, Views::BVGame& d) {
        d.m_gameAdapterName = BVANardi::kClassName;
        d.GameView = BVVNardi::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Nardi
