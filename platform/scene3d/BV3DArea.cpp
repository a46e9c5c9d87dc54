/*
 * Tests a world-space ray against a sphere or box placed by the node's 3D transform. The ray is
 * moved into the area's own space, so the shape can be tested there without rotation.
 */
#include "platform/scene3d/BV3DArea.h"

#include "platform/scene/BVNode.h"
#include "platform/scene3d/BVTransform3D.h"

#include <algorithm>
#include <cmath>

namespace BV::Platform {

std::optional<float> BV3DArea::raycast(const BVRay3D& ray) const
{
    auto t = BVTransform3D::of(node());
    BVMatrix4 toWorld = t ? t->localToWorld() : BVMatrix4{};
    // In the area's own space the ray keeps its parameter: a point at distance d along the
    // world ray is at the same parameter along the local one.
    BVMatrix4 toLocal = toWorld.inverseAffine();
    BVVector3 o = toLocal.point(ray.origin) - center;
    // Not normalised: scaling it to length 1 would change the ray parameter that is returned.
    BVVector3 d = toLocal.direction(ray.direction);
    if (shape == Shape::Sphere) {
        float a = d.dot(d), b = 2.0f * o.dot(d), c = o.dot(o) - radius * radius;
        float disc = b * b - 4.0f * a * c;
        if (a <= 0.0f || disc < 0.0f)
            return std::nullopt;
        float s = std::sqrt(disc);
        float t0 = (-b - s) / (2.0f * a), t1 = (-b + s) / (2.0f * a);
        if (t1 < 0.0f)
            return std::nullopt;
        // A ray starting inside the sphere has its entry behind it, so the exit is returned. The
        // box below gives 0 in that case.
        return t0 >= 0.0f ? t0 : t1;
    }
    float lo = 0.0f, hi = 1e30f;
    const float half[3] = {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
    const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces cannot be divided by its direction; it can hit only
        // if it starts between them.
        if (std::fabs(dd[i]) < 1e-12f) {
            if (oo[i] < -half[i] || oo[i] > half[i])
                return std::nullopt;
            continue;
        }
        float a = (-half[i] - oo[i]) / dd[i], b = (half[i] - oo[i]) / dd[i];
        if (a > b)
            std::swap(a, b);
        // Keeps the latest entry and the earliest exit over the axes. Crossings 4 to 6 on x and 5
        // to 9 on y leave 5 to 6, a hit at 5; 7 to 9 on y would be a miss.
        lo = std::max(lo, a);
        hi = std::min(hi, b);
        if (lo > hi)
            return std::nullopt;
    }
    return lo;
}

} // namespace BV::Platform
