#pragma once
// BVCamera3D: a perspective camera on a 3D node, looking along the node's +z with its +y up.
// It projects world points to screen pixels of its viewport (origin lower left) and turns a
// screen pixel back into a ray; the field of view (vertical, degrees) may change at run time.
// Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene3d/BVMath3D.h"

namespace BV::Platform {

struct BVRay3D {
    BVVector3 origin;
    BVVector3 direction; // unit length
};

class BVCamera3D : public BVComponent {
public:
    BVCamera3D() : BVComponent("BVCamera3D") {}
    bool scenePerFrame() const override { return false; }

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // The viewport in screen pixels.
    float pixelWidth = 1280.0f;
    float pixelHeight = 720.0f;

    // x, y: pixels from the viewport's lower left; z: the distance in front of the camera
    // (0 or less: the point is behind it, and x, y mean nothing).
    BVVector3 worldToScreenPoint(const BVVector3& world) const;
    // The point in the camera's own space (x right, y up, z ahead).
    BVVector3 worldToCamera(const BVVector3& world) const;
    BVRay3D screenPointToRay(float x, float y) const;
    // The viewport's pixels that one world unit spans at a distance `z` ahead.
    float pixelsPerUnitAt(float z) const;
};

} // namespace BV::Platform
