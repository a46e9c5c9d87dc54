#pragma once
// What the game view's templates and its table layouts share: the seats' sizes from the style
// table, and the layouts and felt the table view is built with. Main thread only.

#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

#include <string>

namespace BV::Game::GameTemplateParts {

namespace Style = Views::Style;
using Platform::BVNodePtr;

// A seat: the badge (avatar and nick) over its clock.
constexpr float kSeatWidth = 200.0f;
constexpr float kSeatHeight = 150.0f;
constexpr float kAvatar = 56.0f;
constexpr float kClockHeight = 24.0f;
// My seat adds a line of five action buttons.
constexpr float kMyWidth = 5.0f * Style::buttonHeight + 4.0f * Style::gap + 2.0f * Style::padding;
constexpr float kMyHeight = kSeatHeight + Style::buttonHeight + Style::gap;

inline BVNodePtr child(const BVNodePtr& parent, const std::string& name) { return parent->addChild(name); }

// The markers of a table of `seats` for a player (my seat at the bottom) or a watcher.
BVNodePtr layoutTemplate(int32_t seats, bool player);

// Where the felt and the card layer stand in the tall shape or the wide one.
void shapeFelt(const BVNodePtr& table, const BVNodePtr& layer, bool wide);

} // namespace BV::Game::GameTemplateParts
