#pragma once
// BVRectTransform: where a node sits inside its parent's rectangle: anchors (fractions of the
// parent), pivot (fraction of the node), size beyond the anchors and the pivot's offset from
// its anchor point. Offsets are the corners' distances from their anchors, kept consistent
// with size and position.

#include "platform/scene/BVGeometry.h"

namespace BV::Platform {

class BVRectTransform {
public:
    const BVVector2& anchorMin() const { return m_anchorMin; }
    const BVVector2& anchorMax() const { return m_anchorMax; }
    const BVVector2& pivot() const { return m_pivot; }
    const BVVector2& sizeDelta() const { return m_sizeDelta; }
    const BVVector2& anchoredPosition() const { return m_anchoredPosition; }
    const BVVector2& localScale() const { return m_localScale; }
    float rotation() const { return m_rotation; }

    void setAnchorMin(BVVector2 v) { m_anchorMin = v; }
    void setAnchorMax(BVVector2 v) { m_anchorMax = v; }
    void setAnchors(BVVector2 min, BVVector2 max) { m_anchorMin = min; m_anchorMax = max; }
    void setPivot(BVVector2 v) { m_pivot = v; }
    void setSizeDelta(BVVector2 v) { m_sizeDelta = v; }
    void setAnchoredPosition(BVVector2 v) { m_anchoredPosition = v; }
    void setLocalScale(BVVector2 v) { m_localScale = v; }
    void setRotation(float degrees) { m_rotation = degrees; }

    // Lower-left and upper-right corners relative to their anchors.
    BVVector2 offsetMin() const;
    BVVector2 offsetMax() const;
    void setOffsetMin(BVVector2 v);
    void setOffsetMax(BVVector2 v);

    // This rectangle inside a parent rectangle, in the parent's coordinates (scale and
    // rotation are not applied).
    BVRect rectIn(const BVRect& parent) const;

private:
    BVVector2 m_anchorMin{0.5f, 0.5f};
    BVVector2 m_anchorMax{0.5f, 0.5f};
    BVVector2 m_pivot{0.5f, 0.5f};
    BVVector2 m_sizeDelta{100.0f, 100.0f};
    BVVector2 m_anchoredPosition{};
    BVVector2 m_localScale{1.0f, 1.0f};
    float m_rotation = 0.0f;
};

} // namespace BV::Platform
