/*
 * Builds the board's cells and turns moves, captures and crownings into steps of its queue. Both
 * my own play and the relayed moves of others crown through queueCrown, mine from onStepEnd and
 * theirs from the controller's replay. A completed path leaves through my seat, which sends it to
 * the server.
 */
#include "games/checkers/BVMShashkiBoard.h"

#include "games/checkers/BVMShashki.h"
#include "games/checkers/BVMShashkiPlace.h"

namespace BV::Game::Shashki {

std::shared_ptr<BVMShashkiShashka> BVMShashkiShashka::shashka(int32_t type, int32_t color)
{
    return std::make_shared<BVMShashkiShashka>(type, color);
}

BVMShashkaKing::BVMShashkaKing(const Board::BVMShashkaPtr& piece, const Board::BVMBoardCellPtr& cell)
    : BVMBoardMove(piece, "BVMShashkaKing")
{
    m_cellFrom = cell;
}

void BVMShashkaKing::execute()
{
    begin();
    // The cell is looked up when the step runs, not when it is queued, so a piece that an earlier
    // step brings there is found.
    auto piece = m_shashka ? m_shashka : (m_cellFrom ? m_cellFrom->shashka() : nullptr);
    if (piece)
        piece->setKing(true);
    else
        logErr("execute: no piece to crown");
    m_end = true;
}

BVMShashkiBoard::BVMShashkiBoard(int32_t width, int32_t height)
    : BVMBoard(width * height, "BVMShashkiBoard"), m_width(width), m_height(height)
{
    m_cellHolds = 1;
}

bool BVMShashkiBoard::onCreate()
{
    for (int32_t n = 0; n < m_length; ++n)
        cellAdd(std::make_shared<BVMShashkiCell>(n));
    return true;
}

std::shared_ptr<BVMShashki> BVMShashkiBoard::shashki() const
{
    return std::dynamic_pointer_cast<BVMShashki>(m_model.lock());
}

void BVMShashkiBoard::onStepEnd(int32_t from, int32_t to)
{
    // Without a model the game kind is unknown and the crowning rule still applies.
    auto model = shashki();
    if (model && model->isUgolki())
        return;
    // The chosen piece: after the first jump of a path it has not reached `from` yet, the
    // queue still runs that jump.
    auto piece = m_shashka ? m_shashka : shashka(from);
    if (!piece || m_width <= 0)
        return;
    // Whole division gives the row: on a board 8 wide, cell 5 is in row 0, where white crowns, and
    // cell 58 in row 7, where black does.
    const int32_t row = to / m_width;
    if ((row == 0 && piece->color() == Board::BVShashkaWhite) ||
        (row == m_height - 1 && piece->color() == Board::BVShashkaBlack))
        queueCrown(piece);
}

void BVMShashkiBoard::onPathEnd(const std::string& path)
{
    logMsg("BOARD SET=" + path);
    auto model = shashki();
    auto* my = model ? model->seatMy() : nullptr;
    if (my)
        my->move(path);
    else
        logErr("onPathEnd: no seat of mine sends " + path);
}

void BVMShashkiBoard::queueMove(int32_t from, int32_t to, const Board::BVMShashkaPtr& piece)
{
    stepAdd(std::make_shared<Board::BVMBoardMove>(cell(from), cell(to), piece));
}

void BVMShashkiBoard::queueCapture(int32_t at)
{
    stepAdd(std::make_shared<Board::BVMShashkaDel>(cell(at)));
}

void BVMShashkiBoard::queueCrown(const Board::BVMShashkaPtr& piece, int32_t at)
{
    // A given piece wins over the cell. With no piece and at left at -1 the step has neither, and
    // execute() logs that there is nothing to crown.
    stepAdd(std::make_shared<BVMShashkaKing>(piece, piece || at < 0 ? nullptr : cell(at)));
}

} // namespace BV::Game::Shashki
