/*
 * Ties the handle "thousand" to its controller and its three view templates. The work sits in two
 * callbacks, so building the entry registers nothing by itself.
 */
#include "games/thousand/BVTysachaInstall.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"
#include "games/thousand/views/BVVTysachaConvention.h"
#include "games/thousand/views/BVVTysachaQuickConvention.h"
#include "games/thousand/BVATysacha.h"
#include "games/thousand/views/BVVTysacha.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Tysacha {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {"thousand"};
    e.registerControllers = [] { BVATysacha::registerController(); };
    // Describing a table twice is fine for the game view: BVVTysacha::registerTemplate hands back
    // the template already in the library.
    e.describe = [](const std::string&, Views::BVGame& d) {
        d.m_gameAdapterName = BVATysacha::kClassName;
        d.GameView = BVVTysacha::registerTemplate();
        d.GameConventionView = BVVTysachaConvention::registerTemplate();
        d.GameQuickConventionView = BVVTysachaQuickConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Tysacha
