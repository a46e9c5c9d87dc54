/*
 * Connects the billiards controller and views to the client. gameEntry returns two callbacks for
 * both handles: one registers the controller class, the other fills in a game's description,
 * creating the table template on first use.
 */
#include "games/billiards/BVBilliardsInstall.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGameTemplates.h"
#include "games/billiards/BVABilliards.h"
#include "games/billiards/views/BVVBilliardsConvention.h"
#include "games/billiards/views/BVVBilliardsQuickConvention.h"
#include "ui/templates/BVVPrefabStorage.h"

namespace BV::Game::Billiards {

namespace {

// Until the table view comes: the shared table view with its seats, so that the table opens,
// the seats show and a refusal's message shows.
class BVVBilliardsPlainTable : public BVVGame {
public:
    static constexpr const char* templateName = "BVVBilliardsPlainTable";
    BVVBilliardsPlainTable() : BVVGame(templateName) {}
};

Platform::BVNodePtr buildPlainTable()
{
    Platform::BVNodePtr n;
    // The builder hands the view's root node back through n.
    BVVGameTemplates::buildGameViewAs<BVVBilliardsPlainTable>(BVVBilliardsPlainTable::templateName, &n);
    return n;
}

} // namespace

void installBilliards()
{
    BVABilliards::registerController();
}

Platform::BVTemplatePtr tableViewTemplate()
{
    BVVGameTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    // Looked up by name first, so both handles and repeated calls share one template instead of
    // adding it again.
    if (auto t = lib.get(BVVBilliardsPlainTable::templateName))
        return t;
    return lib.add(BVVBilliardsPlainTable::templateName, buildPlainTable);
}

BVGameEntry gameEntry()
{
    BVGameEntry e;
    e.handles = {kPool8Handle, kSnookerHandle};
    e.registerControllers = [] { installBilliards(); };
    e.describe = [](const std::string& handle, Views::BVGame& d) {
        d.m_gameAdapterName = BVABilliards::kClassName;
        d.GameView = tableViewTemplate();
        // A handle other than kSnookerHandle gets the pool screens; the adapter and the table view
        // are the same for both.
        const bool snooker = handle == kSnookerHandle;
        d.GameConventionView = snooker ? BVVSnookerConvention::convention() : BVVPool8Convention::convention();
        d.GameQuickConventionView =
            snooker ? BVVSnookerQuickConvention::registerTemplate() : BVVPool8QuickConvention::registerTemplate();
    };
    return e;
}

} // namespace BV::Game::Billiards
