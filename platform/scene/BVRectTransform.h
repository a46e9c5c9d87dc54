#pragma once
// BVRectTransform: where a node sits inside its parent's rectangle: anchors (fractions of the
// parent), pivot (fraction of the node), size beyond the anchors and the pivot's offset from
// its anchor point. Offsets are the corners' distances from their anchors, kept consistent
// with size and position. Setting a value that differs moves a generation counter, so that
// layouts and masks can tell a frame in which no rectangle changed from one in which one did.

#include "platform/scene/BVGeometry.h"

#include <atomic>
#include <cstdint>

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

    void setAnchorMin(BVVector2 v) { assign(m_anchorMin, v); }
    void setAnchorMax(BVVector2 v) { assign(m_anchorMax, v); }
    void setAnchors(BVVector2 min, BVVector2 max)
    {
        assign(m_anchorMin, min);
        assign(m_anchorMax, max);
    }
    void setPivot(BVVector2 v) { assign(m_pivot, v); }
    void setSizeDelta(BVVector2 v) { assign(m_sizeDelta, v); }
    void setAnchoredPosition(BVVector2 v) { assign(m_anchoredPosition, v); }
    void setLocalScale(BVVector2 v) { assign(m_localScale, v); }
    void setRotation(float degrees) { assign(m_rotation, degrees); }

    // Moves on whenever a value of any transform (or a scene's size) changes. Only compared
    // for equality, so sharing it between clients costs at most some work redone.
    static uint64_t generation() { return s_generation.load(std::memory_order_relaxed); }
    static void changed() { s_generation.fetch_add(1, std::memory_order_relaxed); }

    // Lower-left and upper-right corners relative to their anchors.
    BVVector2 offsetMin() const;
    BVVector2 offsetMax() const;
    void setOffsetMin(BVVector2 v);
    void setOffsetMax(BVVector2 v);

    // This rectangle inside a parent rectangle, in the parent's coordinates (scale and
    // rotation are not applied).
    BVRect rectIn(const BVRect& parent) const;

private:
    template <class T>
    static void assign(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        changed();
    }

    static inline std::atomic<uint64_t> s_generation{0};
    BVVector2 m_anchorMin{0.5f, 0.5f};
    BVVector2 m_anchorMax{0.5f, 0.5f};
    BVVector2 m_pivot{0.5f, 0.5f};
    BVVector2 m_sizeDelta{100.0f, 100.0f};
    BVVector2 m_anchoredPosition{};
    BVVector2 m_localScale{1.0f, 1.0f};
    float m_rotation = 0.0f;
};

} // namespace BV::Platform
