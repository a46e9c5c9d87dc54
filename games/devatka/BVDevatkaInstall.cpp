/*
 * Describes Devatka to the client as one entry: its handle, a step that registers the controller
 * and a step that fills in the view templates. Both steps are stored as functions and run when the
 * caller invokes them.
 */
#include "games/devatka/BVDevatkaInstall.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"
#include "games/devatka/views/BVVDevatkaConventionTemplates.h"
#include "games/devatka/BVADevatka.h"
#include "games/devatka/views/BVVDevatka.h"
#include "games/devatka/views/BVVDevatkaQuickConvention.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Devatka {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {"devatka"};
    e.registerControllers = [] { BVADevatka::registerController(); };
    e.describe = [](const std::string&, Views::BVGame& d) {
        // The controller is registered under this same constant, so the two names cannot drift
        // apart.
        d.m_gameAdapterName = BVADevatka::kClassName;
        d.GameView = BVVDevatka::registerTemplate();
        d.GameConventionView = Convention::devatkaConventionTemplate();
        d.GameQuickConventionView = BVVDevatkaQuickConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Devatka
