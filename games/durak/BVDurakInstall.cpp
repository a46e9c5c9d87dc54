/*
 * Fills the entry through which Durak is offered: the handles of its listed rows, and three
 * callbacks that register the controller, register the table view and describe the game. The
 * callbacks capture nothing, so they stay valid after gameEntry returns.
 */
#include "games/durak/BVDurakInstall.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"
#include "games/durak/BVADurak.h"
#include "games/durak/BVDurakRows.h"
#include "games/durak/BVVDurakView.h"
#include "games/durak/BVVDurakConventionTemplates.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Durak {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    // The handles the editions list; the offline ones are the service's.
    for (const auto& row : gameRows())
        if (row.listed)
            e.handles.push_back(row.handle);
    e.registerControllers = [] { BVADurak::registerController(); };
    // Durak's own table view, not the common one.
    e.registerTemplates = [] { BVVDurakView::registerTemplate(); };
    // The handle is ignored, so all of them get the same adapter, table view and convention views.
    // The adapter is named by the same constant BVADurak declares as its class name.
    e.describe = [](const std::string&, Views::BVGame& d) {
        d.m_gameAdapterName = BVADurak::kClassName;
        d.GameView = BVVGameTemplates::registerGameView(BVVDurakView::templateName);
        d.GameConventionView = BVVDurakConventionTemplates::convention();
        d.GameQuickConventionView = BVVDurakConventionTemplates::quickConvention();
    };
    return e;
}

} // namespace BV::Game::Durak
