/*
 * Builds, multiplies and inverts the affine matrices that place 3D nodes. Each builder starts from
 * the identity that a new matrix holds and fills in only the cells it needs. In a product the
 * right-hand matrix acts on a point first.
 */
#include "platform/scene3d/BVMath3D.h"

#include <numbers>

namespace BV::Platform {

BVMatrix4 BVMatrix4::operator*(const BVMatrix4& o) const
{
    BVMatrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += at(i, k) * o.at(k, j);
            r.at(i, j) = s;
        }
    return r;
}

// Takes the bottom row to be 0, 0, 0, 1, so there is no division by a fourth coordinate.
BVVector3 BVMatrix4::point(const BVVector3& p) const
{
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

BVVector3 BVMatrix4::direction(const BVVector3& d) const
{
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

BVMatrix4 BVMatrix4::inverseAffine() const
{
    // The 3x3 part by its adjugate; then the translation taken back through it.
    float a = at(0, 0), b = at(0, 1), c = at(0, 2), d = at(1, 0), e = at(1, 1), f = at(1, 2), g = at(2, 0),
          h = at(2, 1), i = at(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    BVMatrix4 r;
    // A matrix that flattens space, such as one with a zero scale on an axis, has no inverse; the
    // identity is returned instead.
    if (std::fabs(det) < 1e-12f)
        return r;
    float inv = 1.0f / det;
    r.at(0, 0) = (e * i - f * h) * inv;
    r.at(0, 1) = (c * h - b * i) * inv;
    r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = (f * g - d * i) * inv;
    r.at(1, 1) = (a * i - c * g) * inv;
    r.at(1, 2) = (c * d - a * f) * inv;
    r.at(2, 0) = (d * h - e * g) * inv;
    r.at(2, 1) = (b * g - a * h) * inv;
    r.at(2, 2) = (a * e - b * d) * inv;
    BVVector3 t{at(0, 3), at(1, 3), at(2, 3)};
    // The translation must pass through the inverted 3x3 part before it is negated. For scale 2
    // and x shift 6 the inverse has scale 0.5 and shift -3, so 10 goes back to 2.
    BVVector3 it = r.direction(t);
    r.at(0, 3) = -it.x;
    r.at(1, 3) = -it.y;
    r.at(2, 3) = -it.z;
    return r;
}

BVMatrix4 BVMatrix4::translation(const BVVector3& t)
{
    BVMatrix4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

BVMatrix4 BVMatrix4::scale(const BVVector3& s)
{
    BVMatrix4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

// A positive y angle turns +z towards +x, and a positive x angle turns +z towards -y, so 90 about
// x looks straight down.
BVMatrix4 BVMatrix4::rotation(const BVVector3& e)
{
    constexpr float k = std::numbers::pi_v<float> / 180.0f;
    float cx = std::cos(e.x * k), sx = std::sin(e.x * k);
    float cy = std::cos(e.y * k), sy = std::sin(e.y * k);
    float cz = std::cos(e.z * k), sz = std::sin(e.z * k);
    BVMatrix4 rx, ry, rz;
    rx.at(1, 1) = cx;
    rx.at(1, 2) = -sx;
    rx.at(2, 1) = sx;
    rx.at(2, 2) = cx;
    ry.at(0, 0) = cy;
    ry.at(0, 2) = sy;
    ry.at(2, 0) = -sy;
    ry.at(2, 2) = cy;
    rz.at(0, 0) = cz;
    rz.at(0, 1) = -sz;
    rz.at(1, 0) = sz;
    rz.at(1, 1) = cz;
    return ry * rx * rz;
}

} // namespace BV::Platform
