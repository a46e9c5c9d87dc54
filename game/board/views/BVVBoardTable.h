#pragma once
// What the two-player board tables (checkers, chess) share around their board view: the table
// template's spots for the board and the side panel, the seats on the panel's left and right,
// and the board and panel made at those spots. Main thread only.

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameTemplates.h"

#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game::Board {

class BVVBoard;

namespace BVVBoardTable {

// Adds "BoardGroup" (with its "Board") and "NPanel" to the table's layer and lays them out for
// every shape of the device: the board as large as the room between the seats allows.
void addSpots(const Platform::BVNodePtr& view, const Platform::BVNodePtr& layer);

// Upright, the seats' rows above and below a board `boardHigh` tall (or the felt's width when
// less), and `beside` free beside the other seat (the side panel): where full-size seats leave
// less, both seats stand smaller, no less than half their size (below that their texts no
// longer read). Returns the seats' scale (1 held sideways).
inline constexpr float leastSeatScale = 0.5f;
float fitSeatsAround(const Platform::BVNodePtr& layer, const BVVGameTemplates::Shape& shape, float boardHigh,
                     float gap, float beside);

// The left side is my seat (or the lower-left one); the other seat, at the top or on the right,
// is the right side.
bool isLeft(const std::string& align);
bool isRight(const std::string& align);
std::shared_ptr<BVVGamePlace> placeLeft(const BVVGame& view);
std::shared_ptr<BVVGamePlace> placeRight(const BVVGame& view);

// The board view made from the template and stretched over the table's "BoardGroup"; none
// (logged, nothing left behind) when the template holds no board view of type T.
std::shared_ptr<BVVBoard> makeBoard(BVVGame& view, const Platform::BVTemplatePtr& tmpl,
                                    bool (*isOwn)(const std::shared_ptr<BVVBoard>&));
template <class T>
std::shared_ptr<T> board(BVVGame& view, const Platform::BVTemplatePtr& tmpl)
{
    return std::dynamic_pointer_cast<T>(makeBoard(view, tmpl, [](const std::shared_ptr<BVVBoard>& b) {
        return static_cast<bool>(std::dynamic_pointer_cast<T>(b));
    }));
}
// The table window's settings grid, when the view holds one: the grid's holder goes under the
// board's parent, so that the grid shows over the board and outlives it. A holder that is the
// view itself or one of the board's own containers stays.
void gridUnderBoard(BVVGame& view, const BVVBoard& board);
// The "NPanel" spot of the table's layer, or none.
Platform::BVNodePtr panelSpot(const BVVGame& view);

// The seats' colours to the board (the left one) and the panel (both), with the seats' places
// told to their models so that their clocks light the right side. S is the game's seat model
// part (m_color, m_alignment).
template <class S, class Board, class Panel>
void setColors(const BVVGame& view, Board* board, Panel* panel)
{
    for (const auto& [pid, seat] : view.m_places)
        if (auto m = seat ? seat->model() : nullptr)
            if (auto* s = dynamic_cast<S*>(m.get()))
                s->m_alignment = seat->m_align == "UC" ? "UL" : seat->m_align == "DC" ? "DL" : seat->m_align;
    auto colorOf = [](const std::shared_ptr<BVVGamePlace>& seat) {
        auto m = seat ? seat->model() : nullptr;
        auto* s = dynamic_cast<S*>(m.get());
        return s ? s->m_color : 0;
    };
    const int32_t left = colorOf(placeLeft(view)), right = colorOf(placeRight(view));
    if (left && board)
        board->setColor(left);
    if (panel) {
        panel->setColorLeft(left);
        panel->setColorRight(right);
    }
}

} // namespace BVVBoardTable

} // namespace BV::Game::Board
