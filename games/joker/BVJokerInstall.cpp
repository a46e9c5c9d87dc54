/*
 * Describes Joker to the application as one BVGameEntry: the handle that selects it, a callback
 * that registers its controller, and a callback that fills a BVGame with the adapter name and the
 * view templates.
 */
#include "games/joker/BVJokerInstall.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"
#include "games/joker/views/BVVJokerConvention.h"
#include "games/joker/views/BVVJokerQuickConvention.h"
#include "games/joker/BVAJoker.h"
#include "games/joker/views/BVVJoker.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Joker {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {"joker"};
    e.registerControllers = [] { BVAJoker::registerController(); };
    // The templates are registered when describe is called, not while the entry is being built.
    e.describe = [](const std::string&, Views::BVGame& d) {
        d.m_gameAdapterName = BVAJoker::kClassName;
        d.GameView = BVVJoker::registerTemplate();
        d.GameConventionView = BVVJokerConvention::registerTemplate();
        d.GameQuickConventionView = BVVJokerQuickConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Joker
