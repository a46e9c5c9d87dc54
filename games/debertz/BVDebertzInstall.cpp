/*
 * Builds the entry that ties the handle "debertz" to its controller, table view and two convention
 * views. gameEntry() itself registers nothing: the work sits in two lambdas, which run when the
 * entry's holder calls them.
 */
#include "games/debertz/BVDebertzInstall.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"
#include "games/debertz/views/BVVDebertzConvention.h"
#include "games/debertz/views/BVVDebertzQuickConvention.h"
#include "games/debertz/BVADebertz.h"
#include "games/debertz/views/BVVDebertz.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Debertz {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {"debertz"};
    e.registerControllers = [] { BVADebertz::registerController(); };
    e.describe = [](const std::string&, Views::BVGame& d) {
        // Uses the constant the controller is constructed with, so the two names cannot drift
        // apart.
        d.m_gameAdapterName = BVADebertz::kClassName;
        d.GameView = BVVDebertz::registerTemplate();
        d.GameConventionView = BVVDebertzConvention::registerTemplate();
        d.GameQuickConventionView = BVVDebertzQuickConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Debertz
