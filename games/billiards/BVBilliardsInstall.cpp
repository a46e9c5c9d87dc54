#include "games/billiards/BVBilliardsInstall.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGameTemplates.h"
#include "games/billiards/BVABilliards.h"
#include "games/billiards/views/BVVBilliards.h"
#include "games/billiards/views/BVVBilliardsConvention.h"
#include "games/billiards/views/BVVBilliardsQuickConvention.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Billiards {

void installBilliards()
{
    BVABilliards::registerController();
}

Platform::BVTemplatePtr tableViewTemplate() { return BVVBilliards::registerTemplate(); }

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {kPool8Handle, kSnookerHandle};
    e.registerControllers = [] { installBilliards(); };
    e.describe = [](const std::string& handle, Views::BVGame& d) {
        d.m_gameAdapterName = BVABilliards::kClassName;
        d.GameView = tableViewTemplate();
        const bool snooker = handle == kSnookerHandle;
        d.GameConventionView = snooker ? BVVSnookerConvention::convention() : BVVPool8Convention::convention();
        d.GameQuickConventionView =
            snooker ? BVVSnookerQuickConvention::registerTemplate() : BVVPool8QuickConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Billiards
