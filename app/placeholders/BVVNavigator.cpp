/*
 * Loads the navigator resource at start, narrows it to the device's branch and then to an edition,
 * and takes the default scene from there. A double back press opens the exit modal through the
 * application's modal manager.
 */
#include "app/placeholders/BVVNavigator.h"

#include "app/BVApplication.h"
#include "app/placeholders/BVVModalManager.h"

namespace BV::Modules::Placeholder {

bool BVVNavigator::onCreate()
{
    logMsg("navigator create... (placeholder)");
    logMsg("navigator create ok");
    return true;
}

bool BVVNavigator::onStart()
{
    logMsg("navigator start...");
    logMsg("fromResource...");
    auto tree = Common::BVData::bvData();
    if (!tree->fromResource(resourcePath)) {
        logMsg("init failed");
        logMsg("navigator init failed");
        return false;
    }
    auto app = BVApplication::app();
    // The whole tree serves when there is no application or no branch for its device.
    Common::BVDataPtr chosen = tree;
    if (app && app->isPad() && tree->isNode("pad"))
        chosen = tree->node("pad");
    else if (app && app->isPhone() && tree->isNode("phone"))
        chosen = tree->node("phone");
    std::string target = app ? app->targetName() : std::string();
    auto edition = !target.empty() && chosen->isNode(target) ? chosen->node(target) : chosen->node("universal");
    if (!edition) {
        logMsg("navigator init failed");
        return false;
    }
    // Stored only once an edition is found, so a failed start leaves both members untouched.
    m_data = chosen;
    m_defaultScene = edition->attrStr("defaultScene").value_or("");
    return true;
}

void BVVNavigator::onDoubleHardBackButtonPress()
{
    auto app = BVApplication::app();
    // Passing true for unique makes repeated double presses reuse the open exit modal.
    if (auto manager = app ? app->modalmanager() : nullptr)
        manager->modalShow("BVVModalExit", nullptr, true);
}

} // namespace BV::Modules::Placeholder
