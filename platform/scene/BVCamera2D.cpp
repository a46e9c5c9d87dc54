/*
 * Derives one scale from the node's own rectangle and `viewHeight`, and uses it both to project
 * points and to place the world node, so projections agree with the picture. Moving the camera or
 * calling frame() only changes `position` and `viewHeight`; the world node follows at the next
 * apply(). The viewport is read from the node on each call, not cached.
 */
#include "platform/scene/BVCamera2D.h"

#include "platform/scene/BVNode.h"

#include <algorithm>

namespace BV::Platform {

BVRect BVCamera2D::viewport() const
{
    auto n = node();
    return n ? n->worldRect() : BVRect{};
}

float BVCamera2D::localHeight() const
{
    auto n = node();
    return n ? n->localRect().height : 0.0f;
}

float BVCamera2D::localWidth() const
{
    auto n = node();
    return n ? n->localRect().width : 0.0f;
}

float BVCamera2D::zoom() const
{
    auto n = node();
    const float h = localHeight();
    // With no node or no height the scale is 1, which keeps the division in screenToWorldPoint
    // finite.
    if (!n || h <= 0.0f)
        return 1.0f;
    // A local height of 600 showing 300 world units gives 2 local units per world unit; a node
    // drawn at scale 2 makes that 4 screen units.
    const float local = viewHeight > 0.0f ? h / viewHeight : 1.0f;
    return local * n->lossyScale().y;
}

BVVector2 BVCamera2D::worldToScreenPoint(BVVector2 p) const
{
    const BVRect v = viewport();
    const float k = zoom();
    // With a viewport at x 100 and 400 wide, zoom 2 and `position.x` 10, world x 15 lands at 100 +
    // 200 + 5 * 2 = 310.
    return {v.x + v.width / 2.0f + (p.x - position.x) * k, v.y + v.height / 2.0f + (p.y - position.y) * k};
}

BVVector2 BVCamera2D::screenToWorldPoint(BVVector2 s) const
{
    const BVRect v = viewport();
    const float k = zoom();
    return {position.x + (s.x - v.x - v.width / 2.0f) / k, position.y + (s.y - v.y - v.height / 2.0f) / k};
}

BVRect BVCamera2D::worldRectOf(const std::shared_ptr<BVNode>& n) const
{
    auto w = world.lock();
    if (!n || !w)
        return {};
    // Below the world every rectangle is in one frame while nothing between is scaled.
    const BVRect origin = w->localRect();
    // The world node is its own origin, so its rectangle comes out at 0, 0.
    const BVRect r = n == w ? origin : n->localRect();
    return {r.x - origin.x, r.y - origin.y, r.width, r.height};
}

BVVector2 BVCamera2D::worldPointOf(const std::shared_ptr<BVNode>& n) const
{
    const BVRect r = worldRectOf(n);
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

void BVCamera2D::frame(const BVRect& r, float margin)
{
    position = {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    const float w = localWidth(), h = localHeight();
    if (w <= 0.0f || h <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) {
        // An empty viewport or rectangle has no usable ratio, so the view falls back to the
        // viewport's own height; `position` has already moved.
        viewHeight = 0.0f;
        return;
    }
    // The larger of the two heights makes both sides fit. A 200 x 50 rectangle in a 400 x 300
    // viewport needs max(50, 200 * 300 / 400) = 150 units, or 180 with a margin of 1.2.
    viewHeight = std::max(r.height, r.width * h / w) * std::max(margin, 0.01f);
}

void BVCamera2D::apply()
{
    auto n = node();
    auto w = world.lock();
    if (!n || !w)
        return;
    if (auto c = clip.lock(); c && c != n && c->parent()) {
        // Wherever it hangs, the clip covers the viewport on the screen.
        const BVRect v = n->worldRect(), cp = c->parent()->worldRect();
        BVVector2 s = c->parent()->lossyScale();
        // A zero scale is replaced by 1 so that the divisions below stay finite.
        s = {s.x != 0.0f ? s.x : 1.0f, s.y != 0.0f ? s.y : 1.0f};
        auto& to = c->transform();
        to.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        to.setPivot({0.0f, 0.0f});
        to.setLocalScale({1.0f, 1.0f});
        to.setSizeDelta({v.width / s.x, v.height / s.y});
        to.setAnchoredPosition({(v.x - cp.x) / s.x, (v.y - cp.y) / s.y});
    }
    auto parent = w->parent();
    if (!parent)
        return;
    // Read after the clip is placed, since the clip may be this parent or lie above it.
    const BVRect v = n->worldRect(), p = parent->worldRect();
    BVVector2 sp = parent->lossyScale();
    sp = {sp.x != 0.0f ? sp.x : 1.0f, sp.y != 0.0f ? sp.y : 1.0f};
    // The parent's scale is applied again when the world is drawn, so it is divided out here: zoom
    // 4 under a parent of scale 2 needs a local scale of 2.
    const float z = zoom() / sp.y;
    auto& t = w->transform();
    t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    t.setPivot({0.0f, 0.0f});
    t.setRotation(0.0f);
    t.setLocalScale({z, z});
    // The world's origin goes where `position` lands on the viewport's centre.
    t.setAnchoredPosition({(v.x + v.width / 2.0f - p.x) / sp.x - z * position.x,
                           (v.y + v.height / 2.0f - p.y) / sp.y - z * position.y});
}

} // namespace BV::Platform
