/*
 * Carries out the steps of a board's queue. A step marks itself begun, checks its cells and piece,
 * changes the board model and then ends. An animated move leaves its ending to a callback from the
 * piece's view, which reaches moveEnd; a capture, or a move with no view to animate, ends inside
 * execute. A step that cannot run sets m_end as well, so that code waiting on that flag can go on.
 */
#include "game/board/BVMBoardMove.h"

#include "game/board/BVMBoard.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"
#include "game/board/IBVVBoard.h"

#include "core/BVCommon.h"

#include <algorithm>
#include <string>

namespace BV::Game::Board {

namespace {

std::string cellName(const BVMBoardCellPtr& c) { return c ? std::to_string(c->id()) : std::string("none"); }

} // namespace

BVMBoardMove::BVMBoardMove(const char* className)
    : BVMGameObject(className)
{
}

BVMBoardMove::BVMBoardMove(const BVMShashkaPtr& piece, const char* className)
    : BVMGameObject(className)
    , m_shashka(piece)
{
}

BVMBoardMove::BVMBoardMove(
    const BVMBoardCellPtr& from, const BVMBoardCellPtr& to, const BVMShashkaPtr& piece, const char* className)
    : BVMGameObject(className)
    , m_cellFrom(from)
    , m_cellTo(to)
    , m_shashka(piece)
{
}

void BVMBoardMove::begin()
{
    m_begin = true;
    m_beginTime = BV::Common::BVCommon::now();
}

void BVMBoardMove::skip(const std::string& why)
{
    logErr(className() + " " + cellName(m_cellFrom) + " -> " + cellName(m_cellTo) + " skipped: " + why);
    m_end = true;
}

void BVMBoardMove::execute()
{
    // Comes before the checks, so a refused step too has m_begin set and a start time.
    begin();
    // The local copies keep both cells alive through the calls below, even if the step's own
    // pointers are reset meanwhile.
    auto from = m_cellFrom;
    auto to = m_cellTo;
    if (!from || !to)
        return skip("a cell is not on the board");
    auto board = from->board();
    if (!board || to->board() != board)
        return skip("the cells are not on one board");
    auto piece = m_shashka ? m_shashka : from->shashka();
    if (!piece)
        return skip("no piece on the source cell");
    if (!from->isShashka(piece))
        return skip("the piece does not stand on the source cell");

    // The cells' piece views first: views that wait for the frame are made now, so that the
    // piece has its view to move.
    auto fromView = from->view();
    auto toView = to->view();
    for (const auto& v : {fromView, toView})
        if (v)
            v->shashkas();
    auto pieceView = piece->view();
    if (pieceView)
        pieceView->onStepBegin();
    // The views change cells before the model does, so that the cells' refresh finds both agreeing.
    if (pieceView && fromView && toView) {
        // The list is edited as a copy and handed back whole. The piece's view goes to the end of
        // the destination's list, which is the top of the cell.
        auto views = fromView->shashkas();
        views.erase(std::remove(views.begin(), views.end(), pieceView), views.end());
        fromView->setShashkas(std::move(views));
        auto dest = toView->shashkas();
        dest.push_back(pieceView);
        toView->setShashkas(std::move(dest));
    }
    if (m_shashka)
        board->moveShashka(m_shashka, from->id(), to->id());
    else
        board->moveShashka(from->id(), to->id());

    // A piece that landed without its view (its cell had to make it again) gets it now.
    if (toView)
        toView->shashkas();
    // Piece and view are looked up afresh, because the cell's refresh may have made a new view in
    // place of the one fetched before the move.
    auto moved = to->shashka();
    auto movedView = moved ? moved->view() : nullptr;
    if (movedView)
        movedView->onStepGo();
    if (!movedView || !toView) {
        // Nothing to animate (a board without views): the step is over at once.
        moveEnd();
        return;
    }
    auto target = toView->shashkaRect();
    std::weak_ptr<BVMBoardMove> weak = std::static_pointer_cast<BVMBoardMove>(self());
    movedView->performMove(
        [weak]() {
            if (auto step = weak.lock())
                step->moveEnd();
        },
        toView, target.x, target.y, moveDuration, 0.0f);
}

void BVMBoardMove::moveEnd()
{
    if (m_end)
        return;
    // Set before the view is told, so that a call coming back from onStepEnd returns at once.
    m_end = true;
    // The destination's top piece stands for the moved one, so a step that was given only cells
    // finds its view too.
    if (auto to = m_cellTo)
        if (auto top = to->shashka())
            if (auto v = top->view())
                v->onStepEnd();
}

BVMShashkaDel::BVMShashkaDel(const BVMBoardCellPtr& cell, const char* className)
    : BVMBoardMove(className)
    , m_cell(cell)
{
}

void BVMShashkaDel::execute()
{
    begin();
    if (!m_cell) {
        logErr(className() + " skipped: the cell is not on the board");
        m_end = true;
        return;
    }
    auto board = m_cell->board();
    if (!m_cell->shashka() || !board) {
        logErr(className() + " " + std::to_string(m_cell->id()) + " skipped: no piece to take");
        m_end = true;
        return;
    }
    board->delShashka(m_cell->id());
    m_end = true;
}

} // namespace BV::Game::Board
