/*
 * Looks up named nodes in a view's tree and does the layout arithmetic for moving nodes between
 * parents. Reparenting measures a node's world centre and size, switches the parent, then solves
 * for the local scale and anchored position that restore both. The measuring helpers dereference
 * their node unchecked, so callers must pass a real one.
 */
#include "game/cards/views/BVVPieceParts.h"

#include "ui/view/BVVObject.h"

#include <cmath>
#include <limits>

namespace BV::Game::Cards {

using Platform::BVNodePtr;
using Platform::BVVector2;

BVNodePtr partOf(const BVNodePtr& root, const std::string& name)
{
    if (!root)
        return nullptr;
    const std::string want = Views::BVVObject::lower(name);
    BVNodePtr found;
    root->visit(true, [&](const Platform::BVNode& n) {
        // Both names are lowered, so letter case never matters; returning false ends the walk at
        // the first match.
        if (Views::BVVObject::lower(n.name()) == want) {
            found = std::const_pointer_cast<Platform::BVNode>(n.shared_from_this());
            return false;
        }
        return true;
    });
    return found;
}

void showPart(const BVNodePtr& root, const std::string& name, bool show)
{
    if (auto p = partOf(root, name))
        p->setActive(show);
}

bool partShown(const BVNodePtr& root, const std::string& name)
{
    auto p = partOf(root, name);
    return p && p->activeSelf();
}

std::shared_ptr<Platform::BVImageGraphic> partImage(const BVNodePtr& root, const std::string& name)
{
    auto p = partOf(root, name);
    return p ? p->component<Platform::BVImageGraphic>() : nullptr;
}

BVVector2 worldCentre(const BVNodePtr& node)
{
    const auto r = node->worldRect();
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

BVVector2 sizeOf(const BVNodePtr& node)
{
    const auto r = node->localRect();
    return {r.width, r.height};
}

BVVector2 worldSize(const BVNodePtr& node)
{
    const auto s = node->lossyScale();
    const auto d = sizeOf(node);
    return {d.x * s.x, d.y * s.y};
}

// Shifts the current anchored position by the world offset divided by the parent's scale: a centre
// at x 100 wanted at 160 under scale 2 adds 30. An axis with zero scale keeps its coordinate.
BVVector2 localFor(const BVNodePtr& node, BVVector2 world)
{
    const BVVector2 now = worldCentre(node);
    auto parent = node->parent();
    const BVVector2 scale = parent ? parent->lossyScale() : BVVector2{1.0f, 1.0f};
    auto p = node->transform().anchoredPosition();
    if (scale.x != 0.0f)
        p.x += (world.x - now.x) / scale.x;
    if (scale.y != 0.0f)
        p.y += (world.y - now.y) / scale.y;
    return p;
}

void reparent(const BVNodePtr& node, const BVNodePtr& parent, bool keepWorld)
{
    if (!node || !parent)
        return;
    if (!keepWorld) {
        node->setParent(parent);
        return;
    }
    // Measured before the switch, since the new parent's scale changes both.
    const BVVector2 centre = worldCentre(node);
    const BVVector2 size = worldSize(node);
    node->setParent(parent);
    const BVVector2 ps = parent->lossyScale();
    const auto d = sizeOf(node);
    if (ps.x != 0.0f && ps.y != 0.0f && d.x != 0.0f && d.y != 0.0f)
        node->transform().setLocalScale({size.x / ps.x / d.x, size.y / ps.y / d.y});
    // Comes after scaling, which can itself shift the centre.
    node->transform().setAnchoredPosition(localFor(node, centre));
}

int64_t delayMs(float seconds)
{
    const float ms = seconds * 1000.0f;
    // The negated test also catches NaN.
    if (!(ms > 0.0f) || !std::isfinite(ms))
        return 0;
    // The limit rounds up to 2^63 as a float, which int64_t cannot hold, hence >=.
    if (ms >= static_cast<float>(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(ms);
}

} // namespace BV::Game::Cards
