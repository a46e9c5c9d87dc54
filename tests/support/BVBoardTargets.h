#pragma once
// What the board games' geometry tests check of a laid-out board: every cell view a target a
// finger presses on the device.

#include "tests/support/BVGeometryCheck.h"

#include "game/board/views/BVVBoard.h"
#include "game/board/views/BVVBoardCell.h"
#include "platform/scene/BVNode.h"

#include <string>

namespace BV::Test {

// The cells smaller than BVGeometryCheck::minTargetPx at `scale`, one line each (their holder's
// name and width in pixels); empty when every cell is large enough.
inline std::string cellsTooSmall(const Game::Board::BVVBoard& board, float scale)
{
    std::string small;
    if (!board.m_cells)
        return "no cells";
    const float least = BVGeometryCheck::minTargetPx / scale;
    for (const auto& c : *board.m_cells) {
        auto n = c ? c->node() : nullptr;
        if (!n)
            continue;
        const auto r = n->worldRect();
        if (r.width < least - 0.5f || r.height < least - 0.5f)
            small += (n->parent() ? n->parent()->name() : n->name()) + " " + std::to_string(r.width * scale) + " px\n";
    }
    return small;
}

} // namespace BV::Test
