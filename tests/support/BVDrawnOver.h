#pragma once
// What the scene draws over a control: a picture or text drawn after it (so over it) that covers
// a quarter or more of its rectangle, as that node's path; empty when nothing is.

#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVScene.h"

#include <algorithm>
#include <string>

namespace BV::Test {

inline std::string drawnOver(const Platform::BVScene& scene, const Platform::BVNodePtr& control)
{
    if (!control)
        return {};
    auto under = [&](Platform::BVNodePtr n) {
        for (; n; n = n->parent())
            if (n == control)
                return true;
        return false;
    };
    const auto b = Platform::boundsOf(control->worldCorners());
    bool after = false;
    for (const auto& item : scene.drawList()) {
        if (under(item.node)) {
            after = true;
            continue;
        }
        if (!after || item.color.a < 0.5f)
            continue;
        const auto t = Platform::boundsOf(item.corners);
        const float w = std::min(t.x + t.width, b.x + b.width) - std::max(t.x, b.x);
        const float h = std::min(t.y + t.height, b.y + b.height) - std::max(t.y, b.y);
        if (w > 0.0f && h > 0.0f && w * h >= 0.25f * b.width * b.height)
            return item.node->path();
    }
    return {};
}

} // namespace BV::Test
