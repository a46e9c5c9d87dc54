/*
 * Answers the tops views' questions from the navigator, the device and the game handles. A missing
 * navigator, or one of another type, is tolerated: the target name is then empty, and a game
 * counts as implemented when its handle has a positive id.
 */
#include "social/tops/BVTopsHost.h"

#include "model/cache/BVGameHandles.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/templates/BVVDevice.h"

namespace BV::Social {

bool BVTopsHost::isPortrait()
{
    return Views::BVVDevice::current().isPortrait();
}

std::string BVTopsHost::targetName()
{
    auto* nav = dynamic_cast<Views::BVVNavigator*>(Views::BVNavigatorBase::navigator());
    return nav ? nav->host.targetName : std::string();
}

bool BVTopsHost::isImplementedGame(const std::string& handle)
{
    auto* nav = dynamic_cast<Views::BVVNavigator*>(Views::BVNavigatorBase::navigator());
    if (nav && nav->host.isImplementedGame)
        return nav->host.isImplementedGame(handle);
    // Without an edition's game table every game with an id counts.
    return Models::BVGameHandles::gameId(handle) > 0;
}

int32_t BVTopsHost::gameId(const std::string& handle)
{
    return Models::BVGameHandles::gameId(handle);
}

} // namespace BV::Social
