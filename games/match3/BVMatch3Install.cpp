/*
 * Makes the one registry entry that serves every handle in match3Tables(); its callbacks register
 * the controller and the field templates and fill in a game's description when they are called.
 */
#include "games/match3/BVMatch3Install.h"

#include "games/match3/controller/BVAMatch3.h"
#include "games/match3/options/BVVMatch3Convention.h"
#include "game/match3/exchange/BVMatch3Tables.h"
#include "game/match3/views/BVVMatch3FieldTemplates.h"
#include "games/match3/window/BVVMatch3Template.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Match3 {

void installMatch3()
{
    BVAMatch3::registerController();
}

BVGameEntry gameEntry()
{
    BVGameEntry e;
    for (const auto& t : match3Tables())
        e.handles.emplace_back(t.handle);
    e.registerControllers = [] { installMatch3(); };
    // The window lays its field from the field views' templates.
    e.registerTemplates = [] { BVVMatch3FieldTemplates::registerTemplates(); };
    // The handle is ignored because the tables share one controller name, one game view and one
    // create-table screen.
    e.describe = [](const std::string&, Views::BVGame& d) {
        d.m_gameAdapterName = BVAMatch3::kClassName;
        d.GameView = BVVMatch3Template::registerTemplate();
        d.GameConventionView = BVVMatch3Convention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Match3
