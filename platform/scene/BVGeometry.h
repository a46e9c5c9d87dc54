#pragma once
// Plain 2-D values of the scene: vectors, rectangles, colours and affine maps, in UI units,
// y up.

#include <array>
#include <cmath>

namespace BV::Platform {

struct BVVector2 {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const BVVector2&) const = default;
};

// x, y: the lower-left corner; width, height: the extent.
struct BVRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const BVRect&) const = default;
    bool overlaps(const BVRect& o) const
    {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

// Straight (not premultiplied) RGBA, each 0..1.
struct BVColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const BVColor&) const = default;
};

// Corners in the order lower-left, upper-left, upper-right, lower-right.
using BVCorners = std::array<BVVector2, 4>;

// p' = (a x + c y + tx, b x + d y + ty)
struct BVAffine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
    BVVector2 apply(BVVector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after o
    BVAffine operator*(const BVAffine& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty};
    }
    // Scale (sx, sy) then rotate by `degrees` about `pivot`.
    static BVAffine about(BVVector2 pivot, float degrees, BVVector2 scale)
    {
        float rad = degrees * 0.017453292f;
        float cs = std::cos(rad), sn = std::sin(rad);
        BVAffine m{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 0.0f, 0.0f};
        m.tx = pivot.x - (m.a * pivot.x + m.c * pivot.y);
        m.ty = pivot.y - (m.b * pivot.x + m.d * pivot.y);
        return m;
    }
};

inline BVRect boundsOf(const BVCorners& c)
{
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::fmin(x0, p.x);
        x1 = std::fmax(x1, p.x);
        y0 = std::fmin(y0, p.y);
        y1 = std::fmax(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace BV::Platform
