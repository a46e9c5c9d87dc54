/*
 * Turns scene points into the node's own space for hit tests, passes touches to the owning table
 * and recognises taps. hitTest takes reference units and scales them by uiScale, while hitTestAux
 * takes scene units as they are. touchesBegan stores the time and place that touchesEnded measures
 * against, and the owner hears of each before the object acts on it.
 */
#include "game/views/BVVActiveObject.h"

#include "game/views/BVVGame.h"

#include "platform/scene/BVCanvas.h"

#include "core/BVCommon.h"

#include <cmath>

namespace BV::Game {

using Platform::BVVector2;

namespace {

// The inverse of an affine map; none for a degenerate one (a node scaled to nothing).
bool invert(const Platform::BVAffine& m, Platform::BVAffine& out)
{
    float det = m.a * m.d - m.b * m.c;
    if (det == 0.0f)
        return false;
    out.a = m.d / det;
    out.b = -m.b / det;
    out.c = -m.c / det;
    out.d = m.a / det;
    // The translation needs the already inverted linear part. With a scale of 2 and tx 10, out.a
    // is 0.5 and out.tx is -5, so 10 maps back to 0.
    out.tx = -(out.a * m.tx + out.c * m.ty);
    out.ty = -(out.b * m.tx + out.d * m.ty);
    return true;
}

} // namespace

float BVVActiveObject::uiScale() const
{
    // The search starts at this node and the nearest canvas decides. A factor of zero or less
    // becomes 1, because callers also divide by the result.
    for (auto n = node(); n; n = n->parent())
        if (auto c = n->component<Platform::BVCanvas>())
            return c->scaleFactor() > 0.0f ? c->scaleFactor() : 1.0f;
    return 1.0f;
}

std::optional<BVVector2> BVVActiveObject::localPoint(BVVector2 scenePoint) const
{
    auto n = node();
    Platform::BVAffine inv;
    if (!n || !invert(n->worldMatrix(), inv))
        return std::nullopt;
    return inv.apply(scenePoint);
}

bool BVVActiveObject::hitLocal(BVVector2 scenePoint) const
{
    const auto local = localPoint(scenePoint);
    if (!local)
        return false;
    const BVVector2 p = *local;
    auto r = node()->localRect();
    // The edges count as inside.
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

bool BVVActiveObject::hitTest(BVVPoint3 point)
{
    if (!m_active || !node())
        return false;
    float s = uiScale();
    return hitLocal({point.x * s, point.y * s});
}

bool BVVActiveObject::hitTestAux(BVVPoint3 point)
{
    if (!m_active || !node())
        return false;
    return hitLocal({point.x, point.y});
}

void BVVActiveObject::touchesBegan(BVVector2 point)
{
    if (!m_active)
        return;
    m_index = 0;
    if (m_owner)
        m_owner->touchesBegan(this, point);
    bringToFront();
    m_now = Common::BVCommon::now();
    m_lastTouch = point;
}

void BVVActiveObject::touchesMoved(BVVector2 point)
{
    if (m_active && m_owner)
        m_owner->touchesMoved(this, point);
}

void BVVActiveObject::touchesCancelled(BVVector2 point)
{
    if (m_active && m_owner)
        m_owner->touchesCancelled(this, point);
}

void BVVActiveObject::touchesEnded(BVVector2 point)
{
    if (!m_active)
        return;
    if (m_owner)
        m_owner->touchesEnded(this, point);
    // Exactly 999 ms is still a tap, but a move of exactly 50 units is not.
    if (Common::BVCommon::now() - m_now <= tapMaxMs && std::fabs(point.x - m_lastTouch.x) < tapMaxMove &&
        std::fabs(point.y - m_lastTouch.y) < tapMaxMove) {
        // Reset first: an end without a new begin is never a second tap.
        m_now = 0;
        m_lastTouch = {0.0f, 0.0f};
        onTouch();
    }
}

} // namespace BV::Game
