/*
 * Supplies what chess adds to the board toolkit: pieces that carry their type as their id, a
 * promotion step, and the link between the board and my seat. A move the user finishes arrives in
 * onStepEndWithId(), which sends it through my seat or has the seat open the promotion prompt.
 * Reported moves arrive through the queue functions, which only append steps; these are given
 * cells rather than pieces, so the order of the calls decides the outcome.
 */
#include "games/chess/BVMShahmatiBoard.h"

#include "games/chess/BVMShahmati.h"
#include "games/chess/BVMShahmatiPlace.h"
#include "games/chess/BVShahmatiWire.h"

namespace BV::Game::Shahmati {

const std::vector<std::string>& BVMShahmatiBoard::figureNames()
{
    // The index is the type less one: the queen, type 5, is at index 4.
    static const std::vector<std::string> names{"pawn", "knight", "bishop", "rook", "queen", "king"};
    return names;
}

BVMShahmatiShahmata::BVMShahmatiShahmata(int32_t type, int32_t color)
    : BVMShashka(type, color, "BVMShahmatiShahmata")
{
    // type() reads the id, so the id must hold the type from construction on.
    setId(type);
}

std::shared_ptr<BVMShahmatiShahmata> BVMShahmatiShahmata::shahmata(int32_t type, int32_t color)
{
    return std::make_shared<BVMShahmatiShahmata>(type, color);
}

BVMShahmataChange::BVMShahmataChange(int32_t newFigureType, const Board::BVMBoardCellPtr& cell)
    : BVMBoardMove("BVMShahmataChange")
    , m_newFigureType(newFigureType)
    , m_cell(cell)
{
}

void BVMShahmataChange::execute()
{
    begin();
    auto piece = std::dynamic_pointer_cast<BVMShahmatiShahmata>(m_shashka ? m_shashka : (m_cell ? m_cell->shashka() : nullptr));
    if (!piece)
        logErr("execute: no chess piece on cell " + (m_cell ? std::to_string(m_cell->id()) : std::string("none")) +
               " becomes " + std::to_string(m_newFigureType));
    else if (!isPieceCode(m_newFigureType))
        logErr("execute: " + std::to_string(m_newFigureType) + " is no piece code; the piece stays");
    else {
        // The code splits into its decimal digits: 25 gives 25 % 10 = 5, a queen, and 25 / 10 = 2,
        // black. The pawn object itself is altered, so it stays on its cell.
        piece->setId(m_newFigureType % 10);
        piece->setColor(m_newFigureType / 10);
        // The colour setter refreshes the view only on a change: the new figure shows at once.
        piece->update();
    }
    // Set on the two refusing branches as well, so a promotion that cannot be carried out still
    // counts as ended.
    m_end = true;
}

BVMShahmatiBoard::BVMShahmatiBoard()
    : BVMBoard(64, "BVMShahmatiBoard")
{
    m_cellHolds = 1;
}

bool BVMShahmatiBoard::onCreate()
{
    for (int32_t n = 0; n < m_length; ++n) {
        auto cell = std::make_shared<BVMShahmatiCell>(n);
        cellAdd(cell);
    }
    return true;
}

std::shared_ptr<BVMShahmati> BVMShahmatiBoard::shahmati() const
{
    return std::dynamic_pointer_cast<BVMShahmati>(m_model.lock());
}

bool BVMShahmatiBoard::isPromotion(int32_t type, int32_t color, int32_t to)
{
    if (type != BVShahmataPawn)
        return false;
    // The colour decides which end counts: a white pawn reaching cell 3 promotes and so does a
    // black one reaching 60, but a white pawn on 60 does not.
    return (color == Board::BVShashkaWhite && to >= 0 && to <= 7) || (color == Board::BVShashkaBlack && to > 55);
}

void BVMShahmatiBoard::onStepEndWithId(int32_t from, int32_t to, int32_t pathId)
{
    auto model = shahmati();
    // Without a seat of mine, as for a watcher, there is nobody to send the move, so it is logged
    // and dropped.
    auto* my = model ? model->seatMy() : nullptr;
    if (!my) {
        logErr("onStepEndWithId: no seat of mine sends " + std::to_string(from) + "-" + std::to_string(to));
        return;
    }
    auto piece = std::dynamic_pointer_cast<BVMShahmatiShahmata>(m_shashka);
    // If the moved piece is not a chess piece, the cast gives null and the move is sent plainly,
    // without the prompt.
    if (piece && isPromotion(piece->type(), piece->color(), to))
        my->createWindowForChangesWithPathWithId(from, to, pathId);
    else
        my->doMove(from, to, pathId, 0);
}

void BVMShahmatiBoard::queueMove(int32_t from, int32_t to)
{
    stepAdd(std::make_shared<Board::BVMBoardMove>(cell(from), cell(to)));
}

void BVMShahmatiBoard::queueCapture(int32_t at)
{
    // A capture on a move's destination has to be queued before that move, as turnMakeUser does,
    // because the step names no piece.
    stepAdd(std::make_shared<Board::BVMShashkaDel>(cell(at)));
}

void BVMShahmatiBoard::queueChange(int32_t code, int32_t at)
{
    stepAdd(std::make_shared<BVMShahmataChange>(code, cell(at)));
}

} // namespace BV::Game::Shahmati
