#pragma once
// BVVKit: the few steps every template uses to place a node in its parent and to dress it with
// the style table's look: geometry (fill, bands, fixed places, stacks, grids) and styled
// components (backdrops, kit images, labels, buttons). Templates say what goes where through
// these and take no colour or size from anywhere but BVVStyle. Main thread only.

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVStyle.h"

#include <memory>
#include <string>

namespace BV::Views::Kit {

using Platform::BVNodePtr;
using Platform::BVVector2;

// A new child of `parent` named `name`, for the steps below to place and dress.
BVNodePtr part(const BVNodePtr& parent, const std::string& name);

// ---- Geometry, in UI units (y up, as the scene's)
// Stretches over the parent, inset from its left, bottom, right and top edges.
void fill(const BVNodePtr& n, float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
// A band across the parent's width at its top (bottom), `height` high, `offset` in from that edge,
// `side` in from the left and right.
void topBand(const BVNodePtr& n, float height, float offset = 0.0f, float side = 0.0f);
void bottomBand(const BVNodePtr& n, float height, float offset = 0.0f, float side = 0.0f);
// A fixed size at a point of the parent given as fractions (0,0 lower left; the node's pivot is
// the same point of itself), moved by `offset`.
void place(const BVNodePtr& n, BVVector2 anchor, BVVector2 size, BVVector2 offset = {});
// The size a node asks of the group it stands in (below 0: its own size on that axis).
void prefer(const BVNodePtr& n, float width, float height);
// Stacks: the group on `n` places its active children from the top (left).
std::shared_ptr<Platform::BVLayoutGroup> column(const BVNodePtr& n, float spacing = Style::gap, float padding = 0.0f,
                                                bool fitContent = true);
std::shared_ptr<Platform::BVLayoutGroup> row(const BVNodePtr& n, float spacing = Style::gap, float padding = 0.0f,
                                             bool fitContent = true);
// Cells of one size flowing left to right, then down, `columns` a row (0: as many as fit).
std::shared_ptr<Platform::BVGridLayoutGroup> grid(const BVNodePtr& n, BVVector2 cell, float spacing = Style::gap,
                                                  int32_t columns = 0);

// ---- Look
// The kit's sprite of that name (resources/kit/NAME.svg), with its size and nine-slice border.
Platform::BVSpritePtr sprite(const std::string& name);
// A plain fill in a style colour (the kit's "plain" sprite, tinted).
std::shared_ptr<Platform::BVImageGraphic> backdrop(const BVNodePtr& n, Platform::BVColor colour);
// A kit sprite, nine-sliced when it has a border, tinted by `tint`.
std::shared_ptr<Platform::BVImageGraphic> image(const BVNodePtr& n, const std::string& spriteName,
                                                Platform::BVColor tint = {1.0f, 1.0f, 1.0f, 1.0f});
// Text in a style size and colour. Labels shrink to fit by default (down to Style::textMin).
std::shared_ptr<Platform::BVLabel> label(const BVNodePtr& n, float size = Style::textBody,
                                         Platform::BVColor colour = Style::text,
                                         Platform::BVLabel::Alignment align = Platform::BVLabel::Alignment::MiddleCenter,
                                         Platform::BVLabel::Overflow overflow = Platform::BVLabel::Overflow::Shrink);

enum class ButtonKind : int32_t { Primary = 0, Secondary, Danger, Flat };
// A button dressed as `kind` (its image and the pressed and disabled sprites); its text, if
// any, goes in a label child the template adds with label().
std::shared_ptr<Platform::BVButton> button(const BVNodePtr& n, ButtonKind kind = ButtonKind::Primary);

} // namespace BV::Views::Kit
