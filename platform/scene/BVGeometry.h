#pragma once
// Plain 2-D values of the scene: vectors and rectangles in pixels or UI units, y up.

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
};

} // namespace BV::Platform
