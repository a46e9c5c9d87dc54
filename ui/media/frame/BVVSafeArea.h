#pragma once
// BVVSafeArea: keeps a view's "SafeArea" child inside the screen's safe area (the part of the
// view's rectangle that lies in it), refitting when that rectangle moves. The client's
// safe-area views share one watch (a slot of its runtime): the first live one looks at the
// screen every frame, raises the orientation or resolution change, and refits every view
// when the safe area's size changes. Main thread only.

#include "platform/device/BVDeviceProfile.h"
#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVSignal.h"

#include <memory>
#include <vector>

namespace BV::Views {

class BVVSafeArea : public Platform::BVComponent {
public:
    struct Shared {
        Platform::BVSignal<> onOrientationChange;
        Platform::BVSignal<> onResolutionChange;
        bool isLandscape = false;
        std::vector<std::weak_ptr<BVVSafeArea>> helpers;
        bool screenChangeVarsInitialized = false;
        Platform::BVScreenOrientation lastOrientation = Platform::BVScreenOrientation::Portrait;
        Platform::BVVector2 lastResolution;
        Platform::BVVector2 lastSafeArea;
    };
    static Shared& shared();

    BVVSafeArea() : BVComponent("BVVSafeArea") {}

    static bool isLandscape() { return shared().isLandscape; }
    static Platform::BVVector2 GetCanvasSize();
    static Platform::BVVector2 GetSafeAreaSize();

    void sceneAwake() override;
    void sceneStart() override;
    void sceneUpdate() override;
    void sceneLayout() override;
    void sceneDestroy() override;

    // Its own node, held weakly (the node owns this view).
    std::weak_ptr<Platform::BVNode> rectTransform;
    Platform::BVNodePtr safeAreaTransform;

private:
    void fit();
    std::shared_ptr<BVVSafeArea> self() const;
    static std::vector<std::shared_ptr<BVVSafeArea>> live();

    Platform::BVRect m_fitted{}; // the own rectangle the child was last fitted for
};

} // namespace BV::Views
