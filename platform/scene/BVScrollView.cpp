/*
 * Moves a content node inside a view rectangle by pointer drags, then by inertia or a pull back to
 * the bounds. Drag events move the content at once and add the distance to m_dragDelta;
 * sceneLateUpdate turns that sum into a velocity during the drag and spends it after release. Both
 * ask boundsOffset how far a planned move overshoots. Value changes are signalled from
 * sceneLateUpdate, not at the moment of the move.
 */
#include "platform/scene/BVScrollView.h"

#include "core/BVCommon.h"

#include <cmath>

namespace BV::Platform {

namespace {

// Damps an overshoot so that it stays below viewSize and keeps its sign. With a view of 100, an
// overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float rubber(float overStretch, float viewSize)
{
    return (1.0f - 1.0f / ((std::fabs(overStretch) * 0.55f / viewSize) + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

} // namespace

BVNodePtr BVScrollView::view() const
{
    return viewport ? viewport : node();
}

BVVector2 BVScrollView::boundsOffset(BVVector2 delta) const
{
    auto v = view();
    if (!v || !content)
        return {};
    BVRect vr = v->worldRect(), cr = content->worldRect();
    cr.x += delta.x;
    cr.y += delta.y;
    BVVector2 off{};
    auto axis = [](float vMin, float vSize, float cMin, float cSize) {
        float vMax = vMin + vSize, cMax = cMin + cSize;
        if (cSize <= vSize) // smaller than the view: pinned to the top / left edge
            return 0.0f;
        if (cMin > vMin)
            return vMin - cMin;
        if (cMax < vMax)
            return vMax - cMax;
        return 0.0f;
    };
    if (horizontal) {
        off.x = axis(vr.x, vr.width, cr.x, cr.width);
        // axis() gives 0 for content that fits, so the left edges are lined up here. The result
        // cancels delta as well, so a clamped drag cannot shift such content.
        if (cr.width <= vr.width)
            off.x = vr.x - cr.x;
    }
    if (vertical) {
        off.y = axis(vr.y, vr.height, cr.y, cr.height);
        if (cr.height <= vr.height)
            off.y = (vr.y + vr.height) - (cr.y + cr.height);
    }
    return off;
}

BVVector2 BVScrollView::normalizedPosition() const
{
    auto v = view();
    if (!v || !content)
        return {};
    BVRect vr = v->worldRect(), cr = content->worldRect();
    auto axis = [](float vMin, float vSize, float cMin, float cSize) {
        float range = cSize - vSize;
        // View from 0 to 100, content from -50 and 300 wide: 50 / 200 = 0.25. Content that fits
        // reads 0 and avoids the division by zero.
        return range <= 0.0f ? 0.0f : (vMin - cMin) / range;
    };
    return {axis(vr.x, vr.width, cr.x, cr.width), axis(vr.y, vr.height, cr.y, cr.height)};
}

void BVScrollView::setNormalized(int axis, float value)
{
    auto v = view();
    if (!v || !content)
        return;
    BVRect vr = v->worldRect(), cr = content->worldRect();
    float range = axis == 0 ? cr.width - vr.width : cr.height - vr.height;
    if (range <= 0.0f)
        return;
    // Inverse of normalizedPosition: value 0.25 with range 200 puts the content's low edge 50
    // below the view's. value is not clamped.
    float want = (axis == 0 ? vr.x : vr.y) - value * range;
    float d = want - (axis == 0 ? cr.x : cr.y);
    moveContent(axis == 0 ? BVVector2{d, 0.0f} : BVVector2{0.0f, d});
    // Otherwise leftover inertia would carry the content away from the position just set.
    m_velocity = {};
}

void BVScrollView::moveContent(BVVector2 d)
{
    if (!content || (d.x == 0.0f && d.y == 0.0f))
        return;
    auto& t = content->transform();
    t.setAnchoredPosition({t.anchoredPosition().x + d.x, t.anchoredPosition().y + d.y});
}

void BVScrollView::onBeginDrag(const BVPointerEvent& e)
{
    if (e.button != BVPointerEvent::Button::Left || !isActiveAndEnabled())
        return;
    m_dragging = true;
    m_velocity = {};
    onBeginDragSignal(e);
}

void BVScrollView::onDrag(const BVPointerEvent& e)
{
    if (!m_dragging)
        return;
    BVVector2 d{horizontal ? e.delta.x : 0.0f, vertical ? e.delta.y : 0.0f};
    if (movementType == Movement::Elastic) {
        // Past the bounds the content follows the finger less and less.
        BVVector2 off = boundsOffset(d);
        auto v = view();
        if (v && off.x != 0.0f)
            d.x += off.x - rubber(off.x, v->worldRect().width);
        if (v && off.y != 0.0f)
            d.y += off.y - rubber(off.y, v->worldRect().height);
    } else if (movementType == Movement::Clamped) {
        BVVector2 off = boundsOffset(d);
        d.x += off.x;
        d.y += off.y;
    }
    moveContent(d);
    m_dragDelta.x += d.x;
    m_dragDelta.y += d.y;
}

void BVScrollView::onEndDrag(const BVPointerEvent& e)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    onEndDragSignal(e);
}

void BVScrollView::sceneLateUpdate()
{
    if (!content)
        return;
    int64_t now = Common::BVCommon::now();
    // The first frame has no earlier time to compare with, so it gets 0 and moves nothing.
    float dt = m_lastFrame == 0 ? 0.0f : static_cast<float>(now - m_lastFrame) / 1000.0f;
    m_lastFrame = now;
    if (m_dragging) {
        if (dt > 0.0f && inertia) {
            BVVector2 nv{m_dragDelta.x / dt, m_dragDelta.y / dt};
            // Blends towards the newest speed to smooth uneven drag events: a 16 ms frame takes
            // 16% of the difference, and 100 ms or more takes it all.
            float k = std::fmin(1.0f, dt * 10.0f);
            m_velocity = {m_velocity.x + (nv.x - m_velocity.x) * k, m_velocity.y + (nv.y - m_velocity.y) * k};
        }
    } else if (dt > 0.0f) {
        BVVector2 off = boundsOffset({});
        BVVector2 step{};
        for (int axis = 0; axis < 2; ++axis) {
            float o = axis == 0 ? off.x : off.y;
            float& vel = axis == 0 ? m_velocity.x : m_velocity.y;
            float& s = axis == 0 ? step.x : step.y;
            if (movementType == Movement::Elastic && o != 0.0f) {
                // Back inside the bounds over about `elasticity` seconds.
                float k = std::fmin(1.0f, dt * 4.0f / std::fmax(elasticity, 0.0001f));
                // With elasticity 0.1, a 16 ms frame covers 64% of the remaining way. The last
                // half unit is taken in one step, since a fraction of the rest would never quite
                // arrive.
                s = std::fabs(o) < 0.5f ? o : o * k;
                vel = 0.0f;
            } else if (inertia) {
                // Raising the rate to the power dt makes the slowdown independent of the frame
                // rate.
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1.0f)
                    vel = 0.0f;
                s = vel * dt;
            } else {
                vel = 0.0f;
            }
        }
        if (movementType == Movement::Clamped) {
            BVVector2 o2 = boundsOffset(step);
            step.x += o2.x;
            step.y += o2.y;
        }
        // boundsOffset leaves a disabled axis at 0, but setVelocity can still have given it speed.
        if (!horizontal)
            step.x = 0.0f;
        if (!vertical)
            step.y = 0.0f;
        moveContent(step);
    }
    // Cleared each frame so that the same drag distance is not counted again in the next velocity.
    m_dragDelta = {};
    BVVector2 n = normalizedPosition();
    if (!(n == m_lastNormalized)) {
        m_lastNormalized = n;
        onValueChanged(n);
    }
}

} // namespace BV::Platform
