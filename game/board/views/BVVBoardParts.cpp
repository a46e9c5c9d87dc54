/*
 * Places, orders and tests nodes in the scene tree, converting between scene coordinates and a
 * parent's local ones where a node is moved.
 */
#include "game/board/views/BVVBoardParts.h"

namespace BV::Game::Board {

using Platform::BVVector2;

BVVector2 worldCentreOf(const Platform::BVNodePtr& node)
{
    const auto r = node->worldRect();
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

void placeCentreAt(const Platform::BVNodePtr& node, BVVector2 world)
{
    if (!node)
        return;
    const BVVector2 now = worldCentreOf(node);
    BVVector2 d {world.x - now.x, world.y - now.y};
    if (auto parent = node->parent()) {
        // The parent's linear map takes local offsets to scene offsets: invert it.
        const auto m = parent->worldMatrix();
        const float det = m.a * m.d - m.b * m.c;
        // A parent scaled to zero has no inverse map, so the node stays where it is.
        if (det == 0.0f)
            return;
        // Under a parent scaled by 2, det is 4 and a scene offset of 10 becomes 2 * 10 / 4 = 5
        // locally.
        d = {(m.d * d.x - m.c * d.y) / det, (-m.b * d.x + m.a * d.y) / det};
    }
    auto p = node->transform().anchoredPosition();
    node->transform().setAnchoredPosition({p.x + d.x, p.y + d.y});
}

void toFront(const Platform::BVNodePtr& node)
{
    if (auto p = node ? node->parent() : nullptr)
        node->setSiblingIndex(p->childCount() - 1);
}

bool isBelow(const Platform::BVNodePtr& node, const Platform::BVNodePtr& top)
{
    if (!node || !top)
        return false;
    for (auto p = node->parent(); p; p = p->parent())
        if (p == top)
            return true;
    return false;
}

} // namespace BV::Game::Board
