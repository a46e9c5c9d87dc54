/*
 * Packs the game into one entry: the handle "preference" and two callbacks, one registering the
 * controller, the other filling a game description with that controller's class name and the three
 * view templates.
 */
#include "games/preference/BVPrefInstall.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"
#include "games/preference/views/BVVPrefConvention.h"
#include "games/preference/views/BVVPrefQuickConvention.h"
#include "games/preference/BVAPref.h"
#include "games/preference/views/BVVPref.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Pref {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {"preference"};
    e.registerControllers = [] { BVAPref::registerController(); };
    // The templates are registered when this callback is called, not while the entry is built.
    e.describe = [](const std::string&, Views::BVGame& d) {
        d.m_gameAdapterName = BVAPref::kClassName;
        d.GameView = BVVPref::registerTemplate();
        d.GameConventionView = BVVPrefConvention::registerTemplate();
        d.GameQuickConventionView = BVVPrefQuickConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Pref
