#include "games/chess/BVShahmatiInstall.h"

#include "games/chess/BVAShahmati.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Shahmati {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {"shahmati"};
    e.registerControllers = [] { BVAShahmati::registerController(); };
    // The table view and the create screens are not in this build yet: the window says so
    // when it loads the game.
    e.describe = [](const std::string&, Views::BVGame& d) { d.m_gameAdapterName = BVAShahmati::kClassName; };
    return e;
}

} // namespace BV::Game::Shahmati
