/*
 * Picks the camera set for the device when the scene starts and switches between its two views.
 * sceneStart must run before Spin or Bet, which do nothing while no set is chosen. Both managers
 * register themselves as the scene's instance on start.
 */
#include "game/casino/BVCameraManager.h"

#include "game/casino/BVKitShared.h"
#include "game/casino/BVSceneInstance.h"

#include "platform/device/BVDevicePlatform.h"

namespace BV::Game::Casino {

std::shared_ptr<CameraManager> CameraManager::getInstance()
{
    return BVSceneInstance<CameraManager>::get();
}

void CameraManager::sceneStart()
{
    BVSceneInstance<CameraManager>::set(sharedOf(this));
    auto p = Platform::devicePlatform();
    // Only Android and iOS take the phone set; any other platform gets the desktop one.
    bool mobile = p == Platform::BVDevicePlatform::Android || p == Platform::BVDevicePlatform::IOS;
    auto desktop = desktopCameras.lock();
    auto phone = mobileCameras.lock();
    if (phone)
        phone->setActive(mobile);
    if (desktop)
        desktop->setActive(!mobile);
    cameras = mobile ? phone : desktop;
}

void CameraManager::show(int32_t on, int32_t off)
{
    auto set = cameras.lock();
    if (!set)
        return;
    // The old view goes off before the new one comes on, so the switch itself does not leave both
    // active.
    if (auto n = set->child(off))
        n->setActive(false);
    if (auto n = set->child(on))
        n->setActive(true);
}

void CameraManager::Spin()
{
    show(1, 0);
}

void CameraManager::Bet()
{
    show(0, 1);
}

std::shared_ptr<DebugManager> DebugManager::getInstance()
{
    return BVSceneInstance<DebugManager>::get();
}

void DebugManager::sceneStart()
{
    BVSceneInstance<DebugManager>::set(sharedOf(this));
}

} // namespace BV::Game::Casino
