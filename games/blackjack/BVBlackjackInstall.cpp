/*
 * Builds the game's entry from two callbacks, one registering the controller class, the other
 * filling in the description and registering the view templates at the time it is asked for.
 */
#include "games/blackjack/BVBlackjackInstall.h"

#include "game/views/BVVGame.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"
#include "games/blackjack/BVABlackjack.h"
#include "games/blackjack/views/BVVBlackjackConvention.h"
#include "games/blackjack/views/BVVBlackjackTable.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Blackjack {

void installBlackjack()
{
    BVABlackjack::registerController();
}

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {kBlackjackHandle};
    e.registerControllers = [] { installBlackjack(); };
    e.describe = [](const std::string&, Views::BVGame& d) {
        // Must equal the name registerController registers under; both take it from kClassName, so
        // change it only there.
        d.m_gameAdapterName = BVABlackjack::kClassName;
        d.GameView = BVVBlackjackTable::registerTemplate();
        d.GameConventionView = BVVBlackjackConvention::registerTemplate();
        d.GameQuickConventionView = BVVBlackjackQuickConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Blackjack
