/*
 * Converts between the stored size and position and the corner offsets, and resolves the rectangle
 * against a parent. Offsets are derived on demand, so the setters write size and position instead.
 */
#include "platform/scene/BVRectTransform.h"

namespace BV::Platform {

BVVector2 BVRectTransform::offsetMin() const
{
    return {m_anchoredPosition.x - m_sizeDelta.x * m_pivot.x, m_anchoredPosition.y - m_sizeDelta.y * m_pivot.y};
}

BVVector2 BVRectTransform::offsetMax() const
{
    return {m_anchoredPosition.x + m_sizeDelta.x * (1.0f - m_pivot.x),
            m_anchoredPosition.y + m_sizeDelta.y * (1.0f - m_pivot.y)};
}

// Moves the lower-left corner and leaves the other in place: size 100 at position 0 with pivot
// 0.5, set to -30, becomes size 80 at position 10.
void BVRectTransform::setOffsetMin(BVVector2 v)
{
    BVVector2 cur = offsetMin();
    BVVector2 d{v.x - cur.x, v.y - cur.y};
    assign(m_sizeDelta, BVVector2{m_sizeDelta.x - d.x, m_sizeDelta.y - d.y});
    assign(m_anchoredPosition, BVVector2{m_anchoredPosition.x + d.x * (1.0f - m_pivot.x),
                                         m_anchoredPosition.y + d.y * (1.0f - m_pivot.y)});
}

void BVRectTransform::setOffsetMax(BVVector2 v)
{
    BVVector2 cur = offsetMax();
    BVVector2 d{v.x - cur.x, v.y - cur.y};
    assign(m_sizeDelta, BVVector2{m_sizeDelta.x + d.x, m_sizeDelta.y + d.y});
    assign(m_anchoredPosition, BVVector2{m_anchoredPosition.x + d.x * m_pivot.x, m_anchoredPosition.y + d.y * m_pivot.y});
}

BVRect BVRectTransform::rectIn(const BVRect& parent) const
{
    float minX = parent.x + parent.width * m_anchorMin.x;
    float minY = parent.y + parent.height * m_anchorMin.y;
    float maxX = parent.x + parent.width * m_anchorMax.x;
    float maxY = parent.y + parent.height * m_anchorMax.y;
    BVVector2 omin = offsetMin();
    BVVector2 omax = offsetMax();
    // The size is the anchor span plus sizeDelta: anchors 0 and 1 in a parent 200 wide with -30
    // give 170.
    return {minX + omin.x, minY + omin.y, (maxX + omax.x) - (minX + omin.x), (maxY + omax.y) - (minY + omin.y)};
}

} // namespace BV::Platform
