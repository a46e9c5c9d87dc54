/*
 * Lays out an 8-by-8 grid of named holders, has the cell views built into them once, and turns the
 * board for the black side. cellName ties the two halves together: dressSquareBoard names the
 * holders with it and buildCells looks them up by it.
 */
#include "game/board/views/BVVSquareBoard.h"

#include "game/board/BVMBoard.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/views/BVVBoardCell.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVSelf.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Board {

namespace Kit = Views::Kit;

std::string BVVSquareBoard::cellName(int32_t number)
{
    return std::to_string(number / side) + "-" + std::to_string(number % side);
}

void dressSquareBoard(const Platform::BVNodePtr& root, float size, const char* board, const char* light,
                      const char* dark)
{
    constexpr int32_t side = BVVSquareBoard::side;
    root->transform().setSizeDelta({size, size});
    Kit::image(root, board)->setRaycastTarget(false);
    auto desk = root->addChild("Desk");
    Kit::fill(desk, 8.0f, 8.0f, 8.0f, 8.0f);
    for (int32_t n = 0; n < side * side; ++n) {
        // Number 10 is row 1, column 2: named "1-2", it spans 0.25 to 0.375 across and 0.75 to
        // 0.875 up, and is dark because 1 + 2 is odd.
        const int32_t row = n / side, column = n % side;
        auto c = desk->addChild(BVVSquareBoard::cellName(n));
        const float x0 = static_cast<float>(column) / side, y1 = 1.0f - static_cast<float>(row) / side;
        c->transform().setAnchors({x0, y1 - 1.0f / side}, {x0 + 1.0f / side, y1});
        c->transform().setSizeDelta({0.0f, 0.0f});
        Kit::image(c, (row + column) % 2 ? dark : light)->setRaycastTarget(false);
    }
}

void BVVSquareBoard::onStart()
{
    BVVBoard::onStart();
    onRotateEnd = [](Views::BVVObject* o) {
        if (auto* b = dynamic_cast<BVVSquareBoard*>(o))
            b->doOnRotateEnd();
    };
    // New cells have not taken the board's turn yet, so it is given to them once here.
    if (buildCells())
        doOnRotateEnd();
}

bool BVVSquareBoard::buildCells()
{
    if (m_built || !model() || !m_cells || !node())
        return false;
    // Set before the result is known: a build that stops partway is not tried again.
    m_built = true;
    return buildCellViews(m_cellTemplate, [](int32_t number) { return "Desk/" + cellName(number); },
                          [this](const std::shared_ptr<BVVBoardCell>& cell) { return isOwnCell(cell); });
}

void BVVSquareBoard::doOnRotateEnd()
{
    auto n = node();
    if (!n || !m_cells)
        return;
    // The same angle, not its opposite, works because the board rests at 0 or 180: 180 within 180
    // makes a full turn.
    const float turn = n->transform().rotation();
    for (const auto& c : *m_cells)
        if (c && c->node())
            c->node()->transform().setRotation(turn);
}

void BVVSquareBoard::onFrame()
{
    if (auto m = model())
        turnFor(m->isBlack(), turnSlowly());
}

void BVVSquareBoard::onDestroy()
{
    eventUnsignAll();
}

} // namespace BV::Game::Board
