#include "games/backgammon/BVMNardiBoard.h"

#include "games/backgammon/BVMNardi.h"
#include "games/backgammon/BVNardiWire.h"

#include "game/board/BVMBoardMove.h"

#include <algorithm>

namespace BV::Game::Nardi {

BVMNardiBoard::BVMNardiBoard(int32_t cells)
    : BVMBoard(cells, "BVMNardiBoard")
{
    // A point, a tray or a bar holds one side's fifteen at most.
    m_cellHolds = kCheckers;
}

std::shared_ptr<BVMNardi> BVMNardiBoard::nardi() const
{
    return std::dynamic_pointer_cast<BVMNardi>(m_model.lock());
}

bool BVMNardiBoard::onCreate()
{
    for (int32_t i = 0; i < m_length; ++i)
        cellAdd(std::make_shared<BVMNardiCell>(i));
    // A completed step's move goes ahead of its hit.
    m_delBeforeMove = false;
    return true;
}

void BVMNardiBoard::queueMove(int32_t from, int32_t to, const Board::BVMShashkaPtr& piece)
{
    auto f = cell(from);
    auto t = cell(to);
    if (!f || !t)
        logErr("queueMove: " + std::to_string(from) + " -> " + std::to_string(to) + " leaves the board");
    stepAdd(std::make_shared<Board::BVMBoardMove>(f, t, piece));
}

void BVMNardiBoard::onStepEnd(int32_t from, int32_t to)
{
    auto model = nardi();
    auto* my = model ? model->seatMy() : nullptr;
    if (my)
        my->turnMoveFrom(from, to);
    else
        logErr("onStepEnd: a step " + std::to_string(from) + " -> " + std::to_string(to) + " without a seat of mine");
}

void BVMNardiBoard::onShashkaDel(const std::string&)
{
    auto model = nardi();
    // The long game counts nothing for my own step: the dice that rolled for it hold the
    // queues, and the end of its move must not take their count.
    if (!model || model->isLong())
        return;
    if (m_path.size() == 2) {
        const int32_t b = m_path[1];
        const bool hits = std::any_of(m_dels.begin(), m_dels.end(), [&](const auto& d) { return d.second == b; });
        if (hits)
            model->queueHit(b);
    }
    model->holdForMoves();
}

void BVMNardiBoard::doOnTheEndOfMoves(const BV::Common::BVEventPtr&)
{
    if (auto model = nardi())
        model->movesEnded();
}

} // namespace BV::Game::Nardi
