/*
 * Builds the entry through which the client reaches Bura: its two handles, the controller and view
 * registration, and the step that fills in the adapter and view names.
 */
#include "games/bura/BVBuraInstall.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"
#include "games/bura/BVABura.h"
#include "games/bura/BVVBuraView.h"
#include "games/bura/BVVBuraConventionTemplates.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Bura {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    // Both handles share this entry; gameRows gives the same two their ids.
    e.handles = {"bura", "bkozel2"};
    e.registerControllers = [] { BVABura::registerController(); };
    // Bura's own table view, not the common one.
    e.registerTemplates = [] { BVVBuraView::registerTemplate(); };
    // Runs when called, not while the entry is being built.
    e.describe = [](const std::string&, Views::BVGame& d) {
        d.m_gameAdapterName = BVABura::kClassName;
        d.GameView = BVVGameTemplates::registerGameView(BVVBuraView::templateName);
        d.GameConventionView = BVVBuraConventionTemplates::convention();
        d.GameQuickConventionView = BVVBuraConventionTemplates::quickConvention();
    };
    return e;
}

} // namespace BV::Game::Bura
