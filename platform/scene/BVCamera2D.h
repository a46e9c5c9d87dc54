#pragma once
// BVCamera2D: a camera over a flat world. The node it sits on is its viewport; the world is a
// node below it whose own rectangle, unscaled, holds the world's coordinates (origin at its
// lower-left corner), unrotated. The camera looks at `position`, a world point drawn at the viewport's
// centre, and shows `viewHeight` world units over the viewport's height (its field of view,
// which may change at any time). It projects world points to the scene's screen coordinates
// (those of worldRect) and back, and places the world node so that what the world draws is its
// picture. Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGeometry.h"

#include <memory>

namespace BV::Platform {

class BVNode;

class BVCamera2D : public BVComponent {
public:
    BVCamera2D() : BVComponent("BVCamera2D") {}

    std::weak_ptr<BVNode> world;
    // A node kept on the viewport's rectangle on the screen (its parent unrotated): the mask over
    // the world, so that the world shows only inside the view in use.
    std::weak_ptr<BVNode> clip;
    BVVector2 position;
    // 0 or less: the viewport's own height, so a world unit is a unit of the viewport.
    float viewHeight = 0.0f;

    // The viewport in screen coordinates.
    BVRect viewport() const;
    // Screen units a world unit spans.
    float zoom() const;
    BVVector2 worldToScreenPoint(BVVector2 world) const;
    BVVector2 screenToWorldPoint(BVVector2 screen) const;
    // The centre of a node under the world, in world units (nothing between them is scaled).
    BVVector2 worldPointOf(const std::shared_ptr<BVNode>& node) const;
    BVRect worldRectOf(const std::shared_ptr<BVNode>& node) const;
    // Looks at a world rectangle's centre, showing `margin` times as much as the whole of it
    // fits in the viewport.
    void frame(const BVRect& worldRect, float margin = 1.0f);

    // Puts the world node where the camera shows it; runs every late update too.
    void apply();
    void sceneLateUpdate() override { apply(); }
    // A camera switched on shows its picture at once, not a frame late.
    void sceneEnable() override { apply(); }

private:
    // The viewport's own height in its local units, and its screen units per local unit.
    float localHeight() const;
    float localWidth() const;
};

} // namespace BV::Platform
