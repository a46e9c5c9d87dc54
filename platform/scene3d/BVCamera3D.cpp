/*
 * Converts between world points and viewport pixels by way of camera space. Both directions use
 * the same half-angle tangent and aspect ratio and must change together, or picking stops matching
 * the picture.
 */
#include "platform/scene3d/BVCamera3D.h"

#include "platform/scene/BVNode.h"
#include "platform/scene3d/BVTransform3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BV::Platform {

namespace {
BVMatrix4 cameraToWorld(const BVCamera3D& c)
{
    auto t = BVTransform3D::of(c.node());
    return t ? t->localToWorld() : BVMatrix4{};
}
float tanHalf(float fov)
{
    // The clamp keeps the tangent finite and above 0, as it is used as a divisor; 60 degrees gives
    // tan(30) = 0.577.
    float f = std::clamp(fov, 0.01f, 179.0f);
    return std::tan(f * std::numbers::pi_v<float> / 360.0f);
}
} // namespace

BVVector3 BVCamera3D::worldToCamera(const BVVector3& world) const
{
    return cameraToWorld(*this).inverseAffine().point(world);
}

BVVector3 BVCamera3D::worldToScreenPoint(const BVVector3& world) const
{
    BVVector3 c = worldToCamera(world);
    // Dividing by a zero or negative z would fail or mirror the point, but z is still returned for
    // the caller's clip test.
    if (c.z <= 0.0f)
        return {0.0f, 0.0f, c.z};
    float t = tanHalf(fieldOfView);
    float aspect = pixelHeight > 0.0f ? pixelWidth / pixelHeight : 1.0f;
    float nx = c.x / (c.z * t * aspect);
    float ny = c.y / (c.z * t);
    return {(nx + 1.0f) * 0.5f * pixelWidth, (ny + 1.0f) * 0.5f * pixelHeight, c.z};
}

BVRay3D BVCamera3D::screenPointToRay(float x, float y) const
{
    float t = tanHalf(fieldOfView);
    float aspect = pixelHeight > 0.0f ? pixelWidth / pixelHeight : 1.0f;
    float nx = pixelWidth > 0.0f ? x / pixelWidth * 2.0f - 1.0f : 0.0f;
    float ny = pixelHeight > 0.0f ? y / pixelHeight * 2.0f - 1.0f : 0.0f;
    BVVector3 dir{nx * t * aspect, ny * t, 1.0f};
    auto m = cameraToWorld(*this);
    return {m.point({}), m.direction(dir).normalized()};
}

float BVCamera3D::pixelsPerUnitAt(float z) const
{
    if (z <= 0.0f)
        return 0.0f;
    // At 90 degrees, 720 pixels high and z = 10: 360 / (10 * 1) = 36 pixels.
    return pixelHeight * 0.5f / (z * tanHalf(fieldOfView));
}

} // namespace BV::Platform
