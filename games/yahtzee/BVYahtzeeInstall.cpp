/*
 * Builds the entry through which the framework learns of this game. Creating the entry registers
 * nothing by itself: controllers and templates are registered when its two callbacks run.
 */
#include "games/yahtzee/BVYahtzeeInstall.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"
#include "games/yahtzee/BVAYahtzee.h"
#include "games/yahtzee/views/BVVYahtzee.h"
#include "games/yahtzee/views/BVVYahtzeeConvention.h"
#include "games/yahtzee/views/BVVYahtzeeQuickConvention.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Yahtzee {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {"yahtzee"};
    e.registerControllers = [] { BVAYahtzee::registerController(); };
    e.describe = [](const std::string&, Views::BVGame& d) {
        // The same constant names the factory in registerController, so the adapter named here and
        // the registered controller can't drift apart.
        d.m_gameAdapterName = BVAYahtzee::kClassName;
        d.GameView = BVVYahtzee::registerTemplate();
        d.GameConventionView = BVVYahtzeeConvention::registerTemplate();
        d.GameQuickConventionView = BVVYahtzeeQuickConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Yahtzee
