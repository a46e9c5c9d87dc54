#pragma once
// BV3DArea: a part of the 3D world that takes the pointer (a sphere or a box around its node,
// in the node's space): pointer enter, leave and press come to it through the 3D view whose
// camera sees it (BV3DView). Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVSignal.h"
#include "platform/scene3d/BVCamera3D.h"

#include <optional>

namespace BV::Platform {

class BV3DArea : public BVComponent {
public:
    enum class Shape : int32_t { Sphere = 0, Box };
    BV3DArea() : BVComponent("BV3DArea") {}
    bool scenePerFrame() const override { return false; }

    Shape shape = Shape::Box;
    BVVector3 center;
    float radius = 0.5f;                 // a sphere's
    BVVector3 size{1.0f, 1.0f, 1.0f};    // a box's

    // The distance along the ray to the area, or none when the ray misses it.
    std::optional<float> raycast(const BVRay3D& ray) const;

    virtual void onPointerEnter() { pointerEnter(); }
    virtual void onPointerExit() { pointerExit(); }
    virtual void onPointerDown() { pointerDown(); }
    virtual void onPointerUp() { pointerUp(); }
    BVSignal<> pointerEnter, pointerExit, pointerDown, pointerUp;
    bool isPointerOver() const { return m_over; }

private:
    friend class BV3DView;
    bool m_over = false;
};

} // namespace BV::Platform
