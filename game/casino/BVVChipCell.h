#pragma once
// What roulette and blackjack draw alike: a cell of the chip selector, a panel's text.

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game::Casino {

struct BVChipCell {
    Platform::BVNodePtr node;              // the press area: the whole square
    Platform::BVNodePtr mark;              // the selection mark, hidden
    std::shared_ptr<Platform::BVLabel> label; // the caption over the chip
};

// The cell `name` under `parent` for chip `chip` (1 to 5), or for the mode that takes chips
// back (0): a press area over the whole square, whatever the chip's round face leaves, the gold
// mark around it, the chip's face (the removal mode's plain one) and the caption over the face.
BVChipCell chipCell(const Platform::BVNodePtr& parent, const std::string& name, int32_t chip);

// A label filling `parent`'s new part `name`, shrinking to fit and taking no press.
std::shared_ptr<Platform::BVLabel> panelText(const Platform::BVNodePtr& parent, const std::string& name, float size,
                                             Platform::BVLabel::Alignment align);

} // namespace BV::Game::Casino
