#pragma once
// BV3DView: where a camera's picture of the 3D world appears among the 2D graphics: a graphic
// whose rectangle shows the camera's viewport. It lists the world's meshes as flat-shaded
// triangles projected into its rectangle, far ones first (what a renderer draws), lit by the
// world's lights; and it passes the pointer on to the 3D areas under it (enter, leave, press,
// release). Holds its camera and world weakly. Main thread only.

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene3d/BVCamera3D.h"

#include <memory>
#include <vector>

namespace BV::Platform {

class BV3DArea;

struct BVProjectedTriangle {
    BVVector2 points[3]; // in the scene root's coordinates
    BVColor color;
    float depth = 0.0f;  // distance ahead of the camera
};

class BV3DView : public BVGraphic, public BVPointerHandler {
public:
    BV3DView() : BVGraphic("BV3DView") {}

    std::weak_ptr<BVCamera3D> camera;
    // The top of the 3D world this view shows (its meshes, lights and areas).
    std::weak_ptr<BVNode> world;
    BVColor ambient{0.35f, 0.35f, 0.35f, 1.0f};
    BVColor background{0.0f, 0.0f, 0.0f, 0.0f}; // alpha 0: the view shows what lies under it

    // The triangles in draw order, mapped into `rect` (the view's drawn rectangle in root
    // coordinates; its own rectangle when none is given).
    std::vector<BVProjectedTriangle> triangles() const;
    std::vector<BVProjectedTriangle> triangles(const BVRect& rect) const;

    // A point of the root's coordinates as the camera's viewport pixel.
    BVVector2 toViewport(BVVector2 rootPoint) const;
    // The nearest area of the world under a point of the root's coordinates, or null.
    std::shared_ptr<BV3DArea> areaAt(BVVector2 rootPoint) const;

    void onPointerEnter(const BVPointerEvent& e) override { track(e.position); }
    void onPointerMove(const BVPointerEvent& e) override { track(e.position); }
    void onPointerExit(const BVPointerEvent& e) override;
    void onPointerDown(const BVPointerEvent& e) override;
    void onPointerUp(const BVPointerEvent& e) override;

private:
    void track(BVVector2 p);
    std::weak_ptr<BV3DArea> m_over;
    std::weak_ptr<BV3DArea> m_pressed;
};

} // namespace BV::Platform
