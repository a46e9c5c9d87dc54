#pragma once
// Helpers the piece views share: parts of a view template found by name, placing a node under
// another with or without keeping its place on screen, and the bus delay of a step.

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <cstdint>
#include <string>

namespace BV::Game::Cards {

// The first node named `name` (any letter case) under `root`, inactive ones included.
Platform::BVNodePtr partOf(const Platform::BVNodePtr& root, const std::string& name);
void showPart(const Platform::BVNodePtr& root, const std::string& name, bool show);
bool partShown(const Platform::BVNodePtr& root, const std::string& name);
std::shared_ptr<Platform::BVImageGraphic> partImage(const Platform::BVNodePtr& root, const std::string& name);

// Moves `node` under `parent`; with `keepWorld` its centre and size stay where they were on
// screen (the parents' rotations are not undone: piece views sit under unrotated parents).
void reparent(const Platform::BVNodePtr& node, const Platform::BVNodePtr& parent, bool keepWorld);
// The centre of a node in scene coordinates, and the local position that puts `node` there.
Platform::BVVector2 worldCentre(const Platform::BVNodePtr& node);
Platform::BVVector2 localFor(const Platform::BVNodePtr& node, Platform::BVVector2 world);
// The node's own size (its rectangle, before its scale).
Platform::BVVector2 sizeOf(const Platform::BVNodePtr& node);
// The node's size on screen, its own and its parents' scales applied.
Platform::BVVector2 worldSize(const Platform::BVNodePtr& node);

// Seconds to whole bus milliseconds, truncated toward zero. NaN, zero or less and infinity
// come due at the next update: converting an infinite float to an integer is undefined.
int64_t delayMs(float seconds);

} // namespace BV::Game::Cards
