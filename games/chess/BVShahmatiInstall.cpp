/*
 * Fills the entry through which the framework reaches chess: the handle, a hook that registers the
 * controller, and a hook that fills in the game's adapter name and view templates.
 */
#include "games/chess/BVShahmatiInstall.h"

// The framework's screens before the game's own.
#include "game/conventions/BVVGameConvention.h"
#include "games/chess/BVAShahmati.h"
#include "games/chess/views/BVVShahmati.h"
#include "games/chess/views/BVVShahmatiConventionTemplates.h"
#include "games/chess/views/BVVShahmatiQuickConvention.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Shahmati {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {"shahmati"};
    e.registerControllers = [] { BVAShahmati::registerController(); };
    // The templates are registered when this hook runs, not when the entry is built.
    e.describe = [](const std::string&, Views::BVGame& d) {
        d.m_gameAdapterName = BVAShahmati::kClassName;
        d.GameView = BVVShahmati::registerTemplate();
        d.GameConventionView = Convention::shahmatiConventionTemplate();
        d.GameQuickConventionView = BVVShahmatiQuickConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Shahmati
