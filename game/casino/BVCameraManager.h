#pragma once
// CameraManager: the table's two camera sets, one for desktops and one for phones and tablets,
// each with a betting view (first child) and a spinning view (second child). DebugManager: an
// idle holder of a developer flag. Each is the one of its kind in the client's table scene
// (getInstance), registered when it starts. Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVNode.h"

#include <memory>

namespace BV::Game::Casino {

class CameraManager : public Platform::BVComponent {
public:
    CameraManager() : BVComponent("CameraManager") {}
    bool scenePerFrame() const override { return false; }

    // From the template.
    std::weak_ptr<Platform::BVNode> desktopCameras;
    std::weak_ptr<Platform::BVNode> mobileCameras;
    // The set in use.
    std::weak_ptr<Platform::BVNode> cameras;

    static std::shared_ptr<CameraManager> getInstance();
    void Spin();
    void Bet();

    void sceneStart() override;

private:
    void show(int32_t on, int32_t off);
};

class DebugManager : public Platform::BVComponent {
public:
    DebugManager() : BVComponent("DebugManager") {}
    bool scenePerFrame() const override { return false; }
    bool forceMobile = false;

    static std::shared_ptr<DebugManager> getInstance();
    void sceneStart() override;
};

} // namespace BV::Game::Casino
