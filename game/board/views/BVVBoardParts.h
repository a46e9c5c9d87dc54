#pragma once
// Small scene steps the board views share.

#include "platform/scene/BVNode.h"

namespace BV::Game::Board {

// The centre of a node in scene coordinates.
Platform::BVVector2 worldCentreOf(const Platform::BVNodePtr& node);
// Moves the node (by its anchored position) so that its centre lands on a scene point; its
// parents' scales and rotations are undone.
void placeCentreAt(const Platform::BVNodePtr& node, Platform::BVVector2 world);
// Last among its siblings, drawn on top.
void toFront(const Platform::BVNodePtr& node);
// Whether node lies strictly below top.
bool isBelow(const Platform::BVNodePtr& node, const Platform::BVNodePtr& top);

} // namespace BV::Game::Board
