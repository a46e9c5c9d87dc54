#pragma once
// BVTransform3D: the 3D placement of a scene node (position, Euler angles in degrees, scale),
// local to the nearest node above with one. A node with it is a 3D node; its rect transform
// is unused. Euler angles read back each in [0, 360). Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene3d/BVMath3D.h"

#include <memory>

namespace BV::Platform {

class BVTransform3D : public BVComponent {
public:
    BVTransform3D() : BVComponent("BVTransform3D") {}
    bool scenePerFrame() const override { return false; }

    BVVector3 localPosition;
    BVVector3 localScale{1.0f, 1.0f, 1.0f};
    BVVector3 localEulerAngles() const;
    void setLocalEulerAngles(const BVVector3& degrees) { m_euler = degrees; }
    // Adds to the local Euler angles.
    void rotate(const BVVector3& degrees);

    BVMatrix4 localMatrix() const;
    BVMatrix4 localToWorld() const;
    BVVector3 position() const;
    void setPosition(const BVVector3& world);
    BVVector3 forward() const; // world +z of the node
    BVVector3 up() const;
    BVVector3 right() const;

    // The 3D transform of a node, or of the nearest node above it with one (null: none).
    static std::shared_ptr<BVTransform3D> of(const std::shared_ptr<class BVNode>& node);
    static std::shared_ptr<BVTransform3D> parentOf(const std::shared_ptr<class BVNode>& node);

private:
    BVVector3 m_euler;
};

} // namespace BV::Platform
