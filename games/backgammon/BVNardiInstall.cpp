/*
 * Gathers what the host needs to offer the two games into one entry: the handles, a callback that
 * registers the controller and a callback that fills in a game's description. Both games share the
 * adapter and the table view and differ in their convention screens.
 */
#include "games/backgammon/BVNardiInstall.h"

#include "games/backgammon/BVANardi.h"
#include "games/backgammon/views/BVVNardi.h"
#include "games/backgammon/views/BVVNardiConvention.h"
#include "games/backgammon/views/BVVNardiQuickConvention.h"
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
    // The view templates are registered when the host calls this, not when the entry is built. Any
    // handle but "nardid" gets the short game's screens.
    e.describe = [](const std::string& handle, Views::BVGame& d) {
        d.m_gameAdapterName = BVANardi::kClassName;
        d.GameView = BVVNardi::registerTemplate();
        const bool isLong = handle == "nardid";
        d.GameConventionView = isLong ? Convention::BVVNardidConvention::convention()
                                      : Convention::BVVNardikConvention::convention();
        d.GameQuickConventionView = isLong ? Convention::BVVNardidQuickConvention::registerTemplate()
                                           : Convention::BVVNardikQuickConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Nardi
