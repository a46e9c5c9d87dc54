/*
 * Ties the roulette's controller and its three view templates to the game's handle through
 * callbacks that the entry carries, so building the entry registers nothing by itself.
 */
#include "games/roulette/BVRouletteInstall.h"

#include "game/views/BVVGame.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"
#include "games/roulette/BVARoulette.h"
#include "games/roulette/views/BVVRoulette.h"
#include "games/roulette/views/BVVRouletteConvention.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Roulette {

void installRoulette()
{
    BVARoulette::registerController();
}

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {BVARoulette::kHandle};
    e.registerControllers = [] { installRoulette(); };
    // Runs when a description is filled in: each registerTemplate() call registers its view and
    // hands back the template stored in the description.
    e.describe = [](const std::string&, Views::BVGame& d) {
        d.m_gameAdapterName = BVARoulette::kClassName;
        d.GameView = BVVRoulette::registerTemplate();
        d.GameConventionView = BVVRouletteConvention::registerTemplate();
        d.GameQuickConventionView = BVVRouletteQuickConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Roulette
