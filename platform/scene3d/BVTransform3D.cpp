/*
 * Works out world placement by climbing the node tree and multiplying local matrices. Nothing is
 * cached, so a change higher up shows at the next call, and the cost grows with depth.
 */
#include "platform/scene3d/BVTransform3D.h"

#include "platform/scene/BVNode.h"

#include <cmath>

namespace BV::Platform {

namespace {
float wrap360(float a)
{
    // fmod keeps the sign, so -90 stays -90 until the addition makes it 270.
    float r = std::fmod(a, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    // -0.00001 wraps to 360 in float: that is 0.
    return r >= 360.0f ? 0.0f : r;
}
} // namespace

BVVector3 BVTransform3D::localEulerAngles() const
{
    return {wrap360(m_euler.x), wrap360(m_euler.y), wrap360(m_euler.z)};
}

void BVTransform3D::rotate(const BVVector3& d)
{
    m_euler = m_euler + d;
}

BVMatrix4 BVTransform3D::localMatrix() const
{
    // Scale acts first, then rotation, then translation, so the position is not scaled or turned
    // by the node itself.
    return BVMatrix4::translation(localPosition) * BVMatrix4::rotation(m_euler) * BVMatrix4::scale(localScale);
}

std::shared_ptr<BVTransform3D> BVTransform3D::of(const std::shared_ptr<BVNode>& node)
{
    for (auto n = node; n; n = n->parent())
        if (auto t = n->component<BVTransform3D>())
            return t;
    return nullptr;
}

std::shared_ptr<BVTransform3D> BVTransform3D::parentOf(const std::shared_ptr<BVNode>& node)
{
    // Starting at the parent keeps a transform from finding itself, which would make
    // localToWorld() recurse without end.
    return node ? of(node->parent()) : nullptr;
}

BVMatrix4 BVTransform3D::localToWorld() const
{
    auto p = parentOf(node());
    return p ? p->localToWorld() * localMatrix() : localMatrix();
}

BVVector3 BVTransform3D::position() const
{
    return localToWorld().point({});
}

void BVTransform3D::setPosition(const BVVector3& world)
{
    auto p = parentOf(node());
    // Under a parent at x 5 with scale 2, world x 9 is stored as 2.
    localPosition = p ? p->localToWorld().inverseAffine().point(world) : world;
}

BVVector3 BVTransform3D::forward() const { return localToWorld().direction({0, 0, 1}).normalized(); }
BVVector3 BVTransform3D::up() const { return localToWorld().direction({0, 1, 0}).normalized(); }
BVVector3 BVTransform3D::right() const { return localToWorld().direction({1, 0, 0}).normalized(); }

} // namespace BV::Platform
