#pragma once
// BVScrollView: moves its content node inside a viewport by drags, with elastic or clamped
// bounds and inertia after release; its movement runs in the late-update phase on the
// frame's real elapsed time. Normalized positions are 0 at the left / bottom end and 1 at the
// right / top end. Put a BVRectMask on the viewport for clipping and culling reports.

#include "platform/scene/BVControls.h"
#include "platform/scene/BVNode.h"

namespace BV::Platform {

class BVScrollView : public BVComponent, public BVPointerHandler {
public:
    enum class Movement : int32_t { Unrestricted = 0, Elastic, Clamped };

    BVScrollView() : BVComponent("BVScrollView") {}

    BVNodePtr content;
    BVNodePtr viewport; // null: the scroll view's own node
    bool horizontal = true;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f; // seconds to settle back
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second

    BVSignal<BVVector2> onValueChanged;
    BVSignal<const BVPointerEvent&> onBeginDragSignal;
    BVSignal<const BVPointerEvent&> onEndDragSignal;

    BVVector2 normalizedPosition() const;
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
    void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }
    BVVector2 velocity() const { return m_velocity; }
    void setVelocity(BVVector2 v) { m_velocity = v; }
    void stopMovement() { m_velocity = {}; }
    bool isDragging() const { return m_dragging; }

    bool handlesDrag() const override { return true; }
    void onBeginDrag(const BVPointerEvent& e) override;
    void onDrag(const BVPointerEvent& e) override;
    void onEndDrag(const BVPointerEvent& e) override;
    void sceneLateUpdate() override;

private:
    BVNodePtr view() const;
    // How far the content must move (in parent units) to sit inside the bounds.
    BVVector2 boundsOffset(BVVector2 delta) const;
    void setNormalized(int axis, float v);
    void moveContent(BVVector2 d);

    bool m_dragging = false;
    BVVector2 m_velocity;
    BVVector2 m_dragDelta; // gathered during this frame's drag events
    int64_t m_lastFrame = 0;
    BVVector2 m_lastNormalized{-1.0f, -1.0f};
};

} // namespace BV::Platform
