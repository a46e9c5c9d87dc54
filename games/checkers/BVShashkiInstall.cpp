/*
 * Builds one entry that serves three handles: a callback registers the controller when it is run,
 * and a second callback fills in the views for the handle it is given. Only "ugolki" gets its own
 * create screen; any other handle falls through to the shared checkers one.
 */
#include "games/checkers/BVShashkiInstall.h"

#include "games/checkers/BVAShashki.h"
#include "games/checkers/views/BVVShashki.h"
#include "games/checkers/views/BVVShashkiConvention.h"
#include "games/checkers/views/BVVShashkiQuickConvention.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Shashki {

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {"shashki", "poddavki", "ugolki"};
    e.registerControllers = [] { BVAShashki::registerController(); };
    e.describe = [](const std::string& handle, Views::BVGame& d) {
        d.m_gameAdapterName = BVAShashki::kClassName;
        d.GameView = BVVShashki::registerTemplate();
        d.GameConventionView = handle == "ugolki" ? Convention::BVVUgolkiConvention::convention()
                                                  : Convention::BVVShashkiConvention::convention();
        d.GameQuickConventionView = BVVShashkiQuickConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Shashki
