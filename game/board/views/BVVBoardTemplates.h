#pragma once
// The board toolkit's own view template: the die, drawn with the kit's die pictures
// (board_die_1 to board_die_6 for the faces, board_die_roll_1 to board_die_roll_4 for the roll).

#include "platform/scene/BVTemplate.h"

#include <cstdint>

namespace BV::Game::Board::BVVBoardTemplates {

inline constexpr const char* dice = "BVVBoardDice";
// The die's side when nothing stretches it.
inline constexpr float diceSize = 60.0f;
inline constexpr int32_t diceRollFrames = 4;

// The die template (registered in the client's template library under `dice` on first use).
Platform::BVTemplatePtr diceTemplate();

} // namespace BV::Game::Board::BVVBoardTemplates
