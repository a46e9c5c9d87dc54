/*
 * Ties the poker controller, its table view and its two options screens to the poker handle in one
 * entry that the framework can run later.
 */
#include "games/poker/BVPokerInstall.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"
#include "games/poker/BVAPoker.h"
#include "games/poker/views/BVVPoker.h"
#include "games/poker/views/BVVPokerConvention.h"
#include "games/poker/views/BVVPokerQuickConvention.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Poker {

void installPoker()
{
    BVAPoker::registerController();
}

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {kPokerHandle};
    e.registerControllers = [] { installPoker(); };
    // The handle is ignored because the entry lists only one. The templates are registered when
    // this callback runs, not when the entry is built.
    e.describe = [](const std::string&, Views::BVGame& d) {
        d.m_gameAdapterName = BVAPoker::kClassName;
        d.GameView = BVVPoker::registerTemplate();
        d.GameConventionView = BVVPokerConvention::registerTemplate();
        d.GameQuickConventionView = BVVPokerQuickConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Poker
