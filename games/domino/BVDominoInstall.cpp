/*
 * Builds the one entry that ties the three domino handles to their controller, views and
 * convention template. Registration waits until the entry's callbacks are called.
 */
#include "games/domino/BVDominoInstall.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"
#include "games/domino/views/BVVDominoConventionTemplates.h"
#include "games/domino/BVADomino.h"
#include "games/domino/views/BVVDomino.h"
#include "games/domino/views/BVVDominoQuickConvention.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Domino {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {"domino_classical", "domino_osel", "domino_kozel"};
    e.registerControllers = [] { BVADomino::registerController(); };
    // The handle is ignored, so the three games get the same adapter, views and convention
    // template; differences between them must be made elsewhere, by handle.
    e.describe = [](const std::string&, Views::BVGame& d) {
        d.m_gameAdapterName = BVADomino::kClassName;
        d.GameView = BVVDomino::registerTemplate();
        d.GameConventionView = BVVDominoConventionTemplates::convention();
        d.GameQuickConventionView = BVVDominoQuickConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Domino
