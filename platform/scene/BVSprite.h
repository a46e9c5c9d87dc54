#pragma once
// BVSprite: a named picture record: which texture (by name, and the pixels when loaded),
// the part of it in pixels, the pivot, the nine-slice border and padding, pixels per unit and
// the outer and inner UV rectangles. Views and renderers read it; nothing here draws.

#include "platform/scene/BVGeometry.h"

#include <memory>
#include <string>

namespace BV::Platform {

struct BVTexture;

struct BVSprite {
    std::string name;
    std::string textureName;
    std::shared_ptr<const BVTexture> texture; // null until the pixels are loaded
    BVRect rect{0.0f, 0.0f, 100.0f, 100.0f};  // in the texture, pixels
    BVVector2 pivot{0.5f, 0.5f};
    // left, bottom, right, top in pixels
    float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float padding[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float pixelsPerUnit = 100.0f;
    // uMin, vMin, uMax, vMax
    float outerUV[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float innerUV[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // The colour most of the sprite shows under a white tint (the kit's files say it), so
    // that contrast can be judged without drawing.
    BVColor tone{1.0f, 1.0f, 1.0f, 1.0f};
    // The kit has no picture of this name: renderers draw a plain styled shape in its place.
    bool missing = false;

    static std::shared_ptr<BVSprite> named(std::string name, float width = 100.0f, float height = 100.0f)
    {
        auto s = std::make_shared<BVSprite>();
        s->name = std::move(name);
        s->rect = {0.0f, 0.0f, width, height};
        return s;
    }
};

using BVSpritePtr = std::shared_ptr<const BVSprite>;

} // namespace BV::Platform
